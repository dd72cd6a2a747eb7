/*
 * Writes workbooks as native, xlsx, tabbed text and HTML files, reads them back and checks what
 * each form keeps. The fixture gives each test a temporary directory of its own, where files come
 * from the workbook itself, from raw bytes, or from a zip package built part by part to hold a
 * chosen fault. The tests of refused input share one pattern: a cell is set, the read must throw
 * with a message that tells the reason or the file, and the book must still hold what it held
 * before. Round trips fill one book with non-default properties and compare it field by field with
 * the loaded one. The last tests follow pictures through the native and xlsx forms.
 */
#include "base/sheet/TF1Book6.h"

#include "base/core/Exceptions.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <xlsxwriter.h>
#include <QTemporaryDir>

#include <zip.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using XlsxParts = std::vector<std::pair<const char*, QByteArray>>;

// The smallest package of one sheet, Lap1, whose XML is sheetXml.
XlsxParts OneSheetPackage(const QByteArray& sheetXml)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const QByteArray rels = "http://schemas.openxmlformats.org/package/2006/relationships";
    // The closing slash lets a relationship's name be appended directly. The workbook part needs
    // the same address without it as the namespace of r:id, hence the chopped(1) there.
    const QByteArray kind = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    // A reader finds the sheet by a chain of parts: _rels/.rels names the workbook, the workbook's
    // sheet entry carries rId1, and workbook.xml.rels resolves that id to sheet1.xml. If a link is
    // changed, the sheet can no longer be reached and the tests would fail for a reason other than
    // the sheet's XML.
    return {
        {"[Content_Types].xml",
         head + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                "</Types>"},
        {"_rels/.rels", head + "<Relationships xmlns=\"" + rels + "\"><Relationship Id=\"rId1\" Type=\"" + kind
                            + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml",
         head + "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" + kind.chopped(1)
             + "\"><sheets><sheet name=\"Lap1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels", head + "<Relationships xmlns=\"" + rels + "\"><Relationship Id=\"rId1\" Type=\""
                                           + kind + "worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", head + sheetXml},
    };
}

// A sheet of 5 in A1 and =A1*2 in B1; extra goes before the cells.
QByteArray SheetXml(const QByteArray& extra, const QByteArray& formula = "A1*2")
{
    // The stored result 10 agrees with 5*2, so B1 has the same number whether a reader keeps the
    // formula or falls back on the stored value. The formula goes in unescaped, which lets a
    // caller place entity references or stray bytes in the XML.
    return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + extra
           + "<sheetData><row r=\"1\"><c r=\"A1\"><v>5</v></c><c r=\"B1\"><f>" + formula
           + "</f><v>10</v></c></row></sheetData></worksheet>";
}

// Returns void because the ASSERT macros need it. A failed assertion leaves this helper but not
// the calling test, which goes on and then fails at its read.
void WriteZip(const QString& path, const XlsxParts& parts)
{
    int error = 0;
    // ZIP_TRUNCATE drops whatever archive the path held, so a loop may write its cases to one name
    // without parts of the previous case surviving.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : parts) {
        // The last argument 0 leaves the bytes with the caller, and libzip reads them only when
        // the archive is closed. The parts must therefore live until zip_close returns; a
        // temporary passed as the argument does, since it lasts to the end of the call's full
        // expression.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        ASSERT_GE(zip_file_add(archive, name, source, ZIP_FL_OVERWRITE), 0);
    }
    // The file is written here, not by the calls before it, so a failure to store the parts shows
    // in this result.
    ASSERT_EQ(zip_close(archive), 0);
}

// A workbook that sets every property the model holds away from its default.
void FillEverything(TF1Book6& book)
{
    // The order of calls matters: formatting goes to the current selection and cell calls to the
    // current sheet. A call moved past a SetSelection or SetSheet would set up a different book,
    // and the numbers the tests expect would no longer hold.
    book.SetDefaultFont(QStringLiteral("Times New Roman"), 8);
    book.SetColWidthUnits(1);
    book.SetTag(6);
    book.SetEntry(1, 1, QStringLiteral("Fejléc"));
    book.SetNumber(2, 1, 1234.5);
    book.SetNumber(3, 1, -2);
    // Gives 1234.5 - 2 = 1232.5, and the formula on the second sheet doubles it to 2465. The tests
    // check both numbers after loading.
    book.SetFormula(4, 1, QStringLiteral("SUM(A2:A3)"));
    book.SetSelection(1, 1, 1, 3);
    book.SetFont(QStringLiteral("Arial"), 12, 1, 1, 1, 1, 0x0000FF);
    book.SetAlignment(SheetHAlignCenterAcrossCells, 1, SheetVAlignCenter, SheetOrientationClockwise);
    book.SetPattern(1, 0x808000, SheetColorWhite);
    // On A1 the thin style shows at the top and left edges and 0xFF0000 as the left colour, as the
    // xlsx test checks. The double and dotted styles passed beside them do not appear on those two
    // edges.
    book.SetBorder(SheetBorderThin, SheetBorderDouble, -1, SheetBorderDotted, -1, 1, 0xFF0000, 0x00FF00, -1, 0x0000FF, -1);
    book.SetSelection(2, 1, 3, 1);
    book.SetNumberFormat(QStringLiteral("#,##0.0"));
    book.SetProtection(false, true);
    book.SetSelection(5, 2, 5, 2); // a formatted empty cell
    book.SetFontStrikeout(true);
    book.SetColWidth(1, 3, 2000, false);
    book.SetDefaultColWidth(900);
    book.SetRowHeight(2, 500);
    book.AddRowPageBreak(3);
    // Together with the next call this leaves a selection of two ranges, so the comparison covers
    // more than a single rectangle. No formatting may follow for this sheet, or it would land on
    // these cells.
    book.SetSelection(2, 2, 3, 3);
    book.AddSelection(7, 1, 8, 2);
    book.SetFixedRows(1);
    book.SetFixedCols(2);
    book.SetTopLeft(2, 2);
    TSheetPageSetup setup;
    setup.PrintLeftMargin = 0.3;
    setup.PrintRightMargin = 0.4;
    setup.PrintTopMargin = 0.5;
    setup.PrintBottomMargin = 0.6;
    setup.PrintHeaderMargin = 0.2;
    setup.PrintFooterMargin = 0.1;
    setup.PrintHeader = QStringLiteral("&LBal&CKözép&R&D");
    setup.PrintFooter = QStringLiteral("&C&P / &N");
    setup.PrintGridLines = setup.PrintHCenter = setup.PrintVCenter = setup.PrintLandscape = true;
    setup.PrintArea = QStringLiteral("A1:C8");
    book.SetPageSetup(setup);
    book.SetShowGridLines(false);
    book.SetShowColHeading(false);
    book.SetShowRowHeading(false);
    book.SetBackColor(0xEEEEEE);
    book.SetHdrWidth(400);
    book.SetEnableProtection(true);
    book.SetAllowDelete(false);
    book.SetAllowMoveRange(false);
    book.SetAllowFillRange(false);
    book.SetShowLockedCellsError(false);
    book.SetShowSelections(false);
    book.SetShowEditBar(true);
    book.SetShowEditBarCellRef(false);
    book.SetShowTabs(0);
    book.SetShowHScrollBar(false);
    book.SetShowVScrollBar(false);
    book.SetScrollToLastRC(true);
    book.SetBorderStyle(0);
    book.SetExtraColor(0x123456);
    book.SetViewScale(150);
    book.InsertSheets(2, 1);
    book.SetSheetName(2, QStringLiteral("Második"));
    // The second sheet stays current from here on, so the book is saved with a current sheet other
    // than the first, and the comparison of Sheet() has something to tell apart.
    book.SetSheet(2);
    book.SetEntry(1, 1, QStringLiteral("=Lap1!A4*2"));
    book.SetActiveCell(3, 4);
}

