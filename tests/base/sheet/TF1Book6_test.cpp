/*
 * Checks the workbook and its cell-name helpers: a test picks a cell or range, changes it, and
 * reads content, format or size back. Calls without coordinates act on the active cell or the
 * selection, so SetActiveCell or SetSelection has to come first; calls with coordinates count rows
 * and columns from 1. Style setters take -1 for a part that is to stay as it is. Input the
 * workbook refuses ends in EBorvikaException. Tests that need a decimal comma run on the Hungarian
 * fixture.
 */
#include "base/sheet/TF1Book6.h"

#include "base/core/Exceptions.h"

#include <QLocale>

#include <functional>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

namespace {

// QLocale's default is shared by the whole process. SetUp switches it to a decimal comma and a
// no-break space between thousands, and TearDown sets the C locale again; without that, a later
// test expecting "41.50" would read "41,50".
class HungarianLocale : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    TF1Book6 book_;
};

using EntryTest = HungarianLocale;

TEST_F(EntryTest, EntriesAreParsedAsTyped)
{
    // Both "1234,5" and "1234.5" are stored as numbers and come back in the locale's form,
    // "1234,5". Trailing letters make the input text, and so does a lone "=" with no expression
    // behind it.
    struct Case {
        const char* typed;
        TSheetCellKind kind;
        const char* entry;
    } cases[] = {
        {"1234,5", TSheetCellKind::Number, "1234,5"},
        {"1234.5", TSheetCellKind::Number, "1234,5"},
        {"-7", TSheetCellKind::Number, "-7"},
        {"12 abc", TSheetCellKind::Text, "12 abc"},
        {"=1+2", TSheetCellKind::Formula, "=1+2"},
        {"=", TSheetCellKind::Text, "="},
        {"", TSheetCellKind::Empty, ""},
    };
    // The cases share one cell, so the last one empties a cell that held the text "=".
    for (const auto& c : cases) {
        book_.SetEntry(2, 3, QString::fromUtf8(c.typed));
        EXPECT_EQ(book_.CellKind(2, 3), c.kind) << c.typed;
        EXPECT_EQ(book_.Entry(2, 3), QString::fromUtf8(c.entry)) << c.typed;
    }
}

TEST_F(EntryTest, TextShowsValueThroughNumberFormat)
{
    // Formats are written with a comma for thousands and a point for decimals, while the text
    // comes out with the locale's signs. 0.256 under "0%" is 25.6 and rounds to 26%. The second
    // section of "0;(0)" takes negatives without adding a minus, so -3 shows as (3). -0.001 rounds
    // to zero and loses its minus. 45000 is a day count that falls on 15 March 2023.
    struct Case {
        double value;
        const char* format;
        const char* text;
    } cases[] = {
        {1234.5, "", "1234,5"},
        {1234.5, "##0", "1235"},
        {1234567.891, "###,###,###,##0.00", "1\u00a0234\u00a0567,89"},
        {-1234.5, "#,##0.0", "-1\u00a0234,5"},
        {0.256, "0%", "26%"},
        {0.25, "0.00", "0,25"},
        {5, "#,##0.00 \"Ft\"", "5,00 Ft"},
        {-3, "0;(0)", "(3)"},
        {-0.001, "0.0", "0,0"},
        {45000, "yy/mm/dd", "23/03/15"},
        {45000, "yyyy.mm.dd", "2023.03.15"},
    };
    book_.SetActiveCell(1, 1);
    for (const auto& c : cases) {
        book_.SetNumber(c.value);
        book_.SetNumberFormat(QString::fromUtf8(c.format));
        EXPECT_EQ(book_.Text(), QString::fromUtf8(c.text)) << c.format;
    }
}

TEST_F(EntryTest, NumberFormatLocalUsesDesktopSeparators)
{
    // The local pattern is translated on the way in and back on the way out: the no-break space
    // becomes a comma and the comma a point.
    book_.SetNumberFormatLocal(QStringLiteral("#\u00a0##0,0"));
    EXPECT_EQ(book_.NumberFormat(), QStringLiteral("#,##0.0"));
    EXPECT_EQ(book_.NumberFormatLocal(), QStringLiteral("#\u00a0##0,0"));
    book_.SetEntry(QStringLiteral("1234,5"));
    EXPECT_EQ(book_.Text(), QStringLiteral("1\u00a0234,5"));
}

