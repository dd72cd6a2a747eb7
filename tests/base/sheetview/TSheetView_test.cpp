/*
 * Checks how a sheet view and the printer follow a workbook. Key events go into the view or its
 * cell editor and the result is read from the book; painting is checked on grabbed pixels,
 * printing on page ranges and on the bytes of PDF files. The view holds a pointer to a book owned
 * elsewhere, so several tests cover the book going away and the book being handed to another
 * thread. During such work the view must keep off the book until SetWrittenElsewhere(false).
 */
#include "base/sheetview/TSheetView.h"

#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetPrinter.h"
#include "tests/kit/TestApplication.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTabBar>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The book is a member and the views are locals of the tests, so apart from the test that deletes
// its own book, a view always goes before its book.
class SheetViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    // sendEvent delivers the key before it returns, so the effect can be checked on the next line.
    // The text is what gets entered and may hold several characters, such as "SUM(A1" in one
    // press.
    void Type(QWidget* target, int key, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
    }

    int PdfPages(const QString& path)
    {
        QFile file(path);
        // An ASSERT would not compile here, as it returns without a value and this function
        // returns an int.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        // "/Type /Page" also matches the page tree's "/Type /Pages", so those are taken off. Three
        // pages and one tree node count as 4 - 1 = 3.
        return int(pdf.count("/Type /Page") - pdf.count("/Type /Pages"));
    }

    TF1Book6 book_;
    QTemporaryDir dir_;
};

// A window's child views go after the window's members: a view whose book
// went first lets go of it, paints empty and goes without touching it.
TEST_F(SheetViewTest, AViewOutlivesItsBook)
{
    auto book = std::make_unique<TF1Book6>();
    book->SetText(1, 1, QStringLiteral("SZ000123"));
    auto view = std::make_unique<TSheetView>();
    view->resize(300, 200);
    view->SetBook(book.get());
    view->show();
    QApplication::processEvents();
    // The view is still shown and bound at this point, so the book's end itself has to clear the
    // view's pointer.
    book.reset();
    EXPECT_EQ(view->Book(), nullptr);
    view->update();
    QApplication::processEvents();
    view.reset();
}

TEST_F(SheetViewTest, RendersFillsAndTextOffscreen)
{
    book_.SetEntry(2, 2, QStringLiteral("Összesen"));
    book_.SetActiveCell(2, 2);
    // Colours keep red in the lowest byte: 0x0000FF is painted as QColor(255, 0, 0).
    book_.SetPattern(SheetPatternSolid, 0x0000FF, SheetColorWhite); // red
    // Moves the active cell away, so that no marking of it can fall on the pixels sampled below.
    book_.SetActiveCell(5, 5);
    TSheetView view;
    view.resize(640, 400);
    view.SetBook(&book_);
    view.show();
    QApplication::processEvents();
    const QImage image = view.viewport()->grab().toImage();
    const QRect cell = view.CellRect(2, 2);
    ASSERT_TRUE(cell.isValid());
    // Red fill in the cell, some darker text pixels on it.
    EXPECT_EQ(image.pixelColor(cell.right() - 2, cell.top() + 2), QColor(255, 0, 0));
    int dark = 0;
    // Pure red has a brightness value of 255, so a limit of 100 counts the dark text pixels and
    // not the fill.
    for (int x = cell.left(); x < cell.right(); ++x)
        for (int y = cell.top(); y < cell.bottom(); ++y)
            dark += image.pixelColor(x, y).value() < 100;
    EXPECT_GT(dark, 5);
    int row = 0, col = 0;
    ASSERT_TRUE(view.CellAt(cell.center(), row, col));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 2);
}