// Takes both books as non-const because it ends by switching each to sheet 2, so it needs books of
// at least two sheets. Callers that read a cell afterwards read it from that sheet.
void ExpectSameBook(TF1Book6& a, TF1Book6& b)
{
    EXPECT_EQ(a.DefaultFontName(), b.DefaultFontName());
    EXPECT_EQ(a.DefaultFontSize(), b.DefaultFontSize());
    EXPECT_EQ(a.ColWidthUnits(), b.ColWidthUnits());
    EXPECT_EQ(a.Tag(), b.Tag());
    EXPECT_EQ(a.Sheet(), b.Sheet());
    EXPECT_EQ(a.ViewScale(), b.ViewScale());
    EXPECT_EQ(a.EnableProtection(), b.EnableProtection());
    EXPECT_EQ(a.AllowDelete(), b.AllowDelete());
    EXPECT_EQ(a.AllowMoveRange(), b.AllowMoveRange());
    EXPECT_EQ(a.AllowFillRange(), b.AllowFillRange());
    EXPECT_EQ(a.ShowLockedCellsError(), b.ShowLockedCellsError());
    EXPECT_EQ(a.ShowSelections(), b.ShowSelections());
    EXPECT_EQ(a.ShowEditBar(), b.ShowEditBar());
    EXPECT_EQ(a.ShowEditBarCellRef(), b.ShowEditBarCellRef());
    EXPECT_EQ(a.ShowTabs(), b.ShowTabs());
    EXPECT_EQ(a.ShowHScrollBar(), b.ShowHScrollBar());
    EXPECT_EQ(a.ShowVScrollBar(), b.ShowVScrollBar());
    EXPECT_EQ(a.ScrollToLastRC(), b.ScrollToLastRC());
    EXPECT_EQ(a.BorderStyle(), b.BorderStyle());
    EXPECT_EQ(a.ExtraColor(), b.ExtraColor());
    // An assertion rather than an expectation, because the loop takes its bound from one book and
    // indexes the other with it. The row and cell counts below are guarded for the same reason.
    ASSERT_EQ(a.NumSheets(), b.NumSheets());
    for (int s = 1; s <= a.NumSheets(); ++s) {
        const TSheetData &x = a.SheetData(s), &y = b.SheetData(s);
        EXPECT_EQ(x.Name, y.Name);
        EXPECT_EQ(x.ColWidths, y.ColWidths);
        EXPECT_EQ(x.DefaultColWidth, y.DefaultColWidth);
        EXPECT_EQ(x.RowPageBreaks, y.RowPageBreaks);
        EXPECT_EQ(x.ActiveRow, y.ActiveRow);
        EXPECT_EQ(x.ActiveCol, y.ActiveCol);
        EXPECT_EQ(x.Selection, y.Selection);
        EXPECT_EQ(x.TopRow, y.TopRow);
        EXPECT_EQ(x.LeftCol, y.LeftCol);
        EXPECT_EQ(x.FixedRows, y.FixedRows);
        EXPECT_EQ(x.FixedCols, y.FixedCols);
        EXPECT_TRUE(x.PageSetup == y.PageSetup);
        EXPECT_EQ(x.ShowGridLines, y.ShowGridLines);
        EXPECT_EQ(x.ShowColHeading, y.ShowColHeading);
        EXPECT_EQ(x.ShowRowHeading, y.ShowRowHeading);
        EXPECT_EQ(x.BackColor, y.BackColor);
        EXPECT_EQ(x.HdrWidth, y.HdrWidth);
        EXPECT_EQ(x.LastRow, y.LastRow);
        EXPECT_EQ(x.LastCol, y.LastCol);
        ASSERT_EQ(x.Rows.size(), y.Rows.size());
        for (size_t r = 0; r < x.Rows.size(); ++r) {
            EXPECT_EQ(x.Rows[r].Height, y.Rows[r].Height);
            ASSERT_EQ(x.Rows[r].Cells.size(), y.Rows[r].Cells.size()) << r;
            for (size_t c = 0; c < x.Rows[r].Cells.size(); ++c) {
                const TSheetCell &p = x.Rows[r].Cells[c], &q = y.Rows[r].Cells[c];
                EXPECT_EQ(p.Col, q.Col);
                EXPECT_EQ(p.Kind, q.Kind);
                EXPECT_EQ(p.Number, q.Number);
                EXPECT_EQ(p.Text(), q.Text());
                // Style is an index into the table of the cell's own book. Each index is looked up
                // in its own table and the formats themselves are compared, so two books that
                // number their styles differently can still be equal.
                EXPECT_TRUE(a.Styles().At(p.Style) == b.Styles().At(q.Style)) << r << "," << c;
            }
        }
    }
    // A1 of this sheet is a formula that reaches into the first sheet, so the equal numbers also
    // show that references between sheets work in both books.
    a.SetSheet(2);
    b.SetSheet(2);
    EXPECT_EQ(a.Number(1, 1), b.Number(1, 1));
}

