// A listing as the listing windows run it: a worker thread writes the sheet
// through the report-sheet writer, the viewer shows it when the thread ends;
// the sheet saves as xlsx with its formats and prints with its page head on
// every page.
#include "base/sheetform/TF1Form.h"

#include "base/report/ListPalette.h"
#include "base/report/ReportContext.h"
#include "base/report/SheetClipboard.h"
#include "base/report/TF1Pri.h"

#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetPrinter.h"
#include "base/sheetview/TSheetView.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QEventLoop>
#include <QFile>
#include <QPrinter>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Enough rows for more than two pages, which the print test asks for.
constexpr int kItems = 300;

// The listing a worker writes: page head and column titles on every page,
// one row per item, then a total and a grand total.
void WriteStockListing(TF1Book6& book)
{
    // The head callback needs the writer, and the writer's constructor needs the callback. The
    // pointer breaks the circle, but it must be set before NewPage starts the first page.
    TF1Pri* writer = nullptr;
    const auto head = [&] {
        writer->WritePageHeader(QStringLiteral("Készletlista"), QStringLiteral("KSZ01"));
        // Styles and text go to the row the workbook stands on, so both come before NewLine moves
        // on.
        writer->StyleColumnHeader(1, writer->ColCount, book.Row(), 1);
        // Bars part the five titles, and the second string has one letter for each column.
        writer->WriteRow(1, QStringLiteral("Kód|Megnevezés|Mennyiség|Érték|Dátum"), QStringLiteral("ccccc"));
        writer->NewLine();
    };
    TF1Pri list(book, head, QStringLiteral("10,30,12,14,12"), true);
    writer = &list;
    list.NewPage(false);
    // The head and titles are written by now, so this is the first item row, 6.
    const int firstRow = book.Row();
    for (int i = 1; i <= kItems; ++i) {
        list.WriteCell(1, QStringLiteral("C%1").arg(i, 5, 10, QChar(u'0')), 6);
        list.WriteCell(2, QStringLiteral("Áru %1 ő ű").arg(i), 6);
        list.WriteCell(3, QStringLiteral("%1.5").arg(i), 4);
        list.WriteFloat(4, 2, i * 1234.5, 5);
        // Months run from 1 to 12 and days from 1 to 28, so the date exists in any month.
        list.WriteShortDate(5, 26, uint8_t(1 + i % 12), uint8_t(1 + i % 28), 3);
        if (i % 50 == 0)
            list.StyleHighlight(1, 2, book.Row(), 1, true);
        list.NewLine();
    }
    // Steps back over the row that the last NewLine opened.
    const int lastRow = book.Row() - 1;
    list.StyleTotalRow(1, list.ColCount, book.Row(), 1);
    list.WriteCell(1, QStringLiteral("Összesen"), 6);
    // The range also spans the heads repeated between the items; their titles are text, which SUM
    // passes over.
    list.WriteCell(4, QStringLiteral("SUM(D%1:D%2)").arg(firstRow).arg(lastRow), 105);
    list.NewLine();
    list.StyleGrandTotalRow(1, list.ColCount, book.Row(), 1);
    list.ApplyUserStyle(1, 1, 1, book.Row(), 1);
    list.WriteCell(1, QStringLiteral("Mindösszesen"), 6);
    list.NewLine();
}

class ListingTest : public ::testing::Test {
protected:
    // window_ is a widget member, so the application has to exist before the fixture object is
    // built.
    static void SetUpTestSuite() { TestApplication(); }
    void SetUp() override
    {
        // Palette and paper size outlive a test. Each one starts from the default colours and a
        // sheet of 297 by 210, the sides of an A4 page, and TearDown clears the size again.
        ListPalette() = TListPalette();
        SetReportPaperSize(TPaperSize{297, 210});
        window_.setObjectName(QStringLiteral("TKeszletForm"));
        window_.setWindowTitle(QStringLiteral("Készlet"));
    }
    void TearDown() override { SetReportPaperSize(std::nullopt); }

