// The sheets written after a run: the check listing's rows and summaries,
// the return sheet's rounding and balance, the EU traffic rows.
#include "app/tax/rules/EuTrade.h"
#include "app/tax/rules/VatCheckListing.h"
#include "app/tax/rules/VatReturnSheet.h"

#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

using namespace tax;

namespace {

// A fixture for the check listing: SetUp puts the dictionary and four tables of company 07 in
// place, and a test then feeds made-up amounts to a listing that writes into book_. The cells are
// read back from the same book, so a test has to turn to the right sheet before each group of
// checks. The members are constructed before SetUp runs, installation_ first, and it is also the
// last to be destroyed.
class CheckListingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("MOZGAS.BDT"),
                             QStringLiteral("UGYFEL.BDT")});
    }

    static TListedAmount Amount(const char* row, const char* id, int rate, double base, double vat)
    {
        TListedAmount amount;
        amount.row = row;
        amount.idText = id;
        amount.rate = rate;
        amount.base = base;
        amount.vat = vat;
        amount.fileYear = 7;
        return amount;
    }

    // The book counts its sheets from 1 and the name list from 0, so the first name gives 1. A
    // name not in the list gives -1 + 1 = 0, which is no sheet.
    int Sheet(const QString& name) const { return int(CheckListingSheets().indexOf(name)) + 1; }

    TTestInstallation installation_;
    TTopMan man_;
    TF1Book6 book_;
};

} // namespace

TEST_F(CheckListingTest, OneRowPerVoucherAndRate)
{
    TVatCheckListing listing(book_, man_, QStringLiteral("AfabevallasEU"), {});
    EXPECT_EQ(book_.NumSheets(), CheckListingSheets().size());
    EXPECT_TRUE(listing.AddRow(Amount("NormalFiz", "1-SZ001-2007.02.01", 20, 1000, 0)));
    // Base and VAT come as two amounts. The same voucher and rate join them in one row, and the
    // row name is matched without regard to case.
    EXPECT_TRUE(listing.AddRow(Amount("normalfiz", "1-SZ001-2007.02.01", 20, 0, 200)));
    // The same voucher at another rate opens a row of its own, row 7.
    EXPECT_TRUE(listing.AddRow(Amount("NormalFiz", "1-SZ001-2007.02.01", 5, 100, 5)));
    EXPECT_TRUE(listing.AddRow(Amount("AdoTavolsagi", "1-SZ002-2007.02.01", 20, 10, 2)));
    // A row name without a sheet is refused with false.
    EXPECT_FALSE(listing.AddRow(Amount("Nincsilyen", "1-SZ002-2007.02.01", 20, 10, 2)));
    listing.WriteSummaries();

    // Data starts in row 6, under the headings of row 5. The two amounts have met there: 1000 and
    // 200 make the gross 1200, and 20 % of 1000 is just 200, so the difference in column 10 is 0.
    book_.SetSheet(Sheet("NormalFiz"));
    EXPECT_EQ(book_.Text(6, 1), QStringLiteral("1-SZ001-2007.02.01"));
    EXPECT_DOUBLE_EQ(book_.Number(6, 7), 1000);
    EXPECT_DOUBLE_EQ(book_.Number(6, 8), 200);
    EXPECT_DOUBLE_EQ(book_.Number(6, 9), 1200);
    EXPECT_DOUBLE_EQ(book_.Number(6, 10), 0);  // the VAT fits the rate
    EXPECT_DOUBLE_EQ(book_.Number(7, 6), 5);
    // The summary stands right below the last data row, and its formula spans the data rows only:
    // two rows, 6 and 7, so the summary is in row 8.
    EXPECT_EQ(book_.Text(8, 2), QStringLiteral("Összegzés:"));
    EXPECT_EQ(book_.Formula(8, 7), QStringLiteral("SUM(G6:G7)"));

    book_.SetSheet(Sheet("Eloleg"));
    // A sheet that got no amount still has its summary, in the first data row and with a zero.
    EXPECT_EQ(book_.Text(6, 2), QStringLiteral("Összegzés:"));
    EXPECT_DOUBLE_EQ(book_.Number(6, 7), 0);

    // Clearing takes the data rows away but must leave the headings, or a second run would write
    // under nothing.
    listing.ClearSheets();
    book_.SetSheet(Sheet("NormalFiz"));
    EXPECT_TRUE(book_.Text(6, 1).isEmpty());
    EXPECT_EQ(book_.Text(5, 1), QStringLiteral("Bizonylat"));
}

