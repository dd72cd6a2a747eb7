// POSTA over the demo company: the post office's file of the demo folder
// matched to the demo's customer invoices, the sheet of the matched
// payments, the error list and "Hiba.txt", opened from the function table.
#include "app/banking/payments/TMNSZ.h"

#include "base/containers/PlainControls.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "tests/app/banking/payments/PaymentsFixture.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/WhenModal.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using payments::TMNSZ;

// Runs the postal payment window on a file and collects what it shows in a TRun: the error memo,
// the sheet's rows and whether the sheet appeared at all. Process arms handlers for the two modal
// windows, clicks the button and returns once both are closed. Line builds payment lines for files
// the tests write themselves, and ReadAll fetches the "Hiba.txt" a run leaves in the company's
// data folder. The tests compare that file with the memo, and the last one opens the window by its
// menu code after a login.
struct TRun {
    QString errors;           // the "HibaLista" memo
    QList<QStringList> rows;  // the sheet's rows below its heading row
    bool sheetShown = false;
};

class PostalWindowTest : public DemoPaymentsTest {
protected:
    // "&Feldolgozás" with the error list and the sheet read and closed.
    TRun Process(TMNSZ& form)
    {
        TRun run;
        // Armed before the click, because the click does not return while a modal window is open.
        // For the same reason the handlers may keep a reference to the local run.
        WhenModal<QDialog>([&run](QDialog* list) {
            EXPECT_EQ(list->objectName(), QStringLiteral("HibaLista"));
            if (auto* memo = list->findChild<TXMemo*>())
                run.errors = memo->toPlainText();
            // The sheet comes after the list, so its handler must be waiting before reject() below
            // lets the form go on.
            WhenModal<TF1Form>([&run](TF1Form* viewer) {
                run.sheetShown = true;
                TF1Book6& book = viewer->F1Book();
                bool below = false;
                for (int row = 1; row <= book.LastRow(); ++row) {
                    QStringList cells;
                    for (int col = 1; col <= 8; ++col)
                        cells << book.Text(row, col).trimmed();
                    // Tested before the flag is updated, so the heading row itself is not
                    // collected, only the rows after it.
                    if (below)
                        run.rows << cells;
                    below = below || cells[0] == QStringLiteral("Számla azonosító");
                }
                viewer->close();
            });
            list->reject();
        });
        form.BtnFeldolg->click();
        return run;
    }
    static QByteArray Line(const QDate& paid, const QDate& invoiceDate, const char* digits, int amount)
    {
        // The invoice date starts at 6 + 40 = 46, the digits at 52 and the amount, after two
        // blanks, at 61. Nine digits close the line at 70 characters: 38100 is written as
        // 000038100.
        return paid.toString(QStringLiteral("yyMMdd")).toLatin1() + QByteArray(40, ' ')
            + invoiceDate.toString(QStringLiteral("yyMMdd")).toLatin1() + digits + "  "
            + QByteArray::number(amount).rightJustified(9, '0') + "\r\n";
    }
    static QByteArray ReadAll(const QString& path)
    {
        QFile file(path);
        // The marker tells a missing file from an empty one, which is a valid result of a run
        // without errors.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
};

TEST_F(PostalWindowTest, TheDemoFilePaysItsInvoiceAndListsTheUnknownOne)
{
    QPointer<TMNSZ> form = Open<TMNSZ>("POSTA");
    ASSERT_NE(form, nullptr);
    form->Folder->SetText(PrgIni().DataDir);
    form->Prefix->SetText(QStringLiteral("KP"));
    const TRun run = Process(*form);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    const QString todayLong = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // The leading 2 counts payment lines; the file's first line is not counted.
    EXPECT_EQ(run.errors, QStringLiteral("2,1-KP000699-%1,5000").arg(today));
    EXPECT_EQ(ReadAll(PrgIni().DataDir + QStringLiteral("Hiba.txt")),
              QStringLiteral("2,1-KP000699-%1,5000\r\n").arg(today).toLatin1());
    ASSERT_TRUE(run.sheetShown);
    ASSERT_EQ(run.rows.size(), 1);
    const QStringList& row = run.rows.front();
    // The first cell names the voucher with type 3 and the last one the invoice it pays with type
    // 1, both under the number KP000683.
    EXPECT_TRUE(row[0].startsWith(QStringLiteral("3-KP000683-"))) << row[0].toStdString();
    EXPECT_EQ(row[1], QStringLiteral("V00068"));
    // Dropping all but the digits makes the check independent of the way the sheet groups
    // thousands.
    EXPECT_EQ(QString(row[2]).remove(QRegularExpression(QStringLiteral("[^0-9]"))), QStringLiteral("38100"));
    EXPECT_EQ(row[4], QStringLiteral("0"));
    EXPECT_TRUE(row[7].startsWith(QStringLiteral("1-KP000683-"))) << row[7].toStdString();
    // The cell's date has dots, so they are removed before it is compared with the plain yyyyMMdd
    // text.
    EXPECT_TRUE(QString(row[7]).remove(u'.').endsWith(todayLong)) << row[7].toStdString();
    form->close();

    // The folder and the prefix come back with the window.
    QPointer<TMNSZ> again = Open<TMNSZ>("POSTA");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Folder->Text(), PrgIni().DataDir);
    EXPECT_EQ(again->Prefix->Text(), QStringLiteral("KP"));
    again->close();
}

