// Cost-of-goods values of rows and articles, stock-taking book prices, the
// duty and profit rates of articles, arvar.ini and the code mapping.
#include "app/vouchers/CostOfGoods.h"

#include "base/helpers/DateHelpers.h"
#include "base/memory/TImemFile.h"
#include "base/sheet/TF1Book6.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/ONKLTG.h"
#include "tests/app/vouchers/PriceFixture.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace vouchers;
using namespace pricetest;

namespace {

// Records are built zeroed by these helpers and written straight into the tables that man_ opens.
// A field a test does not name is therefore 0 in the stored record, and the code under test reads
// real tables.
class CostOfGoodsTest : public PriceTest {
protected:
    // Every row gets type 2 and the date 2007.03.01, so the number and the line are what tell two
    // rows apart. The debit account goes into fk1 and the credit account into fk2; stat 0 makes
    // the row void, and valuation is the price kept in ertar beside the row's amount.
    void AddRow(const char* number, uint8_t line, const char* article, const char* debit, const char* credit,
                float quantity, double amount, uint8_t stat = 1, float valuation = 0)
    {
        auto row = Zero<schema::BIZTET_Record>();
        row.btip = 2;
        Put(row.bszam, 8, number);
        SetDate3(row.bdatum, 2007, 3, 1);
        row.sor = line;
        Put(row.ckod, 8, article);
        Put(row.fk1, 8, debit);
        Put(row.fk2, 8, credit);
        row.menny = quantity;
        row.ertek = amount;
        row.stat = stat;
        row.ertar = valuation;
        InsertRecord(man_.Biztet(), row);
    }
    // The article code is a field of eight characters with no terminator, so it must go through
    // Put and not be passed as a C string.
    double ArticleCost(const char* code, double quantity)
    {
        char article[8];
        Put(article, 8, code);
        return GetArticleCostOfGoods(article, man_.Biztet(), man_.Specar(), quantity, settings_);
    }
};

// The average is 100: row 1 brings 10 pieces for 1000, and row 2 takes 2 for 200 at the same
// price, (1000 - 200) / (10 - 2). The quantity -3 still gives +300, as the cost takes the size of
// the quantity without its sign. Counting the void row 3 would lift the average to 5800 / 13, and
// the rows on 311 or of CIKK2 must stay out too.
TEST_F(CostOfGoodsTest, AverageOfTheStockAccount)
{
    settings_.elabegyujt = "261     ";
    AddRow("1", 1, "CIKK1", "261", "454", 10, 1000);
    AddRow("2", 1, "CIKK1", "454", "261", 2, 200);
    AddRow("3", 1, "CIKK1", "261", "454", 5, 5000, 0);  // void
    AddRow("4", 1, "CIKK1", "311", "911", 7, 9999);    // another account
    AddRow("5", 1, "CIKK2", "261", "454", 1, 777);
    // The calculation filters the same BIZTET handle, so the caller's own filter has to be in
    // force again afterwards.
    man_.Biztet()->SetWhere(QStringLiteral("(stat>0)"));
    EXPECT_DOUBLE_EQ(ArticleCost("CIKK1", -3), 300);
    EXPECT_EQ(man_.Biztet()->Where(), QStringLiteral("(stat>0)"));
    EXPECT_DOUBLE_EQ(ArticleCost("NINCS", 3), 0);
    // The quote inside the account code makes the call throw. The filter must come back on this
    // path as well, or the caller would go on reading through a foreign one.
    settings_.elabegyujt = "26'1    ";
    EXPECT_THROW(ArticleCost("CIKK1", 1), EBorvikaException);
    EXPECT_EQ(man_.Biztet()->Where(), QStringLiteral("(stat>0)"));
}

// Column n of the price record holds n, so the result shows which column was read: kind 3 with
// quantity -2 gives 2 * 3 = 6. An article without a price record costs 0 under every kind.
TEST_F(CostOfGoodsTest, PriceKindsTakeTheSpecarColumn)
{
    AddSpecar("CIKK1", {1, 2, 3, 4, 5, 6, 7, 8});
    for (int kind = 1; kind <= 8; ++kind) {
        settings_.elabear = kind;
        EXPECT_DOUBLE_EQ(ArticleCost("CIKK1", -2), 2.0 * kind) << kind;
        EXPECT_DOUBLE_EQ(ArticleCost("CIKK2", 2), 0) << kind;
    }
}

TEST_F(CostOfGoodsTest, RowValueFromTheReferencedVoucher)
{
    settings_.elabemod = 2;
    auto source = Header("SZALL1", 2);
    Put(source.bszam, 8, "1");
    SetDate3(source.bdatum, 2007, 3, 1);
    InsertRecord(man_.Bizfej(), source);
    AddRow("1", 1, "CIKK9", "261", "454", 1, 10, 1, 40);
    AddRow("1", 2, "CIKK1", "261", "454", 10, 1000, 1, 95);
    auto back = Header("SZALL1", 4);
    Put(back.bszam, 8, "9");
    back.htip = 2;
    Put(back.hszam, 8, "1");
    SetDate4(back.hdatum, 2007, 3, 1);
    InsertRecord(man_.Bizfej(), back);
    auto row = Zero<schema::BIZTET_Record>();
    // Header and row records begin with the same voucher key; copying those bytes makes the row
    // belong to the returning voucher, through which its header is found.
    std::memcpy(&row, &back, kVoucherKeyLength);
    Put(row.ckod, 8, "CIKK1");
    row.menny = -3;
    EXPECT_DOUBLE_EQ(GetItemCostOfGoods(row, man_.Biztet(), man_.Bizfej(), man_.Specar(), settings_), 285);
    // An article that the referenced voucher does not have costs 0.
    Put(row.ckod, 8, "CIKK7");
    EXPECT_DOUBLE_EQ(GetItemCostOfGoods(row, man_.Biztet(), man_.Bizfej(), man_.Specar(), settings_), 0);
}

// Codes are read from column 3 and prices written to column 8, from row 6 on. Sheet 1 ends at row
// 5 and must stay untouched. The unknown code in row 7 keeps its 42, so a missing price record
// does not clear a cell.
TEST_F(CostOfGoodsTest, BookPricesFillColumnEightOfSheetsAboveFiveRows)
{
    AddSpecar("CIKK1", {1, 2, 3, 4, 5, 6, 7, 8});
    TF1Book6 book;
    book.SetNumSheets(2);
    book.SetSheet(1);
    book.SetText(5, 3, QStringLiteral("CIKK1"));  // a sheet of five rows
    book.SetSheet(2);
    book.SetText(6, 3, QStringLiteral("CIKK1"));
    book.SetText(7, 3, QStringLiteral("NINCS"));
    book.SetNumber(7, 8, 42);
    // The price record again holds n in column n, but these kinds are numbered differently from
    // elabear: kind 1 reads column 4 here and column 1 there.
    const struct {
        int kind;
        double price;
    } cases[] = {{0, 6}, {1, 4}, {2, 7}, {3, 5}, {4, 8}, {5, 1}, {7, 3}};
    for (const auto& c : cases) {
        FillBookArticlePrices(book, man_.Specar(), c.kind);
        EXPECT_EQ(book.Sheet(), 2);
        book.SetSheet(2);
        EXPECT_DOUBLE_EQ(book.Number(6, 8), c.price) << c.kind;
        EXPECT_DOUBLE_EQ(book.Number(7, 8), 42) << c.kind;
        book.SetSheet(1);
        EXPECT_EQ(book.Text(5, 8), QString()) << c.kind;
        book.SetSheet(2);
    }
}

// Kind 8 divides the period's value by its quantity: 1000 / 10 = 100 for 6 March, and 3000 / 20 =
// 150 on 10 March, the very day the second period begins. The day before the first period gives 0.
TEST_F(CostOfGoodsTest, TheOnlineCostPriceIsTheLastPeriodBegunByTheDate)
{
    CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("ONKLTG.BDT")});
    const TDateTime march1 = YmdToDate(Date3{7, 3, 1}), march10 = YmdToDate(Date3{7, 3, 10});
    int32_t id = 0;
    for (const auto& [code, start, quantity, value] :
         {std::tuple{"CIKK1", march1, 10.0, 1000.0}, std::tuple{"CIKK1", march10, 20.0, 3000.0},
          std::tuple{"CIKK2", march1, 0.0, 500.0}}) {
        auto period = Zero<schema::ONKLTG_Record>();
        period.azon = ++id;
        Put(period.cikk, 8, code);
        period.kezdet = start;
        period.menny = quantity;
        period.ertek = value;
        InsertRecord(man_.Onkltg(), period);
    }
    TF1Book6 book;
    book.SetNumSheets(1);
    book.SetSheet(1);
    // The 42 tells a cell that was set to 0 from one that was never written. Unlike the other
    // kinds, kind 8 writes 0 where it finds no price.
    for (int line = 6; line <= 9; ++line)
        book.SetNumber(line, 8, 42);
    book.SetText(6, 3, QStringLiteral("CIKK1"));
    book.SetText(7, 3, QStringLiteral("CIKK2"));  // no quantity: 0
    book.SetText(8, 3, QStringLiteral("CIKK3"));  // no period: 0
    const struct {
        TDateTime date;
        double price;
    } cases[] = {{march1 + 5, 100}, {march10, 150}, {march1 - 1, 0}};
    for (const auto& c : cases) {
        FillBookArticlePrices(book, man_.Specar(), 8, man_.Onkltg(), c.date);
        EXPECT_DOUBLE_EQ(book.Number(6, 8), c.price) << c.date;
        EXPECT_DOUBLE_EQ(book.Number(7, 8), 0);
        EXPECT_DOUBLE_EQ(book.Number(8, 8), 0);
    }
    // Without the table kind 8 leaves the cells.
    book.SetNumber(6, 8, 42);
    FillBookArticlePrices(book, man_.Specar(), 8);
    EXPECT_DOUBLE_EQ(book.Number(6, 8), 42);
}