TEST(TF1Book6Test, ActiveCellBecomesSelectionAndFormatsApplyToAllRanges)
{
    TF1Book6 book;
    // First row, first column, last row, last column: rows 2 to 3 and columns 2 to 4, six cells,
    // with A10 added as a second range.
    book.SetSelection(2, 2, 3, 4);
    book.AddSelection(10, 1, 10, 1);
    ASSERT_EQ(book.SelectionCount(), 2);
    int r1, c1, r2, c2;
    // Ranges are indexed from 0, unlike rows and columns, so 1 is the added range and 2 is past
    // the end.
    ASSERT_TRUE(book.GetSelection(1, r1, c1, r2, c2));
    EXPECT_EQ((std::vector<int>{r1, c1, r2, c2}), (std::vector<int>{10, 1, 10, 1}));
    EXPECT_FALSE(book.GetSelection(2, r1, c1, r2, c2));
    // These describe the first range, even after another was added.
    EXPECT_EQ(book.SelStartCol(), 2);
    EXPECT_EQ(book.SelEndCol(), 4);
    // The two calls reach seven cells, yet the style pool ends with three entries, because a cell
    // refers to its style by an id. (4, 4) lies one row below the first range and must stay plain.
    book.SetFontBold(true);
    book.SetPattern(1, 0x00FFFF, SheetColorWhite);
    EXPECT_TRUE(book.CellStyle(3, 4).Bold);
    EXPECT_TRUE(book.CellStyle(10, 1).Bold);
    EXPECT_FALSE(book.CellStyle(4, 4).Bold);
    EXPECT_EQ(book.CellStyle(2, 2).PatternFG, 0x00FFFF);
    // Many cells in one format share one pool entry.
    EXPECT_EQ(book.Styles().Count(), 3u);

    // Moving the active cell drops both ranges, so a format set next would not touch them.
    book.SetActiveCell(5, 6);
    EXPECT_EQ(book.SelectionCount(), 1);
    EXPECT_EQ(book.SelStartRow(), 5);
    EXPECT_EQ(book.SelEndCol(), 6);
}

TEST(TF1Book6Test, FontPartsOfMinusOneStayUnchanged)
{
    TF1Book6 book;
    book.SetDefaultFont(QStringLiteral("Times New Roman"), 8);
    book.SetFont(QStringLiteral("Verdana"), 12, 1, 1, 1, 0, 0x0000FF);
    // The empty name and the -1 values keep what the first call set; the 0 is a real value and
    // turns bold off.
    book.SetFont({}, -1, 0, -1, -1, -1, -1);
    const TSheetStyle& s = book.CellStyle(1, 1);
    EXPECT_EQ(s.FontName, QStringLiteral("Verdana"));
    EXPECT_EQ(s.FontSize, 12);
    EXPECT_FALSE(s.Bold);
    EXPECT_TRUE(s.Italic);
    EXPECT_EQ(s.FontColor, 0x0000FF);
    // (2, 2) never got a font of its own, so ResolvedStyle fills in the workbook's default.
    EXPECT_EQ(book.ResolvedStyle(2, 2).FontName, QStringLiteral("Times New Roman"));
}

