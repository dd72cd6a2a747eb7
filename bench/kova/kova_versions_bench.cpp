// KOVA's new event versions against the bare inserts they make, over a
// company made once: 200 events in one area, each with two subscribers who
// hear of edits.
// - BM_AddReportVersion: 2 000 versions of kind 2 through TKovaReports: the
//   area check, the version row, the board entry, the subscribers read, the
//   mail built and handed over after the commit;
// - BM_BareVersionInserts: the version row and the board entry of each,
//   two statements prepared once on the engine's connection, bound and run.
// Each twice: every version in a transaction of its own, as the action
// dialog saves (argument 1), and all 2 000 in one (argument 0). The ratios
// by process CPU time at the end. Under UGYV_TEST_BACKEND=server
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
#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaNotifyMail.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/KovaViews.h"
#include "tools/kova/data/TKovaDM.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Both benchmarks work on one KovaVersionsCompany, reached through Company(). Its Fill leaves 400
// events: the first 200 take versions from TKovaReports, the other 200 from the bare inserts, so
// neither benchmark touches the other's version rows. Rows stay in the tables from one case to the
// next, and the company carries the counters that keep the bare keys unique. Each case hands its
// CPU time to TProcessCpu under a name, and main looks the names up in pairs once all the cases
// have run.
constexpr int kEvents = 200;
constexpr int kVersions = 2000;
constexpr int kActing = 1;
// These ids must be among the users Fill inserts. The literal 2 in the mail check of
// BM_AddReportVersion is this array's length, so the two change together.
const int kSubscribers[] = {2, 3};

engine::SqlTimeStamp StampOf(const QDateTime& time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    return {date.year(), date.month(), date.day(), clock.hour(), clock.minute(), clock.second(), clock.msec()};
}

// Blank-pads the field and cuts a text that is too long; no terminating zero is added. The length
// is counted after conversion to code page 1250, where "Munkatárs 1" takes 11 bytes, one for each
// character. N is deduced from the array, so a plain pointer does not compile here.
template <size_t N>
void SetField(char (&field)[N], const QString& text)
{
    std::memset(field, ' ', N);
    const QByteArray bytes = ToCp1250(text);
    std::memcpy(field, bytes.constData(), std::min(N, size_t(bytes.size())));
}

// Declaration order matters: caches is built on dm, so it stands after dm and is destroyed before
// it, and installation outlives them all.
struct KovaVersionsCompany {
    TTestInstallation installation;
    kova::data::TKovaDM dm;
    std::unique_ptr<kova::data::TKovaViews> views;
    std::unique_ptr<kova::data::TKovaCaches> caches;
    // Counts recipients, not mails: one mail to two users adds 2. BM_AddReportVersion sets it back
    // to zero at its start.
    int mails = 0;
    // The bare inserts' next board ID and last version of each of their events.
    int bareBoardId = 1000000;
    // Starts at 1 because Fill has already written version 1 of each event. Slot 0 belongs to
    // event 201, slot 199 to event 400.
    std::vector<int> bareVersions = std::vector<int>(kEvents, 1);

