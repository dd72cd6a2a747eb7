// The two polls of KOVA's messages and reminders against the bare reads of
// their rows, over a company made once: 5 000 active messages addressed to
// the user, and 10 000 reminders of the user of which 100 are due.
// - BM_MessagePolls, each iteration in turn: the poll statement prepared on
//   the engine's connection, stepped and its columns read bare; one poll of
//   the message frame in view 1 as its thread runs it, with no rows listed
//   before (every row filled as a node with the users' and the type's names
//   and handed on); the same poll of a listed message frame made as the
//   windows make it, to its end (each row compared with the listed one, the
//   changed ones placed);
// - BM_ReminderPolls: the reminder poll's read of the due reminders with
//   their texts beside its statement bare, in turn the same way.
// The ratios by process CPU time at the end. Under UGYV_TEST_BACKEND=server
// on a throw-away server of its own. Run by hand (-DUGYV_BENCH=ON, Release).
#include "base/core/CodePage.h"
#include "base/tables/TTopUsersNam.h"
#include "bench/MadeOnce.h"
#include "bench/ProcessCpu.h"
#include "engine/SqlAccess.h"
#include "schema/records/USERSNAM.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tools/kova/common/KovaReminderPoll.h"
#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaMessages.h"
#include "tools/kova/data/KovaReportLinks.h"
#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/data/KovaViews.h"
#include "tools/kova/data/TKovaDM.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/messages/TFrameMsg.h"
#include "tools/kova/messages/TPollMsgThread.h"

#include <QCoreApplication>
#include <QTreeWidget>

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMessages = 5000;
constexpr int kReminders = 10000;
constexpr int kDueReminders = 100;
constexpr int kUser = 1;

template <size_t N>
void SetField(char (&field)[N], const QString& text)
{
    std::memset(field, ' ', N);
    const QByteArray bytes = ToCp1250(text);
    std::memcpy(field, bytes.constData(), std::min(N, size_t(bytes.size())));
}

engine::SqlTimeStamp StampOf(const QDateTime& time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    return {date.year(), date.month(), date.day(), clock.hour(), clock.minute(), clock.second(), clock.msec()};
}

struct KovaMessagesCompany {
    TTestInstallation installation;
    kova::data::TKovaDM dm;
    std::unique_ptr<kova::data::TKovaViews> views;
    std::unique_ptr<kova::data::TKovaCaches> caches;

    void SetUp()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"),
                            {QStringLiteral("UGYFEL.BDT"), QStringLiteral("PPNODE.BDT"), QStringLiteral("USERSNAM.DAT"),
                             QStringLiteral("USERSSTR.DAT")});
        dm.Connect(true);
    }

    void Fill()
    {
        {
            TTopUsersNam users(installation.ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr);
            for (int id : {1, 2, 3}) {
                auto user = Zero<schema::USERSNAM_Record>();
                user.id = id;
                user.aktiv = 1;
                SetField(user.nev, QStringLiteral("user%1").arg(id));
                SetField(user.hosszunev, QStringLiteral("Munkatárs %1").arg(id));
                InsertRecord(&users, user);
            }
        }
        views = std::make_unique<kova::data::TKovaViews>(kova::data::KovaViewSources{
            installation.RootDir(), installation.CompanyDir(), installation.ProgramDir(), QStringLiteral("07")});
        caches = std::make_unique<kova::data::TKovaCaches>(dm);
        dm.SetUserID(2);
        kova::data::TKovaMessages messages(dm, *caches);
        kova::data::TKovaReportLinks links(dm);
        dm.StartTransaction();
        kova::data::KovaQueryPtr project = dm.GetQuery(
            QStringLiteral("INSERT INTO kova.PROJECTS (ID, Name, OwnerID, Created, Status) VALUES (?, ?, 1, ?, 0)"));
        project->BindText(2, QStringLiteral("Bevezetés"));
        project->BindDateTime(3, QDateTime::currentDateTime());
        dm.ExecInsertNewID(*project, kova::data::KovaTable::PROJECTS, 1);
        kova::data::KovaQueryPtr report = dm.GetQuery(QStringLiteral(
            "INSERT INTO kova.REPORTS (ID, PrID, AreaID, VerID, OwnerID, Created, Subject, RepTypID, FormID, FmVer, "
            "Status, MsgID, AssignID, TaskID, DocID) VALUES (?, 1, 1, 0, 1, ?, ?, -1, -1, 0, 0, -1, 1, -1, -1)"));
        report->BindDateTime(2, QDateTime::currentDateTime());
        report->BindText(3, QStringLiteral("Az esemény"));
        const int reportId = dm.ExecInsertNewID(*report, kova::data::KovaTable::REPORTS, 1);
        for (int i = 0; i < kMessages; ++i) {
            const int message = messages.InsertMessage(-1, 1, kUser);
            const int version = messages.AddMessageVersion(message, kUser, QStringLiteral("{\\rtf1 Kérdés}"),
                                                           QStringLiteral("Üzenet %1").arg(i));
            messages.SetMessageVersion(message, version, kUser);
        }
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 0; i < kReminders; ++i)
            links.InsertReminder(reportId, kUser, QStringLiteral("Teendő %1 leírása").arg(i),
                                 QStringLiteral("Teendő %1").arg(i),
                                 i < kDueReminders ? now.addSecs(-60 - i) : now.addDays(1 + i % 30));
        dm.Commit();
        dm.SetUserID(kUser);
    }
};

