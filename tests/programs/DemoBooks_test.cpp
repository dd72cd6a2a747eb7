// The books of a fresh demo as a newcomer sees them first: the trial balance
// run by a command file from the menu code, exported and read back.
#include "tests/programs/ProgramRuns.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace programtest;

// The balance column (the last one) of the exported trial balance's row
// whose first cell is `heading`; false when there is none.
bool BalanceOfRow(const QString& sheet, const QString& heading, double& balance)
{
    for (const QString& line : sheet.split(u'\n')) {
        const QStringList cells = line.trimmed().split(u'\t');
        if (cells.value(0) != heading)
            continue;
        QString number = cells.last().trimmed();
        bool ok = false;
        balance = number.replace(u',', u'.').toDouble(&ok);
        return ok;
    }
    return false;
}

TEST(DemoBooks, TheTrialBalanceOfAFreshDemoBalances)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/demo/");
    const QByteArray sealed = MakeDemoWithSealedPassword(root, dir.path() + QStringLiteral("/secret.key"));

    const QByteArray exported = QFile::encodeName(dir.path() + QStringLiteral("/kivonat.txt"));
    const QByteArray script = "login demo " + sealed + "\r\n"
                              "formcreate FKV18\r\n"
                              "Karton.click\r\n"
                              "process\r\n"
                              "f1form.export TXT '" + exported + "' /OVERWRITE\r\n"
                              "F1Form.close\r\n"
                              "formclose\r\n"
                              "close\r\n";
    QByteArray output;
    ASSERT_EQ(RunCommandFile(root, script, output), 0) << output.constData();
    qunsetenv("UGYVITEL_DEMO_PASSWORD");
    qunsetenv("UGYVITEL_SECRET_KEY_FILE");

    QFile file(QFile::decodeName(exported));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << output.constData();
    const QString sheet = QString::fromUtf8(file.readAll()).remove(u'\r');
    double balanceSheet = 0;
    double profitAndLoss = 0;
    ASSERT_TRUE(BalanceOfRow(sheet, QStringLiteral("Mérleg összesen:"), balanceSheet)) << qPrintable(sheet);
    ASSERT_TRUE(BalanceOfRow(sheet, QStringLiteral("Eredmény összesen:"), profitAndLoss)) << qPrintable(sheet);
    EXPECT_NE(balanceSheet, 0) << "the demo has postings";
    EXPECT_NEAR(balanceSheet + profitAndLoss, 0, 0.005)
        << "debit and credit of the listed classes agree: " << balanceSheet << " + " << profitAndLoss;
}

} // namespace