TEST_F(SheetViewTest, APictureCoversItsCellsAndShowsWhenItsCellIsScrolledAway)
{
    // 40 wide and 60 high: a point 50 down is still on the picture, one 50 to the right is past
    // it.
    QImage red(40, 60, QImage::Format_RGB32);
    red.fill(Qt::red);
    book_.SetActiveCell(3, 2);
    book_.InsertPicture(red);
    TSheetView view;
    view.resize(640, 400);
    view.SetBook(&book_);
    view.show();
    QApplication::processEvents();
    QImage image = view.viewport()->grab().toImage();
    const QRect anchor = view.CellRect(3, 2);
    EXPECT_EQ(image.pixelColor(anchor.topLeft() + QPoint(3, 3)), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(anchor.topLeft() + QPoint(3, 50)), QColor(Qt::red)) << "over the cells below";
    EXPECT_NE(image.pixelColor(anchor.topLeft() + QPoint(50, 3)), QColor(Qt::red)) << "no wider than the picture";

    // Scrolled so that the anchor row is above the view: the rest still shows.
    book_.SetTopLeft(4, 1);
    QApplication::processEvents();
    image = view.viewport()->grab().toImage();
    const QRect below = view.CellRect(4, 2);
    ASSERT_TRUE(below.isValid());
    // Row 4 is now the top row and the picture's own cell is off screen, so the painting may not
    // depend on that cell being visible.
    EXPECT_EQ(image.pixelColor(below.topLeft() + QPoint(3, 2)), QColor(Qt::red));
}

TEST_F(SheetViewTest, APictureIsPrintedOnThePageOfItsCell)
{
    // Numbers in columns 1 and 3 put column 2 inside the printed range, so the picture does not
    // have to widen it.
    for (int r = 1; r <= 40; ++r) {
        book_.SetNumber(r, 1, r);
        book_.SetNumber(r, 3, r);
    }
    // The break comes before row 21, giving pages of rows 1 to 20 and 21 to 40. The picture in row
    // 25 belongs to the second.
    book_.AddRowPageBreak(21);
    const QString plain = dir_.filePath(QStringLiteral("kep_nelkul.pdf"));
    // Printed without the picture first, to prove that the image counted later comes from the
    // picture and not from the cells.
    TSheetPrinter(book_).PrintToPdf(plain);
    QImage blue(30, 30, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    book_.SetActiveCell(25, 2);
    book_.InsertPicture(blue);
    const QString path = dir_.filePath(QStringLiteral("kepes.pdf"));
    TSheetPrinter(book_).PrintToPdf(path);
    EXPECT_EQ(PdfPages(path), 2);
    QFile file(path), without(plain);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(without.open(QIODevice::ReadOnly));
    EXPECT_EQ(without.readAll().count("/Subtype /Image"), 0);
    EXPECT_EQ(file.readAll().count("/Subtype /Image"), 1) << "drawn once, on the second page";
}

TEST_F(SheetViewTest, TypingEntersIntoActiveCellAndMovesDown)
{
    TSheetView view;
    view.resize(640, 400);
    view.SetBook(&book_);
    view.show();
    // A letter with Alt is a button's access key, never an entry.
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_P, Qt::AltModifier, QStringLiteral("p"));
    QApplication::sendEvent(&view, &alt);
    EXPECT_FALSE(view.IsEditing());
    // The first key opens the editor and is already its first character; the next one goes to the
    // editor itself, which makes 42.
    Type(&view, Qt::Key_4, QStringLiteral("4"));
    ASSERT_TRUE(view.IsEditing());
    auto* editor = view.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    Type(editor, Qt::Key_2, QStringLiteral("2"));
    Type(editor, Qt::Key_Return);
    EXPECT_FALSE(view.IsEditing());
    EXPECT_EQ(book_.Number(1, 1), 42);
    EXPECT_EQ(book_.Row(), 2);

    Type(&view, Qt::Key_Equal, QStringLiteral("="));
    // The pointer from the first entry is still good: the view uses the same line edit for the
    // next cell.
    Type(editor, Qt::Key_ParenLeft, QStringLiteral("SUM(A1"));
    QStringList refused;
    QObject::connect(&view, &TSheetView::EntryRefused, [&](const QString& m) { refused << m; });
    Type(editor, Qt::Key_Return);
    // The bracket is never closed, so the sheet refuses the formula. The message quotes the text
    // as typed and the cell stays empty.
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused[0].contains(QStringLiteral("=SUM(A1")));
    EXPECT_EQ(book_.CellKind(2, 1), TSheetCellKind::Empty);

    book_.SetEnableProtection(true);
    book_.SetActiveCell(3, 1);
    // In a protected sheet the refusal comes at the first key, before an editor opens, and adds a
    // second message.
    Type(&view, Qt::Key_X, QStringLiteral("x"));
    EXPECT_FALSE(view.IsEditing());
    EXPECT_EQ(refused.size(), 2);
}

