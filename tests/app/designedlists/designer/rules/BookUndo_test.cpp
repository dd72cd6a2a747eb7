// The undo stack over a workbook: what each record keeps and what its undo
// brings back.
#include "app/designedlists/designer/rules/TBookUndo.h"
#include "base/sheet/TF1Book6.h"
#include "tests/kit/TestInstallation.h"

#include <gtest/gtest.h>

using namespace designedlists;

namespace {

// Checks that each kind of undo record holds enough to bring the workbook back. A test fills
// cells, sets the selection or active cell, calls a Record method, makes the change itself on the
// book and calls Undo. The undo object never makes the change; it works on the same book through
// the pointer given in SetUp, and reads the place of the change from the book's selection at
// recording time. For most records the call must therefore come before the change, while a cut is
// recorded after it, from the clip text.
class BookUndoTest : public ::testing::Test {
protected:
    void SetUp() override { undo_.SetBook(&book_); }
    // Entries "r<row>c<col>" in rows 1..rows, columns 1..cols.
    void Fill(int rows, int cols)
    {
        for (int row = 1; row <= rows; ++row)
            for (int col = 1; col <= cols; ++col)
                book_.SetEntry(row, col, QStringLiteral("r%1c%2").arg(row).arg(col));
    }
    QStringList Column(int col, int rows) const
    {
        QStringList entries;
        for (int row = 1; row <= rows; ++row)
            entries << book_.Entry(row, col);
        return entries;
    }
    QStringList Row(int row, int cols) const
    {
        QStringList entries;
        for (int col = 1; col <= cols; ++col)
            entries << book_.Entry(row, col);
        return entries;
    }

    TTestInstallation installation_;
    TF1Book6 book_;
    // Declared after the book it points to, so it is destroyed first and its pointer stays valid
    // for its whole life.
    TBookUndo undo_;
};

TEST_F(BookUndoTest, AnEmptyStackUndoesNothing)
{
    Fill(2, 2);
    EXPECT_FALSE(undo_.CanUndo());
    EXPECT_EQ(undo_.UndoDescription(), QString());
    // Undo on an empty stack returns quietly and leaves the cells alone; callers need not ask
    // CanUndo first.
    undo_.Undo();
    EXPECT_EQ(Row(1, 2), (QStringList{"r1c1", "r1c2"}));
}

TEST_F(BookUndoTest, PasteRecordsTheBlockTheTextFills)
{
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"two lines of two values, each ended", "a\tb\r\nc\td\r\n"},
        {"last line without its break", "a\tb\r\nc\td"},
        {"one value without a break", "a"},
        {"empty text", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewrites all the cells, so each case starts from the same sheet whatever the case before
        // has done.
        Fill(8, 4);
        undo_.Clear();
        // The paste starts at the active cell, and RecordPaste takes its corner from there, so
        // this must come before both.
        book_.SetActiveCell(5, 2);
        undo_.RecordPaste(QString::fromUtf8(c.text));
        EXPECT_EQ(undo_.UndoDescription(), QStringLiteral("Beillesztés"));
        // Empty text is recorded but not pasted: the record still counts for CanUndo, and undoing
        // it changes nothing.
        if (*c.text)
            book_.SetClipValues(QString::fromUtf8(c.text));
        EXPECT_EQ(undo_.CanUndo(), true);
        undo_.Undo();
        // Every pasted cell is back, the rows around are untouched.
        for (int row = 4; row <= 7; ++row)
            EXPECT_EQ(Row(row, 4), (QStringList{QStringLiteral("r%1c1").arg(row), QStringLiteral("r%1c2").arg(row),
                                                QStringLiteral("r%1c3").arg(row), QStringLiteral("r%1c4").arg(row)}));
    }
}