TEST(ParameterNamesTest, BadLinesAreNamedAndLeftOut)
{
    QStringList errors;
    // The number in the brackets is the key of the name. What follows a bar is dropped together
    // with the brackets, while a line without a bar is kept whole, so its name still ends in [1].
    // An empty line is passed over and is no error.
    const auto names = ReadParameterNames({"Belföldi értékesítés | fizetendő [0]", "", "Export [1]", "Rossz [x]",
                                           "Zárójel nélkül"},
                                          errors);
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(names.at(0), QStringLiteral("Belföldi értékesítés"));
    EXPECT_EQ(names.at(1), QStringLiteral("Export [1]"));
    EXPECT_EQ(errors, QStringList({"Rossz [x]", "Zárójel nélkül"}));
}

TEST(EuTradeTest, ThousandsAndSumRows)
{
    std::map<QByteArray, double> list;
    EXPECT_TRUE(EuTradeRows(list).empty());
    list["DE1"] = 2500;
    // Halves go to the even thousand: 3500 gives 4 and 2500 gives 2. The map sorts by its key, so
    // AT comes first although it was added second.
    list["AT2"] = 3500;
    std::vector<TEuTradeRow> rows = EuTradeRows(list);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].country, QStringLiteral("AT"));
    EXPECT_EQ(rows[0].amount, QStringLiteral("4"));
    EXPECT_EQ(rows[1].amount, QStringLiteral("2"));
    EXPECT_EQ(rows[2].number, QStringLiteral("Az összesítés eFt-ban"));
    EXPECT_EQ(rows[2].amount, QStringLiteral("6"));
    list.clear();
    // The keys run from DE100 to DE123, all different, so the map really holds 24 partners.
    for (int i = 0; i < 24; ++i)
        list["DE" + QByteArray::number(100 + i)] = 1000;
    rows = EuTradeRows(list);
    ASSERT_EQ(rows.size(), 26u);  // the sum after the 24th and at the end
    EXPECT_EQ(rows[24].amount, QStringLiteral("24"));
    // The sum is carried on past the first sum row, not restarted: the last row reads 24 again,
    // not 0.
    EXPECT_EQ(rows[25].amount, QStringLiteral("24"));
}

namespace {

// The first row whose first column reads the text, 0 when none does.
int RowOfText(const TF1Book6& book, const QString& text)
{
    for (int row = 1; row <= book.LastRow(); ++row)
        if (book.Text(row, 1) == text)
            return row;
    // Rows count from 1, so 0 can't be taken for a found row.
    return 0;
}

} // namespace