TEST_F(SheetViewTest, AnEditCanBeRefusedAtItsStartAndIsToldOnlyOnceStored)
{
    TSheetView view;
    view.resize(640, 400);
    view.SetBook(&book_);
    view.show();
    // The answer goes back through the pointer while the signal is being sent, so the receiver has
    // to run directly and not queued.
    QObject::connect(&view, &TSheetView::EditStarting, [](int row, int, bool* refuse) { *refuse = row == 2; });
    QList<QPoint> stored;
    QObject::connect(&view, &TSheetView::EntryStored, [&](int row, int col) {
        // Told after the entry is in the cell, so a receiver may read it.
        EXPECT_EQ(book_.Number(row, col), 7);
        // QPoint takes x first, so the column comes before the row.
        stored << QPoint(col, row);
    });
    // The editor exists, hidden, before any cell is edited, so it can be looked up once for the
    // whole test.
    auto* editor = view.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);

    Type(&view, Qt::Key_7, QStringLiteral("7"));
    Type(editor, Qt::Key_Return);
    EXPECT_EQ(stored, QList<QPoint>{QPoint(1, 1)});

    // Row 2 is refused: no editor opens and the cell stays empty.
    Type(&view, Qt::Key_7, QStringLiteral("7"));
    EXPECT_FALSE(view.IsEditing());
    EXPECT_EQ(book_.CellKind(2, 1), TSheetCellKind::Empty);

    // An entry the sheet refuses is not told as stored.
    book_.SetActiveCell(3, 1);
    Type(&view, Qt::Key_Equal, QStringLiteral("="));
    Type(editor, Qt::Key_ParenLeft, QStringLiteral("SUM(A1"));
    Type(editor, Qt::Key_Return);
    EXPECT_EQ(stored.size(), 1);
}

TEST_F(SheetViewTest, EditBarShowsAndStoresTheActiveEntry)
{
    book_.SetEntry(3, 2, QStringLiteral("=1+1"));
    book_.SetActiveCell(3, 2);
    book_.SetShowEditBar(true);
    TSheetView view;
    view.resize(640, 400);
    view.SetBook(&book_);
    view.show();
    QApplication::processEvents();
    QLineEdit* entry = nullptr;
    // The cell editor is a line edit too, but hidden while nothing is edited; the visible one is
    // that of the bar.
    for (auto* edit : view.findChildren<QLineEdit*>())
        if (edit->isVisible())
            entry = edit;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("=1+1"));
    auto* ref = view.findChild<QLabel*>();
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->text(), QStringLiteral("B3"));
    entry->setText(QStringLiteral("=2*4"));
    // setText does not press Enter, so the signal that stores the entry is emitted by hand.
    emit entry->returnPressed();
    EXPECT_EQ(book_.Number(3, 2), 8);
    // The cells start below the bar.
    EXPECT_GT(view.viewport()->geometry().top(), entry->parentWidget()->geometry().top());
}