    // The dictionary and the company's tables are put in place before dm connects. Fill needs that
    // connection, so this has to run first.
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
            // The inner block closes the users table before the views and caches are made.
            TTopUsersNam users(installation.ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr);
            // User 1 is kActing, 2 and 3 are kSubscribers.
            for (int id : {1, 2, 3}) {
                auto user = Zero<schema::USERSNAM_Record>();
                user.id = id;
                user.aktiv = 1;
                SetField(user.nev, QStringLiteral("user%1").arg(id));
                SetField(user.hosszunev, QStringLiteral("Munkatárs %1").arg(id));
                SetField(user.email, QStringLiteral("user%1@example.com").arg(id));
                InsertRecord(&users, user);
            }
        }
        views = std::make_unique<kova::data::TKovaViews>(kova::data::KovaViewSources{
            installation.RootDir(), installation.CompanyDir(), installation.ProgramDir(), QStringLiteral("07")});
        caches = std::make_unique<kova::data::TKovaCaches>(dm);
        dm.SetUserID(kActing);
        // The handler holds this, so the company must stay at its address once filled.
        dm.SendNotifyMails = [this](const kova::data::TKovaNotifyMail& mail) {
            mails += int(mail.Recipients.size());
        };

        kova::data::TKovaReports reports(dm, *caches);
        // One transaction covers the whole filling: a project, an area, 400 events with a first
        // version each, and 800 subscriptions.
        dm.StartTransaction();
        // Parameter 1, the ID, is left unbound in this and the other ExecInsertNewID statements;
        // only the parameters from 2 on are bound by hand.
        kova::data::KovaQueryPtr project = dm.GetQuery(
            QStringLiteral("INSERT INTO kova.PROJECTS (ID, Name, OwnerID, Created, Status) VALUES (?, ?, 1, ?, 0)"));
        project->BindText(2, QStringLiteral("Bevezetés"));
        project->BindDateTime(3, QDateTime::currentDateTime());
        dm.ExecInsertNewID(*project, kova::data::KovaTable::PROJECTS, 1);
        // PrID is written as a literal 1, as are the project and area given to InsertReport and
        // the AreaID of the versions. All of them rely on the first new ID in an empty table being
        // 1.
        kova::data::KovaQueryPtr area = dm.GetQuery(QStringLiteral(
            "INSERT INTO kova.AREAS (ID, PrID, Name, Created, Status, OwnerID, DueDate, ArTypeID, Contact) "
            "VALUES (?, 1, ?, ?, 0, 1, ?, -1, 1)"));
        area->BindText(2, QStringLiteral("Oktatás"));
        area->BindDateTime(3, QDateTime::currentDateTime());
        area->BindDateTime(4, kova::data::NoDate());
        dm.ExecInsertNewID(*area, kova::data::KovaTable::AREAS, 1);
        // Events 1-200 get versions through the unit, 201-400 the bare ones.
        for (int event = 1; event <= 2 * kEvents; ++event) {
            const int report = reports.InsertReport(1, 1, 1, QStringLiteral("Bejelentés %1").arg(event), -1, -1, 0,
                                                    -1, 2, -1, -1);
            // Version 1 is written directly, not through AddReportVersion, so no mail is counted
            // for it and the bare inserts can go on from version 2.
            kova::data::KovaQueryPtr first = dm.GetQuery(
                QStringLiteral("INSERT INTO kova.RPTRACK (RpID, VerID, Modified, UserID, ActType, Priority, AssignID, "
                               "DueDate, Minute, Level) VALUES (?, 1, ?, 1, 1, 1, 2, ?, 0, 0)"));
            first->BindInt(1, report);
            first->BindDateTime(2, QDateTime::currentDateTime());
            first->BindDateTime(3, kova::data::NoDate());
            first->Exec();
            for (int subscriber : kSubscribers) {
                kova::data::KovaQueryPtr notify = dm.GetQuery(
                    QStringLiteral("INSERT INTO kova.RPNOTIFY (ID, RpID, UserID, NotType) VALUES (?, ?, ?, 2)"));
                notify->BindInt(2, report);
                notify->BindInt(3, subscriber);
                dm.ExecInsertNewID(*notify, kova::data::KovaTable::RPNOTIFY, 1);
            }
        }
        dm.Commit();
    }
};

// The first call pays for making the company, which is why both benchmarks call it before they
// create their TProcessCpu.
KovaVersionsCompany& Company()
{
    return benchkit::MadeOnce<KovaVersionsCompany>();
}

// "AddReportVersion/each" or "AddReportVersion/all": the name a case's CPU
// time is kept by.
std::string CaseName(const char* what, const benchmark::State& state)
{
    // main puts the same names together to find the times, so a suffix changed here has to change
    // there too.
    return std::string(what) + (state.range(0) == 1 ? "/each" : "/all");
}

void BM_AddReportVersion(benchmark::State& state)
{
    KovaVersionsCompany& company = Company();
    // Decides only where the transaction opens and closes: around each version, or around the
    // whole pass of 2 000.
    const bool each = state.range(0) == 1;
    kova::data::TKovaReports reports(company.dm, *company.caches);
    kova::data::TReportVersionInput version;
    // ActType, Priority, AssignID and Minute are the values BM_BareVersionInserts binds as
    // parameters 6, 7, 8 and 10; keep them equal, or the two sides write different rows.
    version.ActType = 2;
    version.Priority = 1;
    version.AssignID = 2;
    version.AreaID = 1;
    version.DueDate = kova::data::NoDate();
    version.Minute = 5;
    version.Notes = QStringLiteral("{\\rtf1 A javítás kész, átnézésre vár.}");
    company.mails = 0;
    // Declared before cpu, which gets a pointer to its characters, so the string is still there
    // when cpu is destroyed.
    const std::string name = CaseName("AddReportVersion", state);
    TProcessCpu cpu(state, name.c_str());
    for (auto _ : state) {
        if (!each)
            company.dm.StartTransaction();
        for (int i = 0; i < kVersions; ++i) {
            // Goes round the first 200 events: i = 0 gives event 1, i = 199 event 200, i = 200
            // event 1 again. A pass adds ten versions to each.
            const int event = 1 + i % kEvents;
            version.Subject = QStringLiteral("Bejelentés %1").arg(event);
            if (each)
                company.dm.StartTransaction();
            reports.AddReportVersion(event, version);
            if (each)
                company.dm.Commit();
        }
        if (!each)
            company.dm.Commit();
    }
    // Read after the last Commit, since the mails go out only then. Five iterations must give 5 *
    // 2 000 * 2 = 20 000 recipients.
    if (company.mails != int(state.iterations()) * kVersions * 2)
        state.SkipWithError("a mail did not reach both subscribers");
}

