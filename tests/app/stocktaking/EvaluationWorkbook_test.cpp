// The evaluation workbook's edits: a changed count carried into the
// difference, the movement code of its sheet (a foreign warehouse's own
// codes) and the summary; only the counted quantities left open; the rows
// with a count-sheet number sorted by the active column; what "&Lista"
// offers on a row the user adds and what its choice writes.
#include "app/stocktaking/rules/EvaluationWorkbook.h"

#include "app/stocktaking/rules/PreparationWorkbook.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace stocktaking;

// Three sheets stand ready before each test: the base sheet, the sheet of partner IDG1, and the
// summary. Each holds CIKK2 above CIKK1 with counted equal to book, so differences start at 0 and
// a test sees just what its own edit changes.
class EvaluationWorkbookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("UGYFEL.BDT")});
        auto partner = Zero<schema::UGYFEL_Record>();
        std::memcpy(partner.kod, "IDG1  ", 6);
        // With this flag the partner's sheet takes the codes 96 and 97, where the base sheet takes
        // 86 and 87. The rules look the partner up by the sheet's name, so the record's code and
        // the name of sheet 2 must agree.
        partner.kapcs2 = 1;
        InsertRecord(man_.Ugyfel(), partner);
        // Kesz() is shared by the whole process, so what is set here lasts until TearDown puts a
        // fresh Tkesz back. The four values differ from each other, so a mixed-up code shows in
        // the test.
        Kesz().karttobl = 86;
        Kesz().karthiany = 87;
        Kesz().karttobbid = 96;
        Kesz().karthianid = 97;
        book_.SetNumSheets(3);
        book_.SetSheetName(1, kBaseSheet);
        book_.SetSheetName(2, QStringLiteral("IDG1"));
        book_.SetSheetName(3, kSummarySheet);
        for (int sheet = 1; sheet <= 3; ++sheet) {
            book_.SetSheet(sheet);
            // CIKK2 stands first so that a sort by article has something to move. The summary's
            // rows carry an empty number, because they add up several count sheets.
            Row(kFirstDataRow, sheet < 3 ? "#0100002" : "", "CIKK2", 10, 10);
            Row(kFirstDataRow + 1, sheet < 3 ? "#0100001" : "", "CIKK1", 10, 10);
        }
        // The summary holds both sheets' counts.
        book_.SetNumber(kFirstDataRow, kColCounted, 20);
        // The loop ended on sheet 3, so these two cells belong to the summary. CIKK1's summary row
        // keeps its 10, which the first test uses to see that an edit touches one article alone.
        book_.SetNumber(kFirstDataRow, kColBook, 20);
    }
    void TearDown() override { Kesz() = Tkesz{}; }
    // Fills a row of whichever sheet is selected, so SetSheet must come first. The movement code
    // is left empty; a code found later was written by the rule under test.
    void Row(int row, const char* number, const char* article, double counted, double book)
    {
        book_.SetText(row, kColNumber, QString::fromLatin1(number));
        book_.SetText(row, kColArticle, QString::fromLatin1(article));
        book_.SetNumber(row, kColCounted, counted);
        book_.SetNumber(row, kColBook, book);
        book_.SetNumber(row, kColDifference, counted - book);
    }

    TTestInstallation installation_;
    TTopMan man_;
    TF1Book6 book_;
};