TEST_F(SheetViewTest, SheetTabsFollowTheWorkbook)
{
    TSheetView view;
    view.SetBook(&book_);
    // Two sheets go in at position 2, which makes three with the first one.
    book_.InsertSheets(2, 2);
    book_.SetSheetName(3, QStringLiteral("Harmadik"));
    QApplication::processEvents();
    auto* tabs = view.findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Harmadik"));
    tabs->setCurrentIndex(2);
    // Tabs count from 0 and sheets from 1, so tab 2 is sheet 3.
    EXPECT_EQ(book_.Sheet(), 3);
}

TEST_F(SheetViewTest, PagesFollowPaperBreaksAndPrintArea)
{
    for (int r = 1; r <= 150; ++r)
        book_.SetNumber(r, 1, r);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    TSheetPrinter sheetPrinter(book_);
    sheetPrinter.ApplyPageSetup(printer);
    // A4 holds 13958 twips of rows between margins of one inch: 54 rows.
    auto pages = sheetPrinter.Pages(printer);
    // The A4 height of 16838 twips less two margins of 1440 leaves 13958. 150 rows then split into
    // 54, 54 and 42.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0], (TSheetRange{1, 1, 54, 1}));
    EXPECT_EQ(pages[2].Row2, 150);

    // The break starts a page at row 20 and the count of 54 begins again there: rows 1 to 19, 20
    // to 73, 74 to 127 and 128 to 150.
    book_.AddRowPageBreak(20);
    pages = sheetPrinter.Pages(printer);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0].Row2, 19);
    EXPECT_EQ(pages[1].Row1, 20);

    book_.SetPrintArea(QStringLiteral("A10:B30"));
    pages = sheetPrinter.Pages(printer);
    // The area and the break work together: rows 10 to 19, then 20 to 30. Column 2 is in the range
    // though it holds nothing.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], (TSheetRange{10, 1, 19, 2}));

    // Area and break are cleared so that the page count depends on the orientation alone.
    book_.SetPrintArea({});
    book_.RemoveRowPageBreak(20);
    book_.SetPrintLandscape(true);
    // The book's landscape setting reaches the printer only through this call, so it is repeated
    // before the pages are counted.
    sheetPrinter.ApplyPageSetup(printer);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_GT(sheetPrinter.Pages(printer).size(), 3u);
}

TEST_F(SheetViewTest, PrintsThreePagesToPdf)
{
    for (int r = 1; r <= 60; ++r) {
        book_.SetNumber(r, 1, r);
        book_.SetEntry(r, 2, QStringLiteral("Sor %1").arg(r));
    }
    // Breaks before rows 21 and 41 cut the 60 rows into three pages of 20, each short enough for
    // the paper.
    book_.AddRowPageBreak(21);
    book_.AddRowPageBreak(41);
    book_.SetPrintHeader(QStringLiteral("&LLista&R&D"));
    book_.SetPrintGridLines(true);
    book_.SetPrintHCenter(true);
    const QString path = dir_.filePath(QStringLiteral("lista.pdf"));
    TSheetPrinter(book_).PrintToPdf(path);
    EXPECT_EQ(PdfPages(path), 3);
}

TEST_F(SheetViewTest, HeaderFieldsAndParts)
{
    QString left, centre, right;
    // &L, &C and &R start the three parts; &P, &N and &A become page 2, page count 3 and the sheet
    // name. Codes are read from left to right, so in "&&&R" the first two signs give one "&" and
    // the third starts the right part.
    TSheetPrinter::HeaderParts(QStringLiteral("&LBal&CLap &P / &N &&&RLap: &A"), 2, 3, QStringLiteral("Lap1"), left,
                               centre, right);
    EXPECT_EQ(left, QStringLiteral("Bal"));
    EXPECT_EQ(centre, QStringLiteral("Lap 2 / 3 &"));
    EXPECT_EQ(right, QStringLiteral("Lap: Lap1"));
    // Text without a part code goes to the centre. The same strings are passed again to show that
    // the earlier "Bal" is cleared from the left part.
    TSheetPrinter::HeaderParts(QStringLiteral("Középen"), 1, 1, {}, left, centre, right);
    EXPECT_EQ(centre, QStringLiteral("Középen"));
    EXPECT_TRUE(left.isEmpty());
}