TEST(TF1Book6Test, BorderOutlineAndEdges)
{
    TF1Book6 book;
    book.SetSelection(2, 2, 4, 3);
    // The first argument is the outline and the fourth the top edge; their colours are the seventh
    // and the tenth. The top edge also reaches cells inside the range, the outline just its outer
    // sides: (3, 2) gets a thin top but a thick left side, and the left of (3, 3) lies inside and
    // stays empty.
    book.SetBorder(SheetBorderThick, -1, -1, SheetBorderThin, -1, -1, 0xFF0000, -1, -1, 0x00FF00, -1);
    EXPECT_EQ(book.CellStyle(2, 2).TopStyle, SheetBorderThick); // outline wins on the outer edge
    EXPECT_EQ(book.CellStyle(2, 2).TopColor, 0xFF0000);
    EXPECT_EQ(book.CellStyle(3, 2).TopStyle, SheetBorderThin);
    EXPECT_EQ(book.CellStyle(3, 2).TopColor, 0x00FF00);
    EXPECT_EQ(book.CellStyle(3, 2).LeftStyle, SheetBorderThick);
    EXPECT_EQ(book.CellStyle(3, 3).LeftStyle, SheetBorderNone);
    EXPECT_EQ(book.CellStyle(4, 3).BottomStyle, SheetBorderThick);
    // A later top rule leaves the other edges as they are.
    book.SetSelection(3, 2, 3, 3);
    book.SetBorder(-1, -1, -1, SheetBorderMedium, -1, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ(book.CellStyle(3, 2).TopStyle, SheetBorderMedium);
    EXPECT_EQ(book.CellStyle(3, 2).LeftStyle, SheetBorderThick);
}

// PutCell leaves the cell as the active cell, the content and the format
// calls would: over a formula the cell is no formula any more, a dependent
// formula sees the new value, and what it cannot store it refuses.
TEST(TF1Book6Test, PutCellStoresContentAndFormatAndMakesTheCellActive)
{
    TF1Book6 book;
    // A1 gives 6 and B1 gives 7. When 41.5 is put over A1's formula further down, B1 has to follow
    // with 42.5.
    book.SetFormula(1, 1, QStringLiteral("=2*3"));
    book.SetFormula(1, 2, QStringLiteral("=A1+1"));
    EXPECT_DOUBLE_EQ(book.Number(1, 2), 7);
    // PutCell wants a style id, which is got by formatting some cell and asking for its id. (5, 5)
    // stays empty, but its format counts for LastRow and LastCol, which is why both give 5 below.
    book.SetActiveCell(5, 5);
    book.SetNumberFormat(QStringLiteral("0.00"));
    const uint32_t twoDecimals = book.CellStyleId(5, 5);
    // The calls above have set the flag; cleared here, it later speaks for PutCell alone.
    book.SetModified(false);
    book.PutCell(1, 1, 41.5, twoDecimals);
    EXPECT_EQ(book.CellKind(1, 1), TSheetCellKind::Number);
    EXPECT_EQ(book.Text(1, 1), QStringLiteral("41.50"));
    EXPECT_DOUBLE_EQ(book.Number(1, 2), 42.5);
    EXPECT_EQ(book.Row(), 1);
    EXPECT_EQ(book.Col(), 1);
    EXPECT_EQ(book.SelectionCount(), 1);
    EXPECT_TRUE(book.Modified());
    book.PutCell(2, 3, QStringLiteral("szöveg"), 0);
    EXPECT_EQ(book.CellKind(2, 3), TSheetCellKind::Text);
    EXPECT_EQ(book.LastRow(), 5);
    EXPECT_EQ(book.LastCol(), 5);
    // Refused are a column past 255, a null string, and a style id equal to the pool's count, one
    // above the highest valid id. A refused call must leave the cell as it was.
    EXPECT_THROW(book.PutCell(1, 256, 1.0, 0), EBorvikaException);
    EXPECT_THROW(book.PutCell(1, 1, QString(), 0), EBorvikaException);
    EXPECT_THROW(book.PutCell(1, 1, 1.0, book.Styles().Count()), EBorvikaException);
    EXPECT_EQ(book.Text(1, 1), QStringLiteral("41.50"));
}

TEST(TF1Book6Test, LimitsOfRowsColumnsAndSheets)
{
    TF1Book6 book;
    EXPECT_EQ(book.MaxCol(), 255);
    EXPECT_GE(book.MaxRow(), 65536);
    book.SetEntry(65437, 255, QStringLiteral("x"));
    EXPECT_EQ(book.LastRow(), 65437);
    EXPECT_EQ(book.LastCol(), 255);
    // Column 256 is the first past the limit, and row 0 lies before the first row.
    EXPECT_THROW(book.SetEntry(1, 256, QStringLiteral("x")), EBorvikaException);
    EXPECT_THROW(book.SetRow(0), EBorvikaException);

    // One sheet plus 254 makes 255, the most a workbook takes. Position 2 is just behind the last
    // sheet, so inserting there appends. In the full workbook that place is 256, and the refusal
    // leaves the count alone.
    book.InsertSheets(2, 254);
    EXPECT_EQ(book.NumSheets(), 255);
    EXPECT_THROW(book.InsertSheets(256, 1), EBorvikaException);
    EXPECT_EQ(book.NumSheets(), 255);
    EXPECT_THROW(book.SetSheet(256), EBorvikaException);
}

TEST(TF1Book6Test, SheetsInsertAndNames)
{
    TF1Book6 book;
    book.SetEntry(1, 1, QStringLiteral("first"));
    // Two sheets go in front of sheet 1, so the current sheet moves from number 1 to 3 and keeps
    // its content.
    book.InsertSheets(1, 2);
    EXPECT_EQ(book.NumSheets(), 3);
    EXPECT_EQ(book.Sheet(), 3); // still the sheet that was current
    EXPECT_EQ(book.Entry(1, 1), QStringLiteral("first"));
    book.SetSheetName(3, QStringLiteral("1 lap"));
    EXPECT_EQ(book.SheetName(3), QStringLiteral("1 lap"));
    for (const char* bad : {"", "a/b", "Lap2", "0123456789012345678901234567890123"})
        EXPECT_THROW(book.SetSheetName(3, QString::fromUtf8(bad)), EBorvikaException) << bad;
    EXPECT_THROW(book.SetSheetName(0, QStringLiteral("x")), EBorvikaException);
}

TEST(TF1Book6Test, ColumnWidthUnitsAndRows)
{
    TF1Book6 book;
    // With units 1 a width is in twips, so ColWidth and ColWidthTwips agree. The true at the end
    // also makes 976 the default, which column 200 then shows without having been set.
    book.SetColWidthUnits(1);
    book.SetColWidth(1, 3, 976, true);
    EXPECT_EQ(book.ColWidth(2), 976);
    EXPECT_EQ(book.ColWidthTwips(2), 976);
    EXPECT_EQ(book.DefaultColWidth(), 976);
    EXPECT_EQ(book.ColWidth(200), 976);
    // With units 0 a width is in 1/256 of a digit: 2560 / 256 = 10.
    book.SetColWidthUnits(0);
    book.SetColWidth(4, 2560); // ten digits
    EXPECT_EQ(book.ColWidthTwips(4), 10 * book.CharWidthTwips());

    book.SetRowHeight(2, 600);
    EXPECT_EQ(book.RowHeight(2), 600);
    book.SetEntry(3, 1, QStringLiteral("big"));
    book.SetSelection(3, 1, 3, 1);
    book.SetFontSize(20);
    book.SetRowHeightAuto(3, 1, 3, 255);
    EXPECT_GT(book.RowHeight(3), book.DefaultRowHeight());
    // Breaks come back sorted by row, whatever the order they were added in.
    book.AddRowPageBreak(40);
    book.AddRowPageBreak(20);
    EXPECT_EQ(book.RowPageBreaks(), (std::vector<int>{20, 40}));
}

// A row put in one pass gets the height its cells put one by one give it:
// the default one while every cell is one line of the default font, worked
// out for a line break, a larger font or word wrap, also one that was in
// the row before or came after the cells.
TEST(TF1Book6Test, ARowPutInOnePassGetsTheHeightItsCellsNeed)
{
    TF1Book6 book;
    // Far below the rows under test, which run from 1 to 28 (14 cases of two rows), so the scratch
    // formats cannot affect a height that is compared.
    constexpr int kScratch = 1000;
    // Formats one scratch cell and returns its style id for PutCell and PutCells. Each format
    // needs a column of its own, because a second one on the same cell would add to the first.
    const auto formatted = [&book](int col, const std::function<void()>& format) {
        book.SetSelection(kScratch, col, kScratch, col);
        format();
        return book.CellStyleId(kScratch, col);
    };
    const uint32_t larger = formatted(1, [&book] { book.SetFontSize(20); });
    // This style names a font size, but the default one, so a row using it must not grow.
    const uint32_t defaultSize = formatted(2, [&book] { book.SetFontSize(book.DefaultFontSize()); });
    const uint32_t wrapped = formatted(3, [&book] { book.SetAlignment(-1, 1, -1, -1); });
    const uint32_t bold = formatted(4, [&book] { book.SetFontBold(true); });
    const QString word = QStringLiteral("szó");
    const QString twoLines = QStringLiteral("első\nmásodik");
    // The break at the end opens a second, empty line, which counts for the height.
    const QString breakLast = QStringLiteral("szöveg\n");
    const QString shortBreak = QStringLiteral("a\nb");
    // Eighty letters without a space: with word wrap on, the line has to be broken inside the
    // word.
    const QString longText(80, u'x');
    enum TBefore { Nothing, LargerCell };
    enum TAfter { Unchanged, LargerFontSet, WrapSet };
    struct TCase {
        const char* name;
        uint32_t style;
        const QString* text;
        TBefore before;
        TAfter after;
        bool inTwoPasses;
        bool taller;
    };
    const TCase cases[] = {
        {"a plain text", 0, &word, Nothing, Unchanged, false, false},
        {"a plain text in two passes", 0, &word, Nothing, Unchanged, true, false},
        {"a bold text", bold, &word, Nothing, Unchanged, false, false},
        {"the default size named", defaultSize, &word, Nothing, Unchanged, false, false},
        {"a long text not wrapped", 0, &longText, Nothing, Unchanged, false, false},
        {"a line break", 0, &twoLines, Nothing, Unchanged, false, true},
        {"a line break in the second pass", 0, &twoLines, Nothing, Unchanged, true, true},
        {"a line break last", 0, &breakLast, Nothing, Unchanged, false, true},
        {"a line break in a short text", 0, &shortBreak, Nothing, Unchanged, false, true},
        {"a larger font", larger, &word, Nothing, Unchanged, false, true},
        {"a long text wrapped", wrapped, &longText, Nothing, Unchanged, false, true},
        {"a larger font in the row before", 0, &word, LargerCell, Unchanged, false, true},
        {"a larger font set after", 0, &word, Nothing, LargerFontSet, false, true},
        {"word wrap set after", 0, &longText, Nothing, WrapSet, false, true},
    };
    int row = 1;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rows of a case get the same content, one through PutCells and one through PutCell.
        const int inOnePass = row++;
        const int oneByOne = row++;
        for (const int r : {inOnePass, oneByOne}) {
            book.SetRowHeight(r, 900); // worked out afresh either way
            if (c.before == LargerCell) {
                // Column 5 lies outside the cells put below and stays empty, yet its large font
                // has to raise the row.
                book.SetSelection(r, 5, r, 5);
                book.SetFontSize(20);
            }
            const TF1Book6::TPut puts[] = {{1, c.style, 0, c.text}, {2, 0, 12.5, nullptr}};
            if (r == oneByOne) {
                book.PutCell(r, 1, *c.text, c.style);
                book.PutCell(r, 2, 12.5, 0);
            } else if (c.inTwoPasses) {
                // The second column goes first, so the next pass has to place a cell in front of
                // one already there, and a line break it brings must still raise the row.
                book.PutCells(r, &puts[1], 1, 2);
                book.PutCells(r, &puts[0], 1, 2);
            } else {
                book.PutCells(r, puts, std::size(puts), 2);
            }
            if (c.after != Unchanged) {
                // The format arrives when the text is already in place, so a row taken for one
                // line high during the put must be measured anew.
                book.SetSelection(r, 1, r, 1);
                if (c.after == LargerFontSet)
                    book.SetFontSize(20);
                else
                    book.SetAlignment(-1, 1, -1, -1);
            }
            book.SetRowHeightAuto(r, 1, r, book.LastCol());
        }
        EXPECT_EQ(book.RowHeight(inOnePass), book.RowHeight(oneByOne));
        // Two equal heights could both be wrong, so the height is also held against the default.
        if (c.taller)
            EXPECT_GT(book.RowHeight(inOnePass), book.DefaultRowHeight());
        else
            EXPECT_EQ(book.RowHeight(inOnePass), book.DefaultRowHeight());
    }
}

