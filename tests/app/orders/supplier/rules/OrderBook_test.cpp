// The order workbook over a company of its own: a sheet per supplier with
// "SUM" linking them, marks toggled by "Rendel&hető", a summary entry
// reaching its supplier sheet, a refresh that keeps ordered rows, the file
// read back with its links, and the run over the marked rows.
#include "app/orders/supplier/rules/OrderBook.h"

#include "app/records/notes/NotePage.h"
#include "app/vouchers/VoucherImage.h"
#include "base/sheet/TF1Book6.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "engine/btrcall.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace {

using namespace supplierorders;
using namespace vouchertest;
using vouchers::SetText;

// Builds the workbook in memory from candidate offers, then works on it as a user would: pick a
// sheet, select or fill a cell, call the rule, read the cells. Sheet 1 is the summary and the
// supplier sheets follow it. All cell access goes to the sheet chosen last with SetSheet, so a
// test must switch back before it reads another one. The texts, the head and the demand in the
// fixture have to be the same ones for building, toggling and refreshing, because marks are
// recognised by their text.
class OrderBookTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("RENFUJ.BDT"), QStringLiteral("RENTUJ.BDT"), QStringLiteral("DISZPO.BDT"),
                             QStringLiteral("RENDEF.BDT"), QStringLiteral("BIZKAP.BDT"), QStringLiteral("UGYFEX.BDT"),
                             QStringLiteral("UGYFIN.BDT")});
        AddTenArticles();
        // One code contains a blank, which tests the quoting of sheet names in links as well as
        // the padding of codes.
        for (const char* code : {"000123", "AB 12"}) {
            auto partner = Zero<schema::UGYFEL_Record>();
            SetText(partner.kod, code);
            SetText(partner.nev, "Szallito");
            InsertRecord(man_.Ugyfel(), partner);
        }
        QStringList lines;
        // Filler such as "szöveg 22" makes it visible which slot a cell was taken from. Slots
        // count from 1 and the list from 0, so lines[6] is slot 7.
        for (int slot = 1; slot <= 43; ++slot)
            lines.append(QStringLiteral("szöveg %1").arg(slot));
        // Slots 7 and 8 are the unmarked and marked texts, slot 26 the ordered one and slot 27 the
        // one for a missing article.
        lines[6] = QStringLiteral("Nem");
        lines[7] = QStringLiteral("Igen");
        lines[25] = QStringLiteral("Rendelve");
        lines[26] = QStringLiteral("Nincs");
        // The bars separate the column heads. The eighth is empty, so "Jel" is the ninth and
        // appears in column 9. The next slot has nine values to match.
        lines[15] = QStringLiteral("Kód|Név|Mennyiség|Ár|Utolsó ár|Dátum|Szöveg||Jel");
        lines[16] = QStringLiteral("8,30,10,10,10,10,20,5,10");
        // The two prefixes that select a partner's text lines; their order here is the order in
        // the sheet's head.
        lines[17] = QStringLiteral("Kapcsolat:");
        lines[18] = QStringLiteral("Telefon:");
        texts_ = ParseRenv02(lines);
        head_.groupName = QStringLiteral("Csoport");
        // Each article has its demand and the quantity already reserved: CIKK01 needs 10 and has 2
        // reserved, so 8 are still to be covered.
        demand_ = {{"CIKK01", {10, 2}}, {"CIKK02", {5, 0}}};
    }
    static TCandidateRecord Candidate(const char* supplier, const char* article, float quantity, float price)
    {
        auto candidate = Zero<TCandidateRecord>();
        SetText(candidate.supplier, supplier);
        SetText(candidate.article, article);
        candidate.quantity = quantity;
        candidate.price = price;
        return candidate;
    }
    // Uses the members as they are at the time of the call, so a test that changes the head or the
    // candidates does so first.
    void Build(TF1Book6& book)
    {
        BuildOrderBook(book, man_, candidates_, texts_, head_, demand_);
    }
    // The first supplier offers both articles and the second only CIKK01. The sheets come out in
    // this order, 000123 as sheet 2 and AB 12 as sheet 3.
    std::vector<TCandidateRecord> candidates_{Candidate("000123", "CIKK01", 8, 100),
                                              Candidate("000123", "CIKK02", 5, 50),
                                              Candidate("AB 12", "CIKK01", 8, 90)};
    TRenv02Texts texts_;
    TBookHead head_;
    TDemandByArticle demand_;
};

