// The list sheet "Lista" as the fillers reach it through the KOVA windows:
// its heading rows and styles, the widths kept per list, the double click
// that opens an event, and the commands that must not fail unseen.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/common/KovaComFixture.h"
#include "tests/tools/kova/kit/KovaFixture.h"

#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/sheet/InstallSheetWindows.h"
#include "tools/kova/sheet/TfrmBook.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <memory>

using namespace kova::common;
using kova::sheet::TfrmBook;

namespace {

// Builds the bytes in which a list's column widths are stored: a 32-bit little-endian count, then
// one 32-bit little-endian number per width. Widths(3, {120, 45, 200}) gives 16 bytes, starting 03
// 00 00 00 78 00 00 00. The count is passed separately so that a test can make it disagree with
// the widths that follow.
QByteArray Widths(qint32 count, const std::vector<qint32>& widths)
{
    QByteArray bytes(int(4 + 4 * widths.size()), '\0');
    qToLittleEndian(count, bytes.data());
    for (size_t n = 0; n < widths.size(); ++n)
        qToLittleEndian(widths[n], bytes.data() + 4 + 4 * n);
    return bytes;
}

}  // namespace

// Holds one list sheet at a time, made by the program's own factory after InstallSheetWindows has
// registered it. NewSheet replaces the current sheet; Book and Style read from whichever sheet is
// current, so references taken from an earlier one are no longer valid.
class ListSheetTest : public KovaComTest {
protected:
    void SetUp() override
    {
        KovaComTest::SetUp();
        kova::sheet::InstallSheetWindows(*com_);
    }
    void TearDown() override
    {
        // The sheet goes before the base class tears down, since deleting it still writes its
        // column widths to the registry. If the window has already freed itself, the pointer is
        // null and the delete does nothing.
        delete sheet_.data();
        KovaComTest::TearDown();
    }

    // A new sheet of the program's factory for the list.
    TfrmBook& NewSheet(const QString& listName = QString())
    {
        // Deleting the previous sheet also stores its widths, so a call to NewSheet can change the
        // registry before the new sheet exists.
        delete sheet_.data();
        TKovaListSheet* made = com_->Windows.NewListSheet(nullptr, listName);
        sheet_ = dynamic_cast<TfrmBook*>(made->Window());
        return *sheet_;
    }
    TF1Book6& Book() { return sheet_->F1Book(); }
    const TSheetStyle& Style(int row, int col) { return Book().CellStyle(row, col); }

    // A QPointer because a closed sheet deletes itself; it then turns null, where a plain pointer
    // would be left dangling and be deleted twice.
    QPointer<TfrmBook> sheet_;
};

TEST_F(ListSheetTest, TheHeadingGivesDateProductAndTitleInTheHeadingStyle)
{
    TfrmBook& sheet = NewSheet();
    sheet.BeginList(QStringLiteral("Fejléc próba"), QStringLiteral("KOVA"), 4);

    EXPECT_FALSE(Book().Text(1, 1).isEmpty()) << "the date and time";
    // The product text goes into the last of the four columns and is aligned right, opposite the
    // date in the first.
    EXPECT_EQ(Book().Text(1, 4), QStringLiteral("BORVIKA - KOVA"));
    EXPECT_EQ(Style(1, 4).HAlign, SheetHAlignRight);
    EXPECT_EQ(Book().Text(2, 1), QStringLiteral("Fejléc próba"));
    EXPECT_EQ(Style(2, 1).HAlign, SheetHAlignCenterAcrossCells);
    EXPECT_EQ(sheet.CurrentRow(), 5) << "two rows below the title's";
    EXPECT_EQ(sheet.ListName(), QStringLiteral("Fejléc próba"));

    // The heading fills rows 1 to 3 across the list's four columns. Row 4 stays unformatted and
    // the list itself begins in row 5.
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 4; ++col) {
            SCOPED_TRACE(testing::Message() << row << "," << col);
            EXPECT_EQ(Style(row, col).Pattern, SheetPatternSolid);
            EXPECT_EQ(Style(row, col).PatternFG, 0x808000);
            EXPECT_EQ(Style(row, col).FontColor, 0xFFFFFF);
            EXPECT_EQ(Style(row, col).FontName, QStringLiteral("USABlack"));
        }
    // Rows 1 and 2 share colours and font name but not size and weight: 8 and plain for the date,
    // 12 and bold for the title.
    EXPECT_EQ(Style(1, 2).FontSize, 8) << "the date row back to the default size";
    EXPECT_FALSE(Style(1, 2).Bold);
    EXPECT_EQ(Style(2, 2).FontSize, 12);
    EXPECT_TRUE(Style(2, 2).Bold);
    EXPECT_EQ(Style(4, 1), TSheetStyle()) << "nothing below the heading";
}

