// Exchange rates: the dated series of a bank's currency, the rate kinds and
// units, the default bank, and the average booked rate of a currency account.
#include "app/vouchers/CurrencyRates.h"

#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZTET.h"
#include "schema/records/DEVIZA.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vouchers;

namespace {

constexpr const char* kBank = "BANK1";
// Part of the text of the message box about a missing rate. It is UTF-8, so it has to be converted
// with fromUtf8 before it is compared.
constexpr const char* kNoRate = "A valuta árfolyam hiányzik";

// Fills the field with blanks and lays the text over its start, without a terminator. The text
// must not be longer than the width, as its whole length is copied: "001" just fills a field of 3.
void CurrencyRatesPut(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

// Century, year, month and day, one byte each, in the order the records store them: Day(3, 15) is
// 20, 7, 3, 15. The struct lets the array be returned and copied by value.
struct TDate {
    uint8_t bytes[4];
};
TDate Day(int month, int day) { return TDate{{20, 7, uint8_t(month), uint8_t(day)}}; }

class CurrencyRatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("DEVIZA.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZDEV.BDT")});
    }

    // The exponent goes into egyseg and says how many units the rate is quoted for, as a power of
    // ten: 2 means the rate is for 100 units. The default 0 means a rate for one unit.
    void AddRate(const char* bank, const char* currency, const char* series, TDate from, double buying,
                 double selling, uint8_t exponent = 0)
    {
        auto rate = Zero<schema::DEVIZA_Record>();
        CurrencyRatesPut(rate.bank, 8, bank);
        CurrencyRatesPut(rate.iso, 3, currency);
        CurrencyRatesPut(rate.szam, 3, series);
        std::memcpy(rate.datum, from.bytes, 4);
        rate.egyseg = exponent;
        rate.vetel = buying;
        rate.eladas = selling;
        InsertRecord(man_.Deviza(), rate);
    }

    // A row of voucher n booked on debit and credit on the posting date,
    // with its currency amount when it has one.
    void AddRow(int n, const char* debit, const char* credit, TDate posted, double home, double foreign,
                uint8_t stat = 1)
    {
        auto row = Zero<schema::BIZTET_Record>();
        row.btip = 5;
        CurrencyRatesPut(row.bszam, 8, QByteArray::number(n).constData());
        row.sor = 1;
        CurrencyRatesPut(row.fk1, 8, debit);
        CurrencyRatesPut(row.fk2, 8, credit);
        std::memcpy(row.kdatum, posted.bytes, 4);
        row.ertek = home;
        row.stat = stat;
        InsertRecord(man_.Biztet(), row);
        // A row without a currency amount gets no BIZDEV record at all, which is different from a
        // record holding 0.
        if (foreign == 0)
            return;
        auto currency = Zero<schema::BIZDEV_Record>();
        // The leading 13 bytes of the row tie the currency record to it, so this copy has to come
        // after the row's key fields are set.
        std::memcpy(&currency, &row, 13);
        currency.devertek = foreign;
        CurrencyRatesPut(currency.dev, 3, "EUR");
        InsertRecord(man_.Bizdev(), currency);
    }

    // Both texts must stand in the same box; two boxes with one text each do not count.
    bool Shown(const QString& detail) const
    {
        for (const auto& box : boxes_.Boxes())
            if (box.Text.contains(QString::fromUtf8(kNoRate)) && box.Text.contains(detail))
                return true;
        return false;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
};