TEST_F(EvaluationWorkbookTest, AChangedCountMovesItsDifferenceCodeAndSummary)
{
    struct Case {
        int sheet;
        double counted;
        int code;
    };
    // Running totals the summary must show after each edit. Counted goes 20, 18, 22, 24, 19 and
    // the difference 0, -2, 2, 4, -1. The last pair checks out: 12 + 7 counted against 20 in the
    // books.
    double summaryCounted = 20, summaryDifference = 0;
    for (const Case& c : {Case{1, 8, 87}, Case{1, 12, 86}, Case{2, 12, 96}, Case{2, 7, 97}}) {
        SCOPED_TRACE(c.sheet * 100 + c.counted);
        book_.SetSheet(c.sheet);
        // Both old values have to be read before the new count is written, since ApplyCountedEdit
        // receives them as arguments and moves the summary by the change. Read afterwards, the
        // count would show a change of 0.
        const double oldCounted = book_.Number(kFirstDataRow, kColCounted);
        const double oldDifference = book_.Number(kFirstDataRow, kColDifference);
        book_.SetNumber(kFirstDataRow, kColCounted, c.counted);
        ApplyCountedEdit(book_, man_, c.sheet, kFirstDataRow, oldCounted, oldDifference);
        // 10 is the book quantity of the row on either sheet, so a count of 8 gives -2 and a
        // shortage code, and 12 gives 2 and a surplus code.
        EXPECT_EQ(book_.Number(kFirstDataRow, kColDifference), c.counted - 10);
        EXPECT_EQ(book_.Number(kFirstDataRow, kColMovement), c.code);
        summaryCounted += c.counted - oldCounted;
        summaryDifference += (c.counted - 10) - oldDifference;
        // The summary stays selected after this, which is why each pass selects its own sheet
        // again at the start.
        book_.SetSheet(3);
        EXPECT_EQ(book_.Number(kFirstDataRow, kColCounted), summaryCounted);
        EXPECT_EQ(book_.Number(kFirstDataRow, kColDifference), summaryDifference);
        EXPECT_EQ(book_.Number(kFirstDataRow + 1, kColCounted), 10) << "CIKK1's row stays";
    }
    // A row with a count-sheet number is identified by that number and its row is given as 0; a
    // row without one can be found only by its position.
    EXPECT_EQ(EditedRowOf(book_, 1, kFirstDataRow), (TEditedRow{1, QStringLiteral("#0100002"), 0}));
    book_.SetSheet(1);
    book_.SetText(kFirstDataRow + 2, kColArticle, QStringLiteral("CIKK3"));
    EXPECT_EQ(EditedRowOf(book_, 1, kFirstDataRow + 2), (TEditedRow{1, QString(), kFirstDataRow + 2}));
}

TEST_F(EvaluationWorkbookTest, OnlyTheCountsAreOpenAndRowsSortByTheActiveColumn)
{
    // Locking covers the workbook, while protection is switched on per sheet below. The cells'
    // locked state is then read on sheet 1.
    LockForEditing(book_);
    book_.SetSheet(1);
    EXPECT_TRUE(book_.EnableProtection());
    EXPECT_FALSE(book_.CellLocked(kFirstDataRow, kColCounted));
    EXPECT_TRUE(book_.CellLocked(kFirstDataRow, kColBook));
    EXPECT_TRUE(book_.CellLocked(1, 1));
    // The active cell's column is the sort key, so it must be set before the call. The number is
    // checked along with the article, because the row has to move as a whole.
    book_.SetActiveCell(kFirstDataRow, kColArticle);
    SortByActiveColumn(book_);
    EXPECT_EQ(book_.Text(kFirstDataRow, kColArticle), QStringLiteral("CIKK1"));
    EXPECT_EQ(book_.Text(kFirstDataRow, kColNumber), QStringLiteral("#0100001"));
    EXPECT_EQ(book_.Text(kFirstDataRow + 1, kColArticle), QStringLiteral("CIKK2"));
}