TEST(TF1Book6Test, ClipValuesFromSelectionAndIntoActiveCell)
{
    TF1Book6 book;
    book.SetEntry(1, 2, QStringLiteral("b"));
    book.SetEntry(2, 1, QStringLiteral("1.5"));
    book.SetEntry(2, 3, QStringLiteral("=A2*2"));
    book.SetSelection(1, 1, 2, 3);
    // Tabs part the cells and CR LF ends each row, the last one too. The formula in C2 gives its
    // value, 1.5 * 2 = 3.
    EXPECT_EQ(book.ClipValues(), QStringLiteral("\tb\t\r\n1.5\t\t3\r\n"));

    book.SetActiveCell(5, 2);
    // The fields spread right and down from B5: x, then 2 in C5, nothing in B6 and the formula in
    // C6. Its reference is taken as written, so C6 is 2 + 1 = 3.
    book.SetClipValues(QStringLiteral("x\t2\r\n\t=C5+1\r\n"));
    EXPECT_EQ(book.Entry(5, 2), QStringLiteral("x"));
    EXPECT_EQ(book.Number(5, 3), 2);
    EXPECT_EQ(book.Number(6, 3), 3);
}

TEST(TF1Book6Test, ClearInsertDeleteKeepNeighbours)
{
    TF1Book6 book;
    for (int r = 1; r <= 4; ++r)
        book.SetNumber(r, 1, r);
    book.SetSelection(2, 1, 2, 1);
    book.SetFontBold(true);
    // Clears the content but keeps the format; the bold then marks this row through the moves
    // below.
    book.ClearRange(2, 1, 2, 1, SheetClearValues);
    EXPECT_EQ(book.CellKind(2, 1), TSheetCellKind::Empty);
    EXPECT_TRUE(book.CellStyle(2, 1).Bold);

    // Two rows go in above row 2, so the break moves from 3 to 5 and the value 4 from row 4 to 6.
    book.AddRowPageBreak(3);
    book.InsertRange(2, 1, 3, 1, SheetShiftRows);
    EXPECT_EQ(book.Number(6, 1), 4);
    EXPECT_EQ(book.RowPageBreaks(), (std::vector<int>{5}));
    // Row 1 and the two new rows go: the bold row moves from 4 to 1, the value 3 to row 2 and the
    // 4 to row 3.
    book.DeleteRange(1, 1, 3, 1, SheetShiftRows);
    EXPECT_TRUE(book.CellStyle(1, 1).Bold); // the emptied row moved up with its format
    EXPECT_EQ(book.Number(2, 1), 3);
    EXPECT_EQ(book.LastRow(), 3);

    book.SetNumber(1, 2, 7);
    book.InsertRange(1, 1, 1, 1, SheetShiftHorizontal);
    EXPECT_EQ(book.Number(1, 3), 7);
    book.DeleteRange(1, 1, 1, 2, SheetShiftCols);
    EXPECT_EQ(book.Number(1, 1), 7);
}

