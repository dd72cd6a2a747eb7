// The import program run by a script as a user would: on the demo, with
// "/autorun", ending by itself and telling its outcome by its exit code and
// ZUV.LOG.
#include "base/sheet/TF1Book6.h"
#include "tests/programs/ProgramRuns.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace programtest;

// Returns the program's exit code, or -1 when the run did not end properly within 120 seconds, so
// a hang cannot pass for the 0, 1 or 2 the tests expect. The output argument is optional and is
// overwritten by each call.
int RunZuv(const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The window keeps its last folder in the user's store: a store of the test's own.
    static QTemporaryDir config;
    // The folder is static, so all runs of one test process share this store, and it is deleted
    // when the process ends.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ZUV_PROGRAM), arguments);
    // False on a timeout and also when the program could not be started; both come back as -1.
    // After the kill, a second wait lets the process end before its output is read.
    const bool ended = program.waitForFinished(120000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    if (output)
        *output = program.readAllStandardOutput() + program.readAllStandardError();
    return ended ? program.exitCode() : -1;
}

// A file that cannot be opened gives an empty string, so a missing log shows up as a failed text
// check in the test.
QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The demo is built once for the suite and copied afresh for each test, so a test may change or
// delete files in its copy without touching what the others see.
class ZuvProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        demo_ = new QTemporaryDir;
        const QString root = demo_->path() + QStringLiteral("/demo/");
        MakeDemo(root, "jelszo123", demo_->path() + QStringLiteral("/key"));
        QByteArray output;
        // The year given here comes from the same TwoDigitYear() that Switches passes as "/s:", so
        // the demo data and the later runs agree on it.
        ASSERT_EQ(RunZuv({QStringLiteral("--write-demo"), QStringLiteral(UGYV_DEMO_SEED), root, TwoDigitYear()},
                         &output),
                  0)
            << output.constData();
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir removes the demo from disk as well.
        delete demo_;
        demo_ = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(demo_);
        root_ = dir_.path() + QStringLiteral("/demo/");
        CopyInstallation(demo_->path() + QStringLiteral("/demo/"), root_);
    }

    // Builds the full command line for an import into this test's copy. The target goes in
    // unchanged, as "/bizonylat" or "/cikk"; an empty target leaves an empty argument in the list,
    // which the caller has to take out.
    QStringList Switches(const QString& source, const char* target) const
    {
        return {QStringLiteral("/p:") + root_ + QStringLiteral("Program/"), QStringLiteral("/d:") + root_ + QStringLiteral("DEMO/"),
                QStringLiteral("/s:") + TwoDigitYear(), QStringLiteral("/f:") + source, QString::fromLatin1(target),
                QStringLiteral("/autorun")};
    }
    // Reads the disk at every call, so it shows the log of the latest finished run.
    QString Log() const { return ReadText(root_ + QStringLiteral("DEMO/ZUV.LOG")); }

    static QTemporaryDir* demo_;
    QTemporaryDir dir_;
    QString root_;
};

QTemporaryDir* ZuvProgram::demo_ = nullptr;

TEST_F(ZuvProgram, TheDemoVouchersRunByThemselvesAndTheFailingRowSetsTheExitCode)
{
    QByteArray output;
    EXPECT_EQ(RunZuv(Switches(root_ + QStringLiteral("vouchers.xlsx"), "/bizonylat"), &output), 1) << output.constData();
    const QString log = Log();
    EXPECT_TRUE(log.startsWith(QStringLiteral("ESEMÉNY NAPLÓ"))) << qPrintable(log);
    // Three vouchers go in although another row is refused: exit code 1 means the run was carried
    // through with a failure, not that nothing was stored.
    EXPECT_EQ(log.count(QStringLiteral("Új rekord")), 3) << qPrintable(log);
    EXPECT_TRUE(log.contains(QStringLiteral("Hibás szám (tízezer)"))) << qPrintable(log);

    // The same sheet again: every voucher is there; the old log is kept.
    EXPECT_EQ(RunZuv(Switches(root_ + QStringLiteral("vouchers.xlsx"), "/bizonylat"), &output), 1);
    // Both runs work on the same root_, so the three vouchers added by the first are the three
    // found existing by the second.
    EXPECT_EQ(Log().count(QStringLiteral("Létező bizonylat")), 3) << qPrintable(Log());
    EXPECT_TRUE(QFile::exists(root_ + QStringLiteral("DEMO/ZUV.LOG.~0000")));
}