TEST_F(OrderBookTest, ASheetPerSupplierAndTheSummaryLinksThem)
{
    TF1Book6 book;
    Build(book);
    ASSERT_EQ(book.NumSheets(), 3);
    EXPECT_EQ(book.SheetName(1), QStringLiteral("SUM"));
    EXPECT_EQ(book.SheetName(2), QStringLiteral("000123"));
    EXPECT_EQ(book.SheetName(3), QStringLiteral("AB 12"));
    book.SetSheet(3);
    EXPECT_EQ(book.Text(kSupplierRow, 3), QStringLiteral("AB 12, Szallito"));
    EXPECT_EQ(book.Text(kFirstItemRow, 1), QStringLiteral("CIKK01"));
    EXPECT_EQ(book.Text(kFirstItemRow, kMarkColumn), QStringLiteral("Nem"));
    EXPECT_EQ(book.Text(10, 9), QStringLiteral("Jel"));
    book.SetSheet(1);
    EXPECT_EQ(book.Text(kFirstSumRow, 1), QStringLiteral("CIKK01"));
    EXPECT_EQ(book.Text(kFirstSumRow + 1, 1), QStringLiteral("CIKK02"));
    // The summary gives each supplier three columns starting at 3: quantity, price, mark. Column 6
    // is thus the second supplier's quantity, linked to column C, row 11 of its sheet. The quotes
    // are required because the name contains a blank.
    EXPECT_EQ(book.Formula(kFirstSumRow, 6), QStringLiteral("'AB 12'!C11"));
    EXPECT_DOUBLE_EQ(book.Number(kFirstSumRow, 3), 8);
    EXPECT_DOUBLE_EQ(book.Number(kFirstSumRow, 7), 90);
    EXPECT_DOUBLE_EQ(book.Number(kFirstSumRow + 1, 4), 50);
    EXPECT_EQ(book.Text(kFirstSumRow + 1, 6), QString());  // the second supplier does not offer it
    // Totals after the two suppliers: demand less reservations, marked, left.
    EXPECT_DOUBLE_EQ(book.Number(kFirstSumRow, 9), 8);
    EXPECT_DOUBLE_EQ(book.Number(kFirstSumRow, 10), 0);
    // What is left counts from the full demand: 10 less 0 marked gives 10, not the 8 that remain
    // after reservations.
    EXPECT_DOUBLE_EQ(book.Number(kFirstSumRow, 11), 10);
}

TEST_F(OrderBookTest, ASupplierSheetsHeadNamesTheListTheGroupAndThePartnersTextLines)
{
    // The partner's text lines: the first of each prefix, in the prefixes' order.
    schema::UGYFEL_Record partner{};
    uint8_t key[255] = {};
    // A partner code is six characters wide, so the key needs the trailing blank.
    std::memcpy(key, "AB 12 ", 6);
    ASSERT_TRUE(man_.Ugyfel()->btrv(engine::op::kGetEqual, &partner, 0, key));
    notes::TNotePage page(man_, notes::kPartnerNotes);
    // The notes belong to a partner through the bytes of its whole record, which is why the record
    // is read first.
    page.Owner = QByteArray(reinterpret_cast<const char*>(&partner), sizeof partner);
    ASSERT_TRUE(page.Save({{QStringLiteral("Telefon: 555-1234"), {}},
                           {QStringLiteral("egyéb sor"), {}},
                           {QStringLiteral("Kapcsolat: Kiss Anna"), {}},
                           {QStringLiteral("Kapcsolat: Nagy Péter"), {}}}));
    // Set before Build; the number shows up between the texts of slots 22 and 23.
    head_.project = 12;
    TF1Book6 book;
    Build(book);
    book.SetSheet(3);
    EXPECT_TRUE(book.Text(1, 9).contains(QStringLiteral("RENV02"))) << book.Text(1, 9).toStdString();
    EXPECT_EQ(book.Text(2, 1), texts_.Slot(11));
    EXPECT_EQ(book.Text(5, 3), QStringLiteral("szöveg 22 12 szöveg 23 szöveg 24"));
    EXPECT_EQ(book.Text(6, 2), texts_.Slot(25));
    EXPECT_EQ(book.Text(6, 3), QStringLiteral("Csoport"));
    // The saved page has the telephone line first and two contact lines. The result puts the
    // contact first, following the slots, takes only the first of the two and drops the line
    // without a known prefix.
    EXPECT_EQ(book.Text(9, 3), QStringLiteral("Kapcsolat: Kiss Anna, Telefon: 555-1234"));
    EXPECT_EQ(book.SheetName(3), QStringLiteral("AB 12"));  // the writer leaves the names
    EXPECT_FALSE(book.ShowRowHeading());
    EXPECT_TRUE(book.PrintLandscape());
    // A partner without notes has no text line; the summary has the same head.
    book.SetSheet(2);
    EXPECT_EQ(book.Text(9, 3), QString());
    book.SetSheet(1);
    EXPECT_EQ(book.Text(2, 1), texts_.Slot(11));
    EXPECT_EQ(book.Text(6, 3), QStringLiteral("Csoport"));
    EXPECT_EQ(book.SheetName(1), QStringLiteral("SUM"));
}

