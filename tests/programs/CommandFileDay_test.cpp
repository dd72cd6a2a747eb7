// An office's day by a command file alone on a fresh demo, through the
// program binary: a customer invoice entered and posted, a bank statement
// paying it, a stock receipt and a delivery note, then the stock card, the
// VAT return and the trial balance exported; the figures read back.
#include "tests/programs/ProgramRuns.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace programtest;

QString CommandFileDayRead(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).remove(u'\r');
}

// The exported sheet's cells of the line with a cell equal to `key`.
QStringList LineWith(const QString& sheet, const QString& key)
{
    for (const QString& line : sheet.split(u'\n')) {
        const QStringList cells = line.split(u'\t');
        if (cells.contains(key))
            return cells;
    }
    return {};
}

double Number(QString text)
{
    return text.trimmed().replace(u',', u'.').toDouble();
}

// Debit, credit and balance: the last three cells of the trial balance's line.
struct TTurnover {
    double debit = 0, credit = 0, balance = 0;
};

TTurnover TurnoverOf(const QString& sheet, const QString& key)
{
    QStringList cells = LineWith(sheet, key);
    while (!cells.isEmpty() && cells.last().trimmed().isEmpty())
        cells.removeLast();
    if (cells.size() < 3)
        return {};
    const qsizetype n = cells.size();
    return {Number(cells[n - 3]), Number(cells[n - 2]), Number(cells[n - 1])};
}

// The value the script echoed after "name=".
QString Echoed(const QByteArray& output, const char* name)
{
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(QString::fromLatin1(name)),
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(output)).captured(1).trimmed();
}

// The trial balance exported to `file`.
QByteArray TrialBalance(const QByteArray& file)
{
    return "formcreate FKV18\r\n"
           "Karton.click\r\n"
           "process\r\n"
           "f1form.export TXT '" + file + "' /OVERWRITE\r\n"
           "F1Form.close\r\n"
           "formclose\r\n";
}

// A voucher of the voucher window: its type's place in the type list, its
// number, partner and the rows typed as the demo's tab stops take them.
QByteArray Voucher(int typeIndex, const char* number, const char* partner, const QByteArray& rows)
{
    return "formcreate FKV32\r\n"
           "btipform.btipradio.itemindex " + QByteArray::number(typeIndex) + "\r\n"
           "btipform.btnrendben1.click\r\n"
           "bizfejform.btnuj.click\r\n"
           "bizfejform.bszam.text " + number + "\r\n"
           "bizfejform.ugyf.text " + partner + "\r\n"
           "bizfejform.kulso_rakt.text R00001\r\n"
           "bizfejform.btnuj.click\r\n"
           "postkey '" + rows + "'\r\n"
           "fkv32tet.btnrendben.click\r\n"
           "formclose\r\n";
}

