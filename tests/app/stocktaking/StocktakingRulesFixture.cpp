/*
 * Builds the tables, movement codes and settings the stock-taking tests run on, and undoes the
 * settings afterwards. SetUp lets the voucher fixture make its company first, then adds to it. A
 * derived fixture calls SetUp before its own changes and TearDown after undoing them, so the
 * values saved here are those from before the test.
 */
#include "tests/app/stocktaking/StocktakingRulesFixture.h"

#include "app/vouchers/VoucherImage.h"
#include "base/core/TSysr.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

namespace stocktakingtest {

using vouchers::SetText;

void StocktakingRulesTest::SetUp()
{
    VoucherTest::SetUp();
    CreateCompanyTables(installation_, QStringLiteral("07"),
                        {QStringLiteral("MUSZAM.BDT"), QStringLiteral("LKESZL.BDT"), QStringLiteral("LOKBOX.BDT"),
                         QStringLiteral("LOKCIK.BDT"), QStringLiteral("LOKCLS.BDT"), QStringLiteral("BIZMIN.BDT"),
                         QStringLiteral("SPECAR.BDT")});
    for (const auto& [code, direction] : {std::pair{kIn, 1}, std::pair{kOut, -1}}) {
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = code;
        SetText(movement.nev, direction > 0 ? "Leltári többlet" : "Leltári hiány");
        movement.keszlet = int8_t(direction);
        movement.ervenyes = 1;
        InsertRecord(man_.Mozgas(), movement);
    }
    Kesz().technugyf = QByteArray(vouchertest::kPlainPartner).leftJustified(6, ' ');
    Kesz().vlelmoz13 = kIn;
    Kesz().vlelmoz12 = kOut;
    // Saved although not changed here, so that a test may set them freely, as
    // StocktakingValuesTest does with rendszjel.
    savedDecimals_ = Sysr().kpmenytiz;
    savedMark_ = Sysr().rendszjel;
}

void StocktakingRulesTest::TearDown()
{
    Sysr().kpmenytiz = savedDecimals_;
    Sysr().rendszjel = savedMark_;
    // Cleared rather than restored, which also drops fields a derived fixture set, such as nyito.
    Kesz() = Tkesz{};
    VoucherTest::TearDown();
}

void StocktakingRulesTest::AddPartner(const char* code, int kind, const char* physical)
{
    auto partner = Zero<schema::UGYFEL_Record>();
    SetText(partner.kod, code);
    SetText(partner.nev, code);
    SetText(partner.raktar, physical);
    partner.kapcs = uint8_t(kind);
    partner.ervenyes = 1;
    InsertRecord(man_.Ugyfel(), partner);
}

} // namespace stocktakingtest