// The fixture's sheets hold rows 6 and 7; row 8 is the one a user adds.
TEST_F(EvaluationWorkbookTest, ListaPicksOnlyOnARowAddedUnderTheCountsOfAWarehouseSheet)
{
    constexpr int added = kFirstDataRow + 2;
    struct Case {
        int sheet, row, col;
        bool locationSheet;
        TRowPick pick;
    };
    const Case cases[] = {
        {2, added, kColArticle, false, TRowPick::Article},
        {2, added, kColBox, true, TRowPick::Box},
        {2, added, kColBox, false, TRowPick::None},       // no boxes on the sheet's warehouse
        {2, added, kColCounted, true, TRowPick::None},
        {2, kFirstDataRow + 1, kColArticle, true, TRowPick::None},  // a counted row
        {2, added + 1, kColArticle, true, TRowPick::None},  // the row above has no article
        {2, kFirstDataRow, kColArticle, true, TRowPick::None},
        {1, added, kColArticle, true, TRowPick::None},      // the first sheet
        {3, added, kColArticle, true, TRowPick::None},      // the summary
    };
    for (const Case& c : cases) {
        // Packs sheet, row and column into one number, so that a failing case can be told from the
        // others.
        SCOPED_TRACE(c.sheet * 1000 + c.row * 10 + c.col);
        book_.SetSheet(c.sheet);
        book_.SetActiveCell(c.row, c.col);
        EXPECT_EQ(RowPickAt(book_, c.locationSheet), c.pick);
    }
    // A row whose article was chosen is followed by the next one.
    book_.SetSheet(2);
    // Gives row 8 an article, which is what row 9 lacked in the table above, where the same cell
    // offered nothing.
    PutChosenArticle(book_, man_, added, QStringLiteral("CIKK3"), QStringLiteral("Harmadik"));
    book_.SetActiveCell(added + 1, kColArticle);
    EXPECT_EQ(RowPickAt(book_, false), TRowPick::Article);
}

TEST_F(EvaluationWorkbookTest, AChoiceOnAnAddedRowMakesItACountToPostAndOpensItsQuantity)
{
    constexpr int added = kFirstDataRow + 2;
    LockForEditing(book_);
    struct Case {
        int sheet, code;
    };
    // The choice is written directly here, without asking RowPickAt, which offers nothing on sheet
    // 1. Thus both the own and the foreign surplus code can be checked.
    for (const Case& c : {Case{1, 86}, Case{2, 96}}) {
        SCOPED_TRACE(c.sheet);
        book_.SetSheet(c.sheet);
        book_.SetActiveCell(added, kColBox);
        EXPECT_TRUE(book_.CellLocked(added, kColCounted)) << "under the last row nothing is open";
        PutChosenBox(book_, man_, added, 17, QStringLiteral("Polc B7"));
        EXPECT_EQ(book_.Text(added, kColBox), QStringLiteral("Polc B7"));
        EXPECT_EQ(book_.Number(added, kColBoxId), 17);
        EXPECT_EQ(book_.Text(added, kColPost), QStringLiteral("*"));
        // The book quantity is a written "0" and not an empty cell. Any count typed beside it is
        // then a surplus, so the surplus code is already there before a quantity is entered.
        EXPECT_EQ(book_.Text(added, kColBook), QStringLiteral("0"));
        EXPECT_EQ(book_.Number(added, kColMovement), c.code);
        EXPECT_FALSE(book_.CellLocked(added, kColCounted));
        EXPECT_TRUE(book_.CellLocked(added, kColArticle));
        EXPECT_EQ(book_.Row(), added) << "the active cell stays";
        EXPECT_EQ(book_.Col(), kColBox);
        // A second choice on the prepared row keeps what was typed.
        book_.SetNumber(added, kColCounted, 5);
        // The row was prepared by the box choice, so choosing an article must add the code and
        // name only; the typed 5 and box 17 have to survive.
        PutChosenArticle(book_, man_, added, QStringLiteral("CIKK3"), QStringLiteral("Harmadik"));
        EXPECT_EQ(book_.Text(added, kColArticle), QStringLiteral("CIKK3"));
        EXPECT_EQ(book_.Text(added, kColName), QStringLiteral("Harmadik"));
        EXPECT_EQ(book_.Number(added, kColCounted), 5);
        EXPECT_EQ(book_.Number(added, kColBoxId), 17);
    }
}

} // namespace