using SortTest = HungarianLocale;

TEST_F(SortTest, SortByRowsKeepsOtherRowsAndMovesFormats)
{
    TF1Book6& book = book_;
    const char* names[] = {"head", "Zoltán", "ádám", "Béla", "", "12"};
    for (int i = 0; i < 6; ++i) {
        book.SetEntry(i + 1, 1, QString::fromUtf8(names[i]));
        book.SetNumber(i + 1, 2, i);
    }
    book.SetSelection(3, 1, 3, 2);
    book.SetFontItalic(true);
    // Row 1, the head, stays outside the range. The key sorts column 1 ascending: the number 12
    // comes before text, á sorts with a whatever the case, and the empty cell goes last.
    book.Sort(2, 1, 6, 2, true, {1});
    QStringList order;
    for (int r = 1; r <= 6; ++r)
        order << book.Entry(r, 1);
    EXPECT_EQ(order, (QStringList{"head", "12", QString::fromUtf8("ádám"), QString::fromUtf8("Béla"),
                                  QString::fromUtf8("Zoltán"), ""}));
    EXPECT_EQ(book.Number(3, 2), 2); // the row moved whole
    EXPECT_TRUE(book.CellStyle(3, 1).Italic);

    // A negative key sorts descending, so the largest number of column 2 comes to row 2.
    book.Sort(2, 1, 6, 2, true, {-2});
    EXPECT_EQ(book.Number(2, 2), 5);
}

