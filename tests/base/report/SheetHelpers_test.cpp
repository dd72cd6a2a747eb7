/*
 * Exercises the helpers around a workbook: cell names, number format kinds, stored column widths,
 * formula shifting, clipboard copy and paste, and header rows. Copying leaves two things behind
 * for a later paste, the text on the clipboard and the source cell. Pasting uses that source cell
 * to work out how far formula references move, so the paste tests depend on which copy came last.
 */
#include "base/report/SheetClipboard.h"
#include "base/report/SheetHelpers.h"
#include "base/report/TF1Pri.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/sheet/TF1Book6.h"
#include "tests/base/report/QtApp.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <QClipboard>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

class SheetHelpersTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, because the clipboard needs an application
    // object.
    static void SetUpTestSuite() { EnsureGuiApp(); }
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TF1Book6 book_;
};

TEST_F(SheetHelpersTest, CellNamesBothWays)
{
    // Column letters count without a zero: Z is 26, AA is 27, AB is 28, and ZZ is 26 * 26 + 26 =
    // 702.
    const struct {
        int Row, Col;
        const char* Name;
    } cases[] = {{1, 1, "A1"}, {1, 26, "Z1"}, {1, 27, "AA1"}, {3, 52, "AZ3"}, {5, 28, "AB5"}, {9, 702, "ZZ9"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CellName(c.Row, c.Col), QString::fromLatin1(c.Name));
        int row = 0, col = 0;
        // Lower-case names are accepted, while CellName returns capitals.
        ParseCellName(QString::fromLatin1(c.Name).toLower(), row, col);
        EXPECT_EQ(row, c.Row);
        EXPECT_EQ(col, c.Col);
    }
    int row = 0, col = 0;
    try {
        ParseCellName(QString(), row, col);
        FAIL() << "an empty name was taken";
    } catch (const EBorvikaException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Érvénytelen paraméter"));
    }
    // Letters without a row number fail in the number conversion, hence a different exception from
    // the one for an empty name.
    EXPECT_THROW(ParseCellName(QStringLiteral("AB"), row, col), EConvertError);
}

TEST_F(SheetHelpersTest, NumberFormatKindByItsLength)
{
    const struct {
        const char* Format;
        int Kind;
    } cases[] = {{"0", 1}, {"0.00", 1}, {"0%", 4}, {"General", 0}, {"", 0}, {"#,##0", 2}, {"#,##0.00", 2}, {"#,##0.00 \"Ft\";-#,##0.00", 3}};
    for (const auto& c : cases) {
        book_.SetNumberFormat(QString::fromLatin1(c.Format));
        EXPECT_EQ(BookNumberFormatKind(book_), c.Kind) << c.Format;
    }
}

TEST_F(SheetHelpersTest, ColumnWidthsPerWindowRoundTripAndShortValues)
{
    // Widths are plain numbers in the book's current unit, so both books are set to the same unit
    // before they are compared.
    book_.SetColWidthUnits(1);
    book_.SetEntry(1, 3, QStringLiteral("x"));
    book_.SetColWidth(1, 500);
    book_.SetColWidth(2, 700);
    book_.SetColWidth(3, 900);
    // Stored under the window and control names together, so two windows with a control of the
    // same name keep separate widths.
    SaveBookColumnWidths(QStringLiteral("TKartonForm"), QStringLiteral("F1Book"), book_);

    TF1Book6 other;
    other.SetColWidthUnits(1);
    LoadBookColumnWidths(QStringLiteral("TKartonForm"), QStringLiteral("F1Book"), other);
    EXPECT_EQ(other.ColWidth(1), 500);
    EXPECT_EQ(other.ColWidth(3), 900);

    // A value that promises three widths but holds one sets one.
    QByteArray bytes(8, '\0');
    // The stored value is a little-endian 32-bit count followed by one 32-bit width per column.
    // Here the count says 3 but the 8 bytes have room for the count and one width, so loading must
    // stop by the size of the data.
    qToLittleEndian<qint32>(3, bytes.data());
    qToLittleEndian<qint32>(1234, bytes.data() + 4);
    PrfStd().RegWriteBinary(TRegRoot::CurrentUser, UserRegKey, QStringLiteral("TRovid.F1Book.Columns"),
                            bytes.constData(), quint16(bytes.size()));
    TF1Book6 shortBook;
    shortBook.SetColWidthUnits(1);
    // The default width is read first, to prove that column 2 is left as it was.
    const int before = shortBook.ColWidth(2);
    LoadBookColumnWidths(QStringLiteral("TRovid"), QStringLiteral("F1Book"), shortBook);
    EXPECT_EQ(shortBook.ColWidth(1), 1234);
    EXPECT_EQ(shortBook.ColWidth(2), before);
    // Nothing stored: nothing changes.
    LoadBookColumnWidths(QStringLiteral("TNincs"), QStringLiteral("F1Book"), shortBook);
    EXPECT_EQ(shortBook.ColWidth(1), 1234);
}