KovaMessagesCompany& Company()
{
    return benchkit::MadeOnce<KovaMessagesCompany>();
}

// The statement bare: prepared on the engine's connection, stepped, every
// column read as the unit reads it (integers, times, texts, blobs).
int BareRows(const std::string& sql, const std::vector<char>& kinds, const QDateTime* bindTime, int second = 0)
{
    KovaMessagesCompany& company = Company();
    const std::string root = QFile::encodeName(company.installation.RootDir()).toStdString();
    std::unique_ptr<engine::SqlStatement> statement;
    std::string error;
    engine::PrepareSql(root, sql, false, statement, error);
    statement->BindInt(1, kUser);
    if (bindTime != nullptr)
        statement->BindTimeStamp(2, StampOf(*bindTime));
    else
        statement->BindInt(2, second);
    int rows = 0;
    int64_t sink = 0;
    bool row = false;
    for (statement->Step(row); row; statement->Step(row)) {
        for (int column = 0; column < int(kinds.size()); ++column) {
            switch (kinds[size_t(column)]) {
            case 'i': sink += statement->Int64(column); break;
            case 't': sink += statement->TimeStamp(column).second; break;
            case 's': sink += int64_t(statement->Text(column).size()); break;
            case 'b': sink += int64_t(statement->Blob(column).size()); break;
            }
        }
        ++rows;
    }
    benchmark::DoNotOptimize(sink);
    return rows;
}

const std::string kMessageSql =
    "select m.ID, m.OwnerID, m.Created, m.MsgTypID, m.PrID, t.UserID, t.Modified, t.Subject, p.Name, t.AssignID "
    "from kova.MESSAGE m, kova.MSGTRACK t, kova.PROJECTS p "
    "where m.AssignID=? and m.Status=? and m.ID=t.ID and m.VerID=t.VerID and p.ID=m.PrID";
const std::vector<char> kMessageKinds{'i', 'i', 't', 'i', 'i', 'i', 't', 's', 's', 'i'};

// Process CPU of one step, added to its sum.
template <typename Step>
void Timed(double& sum, const Step& step)
{
    const double start = ProcessCpuMs();
    step();
    sum += ProcessCpuMs() - start;
}

void Report(benchmark::State& state, const char* name, double sum)
{
    const double perIteration = sum / double(state.iterations());
    state.counters[std::string(name) + "_cpu_ms"] = benchmark::Counter(perIteration);
    Measured()[name] = perIteration;
}