// GoogleTest builds a new fixture object for each test, and QTemporaryDir removes its directory
// when destroyed. Tests can therefore reuse a file name without meeting one another's files.
class SheetFilesTest : public ::testing::Test {
protected:
    // Builds the name without creating anything, so a name that was never written serves as a
    // missing file.
    QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    // Opening for writing truncates, so a shorter case leaves no tail of a longer one. The file is
    // closed when the local QFile goes out of scope, which puts the bytes on disk before the
    // caller reads them.
    void WriteRaw(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir dir_;
};

// A number format set cell by cell keeps the cell's other format parts, and
// after a read has replaced the workbook's formats the same request gives the
// read formats, not the ones the workbook had before.
TEST_F(SheetFilesTest, NumberFormatsSetCellByCellFollowTheWorkbooksFormats)
{
    // This file holds a bold A1 with the format 0.000 and nothing in A2. The checks after the read
    // depend on both.
    TF1Book6 other;
    other.SetActiveCell(1, 1);
    other.SetFontBold(true);
    other.SetNumberFormat(QStringLiteral("0.000"));
    other.SetNumber(1.5);
    const QString path = Path("masik.vts");
    other.Write(path, SheetFileNative);

    TF1Book6 book;
    for (int row = 1; row <= 3; ++row) {
        book.SetActiveCell(row, 1);
        // Row 2 makes the same format request as rows 1 and 3 but starts from an italic cell. A
        // result remembered by the requested format alone would lose the italic here or pass it on
        // to row 3.
        if (row == 2)
            book.SetFontItalic(true);
        book.SetNumberFormat(QStringLiteral("#,##0.00"));
        book.SetActiveCell(row, 2);
        book.SetNumberFormat(QStringLiteral("##0"));
    }
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(book.CellStyle(row, 1).NumberFormat, QStringLiteral("#,##0.00"));
        EXPECT_EQ(book.CellStyle(row, 1).Italic, row == 2);
        EXPECT_EQ(book.CellStyle(row, 2).NumberFormat, QStringLiteral("##0"));
    }
    ASSERT_EQ(book.Read(path), SheetFileNative);
    // A2 was italic before the read and is absent from the file, so the request must now start
    // from a plain cell. A1 must likewise start from the bold one that was read.
    book.SetActiveCell(2, 1);
    book.SetNumberFormat(QStringLiteral("#,##0.00"));
    EXPECT_EQ(book.CellStyle(2, 1).NumberFormat, QStringLiteral("#,##0.00"));
    EXPECT_FALSE(book.CellStyle(2, 1).Italic);
    book.SetActiveCell(1, 1);
    book.SetNumberFormat(QStringLiteral("#,##0.00"));
    EXPECT_TRUE(book.CellStyle(1, 1).Bold);
    EXPECT_EQ(book.CellStyle(1, 1).NumberFormat, QStringLiteral("#,##0.00"));
    book.SetNumberFormat(QStringLiteral("General"));
    EXPECT_EQ(book.CellStyle(1, 1).NumberFormat, QString());
}

TEST_F(SheetFilesTest, NativeFormatKeepsEverything)
{
    TF1Book6 book;
    FillEverything(book);
    // Without this the check after the write would prove nothing, as a book that was never marked
    // as modified would pass it too.
    ASSERT_TRUE(book.Modified());
    const QString path = Path("lista.vts"); // the name is kept as given
    book.Write(path, SheetFileNative);
    EXPECT_FALSE(book.Modified());
    TF1Book6 loaded;
    EXPECT_EQ(loaded.Read(path), SheetFileNative);
    ExpectSameBook(book, loaded);
    // Read from the second sheet, which the comparison left current: (1234.5 - 2) * 2 = 2465.
    EXPECT_EQ(loaded.Number(1, 1), 2465.0);

    // CopyAll must carry the same properties as the file does, so a property added to the model
    // has to be added to both paths and to ExpectSameBook.
    TF1Book6 copy;
    copy.CopyAll(book);
    ExpectSameBook(book, copy);
}

