/*
 * Sets up a company in which asset events can be posted as vouchers, and reads back what the
 * postings wrote. SetUp builds on the base fixture, saves the shared system parameters, and then
 * stores accounts, movement codes, a partner and an article that refer to each other by code.
 * LedgerAsset adds assets whose events point at those movement codes. AeVouchers finds the voucher
 * headers and Rows fetches the rows of one header, while CopyOfLedger lets a test compare the
 * tables before and after. TearDown puts the system parameters back.
 */
#include "tests/app/assets/LedgerFixture.h"

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace assettest {
namespace {

namespace op = engine::op;

// Fills a blank-padded record field without a terminator: "161" in a width of 8 becomes 161 and
// five blanks, and "" blanks the whole field. The text must not be longer than the width, which is
// not checked.
void Put(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

} // namespace

// Writes to the shared Sysr() as well as to the argument, so a caller has to save and restore the
// former. Code 199 is the movement SetUp stores.
void LedgerSettings(vouchers::TVoucherSettings& settings)
{
    Sysr().ugyf = QByteArray(kPartner).leftJustified(6, ' ');
    Sysr().tfkv = 199;
    Sysr().tckod = QByteArray(kArticle).leftJustified(8, ' ');
    settings.userNumber = 1;
    settings.yearStart = Day(2026, 1, 1);
    settings.yearEnd = Day(2026, 12, 31);
    settings.bizazon.fill(QByteArray(8, ' '));
}

void AssetLedgerTest::SetUp()
{
    AssetTest::SetUp();
    man_.ResetYear();
    CreateCompanyTables(installation_, QStringLiteral("26"));
    // Must come before LedgerSettings, or TearDown would restore the test's values.
    savedSysr_ = Sysr();
    LedgerSettings(settings_);
    for (const char* number : {"161", "1619", "8691", "8692", "9691"})
        AddAccount(number, 1);
    AddAccount("16", 0);
    // Odd events credit 9691 and even ones 1619, all against debit 161; event 1 becomes 181 with
    // 161 and 9691.
    for (uint16_t event = 1; event <= 10; ++event)
        AddMovement(uint16_t(180 + event), "161", event % 2 ? "9691" : "1619");
    AddMovement(199, "8691", "161");
    auto partner = Zero<schema::UGYFEL_Record>();
    Put(partner.kod, 6, kPartner);
    Put(partner.nev, 40, "Eszköz partner");
    InsertRecord(man_.Ugyfel(), partner);
    auto article = Zero<schema::CTORZS_Record>();
    Put(article.ckod, 8, kArticle);
    Put(article.cnev, 40, "Gep");
    Put(article.mee, 2, "db");
    article.isz = 7;
    article.stat = 1;
    InsertRecord(man_.Ctorzs(), article);
}

void AssetLedgerTest::TearDown()
{
    Sysr() = savedSysr_;
    AssetTest::TearDown();
}

schema::ESZKOZ_Record AssetLedgerTest::LedgerAsset(const char* inventory, double gross, PackedDate activated,
                                                   const char* article, uint16_t quantity)
{
    schema::ESZKOZ_Record asset = AddAsset(inventory, gross, 1, activated);
    asset = Stored(inventory);
    // Matches the codes SetUp stored, so event 3 posts on 183.
    for (int event = 1; event <= 10; ++event)
        assets::SetKontirCode(asset, event, uint16_t(180 + event));
    Put(asset.ckod, 8, article);
    Put(asset.muszam, 12, "");
    asset.darab = quantity;
    asset.netto = gross;
    Rewrite(asset);
    return asset;
}

void AssetLedgerTest::Rewrite(const schema::ESZKOZ_Record& asset)
{
    // An update acts on the record read last, so the asset must already be stored under this
    // number.
    Stored(QByteArray(asset.lszam, 16).constData());  // the update's position
    schema::ESZKOZ_Record copy = asset;
    uint8_t key[engine::kMaxKeyLength] = {};
    ASSERT_TRUE(man_.Eszkoz()->btrv(op::kUpdate, &copy, 0, key)) << man_.Eszkoz()->Status;
}

void AssetLedgerTest::AddAccount(const char* number, uint8_t kind)
{
    auto account = Zero<schema::SZAMLA_Record>();
    Put(account.kod, 8, number);
    Put(account.nev, 40, number);
    account.tipus = kind;
    account.stat = 1;
    InsertRecord(man_.Szamla(), account);
}

void AssetLedgerTest::AddMovement(uint16_t code, const char* debit, const char* credit)
{
    auto movement = Zero<schema::MOZGAS_Record>();
    movement.kod = code;
    Put(movement.nev, 40, "Eszköz");
    Put(movement.fk1, 8, debit);
    Put(movement.fk2, 8, credit);
    Put(movement.fk3, 8, "");
    Put(movement.fk4, 8, "");
    movement.ervenyes = 1;
    InsertRecord(man_.Mozgas(), movement);
}

// Starts from an all-zero key and stops at the first header of another type, which relies on the
// type leading the key order.
std::vector<vouchers::THeader> AssetLedgerTest::AeVouchers()
{
    std::vector<vouchers::THeader> found;
    vouchers::THeader header{};
    uint8_t key[engine::kMaxKeyLength] = {};
    for (bool on = man_.Bizfej()->btrv(op::kGetGreaterOrEqual, &header, 0, key); on && header.btip == 0;
         on = man_.Bizfej()->btrv(op::kGetNext, &header, 0, key))
        found.push_back(header);
    return found;
}

// The row key is the first 12 bytes of the header followed by the row number, counted from 1. A
// row that is not found is skipped, so the result can be shorter than tetdb.
std::vector<schema::BIZTET_Record> AssetLedgerTest::Rows(const vouchers::THeader& header)
{
    std::vector<schema::BIZTET_Record> rows;
    for (uint8_t n = 1; n <= header.tetdb; ++n) {
        schema::BIZTET_Record row{};
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, &header, 12);
        key[12] = n;
        if (man_.Biztet()->btrv(op::kGetEqual, &row, 0, key))
            rows.push_back(row);
    }
    return rows;
}

// Partner, article and movement tables are not in the copy, so a change there goes unnoticed by a
// comparison.
TStoreCopy AssetLedgerTest::CopyOfLedger()
{
    return CopyOfCompanyTables(installation_, QStringLiteral("26"),
                               {QStringLiteral("BIZALL.BDT"), QStringLiteral("BIZADO.BDT"), QStringLiteral("ESZKOZ.BDT"),
                                QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"),
                                QStringLiteral("SZAMLA.BDT")});
}

} // namespace assettest