TEST(CommandFileDay, AScriptAloneRunsTheDayAndItsBooksAgree)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/demo/");
    const QByteArray sealed = MakeDemoWithSealedPassword(root, dir.path() + QStringLiteral("/secret.key"));

    const auto file = [&dir](const char* name) { return QFile::encodeName(dir.path() + u'/' + QLatin1String(name)); };
    const QByteArray year = TwoDigitYear().toLatin1();
    const QByteArray today = QDate::currentDate().toString(QStringLiteral("yy.MM.dd")).toLatin1();
    // The types' places in the demo's list: 0 customer invoice, 6 delivery
    // note out, 7 delivery note in (the receipt). From the movement code
    // eight Tabs reach the article, one the quantity, one the price.
    const QByteArray script =
        "login demo " + sealed + "\r\n"
        "procedure balance311\r\n"
        "db.getequal SZAMLA" + year + " %S% 0 311\r\n"
        "%B311%=%S.EGYENLEG%\r\n"
        "endproc\r\n"
        + TrialBalance(file("before.txt")) +
        "balance311\r\n"
        "%A311%=%B311%\r\n"
        + Voucher(0, "SZ000777", "V00001", "1{TAB 8}P0001{TAB}2{TAB 2}{F1}1{TAB 8}P0002{TAB}10{TAB 2}") +
        "balance311\r\n"
        "%D311%=%B311%-%A311% 2\r\n"
        "command '/bin/echo invoiced311=%D311%'\r\n"
        // The statement: its header, then a row of the receipt code on 311
        // on the bank rows' article, paying the invoice; F1 ends the row.
        "formcreate FKV32B\r\n"
        "BPKivonat.BtnUj.click\r\n"
        "BPKivonat.Kivonat.text 1\r\n"
        "BPKivonat.EvHoNap.text " + today + "\r\n"
        "BPKivonat.FkvSzla.text 384\r\n"
        "BPKivonat.Jovair.text 8738\r\n"
        "BPKivonat.BtnUj.click\r\n"
        "BPKivonat.BtnUj.click\r\n"
        "postkey '3{TAB}356{TAB 3}BANK{TAB 2}SZ000777{TAB}'\r\n"
        "BPKivonat.tetelek.gettext 1 12 %R%\r\n"
        "command '/bin/echo row=%R%'\r\n"
        "postkey '{F1}'\r\n"
        "BPKivonat.BtnRendben.click\r\n"
        "formclose\r\n"
        "balance311\r\n"
        "%D311%=%B311%-%A311% 2\r\n"
        "command '/bin/echo paid311=%D311%'\r\n"
        + Voucher(7, "BE000777", "S00001", "13{TAB 8}P0001{TAB}20{TAB}1000{TAB}")
        + Voucher(6, "SL000777", "V00001", "12{TAB 8}P0001{TAB}5{TAB}2490{TAB}") +
        "formcreate KESZ2\r\n"
        "KeszKarton.cikktol.text P0001\r\n"
        "KeszKarton.cikkig.text P0001\r\n"
        "KeszKarton.Karton.click\r\n"
        "process\r\n"
        "f1form.export TXT '" + file("karton.txt") + "' /OVERWRITE\r\n"
        "F1Form.close\r\n"
        "formclose\r\n"
        "formcreate FKV19\r\n"
        "AfabevallasEU.QuarterGroup.itemindex 4\r\n"
        "AfabevallasEU.Karton.click\r\n"
        "process\r\n"
        "f1form.export TXT '" + file("afa.txt") + "' /OVERWRITE\r\n"
        "F1Form.close\r\n"
        "formclose\r\n"
        + TrialBalance(file("after.txt")) +
        "close\r\n";
    QByteArray output;
    ASSERT_EQ(RunCommandFile(root, script, output), 0) << output.constData();
    qunsetenv("UGYVITEL_DEMO_PASSWORD");
    qunsetenv("UGYVITEL_SECRET_KEY_FILE");

    // 2 x 2490 + 10 x 190 and 27 % VAT: raised on 311, paid in full, 311 closed.
    EXPECT_EQ(Number(Echoed(output, "invoiced311")), 8738) << output.constData();
    EXPECT_EQ(Number(Echoed(output, "row")), 8738) << "the statement row takes the invoice's open amount";
    EXPECT_EQ(Number(Echoed(output, "paid311")), 0) << output.constData();

    const QString before = CommandFileDayRead(QFile::decodeName(file("before.txt")));
    const QString after = CommandFileDayRead(QFile::decodeName(file("after.txt")));
    ASSERT_FALSE(before.isEmpty());
    ASSERT_FALSE(after.isEmpty());
    const TTurnover bank0 = TurnoverOf(before, QStringLiteral("384")), bank1 = TurnoverOf(after, QStringLiteral("384"));
    EXPECT_DOUBLE_EQ(bank1.debit - bank0.debit, 8738) << "384 debited:\n" << qPrintable(after);
    EXPECT_DOUBLE_EQ(bank1.credit, bank0.credit);
    const TTurnover customers0 = TurnoverOf(before, QStringLiteral("311"));
    const TTurnover customers1 = TurnoverOf(after, QStringLiteral("311"));
    EXPECT_DOUBLE_EQ(customers1.debit - customers0.debit, 8738);
    EXPECT_DOUBLE_EQ(customers1.credit - customers0.credit, 8738);
    EXPECT_DOUBLE_EQ(customers1.balance, customers0.balance);
    const double balanceSheet = TurnoverOf(after, QStringLiteral("Mérleg összesen:")).balance;
    const double profitAndLoss = TurnoverOf(after, QStringLiteral("Eredmény összesen:")).balance;
    EXPECT_NE(balanceSheet, 0);
    EXPECT_NEAR(balanceSheet + profitAndLoss, 0, 0.005) << "the trial balance balances:\n" << qPrintable(after);

    // The stock card of the paper: the invoice's issue, the receipt and the note.
    const QString card = CommandFileDayRead(QFile::decodeName(file("karton.txt")));
    const struct {
        const char* voucher;
        double quantity;
    } moves[] = {{"SZ000777", -2}, {"BE000777", 20}, {"SL000777", -5}};
    for (const auto& move : moves) {
        const QStringList cells = LineWith(card, QLatin1String(move.voucher));
        ASSERT_GE(cells.size(), 4) << move.voucher << "\n" << qPrintable(card);
        EXPECT_DOUBLE_EQ(Number(cells[3]), move.quantity) << move.voucher;
    }

    // The return of the year, and the invoice's sales VAT reached its run.
    const QString vat = CommandFileDayRead(QFile::decodeName(file("afa.txt")));
    EXPECT_TRUE(vat.contains(QStringLiteral("Általános forgalmi adó bevallás"))) << qPrintable(vat);
    // The rates in force have their rows: the 27 % sales are in the return.
    const QStringList sales = LineWith(vat, QStringLiteral("Belföldi értékesítés 27 %-os kulccsal"));
    ASSERT_FALSE(sales.isEmpty()) << qPrintable(vat);
    EXPECT_FALSE(QString::fromUtf8(output).contains(QStringLiteral("Nincs sora"))) << output.constData();
}

} // namespace
