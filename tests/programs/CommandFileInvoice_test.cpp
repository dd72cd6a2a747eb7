// The round a firm automates, by a command file alone on a fresh demo: the
// password sealed by the program itself, a login with it, a customer
// invoice of two rows typed into the voucher windows, posted and printed to
// a PDF file, and the balances of the accounts it posts to read back and
// printed by the script.
#include "tests/programs/ProgramRuns.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace programtest;

// The figure the script printed after "name=".
double CommandFileInvoicePrinted(const QByteArray& output, const char* name, bool* found)
{
    const QRegularExpression line(QStringLiteral("^%1=(-?[0-9.]+)$").arg(QString::fromLatin1(name)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromUtf8(output));
    *found = match.hasMatch();
    return match.captured(1).toDouble();
}

TEST(CommandFileInvoice, AScriptLogsInEntersAndPostsAnInvoiceAndReadsItsBalancesBack)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/demo/");
    MakeDemo(root, "jelszo123", dir.path() + QStringLiteral("/secret.key"));
    QByteArray sealed;
    ASSERT_EQ(RunProgram({QStringLiteral("--seal-password")}, &sealed, "jelszo123\n"), 0) << sealed.constData();
    sealed = sealed.trimmed();
    ASSERT_TRUE(sealed.startsWith("$S1$")) << sealed.constData();

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is missing: scripts/install-deps.sh installs poppler-utils";
    const QByteArray pdf = QFile::encodeName(dir.path() + QStringLiteral("/SZ000777.pdf"));

    const QByteArray year = TwoDigitYear().toLatin1();
    // The demo's tab stops: from the movement code eight Tabs to the article,
    // one to the quantity; the price is proposed; F1 starts the next row.
    const QByteArray script =
        "login demo " + sealed + "\r\n"
        "procedure balances\r\n"
        "db.getequal SZAMLA" + year + " %S% 0 311\r\n"
        "%B311%=%S.EGYENLEG%\r\n"
        "db.getequal SZAMLA" + year + " %S% 0 911\r\n"
        "%B911%=%S.EGYENLEG%\r\n"
        "db.getequal SZAMLA" + year + " %S% 0 467\r\n"
        "%B467%=%S.EGYENLEG%\r\n"
        "endproc\r\n"
        "balances\r\n"
        "command '/bin/echo before311=%B311%'\r\n"
        "formcreate FKV32\r\n"
        "btipform.btipradio.itemindex 0\r\n"
        "btipform.btnrendben1.click\r\n"
        "bizfejform.btnuj.click\r\n"
        "bizfejform.bszam.text SZ000777\r\n"
        "bizfejform.ugyf.text V00001\r\n"
        "bizfejform.kulso_rakt.text R00001\r\n"
        "bizfejform.btnuj.click\r\n"
        "postkey '1{TAB 8}P0001{TAB}2{TAB 2}'\r\n"
        "postkey '{F1}1{TAB 8}P0002{TAB}10{TAB 2}'\r\n"
        "fkv32tet.netto.gettext %NETTO%\r\n"
        "command '/bin/echo netto=%NETTO%'\r\n"
        "fkv32tet.btnrendben.click\r\n"
        "db.setwhere BIZFEJ" + year + " '(bszam=\"SZ000777\")'\r\n"
        "db.getfirst BIZFEJ" + year + " %H% 0\r\n"
        "command '/bin/echo posted=%H.ERTEK%'\r\n"
        // No printer is installed: the print dialog offers the PDF writer.
        "printvoucher 1 SZ000777\r\n"
        "NyomtatvForm.mnuNyomtatas.click\r\n"
        "XPrintDialog.BtnRendben.click\r\n"
        "SaveDialog.filename '" + pdf + "'\r\n"
        "SaveDialog.BtnRendben.click\r\n"
        "NyomtatvForm.mnuKilepes.click\r\n"
        "%D311%=%B311%\r\n"
        "%D911%=%B911%\r\n"
        "%D467%=%B467%\r\n"
        "balances\r\n"
        "%D311%=%B311%-%D311% 2\r\n"
        "%D911%=%B911%-%D911% 2\r\n"
        "%D467%=%B467%-%D467% 2\r\n"
        "command '/bin/echo d311=%D311%'\r\n"
        "command '/bin/echo d911=%D911%'\r\n"
        "command '/bin/echo d467=%D467%'\r\n"
        "formclose\r\n"
        "close\r\n";
    QByteArray output;
    ASSERT_EQ(RunCommandFile(root, script, output), 0) << output.constData();

    // The seed's balance as stored, not as its 16-decimal text (the decimal
    // separator is the display locale's).
    EXPECT_TRUE(QString::fromUtf8(output).contains(QRegularExpression(QStringLiteral("(^|\\n)before311=197869[.,]8\\n"))))
        << output.constData();
    // 2 x 2490 + 10 x 190 net and its 27 % VAT in whole forints.
    const struct {
        const char* Name;
        double Expected;
    } figures[] = {{"posted", 8738}, {"d311", 8738}, {"d911", -6880}, {"d467", -1858}};
    for (const auto& figure : figures) {
        bool found = false;
        EXPECT_DOUBLE_EQ(CommandFileInvoicePrinted(output, figure.Name, &found), figure.Expected) << figure.Name;
        EXPECT_TRUE(found) << figure.Name << ": " << output.constData();
    }
    qunsetenv("UGYVITEL_DEMO_PASSWORD");
    qunsetenv("UGYVITEL_SECRET_KEY_FILE");

    // The printed invoice: its number, both articles and its total.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QFile::decodeName(pdf), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    // Thousands are grouped by the locale's (no-break) space.
    const QString printed =
        QString::fromUtf8(text.readAllStandardOutput()).replace(QChar(0xA0), u' ').replace(QChar(0x202F), u' ');
    for (const QString& expected : {QStringLiteral("SZ000777"), QStringLiteral("Fénymásolópapír A4 500 lap"),
                                    QStringLiteral("Golyóstoll kék"), QStringLiteral("Fizetendő:"), QStringLiteral("8 738 Ft")})
        EXPECT_TRUE(printed.contains(expected)) << qPrintable(expected) << "\n" << printed.toStdString();
}

} // namespace