TEST_F(SheetHelpersTest, FormulaReferencesMoveByTheCopyDistance)
{
    // The distance is target minus source: from B2 to row 5, column 4 it is 3 rows and 2 columns,
    // so A1 becomes C4 and C3 becomes E6. A reference with a dollar sign on either part stays as
    // it is, and names such as LOG10 are not taken for cells.
    SetCopySource(2, 2); // B2
    const struct {
        const char* Formula;
        int Row, Col;
        const char* Moved;
    } cases[] = {
        {"=A1+C3", 5, 4, "=C4+E6"},
        {"=$A$1+A$1+$A1", 5, 4, "=$A$1+A$1+$A1"},
        {"=SUM(A1:A3)", 3, 2, "=SUM(A2:A4)"},
        {"=LOG10(A1)", 3, 2, "=LOG10(A2)"},
        {"=A1", 1, 1, "=A1"}, // moved before row 1 and column 1: stays at the edge
        {"=ab", 3, 3, "=ab"},
        {"=1.5*b2x", 3, 3, "=1.5*b2x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShiftFormulaReferences(QString::fromLatin1(c.Formula), c.Row, c.Col), QString::fromLatin1(c.Moved))
            << c.Formula;
}

TEST_F(SheetHelpersTest, CopyGivesOneLinePerRowWithEmptyCells)
{
    book_.SetEntry(1, 2, QStringLiteral("b"));
    book_.SetEntry(2, 3, QStringLiteral("=B1"));
    book_.SetSelection(1, 1, 2, 3);
    CopyBookSelection(book_);
    // Cells are separated by tabs and rows closed by a line break, with empty cells kept as empty
    // text so that columns stay aligned. Formulas are copied as formulas, not as results.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("\tb\t\r\n\t\t=B1\r\n"));
    EXPECT_EQ(CopySourceRow(), 1);
    EXPECT_EQ(CopySourceCol(), 1);
    // Cut clears the cells after copying them.
    CutBookSelection(book_);
    EXPECT_EQ(book_.CellKind(1, 2), TSheetCellKind::Empty);
}

TEST_F(SheetHelpersTest, PasteFillsASelectionOrPlacesABlock)
{
    book_.SetEntry(2, 2, QStringLiteral("=A1+C3"));
    book_.SetActiveCell(2, 2);
    CopyBookSelection(book_);
    book_.SetActiveCell(5, 4);
    PasteIntoBook(book_);
    EXPECT_EQ(book_.Entry(5, 4), QStringLiteral("=C4+E6"));

    // One value into a 3 x 3 selection fills all nine, formulas moved for each cell.
    book_.SetActiveCell(10, 2);
    book_.SetSelection(10, 2, 12, 4);
    PasteTextIntoBook(book_, QStringLiteral("=A1\r\n"));
    // The copy source is still B2, so row 10, column 2 is 8 rows away and A1 becomes A9. For row
    // 12, column 4 the distance is 10 rows and 2 columns, which gives C11.
    EXPECT_EQ(book_.Entry(10, 2), QStringLiteral("=A9"));
    EXPECT_EQ(book_.Entry(12, 4), QStringLiteral("=C11"));
    // A value without "=" stays as it is even when it looks like a reference.
    PasteTextIntoBook(book_, QStringLiteral("A1"));
    EXPECT_EQ(book_.Entry(11, 3), QStringLiteral("A1"));

    // Two lines start at the active cell whatever the selection.
    book_.SetActiveCell(20, 1);
    book_.SetSelection(20, 1, 30, 5);
    PasteTextIntoBook(book_, QStringLiteral("1\t2\r\n3\t\r\n"));
    EXPECT_DOUBLE_EQ(book_.Number(20, 2), 2);
    EXPECT_DOUBLE_EQ(book_.Number(21, 1), 3);
    // The empty field after the tab gives an empty cell, and the line break at the end of the text
    // does not start a third row.
    EXPECT_EQ(book_.CellKind(21, 2), TSheetCellKind::Empty);
    EXPECT_EQ(book_.CellKind(22, 1), TSheetCellKind::Empty);
    // Drawing must be on again after a paste, or the sheet would stop showing changes.
    EXPECT_TRUE(book_.Repaint());
}

TEST_F(SheetHelpersTest, CopyWorkbookAndHeaderRow)
{
    TF1Book6 source;
    source.SetNumSheets(2);
    source.SetSheetName(2, QStringLiteral("Adatok"));
    source.SetEntry(3, 3, QStringLiteral("=1+1"));
    TF1Book6 target;
    // Placed where the source has nothing, to show that the copy replaces the old content and does
    // not merge with it.
    target.SetEntry(9, 9, QStringLiteral("régi"));
    CopyWorkbook(source, target);
    EXPECT_EQ(target.NumSheets(), 2);
    EXPECT_EQ(target.SheetName(2), QStringLiteral("Adatok"));
    EXPECT_EQ(target.CellKind(9, 9), TSheetCellKind::Empty);

    TF1Pri writer(book_, nullptr, QStringLiteral("10,10,10"), false);
    // The caption is the part after the equals sign. With 1 as the last argument the third caption
    // is left out, but its cell still gets a left border, and the book moves on to row 2.
    WriteHeaderRow(writer, {QStringLiteral("rsKod=Kód"), QStringLiteral("rsNev=Név"), QStringLiteral("rsX=X")}, 1);
    EXPECT_EQ(book_.Text(1, 1), QStringLiteral("Kód"));
    EXPECT_EQ(book_.Text(1, 2), QStringLiteral("Név"));
    EXPECT_EQ(book_.CellKind(1, 3), TSheetCellKind::Empty);
    EXPECT_EQ(book_.CellStyle(1, 3).LeftStyle, SheetBorderThin);
    EXPECT_EQ(book_.Row(), 2);
}

} // namespace
