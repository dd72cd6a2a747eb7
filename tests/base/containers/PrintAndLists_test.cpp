/*
 * Checks the ways texts and lists leave the screen: lines printed to a PDF, a printer dialog that
 * is cancelled, a popup that ticks a list's rows, and a list turned into a printable sheet. The
 * PDF goes into a temporary folder and is judged by its number of pages. The printer dialog is
 * modal, so its answer is registered before the call that opens it.
 */
#include "base/containers/PrintMemo.h"
#include "base/containers/SmallDialogs.h"
#include "base/containers/TfrmList.h"
#include "base/containers/TfrmListView.h"
#include "base/containers/TfrmMsg.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "tests/base/containers/ModalKit.h"

#include <QFile>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>

#include <memory>

namespace {

class PrintAndListsTest : public ModalTest {
protected:
    // Pages of a PDF file written by the printer.
    static int PdfPages(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QString text = QString::fromLatin1(file.readAll());
        // Counts the page objects in the raw file. The [^s] keeps out "/Type /Pages", the node
        // that groups the pages. An unreadable file gives -1, which fails both the one-page and
        // the many-page check.
        return static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
    }
    QTemporaryDir folder_;
};

TEST_F(PrintAndListsTest, MemoLinesArePrintedPageAfterPage)
{
    struct Case { int Lines; bool OnePage; };
    // Three lines must fit on one page, and 400 must run over to more.
    for (const Case& c : {Case{3, true}, Case{400, false}}) {
        QTextEdit memo;
        QStringList lines;
        for (int i = 0; i < c.Lines; ++i)
            lines << QStringLiteral("%1. sor: árvíztűrő tükörfúrógép").arg(i + 1);
        memo.setPlainText(lines.join(u'\n'));
        const QString path = folder_.filePath(QStringLiteral("memo%1.pdf").arg(c.Lines));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // The title passed here also becomes the name of the print job.
        PrintMemoLines(memo, QStringLiteral("Üzenet"), printer);
        EXPECT_EQ(printer.docName(), "Üzenet");
        const int pages = PdfPages(path);
        if (c.OnePage)
            EXPECT_EQ(pages, 1) << c.Lines;
        else
            EXPECT_GT(pages, 1) << c.Lines;
    }
}

TEST_F(PrintAndListsTest, CancellingThePrinterDialogPrintsNothing)
{
    TfrmMsg form;
    form.setWindowTitle("Hibalista");
    form.SetText("egy\nkettő");
    EXPECT_EQ(form.btnPrint->text(), "Nyomtat");
    bool asked = false;
    WhenModal<QPrintDialog>([&](QPrintDialog* dialog) {
        asked = true;
        dialog->reject();
    });
    EXPECT_FALSE(PrintMemoLines(*form.Memo, form.windowTitle(), true));
    // Proves that the dialog really came up, so the false above is the answer to its rejection.
    EXPECT_TRUE(asked);
}

TEST_F(PrintAndListsTest, ThePopupChecksAndUnchecksEveryLine)
{
    TfrmList form;
    // Each item is created with the list as its parent, which takes ownership, so nothing is
    // deleted here.
    for (const char* name : {"Alma", "Körte", "Szilva"})
        new QTreeWidgetItem(form.List, {QString::fromUtf8(name)});
    form.ShowCheckBoxes();
    const auto checked = [&form] {
        int count = 0;
        for (int i = 0; i < form.List->topLevelItemCount(); ++i)
            count += form.List->topLevelItem(i)->checkState(0) == Qt::Checked ? 1 : 0;
        return count;
    };
    EXPECT_EQ(checked(), 0);
    ASSERT_EQ(form.Popup->actions().size(), 2);
    EXPECT_EQ(form.Popup->actions()[0]->text(), "Mindenkit kiválaszt");
    form.Popup->actions()[0]->trigger();
    EXPECT_EQ(checked(), 3);
    EXPECT_EQ(form.Popup->actions()[1]->text(), "Kiválasztás törlése");
    form.Popup->actions()[1]->trigger();
    EXPECT_EQ(checked(), 0);
}

TEST_F(PrintAndListsTest, TheListViewerPrintsIntoASheetTitledByItsCaption)
{
    TfrmListView form;
    // The first string gives the kinds of the columns, the second their headings and the rest the
    // rows, with cells split at semicolons. The R marks the second column as one to be summed.
    form.Fill("Tartozások", {"sR", "Partner;Összeg", "Kiss Kft;1200.50", "Nagy Bt;300"});
    EXPECT_EQ(form.btnPrint->text(), "Nyomtat");
    // The sheet is handed back as a separate window; the smart pointer deletes it when the test
    // ends.
    std::unique_ptr<TF1Form> sheet(form.btnPrintClick());
    ASSERT_TRUE(sheet);
    TF1Book6& book = sheet->F1Book();
    EXPECT_EQ(book.Text(1, 2), "BORVIKA-Tartozások / Lap=1");
    EXPECT_EQ(book.Text(2, 1), "Tartozások");
    EXPECT_EQ(book.Text(5, 1), "Partner");
    EXPECT_EQ(book.Text(6, 1), "Kiss Kft");
    EXPECT_DOUBLE_EQ(book.Number(6, 2), 1200.5);
    // The headings are in row 5 and the two partners in rows 6 and 7, so the total is in row 8:
    // 1200.5 + 300 = 1500.5.
    EXPECT_DOUBLE_EQ(book.Number(8, 2), 1500.5) << "the R column is summed";
    EXPECT_TRUE(sheet->isVisible()) << "shown without waiting";
}

}  // namespace