TEST_F(SheetFilesTest, DamagedFilesAreRefusedAndModelKept)
{
    TF1Book6 source;
    FillEverything(source);
    // The blob has the same bytes as a native file, so parts of it can be written to disk and read
    // as one.
    const QByteArray image = source.WriteToBlob();
    QByteArray flipped = image;
    // The middle byte lies past the 36 bytes of header, in the packed payload, where the header's
    // SHA-1 covers it. The length stays right, so the change has to be found by the checksum.
    flipped[image.size() / 2] = char(flipped[image.size() / 2] ^ 0x55);
    // In order: a file that ends inside its header, one a single byte shorter than the header
    // tells, one with a changed byte, and two that begin like another format but hold nothing of
    // it.
    const QByteArray cases[] = {image.left(10), image.left(image.size() - 1), flipped,
                                QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0'),
                                QByteArrayLiteral("PK\x03\x04 not really a zip")};
    for (const QByteArray& bytes : cases) {
        TF1Book6 book;
        book.SetEntry(1, 1, QStringLiteral("marad"));
        WriteRaw(Path("rossz.vts"), bytes);
        try {
            book.Read(Path("rossz.vts"));
            // ADD_FAILURE records the missing exception and lets the remaining cases run; FAIL
            // would end the test here.
            ADD_FAILURE() << bytes.size();
        } catch (const EBorvikaException& e) {
            EXPECT_FALSE(e.Message().isEmpty());
            EXPECT_TRUE(e.Message().contains(Path("rossz.vts")));
        }
        // The book must stay whole after a read that failed partway, so the old cell and the
        // single sheet are checked in every case.
        EXPECT_EQ(book.Entry(1, 1), QStringLiteral("marad"));
        EXPECT_EQ(book.NumSheets(), 1);
    }
    TF1Book6 book;
    EXPECT_THROW(book.Read(Path("nincs.vts")), EBorvikaIOException);
}

// A compound document is read as an xls workbook; one FreeXL cannot read,
// or another binary file, is refused with the reason and the book stays.
TEST_F(SheetFilesTest, UnreadableBinaryWorkbooksGetTheirOwnMessage)
{
    const struct {
        QByteArray bytes;
        const char* told;
    } cases[] = {
        {QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0'), "xls munkafüzet nem olvasható"},
        {QByteArray("BIN") + QByteArray(600, '\0'), "régi, bináris"},
    };
    for (const auto& c : cases) {
        // The name is that of a native file in both cases, so the reason in the message has to
        // come from the content.
        WriteRaw(Path("regi.vts"), c.bytes);
        TF1Book6 book;
        book.SetEntry(1, 1, QStringLiteral("marad"));
        try {
            book.Read(Path("regi.vts"));
            ADD_FAILURE() << c.told;
        } catch (const EBorvikaException& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.told))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(Path("regi.vts")));
        }
        EXPECT_EQ(book.Entry(1, 1), QStringLiteral("marad"));
    }
}

// The stock-taking counts of the demo, saved once as an xls workbook (made
// with python3-xlwt from data/demo/vakleltar/*.txt), read with the values
// each tab-text sheet gives, and saved again as xlsx.
TEST_F(SheetFilesTest, XlsGivesTheValuesOfItsSheets)
{
    TF1Book6 book;
    // An xls workbook is reported as SheetFileXlsx, so code that saves a book in the format it was
    // read in writes xlsx.
    EXPECT_EQ(book.Read(QString::fromUtf8(UGYV_SHEET_FIXTURES "vakleltar.xls")), SheetFileXlsx);
    ASSERT_EQ(book.NumSheets(), 2);
    for (int sheet = 1; sheet <= 2; ++sheet) {
        const QString name = book.SheetName(sheet);
        SCOPED_TRACE(name.toStdString());
        TF1Book6 text;
        text.Read(QString::fromUtf8(UGYV_DEMO_SEED "/vakleltar/") + name + QStringLiteral(".txt"));
        book.SetSheet(sheet);
        // Both loops run over the text's used area. Without equal bounds, extra rows or columns in
        // the workbook would go unseen.
        ASSERT_EQ(book.LastRow(), text.LastRow());
        ASSERT_EQ(book.LastCol(), text.LastCol());
        for (int row = 1; row <= text.LastRow(); ++row)
            for (int col = 1; col <= text.LastCol(); ++col) {
                EXPECT_EQ(book.CellKind(row, col), text.CellKind(row, col)) << row << "," << col;
                EXPECT_EQ(book.Text(row, col), text.Text(row, col)) << row << "," << col;
            }
    }
    // Fixed values beside the comparison, since two readers that both came back with wrong or
    // empty cells could still agree with each other.
    EXPECT_EQ(book.SheetName(1), QStringLiteral("R00001"));
    book.SetSheet(2);
    EXPECT_EQ(book.Number(7, 4), 102);
    EXPECT_EQ(book.Text(5, 1), QStringLiteral("Cikk-kód"));
    // The name ends in xls while the content is xlsx, and the read that follows must go by the
    // content.
    book.Write(Path("vakleltar.xls"), SheetFileXlsx);
    TF1Book6 again;
    EXPECT_EQ(again.Read(Path("vakleltar.xls")), SheetFileXlsx);
    EXPECT_EQ(again.SheetName(2), QStringLiteral("RLOK01"));
}