// Hiba.txt has its fixed place, the company's data folder, whatever folder
// the payment file is read from.
TEST_F(PostalWindowTest, HibaTxtIsReplacedWholeByEachRun)
{
    QTemporaryDir folder;
    const QDate today = QDate::currentDate();
    const QByteArray first = "POSTAI BEFIZETESEK\r\n";
    // In the last case the paid line is number 1, so the short line after it is reported as 2
    // although it is the third line of the file.
    const struct {
        const char* name;
        QByteArray file;
        int rows;
        QString errors;
    } cases[] = {
        {"only the first line", first, 0, QString()},
        {"a short line", first + "260101 rovid\r\n", 0, QStringLiteral("1,hiányos sor: 260101 rovid")},
        {"a paid and a short line", first + Line(today, today, "0000683", 38100) + "x\r\n", 1,
         QStringLiteral("2,hiányos sor: x")},
    };
    QPointer<TMNSZ> form = Open<TMNSZ>("POSTA");
    ASSERT_NE(form, nullptr);
    form->Folder->SetText(folder.path());
    form->Prefix->SetText(QStringLiteral("KP"));
    for (const auto& c : cases) {
        QFile hiba(PrgIni().DataDir + QStringLiteral("Hiba.txt"));
        ASSERT_TRUE(hiba.open(QIODevice::WriteOnly));
        // Old content longer than some of the new makes an append, a partial overwrite or an
        // untouched file show up in the comparison below.
        hiba.write("a previous run's lines\r\nand more\r\n");
        hiba.close();
        QFile data(folder.filePath(QStringLiteral("posta.txt")));
        ASSERT_TRUE(data.open(QIODevice::WriteOnly));
        data.write(c.file);
        // Closing flushes the data, so the window reads the complete file.
        data.close();
        const TRun run = Process(*form);
        // The sheet opens even when no payment matched and it has no rows below its heading.
        EXPECT_TRUE(run.sheetShown) << c.name;
        EXPECT_EQ(run.rows.size(), c.rows) << c.name;
        EXPECT_EQ(run.errors, c.errors) << c.name;
        // The memo's text is Unicode, but the file holds Cp1250 bytes and ends its line with CR
        // LF; without errors it is empty, yet still written.
        const QByteArray expected = c.errors.isEmpty() ? QByteArray() : ToCp1250(c.errors) + "\r\n";
        EXPECT_EQ(ReadAll(PrgIni().DataDir + QStringLiteral("Hiba.txt")), expected) << c.name;
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Hiba.txt")))) << c.name;
    }
    form->close();
}

TEST_F(PostalWindowTest, TheFileIsReadOnlyByItsNameInTheChosenFolder)
{
    QTemporaryDir folder;
    QPointer<TMNSZ> form = Open<TMNSZ>("POSTA");
    ASSERT_NE(form, nullptr);
    form->Folder->SetText(folder.path());
    // Missing: its message with the path, nothing written.
    form->BtnFeldolg->click();
    EXPECT_TRUE(answerer_.LastBox().Text.contains(QStringLiteral("Nem létezik"))) << answerer_.LastBox().Text.toStdString();
    EXPECT_TRUE(answerer_.LastBox().Text.contains(QDir::toNativeSeparators(folder.filePath(QStringLiteral("posta.txt")))));
    // The run stops at the missing file, before the error file is created.
    EXPECT_FALSE(QFile::exists(PrgIni().DataDir + QStringLiteral("Hiba.txt")));

    // No folder: no file, not one of the working folder either.
    form->Folder->SetText(QString());
    // An empty folder must give an empty path; a bare "posta.txt" would be looked up in the
    // working folder.
    EXPECT_TRUE(form->DataFile().isEmpty());
    form->BtnFeldolg->click();
    EXPECT_TRUE(answerer_.LastBox().Text.contains(QStringLiteral("Nem létezik"))) << answerer_.LastBox().Text.toStdString();
    form->Folder->SetText(folder.path());

    // A parameter naming another folder still reads the chosen folder's file.
    const QString saved = Sysr().postfile;
    Sysr().postfile = QStringLiteral("../elsewhere/posta.txt");
    // Only the file name of the parameter is used: "../elsewhere/posta.txt" becomes "posta.txt" in
    // the chosen folder.
    EXPECT_EQ(form->DataFile(), QDir(folder.path()).filePath(QStringLiteral("posta.txt")));
    Sysr().postfile = saved;
    form->close();
}

using PostalMenuTest = DemoLoginTest;

TEST_F(PostalMenuTest, TheMenuCodeOpensTheWindowAfterALogin)
{
    LoggedIn();
    QPointer<TMNSZ> form = Run<TMNSZ>("POSTA");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Posta adatok"));
    form->close();
}

} // namespace