TEST_F(ListSheetTest, TheStylesFormatTheirBlockAndKeepTheUsersSelection)
{
    struct Case {
        int style;
        int fontColor;
        bool bold;
        int pattern;
        int border;  // thin in red on every edge, or none
    } cases[] = {
        {1, 0x000000, false, 0xFFFF00, SheetBorderThin}, {2, 0x000000, false, 0xC0C0C0, SheetBorderNone},
        {3, 0x000000, true, 0xFFFF00, SheetBorderThin},  {4, 0x000000, false, 0xFFFFFF, SheetBorderNone},
        {5, 0xC0DCC0, false, 0xFFFFFF, SheetBorderNone}, {6, 0x000000, false, 0xE0E090, SheetBorderNone},
        {7, 0x000000, false, 0xF0F0F0, SheetBorderNone},
    };
    TfrmBook& sheet = NewSheet();
    // Lies below the blocks formatted in the loop, the last of which ends in row 15, so a
    // selection moved by FormatRows would be noticed.
    Book().SetSelection(20, 2, 21, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // Gives each style two rows of its own: style 1 takes rows 2 and 3, style 7 rows 14 and
        // 15, with no overlap.
        const int row = c.style * 2;
        // The last two arguments are counts, columns first: from column 2, three columns and two
        // rows, so columns 2 to 4.
        sheet.FormatRows(row, 2, c.style, 3, 2);
        for (int r = row; r < row + 2; ++r)
            for (int col = 2; col <= 4; ++col) {
                const TSheetStyle& s = Style(r, col);
                EXPECT_EQ(s.FontName, QStringLiteral("Times New Roman"));
                EXPECT_EQ(s.FontSize, 8);
                EXPECT_EQ(s.FontColor, c.fontColor);
                EXPECT_EQ(s.Bold, c.bold);
                EXPECT_EQ(s.PatternFG, c.pattern);
                for (uint8_t edge : {s.LeftStyle, s.RightStyle, s.TopStyle, s.BottomStyle})
                    EXPECT_EQ(edge, c.border);
                // Edge colours are compared just for the styles that draw a border.
                if (c.border != SheetBorderNone) {
                    for (int colour : {s.LeftColor, s.RightColor, s.TopColor, s.BottomColor})
                        EXPECT_EQ(colour, 0xFF0000);
                }
            }
        EXPECT_EQ(Style(row, 1), TSheetStyle()) << "left of the block";
        EXPECT_EQ(Style(row, 5), TSheetStyle()) << "right of the block";
    }
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    ASSERT_TRUE(Book().GetSelection(0, r1, c1, r2, c2));
    EXPECT_EQ(std::vector<int>({r1, c1, r2, c2}), std::vector<int>({20, 2, 21, 3}));

    // A style number outside 1 to 7 leaves the cells as they were.
    sheet.FormatRows(30, 1, 8, 2, 1);
    EXPECT_EQ(Style(30, 1), TSheetStyle()) << "no style 8";
}

TEST_F(ListSheetTest, AHeaderRowCentresItsCaptionsAndSetsItsWidths)
{
    TfrmBook& sheet = NewSheet();
    // Two captions but three widths: the third column gets no text, yet it is formatted and sized
    // like the others.
    sheet.WriteHeaderRow({QStringLiteral("Tárgy"), QStringLiteral("Projekt")}, {150, 80, 40}, true);
    EXPECT_EQ(Book().Text(1, 2), QStringLiteral("Projekt"));
    EXPECT_EQ(Style(1, 1).HAlign, SheetHAlignCenter);
    EXPECT_EQ(Style(1, 3).PatternFG, 0xFFFF00) << "style 1 across the wider of captions and widths";
    EXPECT_EQ(Style(1, 4), TSheetStyle());
    EXPECT_EQ(sheet.GetColumnWidth(1), 150);
    EXPECT_EQ(sheet.GetColumnWidth(3), 40);
    EXPECT_EQ(sheet.CurrentRow(), 2);
    // Moves on by the given number of rows and returns the new one, 2 + 3 = 5; the book's own row
    // goes along with it.
    EXPECT_EQ(sheet.NextRow(3), 5);
    EXPECT_EQ(Book().Row(), 5);
}