    // Runs the listing in a worker thread as the listing windows do and
    // returns the viewer once the window thread has shown it.
    TF1Form* RunListing()
    {
        // The form is a child of window_, which deletes it if it still exists at the end of the
        // test.
        auto* form = new TF1Form(&window_);
        form->setWindowTitle(window_.windowTitle() + QStringLiteral(" listázó"));
        QEventLoop loop;
        // No view is shown yet, so the worker can fill the workbook alone.
        QThread* worker = QThread::create([form] { WriteStockListing(form->F1Book()); });
        // With form as receiver and a queued connection the lambda runs in the window thread,
        // where widgets must be shown. Connecting before start makes sure the signal is not
        // missed.
        QObject::connect(worker, &QThread::finished, form, [form, &loop] {
            form->show();
            loop.quit();
        }, Qt::QueuedConnection);
        worker->start();
        // Ends the loop after 20 seconds if the signal does not come. The timer is tied to loop
        // and is dropped with it.
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        // A QThread must not be deleted while it is running.
        worker->wait();
        delete worker;
        return form;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    QWidget window_;
};

TEST_F(ListingTest, AWorkerListingAppearsInTheViewerTitledWithTheCaption)
{
    TF1Form* form = RunListing();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Készlet listázó"));
    TF1Book6& book = form->F1Book();
    EXPECT_EQ(form->SheetView().Book(), &book);
    EXPECT_EQ(book.Text(1, 5), QStringLiteral("BORVIKA-KSZ01 / Lap=1"));
    EXPECT_EQ(book.Tag(), 6); // below the head and the column titles
    EXPECT_EQ(book.Text(6, 1), QStringLiteral("C00001"));
    // There is one page more than there are breaks: two breaks would make "3 lap".
    EXPECT_EQ(book.SheetName(1), QStringLiteral("%1 lap").arg(book.RowPageBreaks().size() + 1));
    EXPECT_TRUE(boxes_.Boxes().empty());
    form->close();
}

TEST_F(ListingTest, TheSheetSavesAsXlsxWithItsValuesAndFormats)
{
    TF1Form* form = RunListing();
    TF1Book6& book = form->F1Book();
    // With name and type set beforehand the save has to go through without a message box.
    form->FileName = installation_.RootDir() + QStringLiteral("keszlet.xlsx");
    form->FileType = SheetFileXlsx;
    form->SBtnSaveClick();
    ASSERT_TRUE(boxes_.Boxes().empty());

    TF1Book6 back;
    back.Read(form->FileName);
    ASSERT_EQ(back.LastRow(), book.LastRow());
    ASSERT_EQ(back.LastCol(), book.LastCol());
    for (int r = 1; r <= book.LastRow(); ++r) {
        for (int c = 1; c <= book.LastCol(); ++c) {
            SCOPED_TRACE(QStringLiteral("row %1 col %2").arg(r).arg(c).toStdString());
            if (c != 1 || r > 3) { // the head's clock moves; its text is compared elsewhere
                ASSERT_EQ(back.Text(r, c), book.Text(r, c));
            }
            if (book.CellKind(r, c) == TSheetCellKind::Empty && book.CellStyle(r, c) == TSheetStyle())
                continue; // nothing there to show
            // Resolved styles are compared, so a font taken from the workbook's default counts the
            // same as one set on the cell.
            const TSheetStyle a = book.ResolvedStyle(r, c);
            const TSheetStyle b = back.ResolvedStyle(r, c);
            ASSERT_EQ(b.NumberFormat, a.NumberFormat);
            ASSERT_EQ(b.FontName, a.FontName);
            ASSERT_DOUBLE_EQ(b.FontSize, a.FontSize);
            ASSERT_EQ(b.Bold, a.Bold);
            ASSERT_EQ(b.FontColor, a.FontColor);
            // The xlsx reader cannot tell "centre across" (the title) from general.
            if (a.HAlign != SheetHAlignCenterAcrossCells) {
                ASSERT_EQ(b.HAlign, a.HAlign);
            }
            ASSERT_EQ(b.Pattern, a.Pattern);
            // A colour matters where there is a pattern to show it; the border colour below is
            // treated the same way.
            if (a.Pattern != SheetPatternNone) {
                ASSERT_EQ(b.PatternFG, a.PatternFG);
            }
            ASSERT_EQ(b.LeftStyle, a.LeftStyle);
            ASSERT_EQ(b.TopStyle, a.TopStyle);
            ASSERT_EQ(b.BottomStyle, a.BottomStyle);
            if (a.TopStyle != SheetBorderNone) {
                ASSERT_EQ(b.TopColor, a.TopColor);
            }
        }
    }
    // A width may differ by 2 percent plus 20 twips, as xlsx keeps widths in character units: for
    // 2000 twips that allows 60.
    for (int c = 1; c <= 5; ++c)
        EXPECT_NEAR(back.ColWidthTwips(c), book.ColWidthTwips(c), book.ColWidthTwips(c) / 50 + 20) << c;
    // The last row is the grand total; the one above it holds the SUM.
    EXPECT_EQ(back.Formula(book.LastRow() - 1, 4), book.Formula(book.LastRow() - 1, 4));
    form->close();
}

TEST_F(ListingTest, ThePrintedPagesEachStartWithThePageHead)
{
    TF1Form* form = RunListing();
    TF1Book6& book = form->F1Book();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    TSheetPrinter sheetPrinter(book);
    // Has to come before Pages, which is given the same printer to work out the row ranges.
    sheetPrinter.ApplyPageSetup(printer);
    const std::vector<TSheetRange> pages = sheetPrinter.Pages(printer);
    ASSERT_GT(pages.size(), 2u);
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(book.Text(pages[p].Row1, 5), QStringLiteral("BORVIKA-KSZ01 / Lap=%1").arg(p + 1));
        EXPECT_EQ(book.Text(pages[p].Row1 + 1, 1), QStringLiteral("Készletlista"));
    }
    const QString pdf = installation_.RootDir() + QStringLiteral("keszlet.pdf");
    sheetPrinter.PrintToPdf(pdf);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // "/Type /Page" is also found inside "/Type /Pages", the nodes of the page tree, so those are
    // taken off and the page objects remain.
    EXPECT_EQ(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), qsizetype(pages.size()));
    form->close();
}

} // namespace
