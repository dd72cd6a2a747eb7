// VAT kinds of partners and movements, payment-mode texts, the currency word
// of amount texts and the next year's voucher file.
#include "app/vouchers/VatKinds.h"
#include "app/vouchers/VatRows.h"

#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vouchers;

namespace {

// Gives each test an installation with the movement table and a manager over it. The manager is
// declared after the installation, so it is destroyed first, while the installation it works on
// still exists.
class VatKindsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("MOZGAS.BDT")});
    }

    TTestInstallation installation_;
    TTopMan man_;
};

// The country prefix decides: the own country HU gives 0, another country's number 1 and a blank
// field 2.
TEST_F(VatKindsTest, TheEuTaxNumberGivesThePartnersKind)
{
    struct TCase {
        const char* number;
        int kind;
    };
    for (const TCase& c : {TCase{"HU12345678", 0}, TCase{"DE123456789", 1}, TCase{"", 2}}) {
        auto partner = Zero<schema::UGYFEL_Record>();
        // The whole field is blanked first, so a shorter number ends in blanks and the empty case
        // is a blank field, not a row of zero bytes.
        std::memset(partner.euadoszam, ' ', sizeof partner.euadoszam);
        std::memcpy(partner.euadoszam, c.number, std::strlen(c.number));
        EXPECT_EQ(GetPartnerEuVatKind(partner, "HU"), c.kind) << c.number;
    }
}

TEST_F(VatKindsTest, MovementKindsTellVatFreeAndExempt)
{
    struct TCase {
        uint8_t kind;
        bool free;
        bool exempt;
    };
    // Raised before each insert, so the five cases get the codes 1 to 5 and their records do not
    // collide.
    uint16_t code = 0;
    for (const TCase& c : {TCase{0, false, false}, TCase{1, true, true}, TCase{34, true, true},
                           TCase{25, false, true}, TCase{2, false, false}}) {
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = ++code;
        movement.ado = c.kind;
        InsertRecord(man_.Mozgas(), movement);
        EXPECT_EQ(IsVatFreeMovement(man_.Mozgas(), code), c.free) << int(c.kind);
        EXPECT_EQ(IsVatFreeMovementKind(movement), c.free) << int(c.kind);
        EXPECT_EQ(IsVatExemptKind(movement), c.exempt) << int(c.kind);
    }
    // A code with no record counts as not free of VAT.
    EXPECT_FALSE(IsVatFreeMovement(man_.Mozgas(), 999));
}

TEST_F(VatKindsTest, PaymentModesHaveTheirTexts)
{
    EXPECT_EQ(GetFizmoText(1), QStringLiteral("Kp. felvételi utalvány"));
    EXPECT_EQ(GetFizmoText(4), QStringLiteral("Átutalási megbízás"));
    EXPECT_EQ(GetFizmoText(10), QStringLiteral("Bank/hitelkártya"));
    // The texts run from 1 to 10; the values on either side give an empty text.
    EXPECT_TRUE(GetFizmoText(0).isEmpty());
    EXPECT_TRUE(GetFizmoText(11).isEmpty());
}

TEST_F(VatKindsTest, AForeignCurrencyReplacesTheAmountsWord)
{
    // The home currency is read from global settings, so the test sets it itself. HUF and a blank
    // currency then leave the text alone, and a text with no word gets the code appended with no
    // blank.
    Sysr().homedev = QStringLiteral("HUF");
    struct TCase {
        const char* text;
        const char* currency;
        const char* result;
    };
    for (const TCase& c : {TCase{"12 500 Ft", "EUR", "12 500 EUR"}, TCase{"12 500 Ft", "HUF", "12 500 Ft"},
                           TCase{"12 500 Ft", "   ", "12 500 Ft"}, TCase{"12500", "USD", "12500USD"}}) {
        QString text = QString::fromUtf8(c.text);
        SetAmountCurrencySuffix(text, c.currency);
        EXPECT_EQ(text, QString::fromUtf8(c.result)) << c.text << " " << c.currency;
    }
}

TEST_F(VatKindsTest, NextYearsVoucherFileIsFoundOnceItExists)
{
    // Asked before and after the file is created: the first answer must not be remembered.
    EXPECT_FALSE(NextYearVoucherFileExists());
    CreateRecordFile(installation_.CompanyDir(), QStringLiteral("BIZFEJ08.BDT"));
    EXPECT_TRUE(NextYearVoucherFileExists());
}

} // namespace