TEST_F(ZuvProgram, EveryRowTakenEndsWithZero)
{
    TF1Book6 book;
    const QStringList header = {QStringLiteral("Bizonylat"), QStringLiteral("Partnerkód"), QStringLiteral("Mozgáskód"),
                                QStringLiteral("Érték"), QStringLiteral("ÁFA sorok"), QStringLiteral("Cikkszám")};
    // The book counts rows and columns from 1 and the list from 0, so header[0] goes to row 1,
    // column 1.
    for (int col = 0; col < header.size(); ++col)
        book.SetText(1, col + 1, header[col]);
    // With the year 25 the identifier becomes "1-EGY1-25.02.01", in the same year as the "/s:"
    // switch.
    const QStringList row = {QStringLiteral("1-EGY1-%1.02.01").arg(TwoDigitYear()), QStringLiteral("V00001"),
                             QStringLiteral("1"), QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("SZOLG")};
    for (int col = 0; col < row.size(); ++col)
        book.SetText(2, col + 1, row[col]);
    const QString sheet = dir_.path() + QStringLiteral("/egy.xlsx");
    book.Write(sheet, SheetFileXlsx);
    QByteArray output;
    EXPECT_EQ(RunZuv(Switches(sheet, "/bizonylat"), &output), 0) << output.constData() << qPrintable(Log());
    EXPECT_EQ(Log().count(QStringLiteral("Új rekord")), 1) << qPrintable(Log());
}

TEST_F(ZuvProgram, ARunThatCannotStartEndsWithTwo)
{
    QByteArray output;
    // The article sheet has no voucher identifier column.
    EXPECT_EQ(RunZuv(Switches(root_ + QStringLiteral("articles.csv"), "/bizonylat"), &output), 2) << output.constData();
    EXPECT_TRUE(output.contains("Hiányzik a(z) \"Bizonylat\" oszlop")) << output.constData();
    EXPECT_TRUE(Log().contains(QStringLiteral("Hiányzik a(z) \"Bizonylat\" oszlop"))) << qPrintable(Log());
    // No target.
    QStringList noTarget = Switches(root_ + QStringLiteral("vouchers.xlsx"), "");
    // An empty string equals a null QString in Qt, so this drops just the blank left by the empty
    // target and keeps the other switches.
    noTarget.removeAll(QString());
    EXPECT_EQ(RunZuv(noTarget, &output), 2);
    EXPECT_TRUE(output.contains("Nincs cél adatbázis megadva")) << output.constData();
    // No column list where the program looks.
    ASSERT_TRUE(QFile::remove(root_ + QStringLiteral("Program/ZUV.INI")));
    // Same sheet and target as the voucher test that ends with 1, so the 2 comes from the removed
    // file. This case stands last because the later runs in this copy would miss the file too.
    EXPECT_EQ(RunZuv(Switches(root_ + QStringLiteral("vouchers.xlsx"), "/bizonylat"), &output), 2);
    EXPECT_TRUE(output.contains("Nyitás hiba")) << output.constData();
}

TEST_F(ZuvProgram, TheDemoArticlesMakeChangeAndRefuse)
{
    QByteArray output;
    EXPECT_EQ(RunZuv(Switches(root_ + QStringLiteral("articles.csv"), "/cikk"), &output), 1) << output.constData();
    const QString log = Log();
    // One article changed, one refused and one new: the single refusal is enough for exit code 1.
    EXPECT_EQ(log.count(QStringLiteral("Módosítás")), 1) << qPrintable(log);
    EXPECT_EQ(log.count(QStringLiteral("Cikk egységár hiba")), 1) << qPrintable(log);
    EXPECT_EQ(log.count(QStringLiteral("Új rekord")), 1) << qPrintable(log);
}

} // namespace