TEST_F(ListSheetTest, StoredWidthsApplyUpToTheListsColumns)
{
    // The widths applied are limited by the stored count, by the bytes really there and by the
    // list's columns. "rövid" claims six but holds two, so two are used; a negative count or one
    // cut short gives none. Columns without a stored width keep their 60.
    struct Case {
        const char* name;
        QByteArray stored;
        std::vector<int> expected;  // columns 1 to 5
    } cases[] = {
        {"nyolc", Widths(8, {11, 12, 13, 14, 15, 16, 17, 18}), {11, 12, 13, 14, 15}},
        {"három", Widths(3, {31, 32, 33}), {31, 32, 33, 60, 60}},
        {"rövid", Widths(6, {41, 42}), {41, 42, 60, 60, 60}},
        {"negatív", Widths(-2, {51, 52}), {60, 60, 60, 60, 60}},
        {"csonka", QByteArray("\x05\x00", 2), {60, 60, 60, 60, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a title of its own. NewSheet deletes the previous sheet, which stores
        // its widths under its list name; with a shared title that would overwrite the bytes
        // written just below before BeginList reads them.
        const QString title = QStringLiteral("Szélesség ") + QString::fromUtf8(c.name);
        kova::helpers::KovaRegistry().WriteBinary(QStringLiteral("frmBook.") + title, c.stored);
        TfrmBook& sheet = NewSheet();
        // Sets a known width first, so a column that BeginList leaves alone can be told from one
        // it changed.
        sheet.WriteHeaderRow({}, {60, 60, 60, 60, 60}, true);
        sheet.BeginList(title, QStringLiteral("KOVA"), 5);
        std::vector<int> widths;
        for (int col = 1; col <= 5; ++col)
            widths.push_back(sheet.GetColumnWidth(col));
        EXPECT_EQ(widths, c.expected);
    }
}

TEST_F(ListSheetTest, ReadingStoredWidthsTakesWhatIsThereAtMost255)
{
    std::vector<qint32> many(300, 7);
    // The 300 stored widths are really there, so this shows the upper limit of 255. The next line
    // shows the other one: a count of 1000 with two widths behind it yields two.
    EXPECT_EQ(kova::sheet::ReadStoredWidths(Widths(300, many)).size(), 255u);
    EXPECT_EQ(kova::sheet::ReadStoredWidths(Widths(1000, {1, 2})), std::vector<int>({1, 2}));
    EXPECT_TRUE(kova::sheet::ReadStoredWidths(QByteArray()).empty());
}

TEST_F(ListSheetTest, ClosingStoresTheListsWidthsCountFirst)
{
    TfrmBook& sheet = NewSheet(QStringLiteral("Zárás"));
    sheet.BeginList(QStringLiteral("Bármi"), QStringLiteral("KOVA"), 3);
    // The name given to the factory wins over the title passed to BeginList, so lists with
    // changing titles can share one set of widths.
    EXPECT_EQ(sheet.ListName(), QStringLiteral("Zárás")) << "the factory's name keys the widths";
    sheet.SetColumnWidth(1, 120);
    sheet.SetColumnWidth(2, 45);
    sheet.SetColumnWidth(3, 200);
    sheet.show();
    sheet.close();
    // The closed window is deleted by a posted event. No event loop runs here, so that event has
    // to be delivered explicitly before the pointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sheet_.isNull()) << "the window frees itself";
    const auto stored = kova::helpers::KovaRegistry().ReadValue(QStringLiteral("frmBook.Zárás"));
    ASSERT_TRUE(stored);
    // Three widths are stored because BeginList was given three columns.
    EXPECT_EQ(stored->Data, Widths(3, {120, 45, 200}));

    // An unnamed list keeps 255 widths under the form name and a full stop.
    NewSheet();
    // Deleting without closing stores the widths too. No BeginList has set a column count here,
    // hence the full 255: 4 + 4 * 255 = 1024 bytes.
    delete sheet_.data();
    const auto unnamed = kova::helpers::KovaRegistry().ReadValue(QStringLiteral("frmBook."));
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed->Data.size(), 4 + 4 * 255);
}

TEST_F(ListSheetTest, ADoubleClickedWholeNumberOpensThatEvent)
{
    com_->SetSession(1, QStringLiteral("07"), true);
    const int reportId = kovatest::InsertReport(com_->DM(), QStringLiteral("Nyitandó"));
    std::vector<int> opened;
    // Stands in for the real report window and records the ID asked for, so the test sees whether
    // a double click opened anything and for which event.
    com_->Windows.NewReportWindow = [&](QWidget*, int id) {
        opened.push_back(id);
        return new QWidget;
    };
    TfrmBook& sheet = NewSheet();
    // The cell starts with a valid event ID but ends in a letter, so reading just the leading
    // digits would wrongly open the event.
    sheet.WriteCell(1, QString::number(reportId) + u'a', 0);
    sheet.WriteCell(2, QString::number(reportId), 1);
    sheet.WriteCell(3, QStringLiteral("szöveg"), 0);
    sheet.resize(600, 300);
    sheet.show();
    // The clicks are aimed at cell rectangles on the screen, so the window has to be shown and
    // laid out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    // The view is a scroll area whose viewport receives the mouse events; the cell rectangles are
    // used in its coordinates.
    QWidget* cells = sheet.SheetView().viewport();
    for (int col : {1, 3}) {
        QTest::mouseDClick(cells, Qt::LeftButton, {}, sheet.SheetView().CellRect(1, col).center());
        EXPECT_TRUE(opened.empty()) << col;
    }
    QTest::mouseDClick(cells, Qt::LeftButton, {}, sheet.SheetView().CellRect(1, 2).center());
    ASSERT_EQ(opened, std::vector<int>({reportId}));
    EXPECT_FALSE(sheet.SheetView().IsEditing()) << "the number's cell opens no editor";
    delete com_->FindReportWindow(reportId);
}

TEST_F(ListSheetTest, AFailedSaveShowsTheErrorWithTheFileNameAndKeepsTheSheet)
{
    // A "folder" that is a file takes no file, whoever runs the test.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("nemmappa"));
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString target = folder + QStringLiteral("/lista.xlsx");
    // Replaces the save dialog: the handler fills in path and file type through its references and
    // returns true as if the user had accepted.
    TF1Form::SetSaveDialog([&](QWidget*, const QString&, QString& path, int& fileType) {
        path = target;
        fileType = SheetFileXlsx;
        return true;
    });
    TfrmBook& sheet = NewSheet();
    sheet.WriteCell(1, QStringLiteral("marad"), 0);
    // Has to exist before the save is triggered, because the error box appears during that call
    // and needs an answer.
    TMessageBoxAnswerer boxes;
    sheet.findChild<QAction*>(QStringLiteral("aSaveAs"))->trigger();
    // The handler is static and refers to a local variable of this test, so it must not outlive
    // it.
    TF1Form::SetSaveDialog(nullptr);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.LastBox().Text.contains(target)) << boxes.LastBox().Text.toStdString();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(sheet.FileName.isEmpty()) << "the sheet names no file it was not saved in";
    EXPECT_EQ(Book().Text(1, 1), QStringLiteral("marad"));
}