TEST_F(SheetFilesTest, XlsxKeepsValuesFormulasAndFormats)
{
    // ExpectSameBook is not used on this path; the values and formats expected to survive an xlsx
    // file are checked one by one. A property added to the model gets no check here unless one is
    // written for it.
    TF1Book6 book;
    FillEverything(book);
    const QString path = Path("lista.xls");
    book.Write(path, SheetFileXlsx);
    TF1Book6 loaded;
    EXPECT_EQ(loaded.Read(path), SheetFileXlsx);
    ASSERT_EQ(loaded.NumSheets(), 2);
    EXPECT_EQ(loaded.SheetName(2), QStringLiteral("Második"));
    EXPECT_EQ(loaded.Entry(1, 1), QStringLiteral("Fejléc"));
    EXPECT_EQ(loaded.Number(2, 1), 1234.5);
    // The formula was set without the equals sign, and Entry gives it back with one.
    EXPECT_EQ(loaded.Entry(4, 1), QStringLiteral("=SUM(A2:A3)"));
    EXPECT_EQ(loaded.Number(4, 1), 1232.5);
    const TSheetStyle& head = loaded.CellStyle(1, 1);
    EXPECT_EQ(head.FontName, QStringLiteral("Arial"));
    EXPECT_EQ(head.FontSize, 12);
    EXPECT_TRUE(head.Bold && head.Italic);
    EXPECT_EQ(head.FontColor, 0x0000FF);
    EXPECT_EQ(head.Pattern, SheetPatternSolid);
    EXPECT_EQ(head.PatternFG, 0x808000);
    EXPECT_EQ(head.TopStyle, SheetBorderThin);
    EXPECT_EQ(head.LeftStyle, SheetBorderThin);
    EXPECT_EQ(head.LeftColor, 0xFF0000);
    EXPECT_EQ(loaded.CellStyle(2, 1).NumberFormat, QStringLiteral("#,##0.0"));
    EXPECT_FALSE(loaded.CellStyle(2, 1).Locked);
    // The sizes pass through the units of the xlsx file, so they are compared with a margin. A
    // height of 500 twips is 25 points, and the 20 twips allowed are one point.
    EXPECT_NEAR(loaded.ColWidthTwips(1), 2000, 120);
    EXPECT_NEAR(loaded.RowHeight(2), 500, 20);
    loaded.SetSheet(2);
    EXPECT_EQ(loaded.Entry(1, 1), QStringLiteral("=Lap1!A4*2"));
    EXPECT_EQ(loaded.Number(1, 1), 2465.0);
}

TEST_F(SheetFilesTest, XlsxWiderThanTheSheetIsRefused)
{
    const QByteArray path = QFile::encodeName(Path("szeles.xlsx"));
    lxw_workbook* workbook = workbook_new(path.constData());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Széles");
    worksheet_write_number(sheet, 0, 0, 1, nullptr);
    // libxlsxwriter counts columns from 0, so 299 is the 300th column, past the 255 that the
    // message must name.
    worksheet_write_number(sheet, 0, 299, 2, nullptr);
    // workbook_close writes the file and frees the workbook, so it has to come before the read,
    // and sheet must not be used after it.
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    TF1Book6 book;
    book.SetEntry(1, 1, QStringLiteral("marad"));
    try {
        book.Read(Path("szeles.xlsx"));
        FAIL();
    } catch (const EBorvikaException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("255"))) << e.Message().toStdString();
    }
    EXPECT_EQ(book.Entry(1, 1), QStringLiteral("marad"));
}