TEST_F(OrderBookTest, MarksToggleOnEitherSheetAndTheTotalsFollow)
{
    TF1Book6 book;
    Build(book);
    book.SetSheet(2);
    // The selection spans two rows, and one toggle changes both.
    book.SetSelection(kFirstItemRow, kMarkColumn, kFirstItemRow + 1, kMarkColumn);
    ASSERT_TRUE(ToggleMarks(book, texts_, demand_));
    EXPECT_EQ(book.Text(kFirstItemRow, kMarkColumn), QStringLiteral("Igen"));
    EXPECT_EQ(book.Text(kFirstItemRow + 1, kMarkColumn), QStringLiteral("Igen"));
    // On the summary: the mark column of the second supplier.
    book.SetSheet(1);
    // Column 8 is the mark of the second supplier: 3 for the first supplier's quantity, plus 3 for
    // the next supplier, plus 2 for the mark.
    book.SetSelection(kFirstSumRow, 8, kFirstSumRow, 8);
    ASSERT_TRUE(ToggleMarks(book, texts_, demand_));
    EXPECT_EQ(book.Text(kFirstSumRow, 8), QStringLiteral("Igen"));
    // Both suppliers are now marked for CIKK01, 8 each, so 16 are marked against a demand of 10.
    // The remainder goes down to -6 and is not cut off at 0.
    EXPECT_DOUBLE_EQ(book.Number(kFirstSumRow, 10), 16);
    EXPECT_DOUBLE_EQ(book.Number(kFirstSumRow, 11), 10 - 16);
    // A quantity column is no mark column.
    book.SetSelection(kFirstSumRow, 6, kFirstSumRow, 6);
    EXPECT_FALSE(ToggleMarks(book, texts_, demand_));
}

TEST_F(OrderBookTest, ASummaryEntryReachesItsSupplierSheetAndTheLinkStays)
{
    TF1Book6 book;
    Build(book);
    book.SetSheet(1);
    struct TCase {
        int col;
        int sheetColumn;
    };
    for (const TCase& c : {TCase{6, 3}, TCase{7, 4}}) {
        // Typing into the summary replaces the link with a plain number. TakeSummaryEntry must
        // carry the 7 over to the supplier sheet and put the formula back, so that the cell shows
        // 7 through the link again.
        book.SetNumber(kFirstSumRow, c.col, 7);
        TakeSummaryEntry(book, kFirstSumRow, c.col, texts_, demand_);
        EXPECT_FALSE(book.Formula(kFirstSumRow, c.col).isEmpty()) << c.col;
        EXPECT_DOUBLE_EQ(book.Number(kFirstSumRow, c.col), 7) << c.col;
        book.SetSheet(3);
        EXPECT_DOUBLE_EQ(book.Number(kFirstItemRow, c.sheetColumn), 7) << c.col;
        // Back to the summary, since the next case types into the current sheet.
        book.SetSheet(1);
    }
}