// The two rows of each version as the unit writes them, without the unit:
// its values bound in the same forms (time stamps, the notes blob, texts).
void BM_BareVersionInserts(benchmark::State& state)
{
    KovaVersionsCompany& company = Company();
    const bool each = state.range(0) == 1;
    const std::string root = QFile::encodeName(company.installation.RootDir()).toStdString();
    std::unique_ptr<engine::SqlStatement> track;
    std::unique_ptr<engine::SqlStatement> board;
    std::string error;
    // Both statements are prepared ahead of the loop, so an iteration pays only for binding and
    // running them.
    engine::PrepareSql(root,
                       "INSERT INTO kova.RPTRACK (RpID, VerID, Modified, UserID, Notes, ActType, Priority, AssignID, "
                       "DueDate, Minute, Level) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       false, track, error);
    engine::PrepareSql(root,
                       "INSERT INTO kova.MSGBOARD (ID, Created, UserID, Action, Caption, Notes, RpID, VerID, AreaID) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       false, board, error);
    const QByteArray notes = QByteArrayLiteral("{\\rtf1 A javitas kesz, atnezesre var.}");
    const std::vector<uint8_t> blob(notes.begin(), notes.end());
    bool failed = false;
    const std::string name = CaseName("BareVersionInserts", state);
    TProcessCpu cpu(state, name.c_str());
    for (auto _ : state) {
        if (!each)
            BeginTransaction();
        for (int i = 0; i < kVersions; ++i) {
            // The version counters live in the company because the second case goes on with the
            // same events. Event 201 gets version 2 first; five iterations add 50 versions, so the
            // next case starts it at 52.
            const int slot = i % kEvents;
            const int event = kEvents + 1 + slot;
            const int versionId = ++company.bareVersions[size_t(slot)];
            // Taken once for each version, so its track row and board row carry the same time.
            const engine::SqlTimeStamp now = StampOf(QDateTime::currentDateTime());
            if (each)
                BeginTransaction();
            bool row = false;
            track->BindInt(1, event);
            track->BindInt(2, versionId);
            track->BindTimeStamp(3, now);
            track->BindInt(4, kActing);
            track->BindBlob(5, blob);
            track->BindInt(6, 2);
            track->BindInt(7, 1);
            track->BindInt(8, 2);
            track->BindTimeStamp(9, StampOf(kova::data::NoDate()));
            track->BindInt(10, 5);
            track->BindInt(11, 0);
            // The |= does not short-circuit: later inserts still run after a failure, and the case
            // is reported as failed once, after the loop.
            failed |= track->Step(row) != 0;
            board->BindInt(1, ++company.bareBoardId);
            board->BindTimeStamp(2, now);
            board->BindInt(3, kActing);
            board->BindText(4, QStringLiteral("Szerkesztés").toStdString());
            board->BindText(5, QStringLiteral("Bejelentés %1").arg(event).toStdString());
            board->BindText(6, std::string());
            board->BindInt(7, event);
            board->BindInt(8, versionId);
            board->BindInt(9, 1);
            failed |= board->Step(row) != 0;
            if (each)
                EndTransaction();
        }
        if (!each)
            EndTransaction();
    }
    if (failed)
        state.SkipWithError("a bare insert failed");
}

// The fixed count makes each case write 10 000 versions, so the CPU times main divides stand for
// equal work.
BENCHMARK(BM_AddReportVersion)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareVersionInserts)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& m = Measured();
    for (const char* kind : {"/each", "/all"}) {
        const std::string measured = std::string("AddReportVersion") + kind;
        const std::string bare = std::string("BareVersionInserts") + kind;
        // A benchmark filter can leave out either side; the ratio is printed only when both times
        // are there.
        if (m.count(measured) && m.count(bare))
            std::printf("2 000 new versions with board and two subscribers / the bare inserts they make, %s, by "
                        "process CPU time: %.2f (target at most 3)\n",
                        std::strcmp(kind, "/each") == 0 ? "a transaction each" : "in one transaction",
                        m.at(measured) / m.at(bare));
    }
    return 0;
}