// The rate of 1 March holds until that of 1 April begins, and it is valid on its first day. 28
// February lies before the series and gives 1. The USD series, which began on 1 January, must not
// step in for it.
TEST_F(CurrencyRatesTest, ASeriesGivesItsLastRateAtOrBeforeTheDate)
{
    AddRate(kBank, "EUR", "001", Day(3, 1), 300, 310);
    AddRate(kBank, "EUR", "001", Day(4, 1), 320, 330);
    AddRate(kBank, "USD", "002", Day(1, 1), 250, 260);
    struct TCase {
        TDate date;
        float rate;
        bool found;
    };
    for (const TCase& c : {TCase{Day(3, 15), 310, true}, TCase{Day(3, 1), 310, true}, TCase{Day(4, 2), 330, true},
                           TCase{Day(2, 28), 1, false}}) {
        // The flag starts as the opposite of what is expected, so a call that never writes it
        // fails the check.
        bool found = !c.found;
        EXPECT_FLOAT_EQ(PickCurrencyRate(man_.Deviza(), "001", 'e', false, c.date.bytes, &found), c.rate)
            << int(c.date.bytes[2]) << "." << int(c.date.bytes[3]);
        EXPECT_EQ(found, c.found);
    }
    EXPECT_TRUE(boxes_.Boxes().empty());

    // The same missing rate with the message flag on: the result is still 1, but now one box names
    // the series.
    EXPECT_FLOAT_EQ(PickCurrencyRate(man_.Deviza(), "001", 'e', true, Day(2, 28).bytes), 1);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(Shown(QStringLiteral("001"))) << boxes_.LastBox().Text.toStdString();
}

// Kind 'e' takes the selling rate, 'v' the buying rate and 'k' their mean, (300 + 310) / 2 = 305;
// an unknown kind gives 1. The unit then divides: 4.05 / 100 = 0.0405, 250 / 10 = 25 and 9000 /
// 1000 = 9. Unit 4 is outside the range that divides, so 70 stays 70.
TEST_F(CurrencyRatesTest, KindsTakeTheirRateAndTheUnitDivides)
{
    AddRate(kBank, "EUR", "001", Day(1, 1), 300, 310);
    AddRate(kBank, "HUF", "002", Day(1, 1), 4.05, 4.05, 2);
    AddRate(kBank, "JPY", "003", Day(1, 1), 250, 250, 1);
    AddRate(kBank, "CZK", "004", Day(1, 1), 9000, 9000, 3);
    AddRate(kBank, "PLN", "005", Day(1, 1), 70, 70, 4);
    struct TCase {
        const char* series;
        char kind;
        float rate;
    };
    for (const TCase& c : {TCase{"001", 'e', 310}, TCase{"001", 'v', 300}, TCase{"001", 'k', 305},
                           TCase{"001", 'x', 1}, TCase{"002", 'e', 0.0405f}, TCase{"003", 'v', 25},
                           TCase{"004", 'k', 9}, TCase{"005", 'e', 70}})
        EXPECT_FLOAT_EQ(PickCurrencyRate(man_.Deviza(), c.series, c.kind, false, Day(3, 15).bytes), c.rate)
            << c.series << " " << c.kind;
}