TEST_F(BookUndoTest, PasteRecordsRowsAndColumnsOfTheText)
{
    // Two lines of two values at row 5, column 2: rows 5 to 6, columns 2 to 3.
    book_.SetActiveCell(5, 2);
    undo_.RecordPaste(QStringLiteral("1\t2\r\n3\t4\r\n"));
    // Instead of pasting, marks cells inside the block and one just outside each side of it. The
    // first element names the pair type for the whole list, so the others can be plain braces.
    for (auto [row, col] : {std::pair{4, 2}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {6, 3}, {7, 3}})
        book_.SetEntry(row, col, QStringLiteral("x"));
    undo_.Undo();
    for (auto [row, col] : {std::pair{5, 2}, {5, 3}, {6, 3}})
        EXPECT_EQ(book_.Entry(row, col), QString()) << row << "," << col;
    // These lie above, left, right and below the block. Row 7 keeping its x shows that the line
    // break ending the text does not count as a third row.
    for (auto [row, col] : {std::pair{4, 2}, {5, 1}, {5, 4}, {7, 3}})
        EXPECT_EQ(book_.Entry(row, col), QStringLiteral("x")) << row << "," << col;
}

TEST_F(BookUndoTest, RowAndColumnCommandsAreUndoneWhole)
{
    struct Case {
        const char* name;
        // Pointer to the Record method, so that one loop serves the four commands; rows and insert
        // choose the matching edit on the book.
        void (TBookUndo::*record)();
        bool rows;
        bool insert;
        const char* description;
    };
    const Case cases[] = {
        {"delete two rows", &TBookUndo::RecordDeleteRow, true, false, "Sor törlése"},
        {"insert two rows", &TBookUndo::RecordInsertRow, true, true, "Sor beszúrás"},
        {"delete two columns", &TBookUndo::RecordDeleteColumn, false, false, "Oszlop törlése"},
        {"insert two columns", &TBookUndo::RecordInsertColumn, false, true, "Oszlop beszúrása"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TF1Book6 fresh;
        book_.CopyAll(fresh);
        // The cleared area is larger than the 5 by 5 fill, so entries pushed to row or column 7 by
        // an insert of two are covered as well.
        book_.ClearRange(1, 1, 10, 10, SheetClearAll);
        Fill(5, 5);
        const QStringList column = Column(5, 5), row = Row(5, 5);
        // The selection gives both the place and the count: rows or columns 2 and 3. The record
        // and the edit both read it.
        book_.SetSelection(2, 2, 3, 3);
        (undo_.*c.record)();
        EXPECT_EQ(undo_.UndoDescription(), QString::fromUtf8(c.description));
        const int shift = c.rows ? SheetShiftRows : SheetShiftCols;
        if (c.insert)
            book_.EditInsert(shift);
        else
            book_.EditDelete(shift);
        // After a delete, undo has to make room again and refill it; after an insert it has to
        // take the new rows or columns out.
        undo_.Undo();
        // Row 5 and column 5 lie outside the selection. They must return too, because the command
        // moves whole rows or columns and not just the selected block.
        EXPECT_EQ(Column(5, 5), column);
        EXPECT_EQ(Row(5, 5), row);
        EXPECT_EQ(Column(2, 5), (QStringList{"r1c2", "r2c2", "r3c2", "r4c2", "r5c2"}));
        EXPECT_EQ(Row(3, 5), (QStringList{"r3c1", "r3c2", "r3c3", "r3c4", "r3c5"}));
    }
}

TEST_F(BookUndoTest, FontUndoRestoresEveryRangeAndKeepsThemSelected)
{
    book_.SetSelection(1, 1, 2, 2);
    book_.AddSelection(5, 3, 5, 4);
    undo_.RecordFont();
    EXPECT_EQ(undo_.UndoDescription(), QStringLiteral("Font"));
    book_.SetFont(QStringLiteral("Courier"), 16, 1, 1, -1, -1, 0x0000FF);
    // Moves the selection away, so undo has to use the ranges it stored and not what is selected
    // now.
    book_.SetSelection(9, 9, 9, 9);
    undo_.Undo();
    ASSERT_EQ(book_.SelectionCount(), 2);
    int r1, c1, r2, c2;
    // Selections count from 0, so index 1 is the range added second.
    book_.GetSelection(1, r1, c1, r2, c2);
    EXPECT_EQ((std::vector<int>{r1, c1, r2, c2}), (std::vector<int>{5, 3, 5, 4}));
    for (auto [row, col] : {std::pair{1, 1}, {2, 2}, {5, 4}}) {
        const TSheetStyle style = book_.ResolvedStyle(row, col);
        EXPECT_FALSE(style.Bold);
        EXPECT_EQ(style.FontSize, book_.DefaultFontSize());
        EXPECT_EQ(style.FontColor, 0);
    }
}

TEST_F(BookUndoTest, NewestRecordIsUndoneFirst)
{
    book_.SetEntry(1, 1, QStringLiteral("régi"));
    // This record takes the old text as an argument, so it has to be read before the next line
    // overwrites the cell.
    undo_.RecordCellText(1, 1, book_.Entry(1, 1));
    book_.SetEntry(1, 1, QStringLiteral("közép"));
    book_.SetSelection(1, 1, 1, 1);
    // Takes the cells from the selection set just above, and keeps both text and format: one undo
    // brings back the entry and the missing bold.
    undo_.RecordComplexChange();
    book_.SetEntry(1, 1, QStringLiteral("~közép"));
    book_.SetFontBold(true);
    EXPECT_EQ(undo_.UndoDescription(), QStringLiteral("Összetett módosítás"));
    undo_.Undo();
    EXPECT_EQ(book_.Entry(1, 1), QStringLiteral("közép"));
    EXPECT_FALSE(book_.CellStyle(1, 1).Bold);
    EXPECT_EQ(undo_.UndoDescription(), QStringLiteral("Szövegváltozás"));
    undo_.Undo();
    EXPECT_EQ(book_.Entry(1, 1), QStringLiteral("régi"));
    EXPECT_FALSE(undo_.CanUndo());
}

TEST_F(BookUndoTest, DeletedValuesAndCutCellsComeBack)
{
    Fill(4, 4);
    book_.SetSelection(1, 1, 1, 2);
    book_.AddSelection(3, 3, 4, 4);
    // One record covers both selected ranges, so a single undo has to refill them both.
    undo_.RecordDeleteValues();
    book_.ClearRange(1, 1, 1, 2, SheetClearValues);
    book_.ClearRange(3, 3, 4, 4, SheetClearValues);
    undo_.Undo();
    EXPECT_EQ(Row(1, 4), (QStringList{"r1c1", "r1c2", "r1c3", "r1c4"}));
    EXPECT_EQ(Row(4, 4), (QStringList{"r4c1", "r4c2", "r4c3", "r4c4"}));

    book_.SetSelection(2, 2, 3, 3);
    // The clip text must be taken while the cells are still full. RecordCut comes after the
    // clearing, so this text is its source for the values, and the selection still shows where
    // they belong.
    const QString clip = book_.ClipValues();
    book_.ClearRange(2, 2, 3, 3, SheetClearAll);
    undo_.RecordCut(clip);
    EXPECT_EQ(undo_.UndoDescription(), QStringLiteral("Kivágás"));
    undo_.Undo();
    EXPECT_EQ(Row(3, 4), (QStringList{"r3c1", "r3c2", "r3c3", "r3c4"}));
}

TEST_F(BookUndoTest, UndoLevelDropsTheOldest)
{
    // With room for three, the fourth record pushes out the one for row 1.
    undo_.SetUndoLevel(3);
    for (int i = 1; i <= 4; ++i)
        undo_.RecordCellText(i, 1, QStringLiteral("v%1").arg(i));
    EXPECT_EQ(undo_.Count(), 3);
    for (int i = 0; i < 3; ++i)
        undo_.Undo();
    // The undos write v4, v3 and v2, newest first. Row 1 stays empty because its record was
    // dropped, and nothing had been entered in the book itself.
    EXPECT_EQ(Column(1, 4), (QStringList{"", "v2", "v3", "v4"}));
}

} // namespace