// The settings say which of the article's two group codes supplies a rate: 2 takes the duty from
// GRP2, 1 the profit from GRP1. The group's rate counts only where the article has none, so CIKK1
// keeps 5 and 20 while CIKK2 gets 12 and 30.
TEST_F(CostOfGoodsTest, OwnDutyAndProfitRatesBeatTheGroups)
{
    settings_.vamgyujto = 2;
    settings_.profit = 1;
    auto group = Article("GRP2", 0);
    group.vamertek = 12;
    InsertRecord(man_.Ctorzs(), group);
    auto profitGroup = Article("GRP1", 0);
    profitGroup.nyereseg = 30;
    InsertRecord(man_.Ctorzs(), profitGroup);
    auto own = Article("CIKK1", 100, "GRP1", "GRP2");
    own.vamertek = 5;
    own.nyereseg = 20;
    const auto plain = Article("CIKK2", 100, "GRP1", "GRP2");
    EXPECT_FLOAT_EQ(GetArticleDutyRate(own, man_.Ctorzs(), settings_), 5);
    EXPECT_FLOAT_EQ(GetArticleDutyRate(plain, man_.Ctorzs(), settings_), 12);
    EXPECT_FLOAT_EQ(GetArticleProfitRate(own, man_.Ctorzs(), settings_), 20);
    EXPECT_FLOAT_EQ(GetArticleProfitRate(plain, man_.Ctorzs(), settings_), 30);
    // With 0 no group is chosen, and an article without a rate of its own ends at 0.
    settings_.vamgyujto = 0;
    EXPECT_FLOAT_EQ(GetArticleDutyRate(plain, man_.Ctorzs(), settings_), 0);
}