TEST_F(OrderBookTest, ARefreshKeepsOrderedRowsAndAReadFileRecomputesItsLinks)
{
    TF1Book6 book;
    Build(book);
    book.SetSheet(2);
    book.SetText(kFirstItemRow, kMarkColumn, QStringLiteral("Rendelve"));
    // Both quantities of the first supplier change, from 8 to 3 and from 5 to 4, but only the row
    // not yet ordered may take the new value. The added supplier must get a sheet of its own at
    // the end.
    candidates_[0].quantity = 3;
    candidates_[1].quantity = 4;
    candidates_.push_back(Candidate("VEVO01", "CIKK03", 2, 10));
    RefreshOrderBook(book, man_, candidates_, texts_, head_, demand_);
    ASSERT_EQ(book.NumSheets(), 4);
    book.SetSheet(2);
    EXPECT_DOUBLE_EQ(book.Number(kFirstItemRow, 3), 8);       // ordered: kept
    EXPECT_DOUBLE_EQ(book.Number(kFirstItemRow + 1, 3), 4);   // written anew
    EXPECT_EQ(book.SheetName(4), QStringLiteral("VEVO01"));

    // The name is R, the year in two digits and the month without a leading zero: 2007 and 12 give
    // R0712, 2007 and 3 give R073.
    const QString file = OrderBookFileName(installation_.CompanyDir(), QString(), 2007, 12);
    EXPECT_TRUE(file.endsWith(QStringLiteral("R0712.vts")));
    EXPECT_EQ(OrderBookFileName(QStringLiteral("/adat/"), QStringLiteral("rend"), 2007, 3),
              QStringLiteral("/adat/rend/R073.vts"));
    book.Write(file, SheetFileNative);
    TF1Book6 read;
    read.Read(file);
    // The summary is written again after reading, so its links and totals come from the supplier
    // sheets in the file.
    WriteSummary(read, texts_, head_, demand_);
    read.SetSheet(1);
    EXPECT_EQ(read.Text(kFirstSumRow + 2, 1), QStringLiteral("CIKK03"));
    EXPECT_DOUBLE_EQ(read.Number(kFirstSumRow, 3), 8);
    // With three suppliers the columns 3 to 11 are taken and the totals move to 12, 13 and 14.
    // Column 13 is the marked quantity, 8 from the row with "Rendelve".
    EXPECT_DOUBLE_EQ(read.Number(kFirstSumRow, 13), 8);  // the ordered row counts (three suppliers)
}

TEST_F(OrderBookTest, TheRunOrdersTheMarkedRowsAndMarksThemOrdered)
{
    TF1Book6 book;
    Build(book);
    book.SetSheet(3);
    book.SetSelection(kFirstItemRow, kMarkColumn, kFirstItemRow, kMarkColumn);
    ASSERT_TRUE(ToggleMarks(book, texts_, demand_));
    book.SetText(kFirstItemRow, 7, QStringLiteral("sürgős"));
    // The summary is left out, so three sheets give two entries and sheets[1] is book sheet 3. The
    // code comes back padded to six characters.
    std::vector<TSupplierSheet> sheets = ReadSupplierSheets(book);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[1].supplier, QByteArray("AB 12 "));
    TOrderRunSettings settings;
    settings.user = 1;
    // The run finds its rows by comparing mark texts, so these must be the same slots the book was
    // written with.
    settings.toOrder = texts_.Slot(8);
    settings.ordered = texts_.Slot(26);
    settings.missingArticle = texts_.Slot(27);
    const TOrderRunResult result = MakeSupplierOrders(man_, settings, sheets);
    ASSERT_TRUE(result.done) << result.failure.toStdString();
    ASSERT_EQ(result.orders.size(), 1);
    // The run changes the marks only in the sheets read from the book. Without this step the cells
    // would still say "Igen" and the row could be ordered again.
    WriteMarks(book, sheets);
    book.SetSheet(3);
    EXPECT_EQ(book.Text(kFirstItemRow, kMarkColumn), QStringLiteral("Rendelve"));
    book.SetSheet(2);
    EXPECT_EQ(book.Text(kFirstItemRow, kMarkColumn), QStringLiteral("Nem"));
    // CIKK01 is on both supplier sheets but is listed once.
    EXPECT_EQ(ArticlesOnSheets(book), (std::vector<QByteArray>{"CIKK01", "CIKK02"}));
}

} // namespace