TEST_F(ListSheetTest, SheetAndPaneCommandsAreOfferedOnlyWhereTheyApply)
{
    TfrmBook& sheet = NewSheet();
    auto* deleteSheet = sheet.findChild<QAction*>(QStringLiteral("aDeleteSheet"));
    auto* freeze = sheet.findChild<QAction*>(QStringLiteral("aFreeze"));
    auto* unfreeze = sheet.findChild<QAction*>(QStringLiteral("aUnfreeze"));
    EXPECT_FALSE(deleteSheet->isEnabled()) << "a one-sheet book";
    sheet.findChild<QAction*>(QStringLiteral("aInsertSheet"))->trigger();
    EXPECT_EQ(Book().NumSheets(), 2);
    EXPECT_TRUE(deleteSheet->isEnabled());
    deleteSheet->trigger();
    EXPECT_EQ(Book().NumSheets(), 1);
    EXPECT_FALSE(deleteSheet->isEnabled());

    EXPECT_TRUE(freeze->isEnabled());
    EXPECT_FALSE(unfreeze->isEnabled());
    // Freezing holds what lies above and to the left of the active cell: at row 3, column 2 that
    // is two rows and one column.
    sheet.SetActiveCell(3, 2);
    freeze->trigger();
    EXPECT_EQ(Book().FixedRows(), 2);
    EXPECT_EQ(Book().FixedCols(), 1);
    // Freeze and unfreeze exclude each other, so just one of them is enabled at a time.
    EXPECT_FALSE(freeze->isEnabled());
    unfreeze->trigger();
    EXPECT_EQ(Book().FixedRows(), 0);
    EXPECT_TRUE(freeze->isEnabled());
}