TEST(ReturnSheetTest, RowsRoundedBeforeSummingAndTheBalance)
{
    TF1Book6 book;
    TF1Pri pri(book, {}, QStringLiteral("60,15,15,15"), false);
    QStringList lines;
    // Every layout line carries its own index as its caption, so a check can find the sheet row of
    // layout line N by the text "sor N".
    for (int i = 0; i < 100; ++i)
        lines << QStringLiteral("sor %1").arg(i);
    TVatTotals totals;
    TPosting posting;
    posting.row = "NormalFiz";
    posting.cellRate = 25;
    // The two amounts lie on either side of the rounding limit: 2500 goes up to 3000, unlike in
    // the EU rows, and 2499.99 goes down to 2000.
    posting.base = 2500;
    posting.vat = 2499.99;
    totals.Add(posting);
    posting.row = "NormallLev";
    posting.base = 0;
    posting.vat = 600;
    totals.Add(posting);
    book.SetRow(1);
    WriteReturn(TGeneration::Y2004, pri, totals, lines);
    const auto rowOf = [&book](const QString& text) { return RowOfText(book, text); };
    const int normalFiz25 = rowOf("sor 13");
    ASSERT_GT(normalFiz25, 0);
    EXPECT_DOUBLE_EQ(book.Number(normalFiz25, 2), 3000);
    EXPECT_DOUBLE_EQ(book.Number(normalFiz25, 3), 2000);
    EXPECT_DOUBLE_EQ(book.Number(rowOf("sor 34"), 3), 2000);
    EXPECT_DOUBLE_EQ(book.Number(rowOf("sor 59"), 3), 1000);
    // The balance is taken from the rounded sums: 2000 - 1000 = 1000. Rounding only at the end
    // would give 2499.99 - 600 = 1899.99, and so 2000.
    EXPECT_DOUBLE_EQ(book.Number(rowOf("sor 65"), 3), 1000);
    EXPECT_GT(rowOf("sor 46"), rowOf("sor 45"));
}

// The layout from 2012 on: the 27 % rows where its file has them, summed
// into the balance.
TEST(ReturnSheetTest, TheLayoutFrom2012HasTheRatesInForce)
{
    // The argument is the year in two digits. The choice isn't simply the nearest earlier layout:
    // 7 has one of its own, yet 11 takes that of 2004.
    EXPECT_EQ(LayoutFileName(26), QStringLiteral("FKV192012"));
    EXPECT_EQ(LayoutFileName(7), QStringLiteral("FKV192007"));
    EXPECT_EQ(LayoutFileName(11), QStringLiteral("FKV192004"));
    TF1Book6 book;
    TF1Pri pri(book, {}, QStringLiteral("60,15,15,15"), false);
    QStringList lines;
    for (int i = 0; i < 100; ++i)
        lines << QStringLiteral("sor %1").arg(i);
    TVatTotals totals;
    const struct {
        const char* row;
        int rate;
        double base, vat;
    } cells[] = {{"NormalFiz", 27, 100000, 27000}, {"NormalFiz", 18, 50000, 9000}, {"NormallLev", 27, 40000, 10800},
                 {"NormallLevTAM", kSingleCell, 3000, 0}, {"EUGkBesz", 27, 0, 2700}};
    for (const auto& cell : cells) {
        TPosting posting;
        posting.row = QString::fromUtf8(cell.row);
        posting.cellRate = cell.rate;
        posting.base = cell.base;
        posting.vat = cell.vat;
        totals.Add(posting);
    }
    book.SetRow(1);
    WriteReturn(TGeneration::Y2012, pri, totals, lines);
    const auto rowOf = [&book](const QString& text) { return RowOfText(book, text); };
    EXPECT_DOUBLE_EQ(book.Number(rowOf("sor 13"), 3), 27000);
    EXPECT_DOUBLE_EQ(book.Number(rowOf("sor 12"), 3), 9000);
    EXPECT_DOUBLE_EQ(book.Number(rowOf("sor 21"), 3), 3000);
    // The output sum adds the rounded rows: 27000 + 9000 + 3000, the last from the 2700 of
    // EUGkBesz.
    EXPECT_DOUBLE_EQ(book.Number(rowOf("sor 35"), 3), 39000);
    EXPECT_DOUBLE_EQ(book.Number(rowOf("sor 55"), 2), 3000) << "the T.A.M. base joins the 0 % deductible row";
    EXPECT_DOUBLE_EQ(book.Number(rowOf("sor 58"), 3), 11000);
    EXPECT_DOUBLE_EQ(book.Number(rowOf("sor 68"), 3), 11000);
    // 39000 output less 11000 deductible, the latter rounded up from 10800.
    EXPECT_DOUBLE_EQ(book.Number(rowOf("sor 74"), 3), 28000);
}
