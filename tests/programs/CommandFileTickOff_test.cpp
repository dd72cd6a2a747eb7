// The ticking-off (FKV72) of the demo's ticked-off customer account run by a
// command file from the menu code, its sheet saved as xlsx and as text: the
// workbook read back holds the sheet the program wrote.
#include "base/sheet/TF1Book6.h"
#include "tests/programs/ProgramRuns.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace programtest;

TEST(CommandFileTickOff, TheDemoAccountsSheetSavedAsXlsxOpensBackAlike)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/demo/");
    const QByteArray sealed = MakeDemoWithSealedPassword(root, dir.path() + QStringLiteral("/secret.key"));

    const QByteArray xlsx = QFile::encodeName(dir.path() + QStringLiteral("/kipontozas.xlsx"));
    const QByteArray text = QFile::encodeName(dir.path() + QStringLiteral("/kipontozas.txt"));
    const QByteArray script = "login demo " + sealed + "\r\n"
                              "formcreate FKV72\r\n"
                              "Kipontoz.fszamla.text '3115'\r\n"
                              "Karton.click\r\n"
                              "process\r\n"
                              "f1form.export XLS '" + xlsx + "' /OVERWRITE\r\n"
                              "f1form.export TXT '" + text + "' /OVERWRITE\r\n"
                              "F1Form.close\r\n"
                              "formclose\r\n"
                              "close\r\n";
    QByteArray output;
    ASSERT_EQ(RunCommandFile(root, script, output), 0) << output.constData();
    qunsetenv("UGYVITEL_DEMO_PASSWORD");
    qunsetenv("UGYVITEL_SECRET_KEY_FILE");

    TF1Book6 book;
    ASSERT_EQ(book.Read(QFile::decodeName(xlsx)), SheetFileXlsx) << output.constData();
    QFile file(QFile::decodeName(text));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << output.constData();
    const QStringList lines = QString::fromUtf8(file.readAll()).remove(u'\r').split(u'\n');
    ASSERT_GE(book.LastRow(), 10);
    for (int row = 1; row <= book.LastRow(); ++row) {
        const QStringList cells = lines.value(row - 1).split(u'\t');
        for (int col = 1; col <= 9; ++col) {
            // The text file holds a number bare, the workbook with its format.
            const QString written = cells.value(col - 1).trimmed();
            if (book.Text(row, col).trimmed() == written)
                continue;
            bool number = false;
            const double value = written.toDouble(&number);
            EXPECT_TRUE(number) << "row " << row << " col " << col << ": " << qPrintable(written) << " / "
                                << qPrintable(book.Text(row, col));
            EXPECT_DOUBLE_EQ(book.Number(row, col), value) << "row " << row << " col " << col;
        }
    }

    // What the demo account shows: the opening item, the unpaid invoice and
    // the payment of no invoice; the invoice paid in two parts and the
    // cancelled payment are not listed.
    QStringList numbers;
    int grand = 0;
    for (int row = 1; row <= book.LastRow(); ++row) {
        const QString number = book.Text(row, 2).trimmed();
        if (number.startsWith(QStringLiteral("KIP")))
            numbers << number;
        if (book.Text(row, 1).trimmed() == QStringLiteral("Mindösszesen"))
            grand = row;
    }
    EXPECT_EQ(numbers, (QStringList{"KIPNY001", "KIPSZ002", "KIPPT003"}));
    ASSERT_GT(grand, 0);
    EXPECT_DOUBLE_EQ(book.Number(grand, 5), 125000);
    EXPECT_DOUBLE_EQ(book.Number(grand, 6), 30000);
    EXPECT_DOUBLE_EQ(book.Number(grand, 7), 95000);
}

} // namespace