TEST_F(ListSheetTest, SortingTakesTheRowsFromTheActiveOneByTheActiveColumn)
{
    TfrmBook& sheet = NewSheet();
    const QStringList names{QStringLiteral("fejléc"), QStringLiteral("cékla"), QStringLiteral("alma"),
                            QStringLiteral("barack")};
    for (int n = 0; n < names.size(); ++n) {
        // Column 1 keeps the original position of each row, which later shows whether the rows
        // moved as a whole.
        sheet.WriteCell(1, QString::number(n), 0);
        sheet.WriteCell(2, names[n], 0);
        sheet.NextRow(1);
    }
    // The active cell picks the column to sort by, here the names, and the row to start from,
    // which leaves the heading in row 1 out.
    Book().SetActiveCell(2, 2);
    Book().SetSelection(2, 1, 4, 2);
    sheet.findChild<QAction*>(QStringLiteral("aSort"))->trigger();
    QStringList column;
    for (int row = 1; row <= 4; ++row)
        column << Book().Text(row, 2);
    EXPECT_EQ(column, QStringList({QStringLiteral("fejléc"), QStringLiteral("alma"), QStringLiteral("barack"),
                                   QStringLiteral("cékla")}));
    // "alma" was written as number 2, so its number has to arrive in row 2 together with it.
    EXPECT_EQ(Book().Text(2, 1), QStringLiteral("2")) << "the rows move whole";
}

TEST_F(ListSheetTest, OpeningAFileReplacesTheSheetAndAnUnreadableOneIsShown)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("jo.xlsx"));
    {
        // This writer sheet serves to make a readable file; the next NewSheet deletes it.
        TfrmBook& writer = NewSheet();
        writer.WriteCell(1, QStringLiteral("mentett"), 0);
        writer.F1Book().Write(good, SheetFileXlsx);
    }
    const QString bad = dir.filePath(QStringLiteral("rossz.xlsx"));
    QFile damaged(bad);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Starts with the ZIP signature that xlsx files have, but no archive follows, so a look at the
    // first bytes alone would not reveal the damage.
    damaged.write("PK\x03\x04 nem munkafüzet");
    damaged.close();

    TfrmBook& sheet = NewSheet();
    sheet.WriteCell(1, QStringLiteral("eredeti"), 0);
    // Triggers aOpen, answers its file dialog with the given file and returns the dialog's
    // caption. The caption is read inside the handler, while the dialog still exists.
    const auto open = [&](const QString& file) {
        QString title;
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept();
        });
        sheet.findChild<QAction*>(QStringLiteral("aOpen"))->trigger();
        return title;
    };
    TMessageBoxAnswerer boxes;
    EXPECT_EQ(open(bad), QStringLiteral("Lista")) << "the dialog bears the window's caption";
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.LastBox().Text.contains(bad)) << boxes.LastBox().Text.toStdString();
    // The failed open must leave both the cells and the file name as they were, so the user loses
    // nothing.
    EXPECT_EQ(Book().Text(1, 1), QStringLiteral("eredeti"));
    EXPECT_TRUE(sheet.FileName.isEmpty());

    sheet.FormatRows(1, 1, 6, 1, 1);  // formats made in the book before the file
    open(good);
    // Still the one box from the damaged file: the good one opened without a message.
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(Book().Text(1, 1), QStringLiteral("mentett"));
    EXPECT_EQ(sheet.FileName, good);
    // Formats again after the change of book. A format kept from the replaced book would give a
    // wrong style here or disturb the loaded text.
    sheet.FormatRows(1, 1, 6, 1, 1);
    EXPECT_EQ(Style(1, 1).PatternFG, 0xE0E090) << "the opened book's own formats";
    EXPECT_EQ(Book().Text(1, 1), QStringLiteral("mentett"));
}