// Both banks quote EUR, so the bank has to be part of the search. The series found is handed back
// as three characters without a terminator, which is why the checks give the length 3.
TEST_F(CurrencyRatesTest, TheBanksFirstSeriesOfTheCurrencyIsUsed)
{
    AddRate(kBank, "EUR", "001", Day(3, 1), 300, 310);
    AddRate("BANK2", "EUR", "007", Day(3, 1), 400, 410);
    char series[3] = {'x', 'x', 'x'};
    bool found = false;
    EXPECT_FLOAT_EQ(FindCurrencyRate(man_.Deviza(), kBank, "EUR", 'v', Day(3, 15).bytes, true, series, &found), 300);
    EXPECT_EQ(QByteArray(series, 3), "001");
    EXPECT_TRUE(found);
    EXPECT_FLOAT_EQ(FindCurrencyRate(man_.Deviza(), "BANK2", "EUR", 'v', Day(3, 15).bytes, true, series), 400);
    EXPECT_EQ(QByteArray(series, 3), "007");
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// A currency the bank has no series of converts at 1.0; with the message
// flag the user is told so, with the currency's code.
TEST_F(CurrencyRatesTest, ACurrencyWithoutASeriesIsReported)
{
    AddRate(kBank, "EUR", "001", Day(3, 1), 300, 310);
    // The other bank's USD series is there so that a search by currency alone would find 250 or
    // 260 instead of the expected 1.
    AddRate("BANK2", "USD", "002", Day(3, 1), 250, 260);
    char series[3] = {'x', 'x', 'x'};
    bool found = true;
    EXPECT_FLOAT_EQ(FindCurrencyRate(man_.Deviza(), kBank, "USD", 'e', Day(3, 15).bytes, false, series, &found), 1);
    // A failed search clears the caller's series to zero bytes, so the x characters set above must
    // be gone.
    EXPECT_EQ(QByteArray(series, 3), QByteArray(3, '\0'));
    EXPECT_FALSE(found);
    EXPECT_TRUE(boxes_.Boxes().empty());

    EXPECT_FLOAT_EQ(FindCurrencyRate(man_.Deviza(), kBank, "USD", 'e', Day(3, 15).bytes, true, series), 1);
    // One box in total: the first call ran without the message flag and showed nothing.
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(Shown(QStringLiteral("USD"))) << boxes_.LastBox().Text.toStdString();
}

// The system parameters' default bank, as the start-up loads it, through the
// open file and through the program folder's file opened for the one call.
TEST_F(CurrencyRatesTest, TheDefaultBankConverts)
{
    AddRate(kBank, "EUR", "001", Day(3, 1), 300, 310);
    AddRate("BANK2", "EUR", "002", Day(3, 1), 400, 410);
    Sysr().DefaultBankCode = QByteArray("BANK2   ");
    // The default bank is BANK2 here, so kind 'k' gives (400 + 410) / 2 = 405. The two functions
    // take their arguments in a different order: here the message flag comes last, while in the
    // next call it stands before the currency.
    EXPECT_FLOAT_EQ(GetCurrencyRate(man_.Deviza(), 'k', Day(3, 15).bytes, "EUR", false), 405);
    EXPECT_FLOAT_EQ(GetCurrencyRateFromDeviza('e', Day(3, 15).bytes, false, "EUR"), 410);
    // The default bank is read at each call, so the change takes effect at once: 'v' now gives 300
    // from BANK1.
    Sysr().DefaultBankCode = QByteArray("BANK1   ");
    EXPECT_FLOAT_EQ(GetCurrencyRateFromDeviza('v', Day(3, 15).bytes, false, "EUR"), 300);
    // BANK1 has a EUR series but no rate as early as 15 February. The box therefore names the
    // series, 001, and not the currency.
    EXPECT_FLOAT_EQ(GetCurrencyRateFromDeviza('v', Day(2, 15).bytes, true, "EUR"), 1);
    EXPECT_TRUE(Shown(QStringLiteral("001")));
    bool found = true;
    // A bank named in the call replaces the default one; BANK2 has no USD series, so the result is
    // 1 and found turns false.
    EXPECT_FLOAT_EQ(GetCurrencyRate(man_.Deviza(), 'v', Day(3, 15).bytes, "USD", false, "BANK2", found), 1);
    EXPECT_FALSE(found);
}

// Only rows 1 and 2 count: (300000 - 62000) / (1000 - 200) = 297.5. Adding the credit instead of
// subtracting it would give 362000 / 1200, about 301.67. With nothing booked, as in the first
// check, the rate is 1.
TEST_F(CurrencyRatesTest, TheAverageBookedRateNetsDebitsAndCreditsUpToTheDate)
{
    const TDate end = Day(3, 31);
    // The function takes a reference to an array of exactly four bytes, so end must live as long
    // as date is used.
    const uint8_t (&date)[4] = end.bytes;
    EXPECT_FLOAT_EQ(AverageBookedRate("3841", man_.Bizdev(), man_.Biztet(), date), 1);

    AddRow(1, "3841", "311", Day(3, 1), 300000, 1000);
    AddRow(2, "466", "3841", Day(3, 20), 62000, 200);
    AddRow(3, "3841", "311", Day(3, 5), 99999, 9, 0);          // void
    AddRow(4, "3841", "311", Day(4, 2), 99999, 9);             // after the date
    // Its home value must stay out as well: 99999 more over the same 800 would give about 422.5.
    AddRow(5, "3841", "311", Day(3, 6), 99999, 0);             // no currency amount
    AddRow(6, "38411", "311", Day(3, 6), 99999, 9);            // another account
    // The caller's filter on BIZTET must be in force again after the call, as the check at the end
    // shows.
    man_.Biztet()->SetWhere(QStringLiteral("(stat<>9)"));
    EXPECT_FLOAT_EQ(AverageBookedRate("3841", man_.Bizdev(), man_.Biztet(), date), 297.5f);
    EXPECT_EQ(man_.Biztet()->Where(), QStringLiteral("(stat<>9)"));
}

} // namespace