TEST(TF1Book6Test, FindWrapsAroundFromActiveCell)
{
    TF1Book6 book;
    book.SetEntry(2, 2, QStringLiteral("Kovács Béla"));
    book.SetEntry(5, 1, QStringLiteral("kovács"));
    // The search starts behind the active cell, so its own match is found last: first row 5, then
    // round the end to row 2. A hit becomes the active cell and thus the start of the next search.
    book.SetActiveCell(2, 2);
    ASSERT_TRUE(book.Find(QStringLiteral("KOVÁCS")));
    EXPECT_EQ(book.Row(), 5);
    ASSERT_TRUE(book.Find(QStringLiteral("kovács")));
    EXPECT_EQ(book.Row(), 2);
    EXPECT_TRUE(book.Find(QStringLiteral("kovács"), true, true));
    EXPECT_EQ(book.Row(), 5);
    EXPECT_FALSE(book.Find(QStringLiteral("nincs")));
}

TEST(TF1Book6Test, ModifiedTagProtectionAndListener)
{
    TF1Book6 book;
    int calls = 0;
    book.SetChangeListener([&](int) { ++calls; });
    EXPECT_FALSE(book.Modified());
    book.SetEntry(1, 1, QStringLiteral("x"));
    EXPECT_TRUE(book.Modified());
    EXPECT_EQ(calls, 1);
    // While repaint is off a change is stored but not reported; turning it on again sends the
    // listener one call.
    book.SetRepaint(false);
    book.SetEntry(1, 2, QStringLiteral("y"));
    EXPECT_EQ(calls, 2 - 1);
    book.SetRepaint(true);
    EXPECT_EQ(calls, 2);

    book.SetTag(6);
    EXPECT_EQ(book.Tag(), 6);
    // Cells are locked by default, but the lock takes effect once protection is on.
    EXPECT_FALSE(book.CellLocked(1, 1));
    book.SetEnableProtection(true);
    EXPECT_TRUE(book.CellLocked(1, 1));
    book.SetSelection(1, 1, 1, 1);
    book.SetProtection(false, false);
    EXPECT_FALSE(book.CellLocked(1, 1));
}

