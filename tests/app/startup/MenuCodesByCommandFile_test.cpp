// Every code of the menu table that has a window, driven by a command file
// in a program run of its own on a fresh demo: the supervisor logs in, the
// window opens by "formcreate" and closes by "formclose", and "abort" ends
// the program with status 0; and "abort" alone, while the window, or the
// first modal it opens by itself, is open. An error of a run would wait in
// its box: such a run is ended after a while and counts as failed.
//
// The codes go in groups, a test each, so that the groups run in parallel
// and each test stays short. Each run gets a copy of the test program's demo
// (DemoCopy.h); several runs go at once.
#include "app/frames/functions/FunctionTable.h"
#include "app/frames/functions/Openers.h"
#include "app/startup/ProgramServices.h"
#include "base/core/CodePage.h"
#include "base/params/ParamSecret.h"
#include "base/tables/TTopUsersNam.h"
#include "tests/app/startup/DemoCopy.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sodium.h>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace {

constexpr int RunsAtOnce = 4;
constexpr qint64 RunTimeLimitMs = 90000;
constexpr int CodesAGroup = 8;

// The codes that run a job and open no window of their own, with the
// outcome each tells on the demo.
const std::pair<const char*, const char*> JobCodes[] = {
    {"TOROL", "A művelet sikeresen befejeződött"},
    {"HELP", "A BORVIKA Ismerettár nincs telepítve!"},
};

bool RunsAJob(const QString& code)
{
    for (const auto& [job, outcome] : JobCodes)
        if (code == QLatin1String(job))
            return true;
    return false;
}

// The codes of the menu table whose window is built: a factory is
// registered, or the dispatcher makes the window itself.
QStringList CodesWithAWindow()
{
    RegisterProgramFunctions();
    QStringList codes;
    for (const auto* table : {&BaseFunctions(), &ProgramFunctions()})
        for (const TFunctionDef& def : *table) {
            const QString code = QString::fromLatin1(def.Code);
            const bool own = code == QLatin1String("CF") || code == QLatin1String("U_LIST");
            if ((own || FunctionFactory(code)) && !RunsAJob(code))
                codes << code;
        }
    return codes;
}

struct TCodeGroup {
    QStringList Codes;
    friend void PrintTo(const TCodeGroup& group, std::ostream* out) { *out << qPrintable(group.Codes.join(u' ')); }
};

// The codes with a window, CodesAGroup in a group, in the menu table's order.
std::vector<TCodeGroup> CodeGroups()
{
    const QStringList codes = CodesWithAWindow();
    std::vector<TCodeGroup> groups;
    for (qsizetype first = 0; first < codes.size(); first += CodesAGroup)
        groups.push_back({codes.mid(first, CodesAGroup)});
    return groups;
}

// A group's test is named by its codes.
std::string GroupName(const ::testing::TestParamInfo<TCodeGroup>& info)
{
    std::string name;
    for (const QString& code : info.param.Codes) {
        if (!name.empty())
            name += "__";
        for (const QChar c : code)
            name += c.isLetterOrNumber() && c.unicode() < 128 ? char(c.unicode()) : '_';
    }
    return name;
}

struct TRun {
    QString Code;
    QByteArray Lines;
    QString Root;
    std::unique_ptr<QProcess> Program;
    QElapsedTimer Started;
};

class MenuCodesByCommandFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("UGYVITEL_DEMO_PASSWORD", "jelszo123");
        qputenv("UGYVITEL_SECRET_KEY_FILE", QFile::encodeName(dir_.path() + QStringLiteral("/secret.key")));
        login_ = "login rendszergazda " + EncodeSecret(QStringLiteral("jelszo123")).toLatin1() + "\r\n";
    }
    void TearDown() override
    {
        qunsetenv("UGYVITEL_DEMO_PASSWORD");
        qunsetenv("UGYVITEL_SECRET_KEY_FILE");
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
    }

    void Start(TRun& run, int number)
    {
        run.Root = dir_.path() + QStringLiteral("/run%1/").arg(number);
        ASSERT_TRUE(CopyDemoInstallation(run.Root)) << qPrintable(run.Root);
        const QString script = run.Root + QStringLiteral("Program/proba.kxr");
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(login_ + run.Lines);
        file.close();
        const QString year = QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QChar(u'0'));
        run.Program = std::make_unique<QProcess>();
        run.Program->setProcessChannelMode(QProcess::MergedChannels);
        run.Program->start(QStringLiteral(UGYVITEL_PROGRAM),
                           {script, QStringLiteral("/P:") + run.Root + QStringLiteral("Program/"),
                            QStringLiteral("/D:") + run.Root + QStringLiteral("DEMO/"), QStringLiteral("/S:") + year});
        run.Started.start();
    }

    // Runs every run, RunsAtOnce at a time; each failure names its code and lines.
    void RunAll(std::deque<TRun> pending)
    {
        std::vector<TRun> running;
        int number = 0;
        while (!pending.empty() || !running.empty()) {
            while (!pending.empty() && int(running.size()) < RunsAtOnce) {
                running.push_back(std::move(pending.front()));
                pending.pop_front();
                Start(running.back(), number++);
                if (HasFatalFailure())
                    return;
            }
            for (auto it = running.begin(); it != running.end();) {
                QProcess& program = *it->Program;
                const bool ended = program.waitForFinished(20);
                if (!ended && it->Started.elapsed() < RunTimeLimitMs) {
                    ++it;
                    continue;
                }
                if (!ended) {
                    program.kill();
                    program.waitForFinished();
                }
                const bool clean = ended && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
                EXPECT_TRUE(clean) << qPrintable(it->Code) << " (" << it->Lines.trimmed().replace("\r\n", " / ").constData()
                                   << "): " << (ended ? "status " + std::to_string(program.exitCode()) : "did not end")
                                   << "\n" << program.readAll().constData();
                QDir(it->Root).removeRecursively();
                it = running.erase(it);
            }
        }
    }

    QTemporaryDir dir_;
    QByteArray login_;
};

class MenuCodeGroupByCommandFileTest : public MenuCodesByCommandFileTest,
                                        public ::testing::WithParamInterface<TCodeGroup> {};

TEST(MenuCodesWithAWindow, AreOverAHundred)
{
    EXPECT_GT(CodesWithAWindow().size(), 100);
}

TEST_P(MenuCodeGroupByCommandFileTest, EveryWindowOpensClosesAndTheProgramEndsByAbortEachInARunOfItsOwn)
{
    std::deque<TRun> runs;
    for (const QString& code : GetParam().Codes) {
        const QByteArray open = "formcreate " + code.toLatin1() + "\r\n";
        runs.push_back({code, open + "formclose\r\nabort\r\n", {}, nullptr, {}});
        runs.push_back({code, open + "abort\r\n", {}, nullptr, {}});
    }
    RunAll(std::move(runs));
}

INSTANTIATE_TEST_SUITE_P(Codes, MenuCodeGroupByCommandFileTest, ::testing::ValuesIn(CodeGroups()), GroupName);

TEST_F(MenuCodesByCommandFileTest, AbortEndsTheProgramInThePrintFormAStatementOpenedModally)
{
    std::deque<TRun> runs;
    runs.push_back({QStringLiteral("printvoucher"), "printvoucher 1 SZ000900\r\nabort\r\n", {}, nullptr, {}});
    RunAll(std::move(runs));
}

// A job's outcome is the result of its "formcreate", no error.
TEST_F(MenuCodesByCommandFileTest, EachJobTellsItsOutcomeAndTheProgramEndsByAbortEachInARunOfItsOwn)
{
    std::deque<TRun> runs;
    for (const auto& [job, outcome] : JobCodes)
        runs.push_back({QString::fromLatin1(job),
                        "formcreate " + QByteArray(job) + "\r\nif '%EREDMENY%'<>'" + ToCp1250(QString::fromUtf8(outcome))
                            + "'\r\nraise 'mas az eredmeny: %EREDMENY%'\r\nendif\r\nabort\r\n",
                        {}, nullptr, {}});
    RunAll(std::move(runs));
}

} // namespace
