/*
 * Checks the currency table kept in DEVIZA: numbering and adding currencies, replacing the rates
 * of one currency, and building the tree of banks with their currencies. A currency exists only
 * through its rate records, so saving an empty list of rates removes it. Saving replaces all rates
 * of a currency in one transaction, and the tests compare copies of the store to show that a
 * refused or failed save changes nothing. Rates saved here are also read back through the voucher
 * side's rate look-up, which must agree on divisor and date.
 */
#include "app/ledger/CurrencyTable.h"

#include "app/vouchers/CurrencyRates.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "tests/app/ledger/LedgerFixture.h"

#include <cstring>

using namespace ledger;

namespace {

using CurrencyTableTest = LedgerTest;

// Exactly 8 characters with no closing zero, so it cannot be used as a C string. It is the same
// bank as the "90100000" of the AddRate calls.
const char kBank[8] = {'9', '0', '1', '0', '0', '0', '0', '0'};

// The year is split into two bytes, 2007 giving 20 and 7. A call with zeros for the date makes a
// row without a date, which the save drops.
TRateRow CurrencyTableRow(int year, int month, int day, int divisor, double buying, double selling)
{
    TRateRow row;
    row.Date[0] = uint8_t(year / 100);
    row.Date[1] = uint8_t(year % 100);
    row.Date[2] = uint8_t(month);
    row.Date[3] = uint8_t(day);
    row.Divisor = divisor;
    row.Buying = buying;
    row.Selling = selling;
    return row;
}

// A record file whose n-th insert fails, as a full disk would.
class TFailingInserts : public TTopFile {
public:
    // Opens the same DEVIZA.BDT as the fixture, so inserts before the failing one really reach the
    // file that the test compares.
    TFailingInserts(int failAt) : TTopFile(QStringLiteral("program"), QStringLiteral("DEVIZA.BDT"), 0, nullptr),
                                  failAt_(failAt)
    {
        Date = false;
    }
    bool btrv(uint16_t op, void* dataBuf, uint8_t keyNum, void* keyBuf) override
    {
        // Only inserts are counted; every other operation goes straight to the real file. With
        // failAt 2 the first insert succeeds and the second is refused.
        if (op == engine::op::kInsert && ++inserts_ == failAt_) {
            // Btrieve's status for a full disk.
            Status = 18;
            return false;
        }
        return TTopFile::btrv(op, dataBuf, keyNum, keyBuf);
    }

private:
    int failAt_;
    int inserts_ = 0;
};

TEST(CurrencyDivisor, ExponentsAndDivisorsConvertBothWays)
{
    struct {
        uint8_t exponent;
        // Exponent 0 pairs with divisor 0, not 1: a rate for a single unit is kept as having no
        // divisor. The others are powers of ten.
        int divisor;
    } cases[] = {{0, 0}, {1, 10}, {2, 100}, {3, 1000}};
    for (const auto& c : cases) {
        EXPECT_EQ(JelToOszto(c.exponent), c.divisor);
        EXPECT_EQ(OsztoToJel(c.divisor), c.exponent);
    }
}

TEST_F(CurrencyTableTest, CurrencyNumbersStartAt001AndCountOnPast009)
{
    // Three digits without a closing zero, hence the explicit length in the comparisons.
    char number[3];
    ASSERT_TRUE(NextCurrencyNumber(*man_.Deviza(), number));
    EXPECT_EQ(QByteArray(number, 3), QByteArray("001"));
    // The next number follows the highest in use and carries over as a decimal number, 009 to 010.
    AddRate("90100000", "EUR", "009", 2007, 1, 1, 0, 1, 1);
    ASSERT_TRUE(NextCurrencyNumber(*man_.Deviza(), number));
    EXPECT_EQ(QByteArray(number, 3), QByteArray("010"));
}

TEST_F(CurrencyTableTest, ACurrencyPast999IsRefusedAndNothingIsWritten)
{
    AddRate("90100000", "EUR", "999", 2007, 1, 1, 0, 1, 1);
    const TStoreCopy before = Store();
    TCurrencyNode node;
    // The number has three digits, so nothing can follow 999. The refusal comes before any write.
    EXPECT_FALSE(AddCurrency(*man_.Deviza(), kBank, QStringLiteral("USD"), node));
    EXPECT_EQ(LastText(), QStringLiteral("Nem vehető fel több deviza (legfeljebb 999)"));
    EXPECT_EQ(Store(), before);
}

TEST_F(CurrencyTableTest, ANewCurrencyStartsWithRateOneOnTheFirstOfJanuary)
{
    TCurrencyNode node;
    ASSERT_TRUE(AddCurrency(*man_.Deviza(), kBank, QStringLiteral("EUR"), node));
    EXPECT_EQ(node.Iso, QStringLiteral("EUR"));
    const auto rows = LoadCurrencyRates(*man_.Deviza(), node.Number);
    ASSERT_EQ(rows.size(), 1u);
    // The bytes are 20, 7, 1, 1, that is 2007.01.01; hexadecimal 14 is 20.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(rows[0].Date), 4), QByteArray("\x14\x07\x01\x01", 4));
    EXPECT_EQ(rows[0].Buying, 1.0);
    EXPECT_EQ(rows[0].Divisor, 0);
}

TEST_F(CurrencyTableTest, SavedRatesAreWhatTheRateLookUpReads)
{
    AddRate("90100000", "JPY", "001", 2007, 1, 1, 0, 1, 1);
    const char number[3] = {'0', '0', '1'};
    ASSERT_TRUE(SaveCurrencyRates(*man_.Deviza(), number,
                                  {CurrencyTableRow(2007, 3, 1, 100, 160.0, 170.0), CurrencyTableRow(2007, 3, 10, 100, 200.0, 210.0),
                                   CurrencyTableRow(0, 0, 0, 0, 5, 5)}));
    const auto rows = LoadCurrencyRates(*man_.Deviza(), number);
    ASSERT_EQ(rows.size(), 2u) << "the row without a date is dropped, the old record replaced";
    EXPECT_EQ(rows[0].Divisor, 100);

    schema::DEVIZA_Record stored{};
    // Only the currency number is filled in and the rest of the key is zero, so the
    // greater-or-equal search lands on the first rate of currency 001.
    uint8_t key[engine::kMaxKeyLength] = {'0', '0', '1'};
    ASSERT_TRUE(QuietOp(*man_.Deviza(), engine::op::kGetGreaterOrEqual, &stored, sizeof stored, 2, key));
    EXPECT_EQ(stored.egyseg, 2) << "divisor 100 is stored as exponent 2";

    struct {
        // The rate in force is the latest one dated on or before the day asked for, divided by its
        // divisor. On 03.05 the row of 03.01 applies: 'v' is buying, 160 / 100 = 1.6, 'e' is
        // selling, 1.7, and 'k' is their middle, 1.65. A day before the first row gives 1.
        uint8_t date[4];
        char kind;
        float rate;
    } cases[] = {{{20, 7, 3, 1}, 'v', 1.6f}, {{20, 7, 3, 5}, 'e', 1.7f}, {{20, 7, 3, 5}, 'k', 1.65f},
                 {{20, 7, 3, 10}, 'v', 2.0f}, {{20, 7, 12, 31}, 'e', 2.1f}, {{20, 7, 2, 28}, 'v', 1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(vouchers::PickCurrencyRate(man_.Deviza(), QByteArray("001"), c.kind, false, c.date), c.rate)
            << int(c.date[2]) << '.' << int(c.date[3]) << c.kind;
    EXPECT_TRUE(boxes_.Boxes().empty());
    const uint8_t early[4] = {20, 7, 2, 28};
    // The same early date with the flag set still returns 1, but now the missing rate is told; the
    // calls above passed false and stayed silent.
    EXPECT_FLOAT_EQ(vouchers::PickCurrencyRate(man_.Deviza(), QByteArray("001"), 'v', true, early), 1.0f);
    EXPECT_TRUE(LastText().startsWith(QStringLiteral("A valuta árfolyam hiányzik"))) << LastText().toStdString();
}

TEST_F(CurrencyTableTest, ARateSaveFailingMidwayLeavesEveryRateAsItWas)
{
    AddRate("90100000", "EUR", "001", 2007, 1, 1, 0, 240, 250);
    AddRate("90100000", "EUR", "001", 2007, 2, 1, 0, 245, 255);
    // A second currency, so that the comparison also covers rates the save has no business with.
    AddRate("90100000", "USD", "002", 2007, 1, 1, 0, 190, 200);
    const TStoreCopy before = Store();
    TFailingInserts failing(2);
    const char number[3] = {'0', '0', '1'};
    EXPECT_FALSE(SaveCurrencyRates(failing, number,
                                   {CurrencyTableRow(2007, 1, 1, 0, 1, 2), CurrencyTableRow(2007, 2, 1, 0, 3, 4), CurrencyTableRow(2007, 3, 1, 0, 5, 6)}));
    // The failed save must close its own transaction; the rollback brings back the old rates and
    // removes the one row already inserted.
    EXPECT_FALSE(InTransaction());
    EXPECT_EQ(Store(), before);
}

TEST_F(CurrencyTableTest, MoreThanTenThousandRatesAreRefused)
{
    AddRate("90100000", "EUR", "001", 2007, 1, 1, 0, 240, 250);
    const TStoreCopy before = Store();
    std::vector<TRateRow> rows;
    // The bound is inclusive, which gives 10001 rows, one over the limit. Days stay within 1 to
    // 28, so each date exists in its month.
    for (int i = 0; i <= kMaxRatesPerCurrency; ++i)
        rows.push_back(CurrencyTableRow(1980 + i / 365, 1 + (i / 28) % 12, 1 + i % 28, 0, 1, 1));
    const char number[3] = {'0', '0', '1'};
    EXPECT_FALSE(SaveCurrencyRates(*man_.Deviza(), number, rows));
    EXPECT_EQ(LastText(), QStringLiteral("Egy devizának legfeljebb 10000 árfolyama lehet (10001)"));
    EXPECT_EQ(Store(), before);
}

TEST_F(CurrencyTableTest, TheTreeShowsKnownBanksAndACurrencyWithoutRatesDisappears)
{
    AddBank("90100000", "Első Bank");
    AddRate("90100000", "USD", "002", 2007, 1, 1, 0, 190, 200);
    AddRate("90100000", "EUR", "001", 2007, 1, 1, 0, 240, 250);
    AddRate("90100000", "EUR", "001", 2007, 2, 1, 0, 245, 255);
    AddRate("90900000", "CHF", "003", 2007, 1, 1, 0, 150, 160);  // bank missing from BANKXX
    auto tree = LoadBankTree(*man_.Deviza(), *man_.Bankxx());
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree[0].Caption(), QStringLiteral("Első Bank (90100000)"));
    // EUR has two rates but appears once, and it comes before USD although USD was added first.
    ASSERT_EQ(tree[0].Currencies.size(), 2u);
    EXPECT_EQ(CurrencyCaption(tree[0].Currencies[0]), QStringLiteral("EUR [001]"));
    EXPECT_EQ(CurrencyCaption(tree[0].Currencies[1]), QStringLiteral("USD [002]"));

    const char number[3] = {'0', '0', '1'};
    // The only row has no date and is dropped, which leaves EUR without a record and so without a
    // place in the tree.
    ASSERT_TRUE(SaveCurrencyRates(*man_.Deviza(), number, {CurrencyTableRow(0, 0, 0, 0, 1, 1)}));
    tree = LoadBankTree(*man_.Deviza(), *man_.Bankxx());
    ASSERT_EQ(tree[0].Currencies.size(), 1u);
    EXPECT_EQ(tree[0].Currencies[0].Iso, QStringLiteral("USD"));

    ASSERT_TRUE(DeleteBankCurrencies(*man_.Deviza(), tree[0]));
    // The bank is still in BANKXX, but a bank without currencies is not listed.
    EXPECT_TRUE(LoadBankTree(*man_.Deviza(), *man_.Bankxx()).empty());
}

} // namespace