TEST(TF1Book6Test, WorkerThreadFillsAWorkbookNoViewShowsYet)
{
    TF1Book6 book;
    // The worker alone touches the workbook until join returns, and join makes its writes visible
    // to this thread.
    std::thread worker([&book] {
        for (int r = 1; r <= 1000; ++r) {
            book.SetActiveCell(r, 1);
            book.SetEntry(QString::number(r));
        }
        // SetFormula also takes a formula without its leading "=". The sum is 1000 * 1001 / 2 =
        // 500500.
        book.SetFormula(1001, 1, QStringLiteral("SUM(A1:A1000)"));
    });
    worker.join();
    EXPECT_EQ(book.Number(1001, 1), 500500);
    EXPECT_EQ(book.LastRow(), 1001);
}

TEST(TF1Book6Test, CellNames)
{
    // Column letters count in base 26 without a zero, so Z is 26 and AA is 27. IU is 9 * 26 + 21 =
    // 255, the last column.
    struct Case {
        int row, col;
        const char* name;
    } cases[] = {{1, 26, "Z1"}, {1, 27, "AA1"}, {3, 52, "AZ3"}, {12, 28, "AB12"}, {5, 255, "IU5"}};
    for (const auto& c : cases) {
        EXPECT_EQ(SheetCellName(c.row, c.col), QString::fromUtf8(c.name));
        int row = 0, col = 0;
        ASSERT_TRUE(SheetParseCellName(QString::fromUtf8(c.name).toLower(), row, col));
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(col, c.col);
    }
    int row, col;
    EXPECT_FALSE(SheetParseCellName(QStringLiteral("12"), row, col));
    EXPECT_FALSE(SheetParseCellName(QStringLiteral("A"), row, col));
    TSheetRange range;
    // Dollar signs are skipped and the corners put in order: C5 to A1 becomes rows 1 to 5 and
    // columns 1 to 3.
    ASSERT_TRUE(SheetParseRange(QStringLiteral("$C$5:A1"), range));
    EXPECT_EQ(range, (TSheetRange{1, 1, 5, 3}));
    EXPECT_THROW(TF1Book6().SetPrintArea(QStringLiteral("nem tartomány")), EBorvikaException);
}

} // namespace