// Packages that once crashed the spreadsheet library: those it can read
// without the damaged part give their values, the others the damaged-file
// message; the workbook that reads them stays as it was.
TEST_F(SheetFilesTest, DamagedXlsxNeverEndsTheProgram)
{
    // Where a formula cannot be used, B1 keeps its stored result as a plain number and its entry
    // is 10. The formula field is ignored for unreadable cases. The array case spans 16383 columns
    // by 1048576 rows, about 17 billion cells, so a reader that filled the range would not finish.
    const struct {
        const char* what;
        QByteArray sheet;
        bool readable;
        const char* formula; // B1's entry when readable
    } cases[] = {
        {"valid", SheetXml(""), true, "=A1*2"},
        {"column without min and max", SheetXml("<cols><col width=\"5\"/></cols>"), true, "=A1*2"},
        {"column past the last one", SheetXml("<cols><col min=\"3\" max=\"99999\" width=\"5\"/></cols>"), true, "=A1*2"},
        {"formula the parser overruns", SheetXml("", QByteArray(17, '\'')), true, "10"},
        {"formula naming a missing sheet", SheetXml("", "Nincs!A1"), true, "10"},
        {"formula with stray bytes", SheetXml("", "$ 0000000\xef\xbf\xbd" "0"), true, "10"},
        {"array formula over the whole sheet",
         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData><row r=\"1\">"
         "<c r=\"A1\"><v>5</v></c><c r=\"B1\"><f t=\"array\" ref=\"B1:XFD1048576\">A1*2</f><v>10</v></c>"
         "</row></sheetData></worksheet>", true, "10"},
        {"malformed entity", SheetXml("<cols><col min=\"1\" max=\"1\" width=\"&#xZZ;\"/></cols>"), false, ""},
        {"undeclared entity", SheetXml("", "A1&nincs;"), false, ""},
        {"entity declaration", "<!DOCTYPE worksheet [<!ENTITY a \"aaaa\">]>" + SheetXml("", "&a;"), false, ""},
        {"unclosed element", SheetXml("<cols>"), false, ""},
    };
    for (const auto& c : cases) {
        WriteZip(Path("lap.xlsx"), OneSheetPackage(c.sheet));
        TF1Book6 book;
        book.SetEntry(1, 1, QStringLiteral("marad"));
        // The readable flag is checked on both paths: a read that succeeds on an unreadable
        // package fails in the try block, and an exception for a readable one fails in the catch
        // block.
        try {
            EXPECT_EQ(book.Read(Path("lap.xlsx")), SheetFileXlsx) << c.what;
            EXPECT_TRUE(c.readable) << c.what;
            EXPECT_EQ(book.Number(1, 1), 5) << c.what;
            EXPECT_EQ(book.Entry(1, 2), QString::fromUtf8(c.formula)) << c.what;
            EXPECT_EQ(book.Number(1, 2), 10) << c.what;
        } catch (const EBorvikaException& e) {
            EXPECT_FALSE(c.readable) << c.what << ": " << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("sérült"))) << e.Message().toStdString();
            EXPECT_EQ(book.Entry(1, 1), QStringLiteral("marad"));
        }
    }

    // A package cut short, or one whose bytes were overwritten.
    WriteZip(Path("lap.xlsx"), OneSheetPackage(SheetXml("")));
    QFile file(Path("lap.xlsx"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    QByteArray overwritten = whole;
    // Changes every seventh byte but leaves the first 40 and at least the last 30 alone. The zip
    // signature at the start and the 22-byte end record therefore stay intact, so the file still
    // looks like an archive and the fault lies inside it.
    for (qsizetype i = 40; i < overwritten.size() - 30; i += 7)
        overwritten[i] = char(overwritten[i] ^ 0x5A);
    // The first cut loses the directory at the end of the archive, the second breaks off inside
    // its end record.
    for (const QByteArray& bytes : {whole.left(whole.size() / 2), whole.left(whole.size() - 10), overwritten}) {
        WriteRaw(Path("lap.xlsx"), bytes);
        TF1Book6 book;
        EXPECT_THROW(book.Read(Path("lap.xlsx")), EBorvikaException);
        EXPECT_EQ(book.NumSheets(), 1);
    }
}

TEST_F(SheetFilesTest, NativeFileWithFormulasTheEngineCannotParseReads)
{
    TF1Book6 source;
    source.SetNumber(1, 1, 2);
    source.SetFormula(1, 2, QStringLiteral("SUM(A1:A3)"));
    source.SetFormula(1, 3, QStringLiteral("TEXT(A1,\"0\")"));
    source.SetFormula(1, 4, QStringLiteral("Lap9!A1*2"));
    // A damaged file may hold any text as a formula: here one the engine's
    // parser overruns, in place of SUM(A1:A3) (the same length keeps the
    // payload's layout).
    const QByteArray image = source.WriteToBlob();
    // The image has 12 bytes kept as they are, 4 of length and 20 of SHA-1, so the payload starts
    // at 12 + 4 + 20 = 36. It was packed with qCompress, whose own size prefix qUncompress needs,
    // so that prefix must stay.
    QByteArray payload = qUncompress(image.mid(36));
    // Gives the text as the payload stores it, two bytes for each character with the high one
    // first: S becomes 00 53.
    const auto utf16 = [](const QString& text) {
        QByteArray bytes;
        for (QChar ch : text)
            bytes.append(char(ch.unicode() >> 8)).append(char(ch.unicode() & 0xFF));
        return bytes;
    };
    // replace does nothing when the text is not found. The test would then load an undamaged file,
    // so the search pattern is checked first.
    ASSERT_TRUE(payload.contains(utf16(QStringLiteral("SUM(A1:A3)"))));
    payload.replace(utf16(QStringLiteral("SUM(A1:A3)")), utf16(QString(10, u'\'')));
    // Length and checksum are worked out again for the changed payload. Otherwise the file would
    // be refused as damaged before any formula reached the parser.
    const QByteArray packed = qCompress(payload);
    QByteArray damaged = image.left(12);
    // The length goes out with the high byte first: 300, or 0x12C, becomes 00 00 01 2C.
    for (int shift = 24; shift >= 0; shift -= 8)
        damaged.append(char((packed.size() >> shift) & 0xFF));
    damaged += QCryptographicHash::hash(packed, QCryptographicHash::Sha1) + packed;
    WriteRaw(Path("keplet.vts"), damaged);

    TF1Book6 book;
    EXPECT_EQ(book.Read(Path("keplet.vts")), SheetFileNative);
    // Unlike the xlsx reader, which falls back on the stored number, the native one keeps the
    // formula's text and gives the cell an error value, so saving the book again does not lose the
    // text.
    EXPECT_EQ(book.Formula(1, 2), QString(10, u'\''));
    EXPECT_EQ(book.Value(1, 2).Type, TSheetValue::Kind::Error);
    EXPECT_EQ(book.Text(1, 3), QStringLiteral("#NAME?"));
    EXPECT_EQ(book.Text(1, 4), QStringLiteral("#REF!"));
    EXPECT_EQ(book.Number(1, 1), 2);
}

TEST_F(SheetFilesTest, TabbedTextKeepsEntries)
{
    TF1Book6 book;
    book.SetEntry(1, 1, QStringLiteral("Név"));
    book.SetEntry(1, 3, QStringLiteral("3.5"));
    book.SetEntry(2, 2, QStringLiteral("=C1*2"));
    book.Write(Path("lista.txt"), SheetFileTabbedText);
    TF1Book6 loaded;
    EXPECT_EQ(loaded.Read(Path("lista.txt")), SheetFileTabbedText);
    EXPECT_EQ(loaded.Entry(1, 1), QStringLiteral("Név"));
    EXPECT_EQ(loaded.Entry(2, 2), QStringLiteral("=C1*2"));
    // C1 is 3.5, so B2 computes 7 after loading.
    EXPECT_EQ(loaded.Number(2, 2), 7);

    book.Write(Path("ertekek.txt"), SheetFileTabbedValues);
    TF1Book6 values;
    values.Read(Path("ertekek.txt"));
    // This format writes the result in the formula's place, so B2 comes back as a number that no
    // longer follows C1.
    EXPECT_EQ(values.CellKind(2, 2), TSheetCellKind::Number);
    EXPECT_EQ(values.Number(2, 2), 7);

    // Text of older installations is Windows-1250.
    WriteRaw(Path("regi.txt"), QByteArray("\xC1rv\xEDzt\xFBr\t" "12\r\n"));
    // The file does not say which code page it uses, so the reader has to settle that from the
    // bytes.
    TF1Book6 old;
    old.Read(Path("regi.txt"));
    EXPECT_EQ(old.Entry(1, 1), QStringLiteral("Árvíztűr"));
    EXPECT_EQ(old.Number(1, 2), 12);
}

TEST_F(SheetFilesTest, TabbedTextWithHostileFormulasReads)
{
    // A text that is no formula stays a text; one the engine cannot compute
    // is a formula with its error value.
    WriteRaw(Path("kepletek.txt"), "2\t=A1*2\t=" + QByteArray(17, '\'') + "\r\n=S:1\t=TEXT(1,\"0\")\t=$3\r\n"
                                   "=Nincs!A1\t=SUM(A1:IU1048576)\t=$ 0000000\xff\xff\xff" "0\r\n");
    TF1Book6 book;
    EXPECT_EQ(book.Read(Path("kepletek.txt")), SheetFileTabbedText);
    // A1 is 2, so the sound formula beside the bad ones must still give 4.
    EXPECT_EQ(book.Number(1, 2), 4);
    // These are C1, A2, C2 and C3. Their entries begin with an equals sign but do not parse, and
    // they must come in as texts with that sign kept.
    for (const auto& [row, col] : {std::pair{1, 3}, {2, 1}, {2, 3}, {3, 3}})
        EXPECT_EQ(book.CellKind(row, col), TSheetCellKind::Text) << row << "," << col;
    EXPECT_EQ(book.Entry(2, 1), QStringLiteral("=S:1"));
    EXPECT_EQ(book.Text(2, 2), QStringLiteral("#NAME?"));
    EXPECT_EQ(book.Text(3, 1), QStringLiteral("#REF!"));
    // The range spans 255 columns by 1048576 rows, about 267 million cells, and includes the
    // formula's own cell. The expected answer is an error value, not a sum.
    EXPECT_EQ(book.Text(3, 2), QStringLiteral("#REF!"));
}

TEST_F(SheetFilesTest, HtmlIsOneTableOfTheUsedArea)
{
    TF1Book6 book;
    book.SetEntry(1, 1, QStringLiteral("<b>&"));
    book.SetEntry(3, 2, QStringLiteral("5"));
    book.SetActiveCell(3, 2);
    book.SetFontBold(true);
    book.SetEntry(2, 1, QStringLiteral("Cím"));
    book.SetSelection(2, 1, 2, 2);
    book.SetAlignment(SheetHAlignCenterAcrossCells, -1, -1, -1);
    book.Write(Path("lista.html"), SheetFileHtml);
    QFile file(Path("lista.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_EQ(html.count(QStringLiteral("<table")), 1);
    EXPECT_EQ(html.count(QStringLiteral("<tr>")), 3);
    // The used area is 3 rows by 2 columns, so 6 cells. The title in row 2 is centred across both
    // columns and takes one cell with a colspan of 2, which leaves 5.
    EXPECT_EQ(html.count(QStringLiteral("<td")), 5);
    EXPECT_TRUE(html.contains(QStringLiteral("<td colspan=\"2\" style=\"text-align:center\">Cím</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;&amp;")));
    EXPECT_TRUE(html.contains(QStringLiteral("font-weight:bold")));
}

// A page's first table comes in as values: what our own page holds, a page
// of another program in its declared code page, spans at their first cell.
TEST_F(SheetFilesTest, HtmlTableReadsBackAsValues)
{
    TF1Book6 book;
    book.SetEntry(1, 1, QStringLiteral("Cikk <&>"));
    book.SetEntry(1, 2, QStringLiteral("12.5"));
    // SetText stores the string as it is where SetEntry would make a formula of it. The page shows
    // the same characters, and reading them must not turn them into one.
    book.SetText(2, 1, QStringLiteral("=A1*2"));
    book.SetEntry(3, 3, QStringLiteral("Árvíztűrő"));
    book.Write(Path("lista.html"), SheetFileHtml);
    TF1Book6 loaded;
    EXPECT_EQ(loaded.Read(Path("lista.html")), SheetFileHtml);
    EXPECT_EQ(loaded.Text(1, 1), QStringLiteral("Cikk <&>"));
    EXPECT_EQ(loaded.CellKind(1, 2), TSheetCellKind::Number);
    EXPECT_EQ(loaded.Number(1, 2), 12.5);
    EXPECT_EQ(loaded.CellKind(2, 1), TSheetCellKind::Text) << "a page brings no formulas";
    EXPECT_EQ(loaded.Text(2, 1), QStringLiteral("=A1*2"));
    EXPECT_EQ(loaded.Text(3, 3), QStringLiteral("Árvíztűrő"));
    EXPECT_EQ(loaded.LastRow(), 3);
    EXPECT_EQ(loaded.LastCol(), 3);

    // Told by its opening tag whatever its name; Windows-1250 as it declares.
    WriteRaw(Path("kivonat.dat"),
             QByteArray("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\"></head>"
                        "<body><p>Bevezet\xF5</p><table><tr><td colspan=\"2\">K\xF3" "d</td><td>7</td></tr>"
                        "<tr><td>A<br>B</td><td></td><td><table><tr><td>bels\xF5</td></tr></table></td></tr></table>"
                        "<table><tr><td>m\xE1sodik</td></tr></table></body></html>"));
    TF1Book6 other;
    EXPECT_EQ(other.Read(Path("kivonat.dat")), SheetFileHtml);
    EXPECT_EQ(other.Text(1, 1), QStringLiteral("Kód"));
    // The first cell spans two columns, so its text goes to A1, B1 stays empty and 7 lands in the
    // third column.
    EXPECT_EQ(other.CellKind(1, 2), TSheetCellKind::Empty);
    EXPECT_EQ(other.Number(1, 3), 7);
    EXPECT_EQ(other.Text(2, 1), QStringLiteral("A\nB"));
    EXPECT_EQ(other.CellKind(2, 2), TSheetCellKind::Empty);
    // Neither the row of the nested table nor the second table adds a row to the sheet; reading
    // the second one below the first would give 3.
    EXPECT_EQ(other.LastRow(), 2);
}

TEST_F(SheetFilesTest, HtmlWithoutTableOrTooWideIsRefusedAndModelKept)
{
    QByteArray wide("<table><tr>");
    // The bound is inclusive, so the row gets kMaxCol + 1 cells, one more than a sheet holds.
    for (int c = 0; c <= TF1Book6::kMaxCol; ++c)
        wide += "<td>1</td>";
    wide += "</tr></table>";
    for (const auto& [page, message] : {std::pair{QByteArray("<html><body><p>Nincs itt semmi</p></body></html>"), "nincs táblázat"},
                                        std::pair{wide, "több oszlopot"}}) {
        WriteRaw(Path("lap.html"), page);
        TF1Book6 book;
        book.SetEntry(1, 1, QStringLiteral("marad"));
        try {
            book.Read(Path("lap.html"));
            ADD_FAILURE() << message;
        } catch (const EBorvikaException& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(message))) << e.Message().toStdString();
        }
        EXPECT_EQ(book.Text(1, 1), QStringLiteral("marad"));
    }
}

TEST_F(SheetFilesTest, FailedWritesRaiseAndKeepModified)
{
    TF1Book6 book;
    book.SetEntry(1, 1, QStringLiteral("x"));
    // The directories do not exist, so the file cannot be created. Both writers must report that
    // with the same exception type as the unknown format number below.
    EXPECT_THROW(book.Write(Path("nincs/ilyen/mappa.xls"), SheetFileXlsx), EBorvikaIOException);
    EXPECT_THROW(book.Write(Path("nincs/ilyen/mappa.vts"), SheetFileNative), EBorvikaIOException);
    EXPECT_THROW(book.Write(Path("a.x"), 77), EBorvikaIOException);
    // A failed save must leave the mark set, or a caller relying on it would take the changes for
    // saved and let them go.
    EXPECT_TRUE(book.Modified());
}

} // namespace