// A book handed to a worker while a view shows it: the worker writes many
// rows while the window thread keeps repainting and scrolling; meanwhile the
// view reads nothing of the book, and once it is taken back the view shows
// all of it (the last row can be scrolled to and painted).
TEST_F(SheetViewTest, ABookWrittenByAWorkerIsReadOnlyAfterItIsTakenBack)
{
    constexpr int kRows = 100000;
    book_.SetEntry(1, 1, QStringLiteral("Fej"));
    TSheetView view;
    view.resize(640, 400);
    view.SetBook(&book_);
    view.show();
    QApplication::processEvents();
    ASSERT_TRUE(view.CellRect(1, 1).isValid());

    // An entry being typed when the book is handed over is kept.
    book_.SetActiveCell(1, 3);
    view.StartEditing(QStringLiteral("12"), false);
    ASSERT_TRUE(view.IsEditing());
    // Handing the book over ends the edit and stores 12 first, while the window thread may still
    // write to it.
    book_.SetWrittenElsewhere(true);
    EXPECT_FALSE(view.IsEditing());
    EXPECT_EQ(book_.Number(1, 3), 12);
    EXPECT_EQ(view.Book(), &book_);
    // The book stays bound, but an invalid rectangle shows that the view no longer answers from
    // its contents.
    EXPECT_FALSE(view.CellRect(1, 1).isValid());
    QThread* writer = QThread::create([this] {
        // The worker touches only the book, never the view, which belongs to the window thread.
        for (int row = 2; row <= kRows; ++row) {
            book_.SetNumber(row, 1, row);
            book_.SetEntry(row, 2, QStringLiteral("Sor"));
            book_.SetActiveCell(row, 1);
        }
    });
    writer->start();
    while (!writer->isFinished()) {
        view.viewport()->repaint();
        // Scrolling to the end at each turn pushes the view towards the rows being written, where
        // a stray read would be likeliest.
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
        QApplication::processEvents();
    }
    // The worker has to be done before the book is released to the view, and a QThread must not be
    // deleted while it runs.
    writer->wait();
    delete writer;
    book_.SetWrittenElsewhere(false);
    QApplication::processEvents();

    EXPECT_TRUE(view.CellRect(1, 1).isValid());
    // The scroll range has to catch up with rows the view was never told of during the work; the
    // 100 leaves room for the rows on screen.
    EXPECT_GE(view.verticalScrollBar()->maximum(), kRows - 100);
    view.EnsureVisible(kRows, 1);
    view.viewport()->repaint();
    EXPECT_TRUE(view.viewport()->rect().intersects(view.CellRect(kRows, 1)));
    EXPECT_EQ(book_.Number(kRows, 1), kRows);
}

// A view bound to a book that a worker already holds waits for it too (a
// listing's viewer shown during its run).
TEST_F(SheetViewTest, AViewBoundDuringTheWorkReadsTheBookOnlyAfterIt)
{
    book_.SetEntry(3, 2, QStringLiteral("Kész"));
    // Set before SetBook, so the view meets a book that is already taken and gets no hand-over to
    // react to.
    book_.SetWrittenElsewhere(true);
    TSheetView view;
    view.resize(640, 400);
    view.SetBook(&book_);
    view.show();
    QApplication::processEvents();
    EXPECT_FALSE(view.CellRect(3, 2).isValid());
    book_.SetWrittenElsewhere(false);
    // No events are processed in between: the release itself must make the view read the book
    // again.
    EXPECT_TRUE(view.CellRect(3, 2).isValid());
    view.SetBook(nullptr);
    EXPECT_EQ(view.Book(), nullptr);
}

} // namespace