TEST_F(ListSheetTest, CutCopyAndPasteMoveTheSelectionsValuesAsText)
{
    TfrmBook& sheet = NewSheet();
    sheet.WriteCell(1, QStringLiteral("a"), 0);
    sheet.WriteCell(2, QStringLiteral("b"), 0);
    Book().SetActiveCell(1, 1);
    Book().SetSelection(1, 1, 1, 2);
    sheet.findChild<QAction*>(QStringLiteral("aCopy"))->trigger();
    // Cells are separated by a tab and the row ends with CR LF, even when it is the last one.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a\tb\r\n"));
    EXPECT_EQ(Book().Text(1, 1), QStringLiteral("a")) << "a copy keeps the cells";
    // The selection made for the copy is still in force, so the cut takes the same two cells.
    sheet.findChild<QAction*>(QStringLiteral("aCut"))->trigger();
    EXPECT_TRUE(Book().Text(1, 1).isEmpty());
    EXPECT_TRUE(Book().Text(1, 2).isEmpty());
    // Pasting starts at the active cell and spreads right: "a" goes to column 2 and "b" to column
    // 3.
    Book().SetActiveCell(3, 2);
    sheet.findChild<QAction*>(QStringLiteral("aPaste"))->trigger();
    EXPECT_EQ(Book().Text(3, 2), QStringLiteral("a"));
    EXPECT_EQ(Book().Text(3, 3), QStringLiteral("b"));
}

TEST_F(ListSheetTest, FormattingManyRowsKeepsEveryCellsValue)
{
    TfrmBook& sheet = NewSheet();
    for (int row = 1; row <= 6; ++row) {
        // The last argument is the alignment: 1 comes back as right and 2 as centre in the checks
        // below.
        sheet.WriteCell(1, QStringLiteral("sor %1").arg(row), 1);
        sheet.WriteCell(2, QStringLiteral("közép"), 2);
        Book().SetNumber(row, 3, row * 1.5);
        Book().SetFormula(row, 4, QStringLiteral("C%1*2").arg(row));
        // column 5 stays empty
        sheet.FormatRows(row, 1, row % 2 ? 6 : 7, 5, 1);
        sheet.NextRow(1);
    }
    for (int row = 1; row <= 6; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Book().Text(row, 1), QStringLiteral("sor %1").arg(row));
        // FormatRows ran after the text was written, so the alignment has to survive the new font
        // and fill.
        EXPECT_EQ(Style(row, 1).HAlign, SheetHAlignRight);
        EXPECT_EQ(Book().Text(row, 2), QStringLiteral("közép"));
        EXPECT_EQ(Style(row, 2).HAlign, SheetHAlignCenter);
        // Multiples of 1.5 are exact in binary, so plain equality is enough for these doubles.
        EXPECT_EQ(Book().Number(row, 3), row * 1.5);
        EXPECT_EQ(Book().Formula(row, 4), QStringLiteral("C%1*2").arg(row));
        // The formula must still calculate after formatting: in row 3, C holds 4.5 and the result
        // is 9.
        EXPECT_EQ(Book().Number(row, 4), row * 3.0);
        // A cell that has just been given a style still counts as empty.
        EXPECT_EQ(Book().CellKind(row, 5), TSheetCellKind::Empty);
        for (int col = 1; col <= 5; ++col) {
            // Odd rows got style 6 and even rows style 7, so a style that spilled into the next
            // row would show.
            EXPECT_EQ(Style(row, col).PatternFG, row % 2 ? 0xE0E090 : 0xF0F0F0) << col;
            EXPECT_EQ(Style(row, col).FontName, QStringLiteral("Times New Roman")) << col;
        }
    }
    EXPECT_EQ(Style(1, 1).HAlign, SheetHAlignRight) << "the alignment stays under the style";
}