namespace {

QImage Filled(int width, int height, QColor colour)
{
    // Format_RGB32 has no transparency, so a pixel read back from the PNG can be compared with the
    // plain colour.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

TEST_F(SheetFilesTest, PicturesStayAtTheirCellsInTheNativeFile)
{
    TF1Book6 book;
    book.SetNumSheets(2);
    const QString png = Path("kep.png");
    ASSERT_TRUE(Filled(40, 20, Qt::red).save(png));
    // A picture is anchored at the active cell of the current sheet, so the cell is chosen before
    // each insertion. The two sheets also cover the two ways in, from a file and from an image in
    // memory.
    book.SetActiveCell(3, 2);
    book.InsertPictureFile(png);
    book.SetSheet(2);
    book.SetActiveCell(7, 4);
    book.InsertPicture(Filled(10, 30, Qt::blue));
    book.Write(Path("kepes.vts"), SheetFileNative);

    TF1Book6 loaded;
    ASSERT_EQ(loaded.Read(Path("kepes.vts")), SheetFileNative);
    // Compares the whole lists, so the position, the size and the PNG bytes must all survive. The
    // checks below then hold the first picture against known numbers, here 600 by 300 twips.
    for (int sheet = 1; sheet <= 2; ++sheet)
        EXPECT_EQ(loaded.SheetData(sheet).Pictures, book.SheetData(sheet).Pictures) << sheet;
    const TSheetPicture& first = loaded.SheetData(1).Pictures.at(0);
    EXPECT_EQ(first.Row, 3);
    EXPECT_EQ(first.Col, 2);
    EXPECT_EQ(first.Width, 40 * 15) << "a screen pixel is 15 twips";
    EXPECT_EQ(first.Height, 20 * 15);
    EXPECT_EQ(QImage::fromData(first.Png).pixelColor(5, 5), QColor(Qt::red));
}

TEST_F(SheetFilesTest, AnXlsxFileCarriesThePictureAtItsCell)
{
    TF1Book6 book;
    book.SetEntry(1, 1, QStringLiteral("Logó"));
    book.SetActiveCell(3, 2);
    book.InsertPicture(Filled(40, 20, Qt::red));
    const QString path = Path("kepes.xlsx");
    book.Write(path, SheetFileXlsx);
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    QByteArray drawing;
    zip_stat_t stat;
    const bool hasMedia = zip_name_locate(archive, "xl/media/image1.png", 0) >= 0;
    // If the part is absent, drawing stays empty and the expectations below report it, instead of
    // a null file being read.
    if (zip_stat(archive, "xl/drawings/drawing1.xml", 0, &stat) == 0) {
        zip_file_t* file = zip_fopen(archive, "xl/drawings/drawing1.xml", 0);
        // zip_stat gives the unpacked size, which is how many bytes zip_fread delivers, so the
        // buffer is sized before the read.
        drawing.resize(qsizetype(stat.size));
        zip_fread(file, drawing.data(), stat.size);
        zip_fclose(file);
    }
    zip_close(archive);
    EXPECT_TRUE(hasMedia);
    // Anchored at column B (0-based 1) of row 3 (0-based 2).
    EXPECT_TRUE(drawing.contains("<xdr:col>1</xdr:col>")) << drawing.constData();
    EXPECT_TRUE(drawing.contains("<xdr:row>2</xdr:row>"));
    TF1Book6 loaded;
    ASSERT_EQ(loaded.Read(path), SheetFileXlsx);
    EXPECT_EQ(loaded.Text(1, 1), QStringLiteral("Logó")) << "the cells read back beside the picture";
}

TEST_F(SheetFilesTest, AFileThatHoldsNoPictureIsRefusedAndTheSheetKept)
{
    TF1Book6 book;
    WriteRaw(Path("nem.png"), "nem kép");
    // One file exists but is no image, the other does not exist. Both must raise an exception that
    // names the path.
    for (const QString& path : {Path("nem.png"), Path("nincs.png")}) {
        try {
            book.InsertPictureFile(path);
            ADD_FAILURE() << qPrintable(path);
        } catch (const EBorvikaException& e) {
            EXPECT_TRUE(e.Message().contains(path)) << qPrintable(e.Message());
        }
    }
    EXPECT_TRUE(book.CurrentSheetData().Pictures.empty());
    // The book is new and both insertions were refused, so it must not ask to be saved.
    EXPECT_FALSE(book.Modified());
}