// Without the file the three values stay as the caller passed them. With it, comma and point both
// work as the decimal sign, blanks around the key and number are ignored, and the text after the
// bar is dropped. HKU=7 has no bar and gives 0, neither 7 nor the earlier 3.
TEST_F(CostOfGoodsTest, ArvarPercents)
{
    double szk = 1, klt = 2, hku = 3;
    ReadArvarPercents(installation_.CompanyDir(), szk, klt, hku);
    EXPECT_EQ(std::tuple(szk, klt, hku), std::tuple(1.0, 2.0, 3.0));
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("ARVAR.INI"),
                            "SZK=12,5|szállítás\nKLT = 3.25 | költség\nHKU=7\n");
    ReadArvarPercents(installation_.CompanyDir(), szk, klt, hku);
    EXPECT_EQ(std::tuple(szk, klt, hku), std::tuple(12.5, 3.25, 0.0));
}

TEST_F(CostOfGoodsTest, MapCodeGivesTheMappedOrTheSameCode)
{
    TImemFile table(16, 1, 8, 10);
    uint8_t record[16];
    // The record is 8 characters of code followed by 8 of mapped code; exactly 16 bytes are
    // copied, leaving the literal's terminator out.
    std::memcpy(record, "311     91100000", 16);
    table.imem(2, record);
    EXPECT_EQ(MapCode(table, "311"), "91100000");
    // A code that is not in the table comes back padded to the full eight characters, so callers
    // get the same width either way.
    EXPECT_EQ(MapCode(table, "312"), "312     ");
}

} // namespace