// Each iteration runs the bare read, the frame's poll to its end and the
// poll thread's work on the calling thread one after another, each timed on
// its own: on a shared machine the processors' speed drifts by up to half
// within seconds, and steps measured side by side see the same drift. The
// frame is one over the company's store (a service object of its own in
// session as the user), its tree listed once before the polls.
void BM_MessagePolls(benchmark::State& state)
{
    KovaMessagesCompany& company = Company();
    kova::common::TKovaCom com;
    com.DM().SetInstallationRoot(company.installation.RootDir());
    com.SetSession(kUser, QStringLiteral("07"), true);
    kova::messages::TFrameMsg frame(com, nullptr);
    frame.Setup(1);
    frame.SetPolling(false);
    frame.Reload();
    bool finished = false;
    QObject::connect(&frame, &kova::messages::TFrameMsg::PollFinished, [&finished] { finished = true; });
    int rows = 0;
    int nodes = 0;
    double bare = 0;
    double poll = 0;
    double framePoll = 0;
    for (auto _ : state) {
        Timed(bare, [&] { rows += BareRows(kMessageSql, kMessageKinds, nullptr); });
        Timed(framePoll, [&] {
            finished = false;
            frame.StartPoll();
            while (!finished)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        });
        Timed(poll, [&] {
            kova::messages::TPollMsgThread thread(
                company.dm, *company.caches, kUser, kova::messages::AssignedMessagesSource(company.dm, *company.caches),
                {},
                [&nodes](kova::messages::TPollMsgThread::TNodes batch) {
                    for (const auto& polled : batch)
                        nodes += polled.Node.MsgID > 0;
                },
                {});
            thread.RunHere();
        });
    }
    Report(state, "BareMessageRows", bare);
    Report(state, "MessagePoll", poll);
    Report(state, "FramePoll", framePoll);
    const int iterations = int(state.iterations());
    if (rows != iterations * kMessages || nodes != iterations * kMessages)
        state.SkipWithError("the bare read or the poll missed messages");
    else if (frame.Tree()->topLevelItemCount() != kMessages)
        state.SkipWithError("the poll added or lost nodes");
}

// The reminder poll's read (ReadDueReminders) beside its statement bare, in
// turn as above.
void BM_ReminderPolls(benchmark::State& state)
{
    KovaMessagesCompany& company = Company();
    const std::string sql =
        "SELECT r.ID, r.RpID, r.DueDate, r.OwnerID, r.Created, r.Subject, r.Msg, p.Subject FROM kova.REMINDER r "
        "JOIN kova.REPORTS p ON r.RpID = p.ID WHERE r.UserID = ? AND r.DueDate <= ?";
    int rows = 0;
    int due = 0;
    double bare = 0;
    double poll = 0;
    for (auto _ : state) {
        Timed(bare, [&] {
            const QDateTime now = QDateTime::currentDateTime();
            rows += BareRows(sql, {'i', 'i', 't', 'i', 't', 's', 'b', 's'}, &now);
        });
        Timed(poll, [&] { due += int(kova::common::ReadDueReminders(company.dm, kUser).size()); });
    }
    Report(state, "BareReminderRows", bare);
    Report(state, "ReminderPoll", poll);
    if (rows != int(state.iterations()) * kDueReminders || due != int(state.iterations()) * kDueReminders)
        state.SkipWithError("the bare read or the poll missed due reminders");
}

BENCHMARK(BM_MessagePolls)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ReminderPolls)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& m = Measured();
    const struct {
        const char* text;
        const char* measured;
        const char* bare;
    } ratios[] = {
        {"a view-1 poll over 5 000 active messages / the bare query and fetch", "MessagePoll", "BareMessageRows"},
        {"the same poll of a listed frame, nodes placed / the bare query and fetch", "FramePoll", "BareMessageRows"},
        {"the reminder poll over 10 000 reminders, 100 due / the bare query and fetch", "ReminderPoll",
         "BareReminderRows"},
    };
    for (const auto& r : ratios)
        if (m.count(r.measured) && m.count(r.bare))
            std::printf("%s, by process CPU time: %.2f (target at most 3)\n", r.text, m.at(r.measured) / m.at(r.bare));
    return 0;
}
