// The leaving user's hand-over against the bare statements it implies, over
// a company made once: 5 000 events in one area, each owned by and assigned
// to the leaving user, who is the area's and the project's contact too.
// - BM_Transfer: TFiredThread under the progress window, as the dialog runs
//   it: each event a "Szerkesztés" version with the note, the owners and
//   contacts moved, then each event a "Felelős megváltoztatása" version,
//   all in one transaction; the users swap between runs, so each run hands
//   over the same 5 000 events;
// - BM_BareTransfer: the same in bare statements prepared once on the
//   engine's connection, in one transaction: the two reads of the events,
//   per version the version row, its board entry and the event's current
//   version, and the three owner and contact updates.
// The ratio by process CPU time at the end. Run by hand (-DUGYV_BENCH=ON,
// Release).
#include "bench/MadeOnce.h"
#include "bench/kova/KovaBenchSql.h"
#include "bench/ProcessCpu.h"
#include "engine/SqlAccess.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/tools/kova/kit/KovaUserFiles.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/controls/TfrmKovaThread.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/data/TKovaDM.h"
#include "tools/kova/transfer/TFiredThread.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr int kEvents = 5000;
// The users handing over to each other; the bare run's own pair.
constexpr int kLeaving = 2;
constexpr int kTaking = 3;
constexpr int kBareLeaving = 4;
constexpr int kBareTaking = 5;

engine::SqlTimeStamp StampOf(const QDateTime& time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    return {date.year(), date.month(), date.day(), clock.hour(), clock.minute(), clock.second(), clock.msec()};
}

struct TTransferCompany {
    TTestInstallation installation;
    std::unique_ptr<kova::common::TKovaCom> com;
    int bareBoardId = 5000000;

    void SetUp()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"),
                            {QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"), QStringLiteral("UGYFEL.BDT"),
                             QStringLiteral("PPNODE.BDT")});
        for (int id = 0; id <= kBareTaking; ++id)
            kovatest::AddUser(installation, id, QStringLiteral("user%1").arg(id), QStringLiteral("user%1").arg(id), {},
                              0);
        com = std::make_unique<kova::common::TKovaCom>();
        com->SetSession(0, QStringLiteral("07"), true);
    }

    // Events 1 … 5 000 for the hand-over, 5 001 … 10 000 for the bare one.
    void Fill()
    {
        kova::data::TKovaDM& dm = com->DM();
        kova::data::TKovaProjects projects(dm);
        dm.StartTransaction();
        const int project = projects.InsertProject(QStringLiteral("Alfa"), kLeaving, {}, {});
        const int area = projects.InsertArea(project, QStringLiteral("Terület"), {}, kova::data::NoDate(), -1, kLeaving);
        const int bareProject = projects.InsertProject(QStringLiteral("Béta"), kBareLeaving, {}, {});
        const int bareArea =
            projects.InsertArea(bareProject, QStringLiteral("Terület"), {}, kova::data::NoDate(), -1, kBareLeaving);
        kova::data::KovaQueryPtr report = dm.GetQuery(
            QStringLiteral("insert into kova.REPORTS (ID, PrID, AreaID, VerID, OwnerID, Created, Subject, RepTypID, "
                           "FormID, FmVer, Status, MsgID, AssignID, TaskID, DocID) "
                           "values (?, ?, ?, 1, ?, ?, ?, -1, -1, -1, 0, -1, ?, -1, -1)"),
            true);
        kova::data::KovaQueryPtr version = dm.GetQuery(
            QStringLiteral("insert into kova.RPTRACK (RpID, VerID, Modified, UserID, Minute, ActType, Priority, "
                           "AssignID, Level) values (?, 1, ?, ?, 0, 1, 1, ?, 0)"),
            true);
        const QDateTime created(QDate(2025, 1, 1), QTime(8, 0));
        for (int id = 1; id <= 2 * kEvents; ++id) {
            const bool bare = id > kEvents;
            const int user = bare ? kBareLeaving : kLeaving;
            report->BindInt(1, id);
            report->BindInt(2, bare ? bareProject : project);
            report->BindInt(3, bare ? bareArea : area);
            report->BindInt(4, user);
            report->BindDateTime(5, created.addSecs(id * 60));
            report->BindText(6, QStringLiteral("Esemény %1").arg(id));
            report->BindInt(7, user);
            report->Exec();
            version->BindInt(1, id);
            version->BindDateTime(2, created.addSecs(id * 60));
            version->BindInt(3, user);
            version->BindInt(4, user);
            version->Exec();
        }
        dm.Commit();
    }
};

TTransferCompany& Company()
{
    return benchkit::MadeOnce<TTransferCompany>();
}

using benchkit::Prepare;
using benchkit::Run;

void BM_Transfer(benchmark::State& state)
{
    TTransferCompany& company = Company();
    kova::TfrmKovaThread progress;
    const QString note = QStringLiteral("Az esemény tulajdonosa user2 helyett user3.");
    int from = kLeaving;
    int to = kTaking;
    bool failed = false;
    TProcessCpu cpu(state, "Transfer");
    for (auto _ : state) {
        bool committed = false;
        progress.Execute(new kova::transfer::TFiredThread(&progress, *company.com, from, to, note, committed));
        failed |= !committed;
        std::swap(from, to);
    }
    if (failed)
        state.SkipWithError("a hand-over was not committed");
}

void BM_BareTransfer(benchmark::State& state)
{
    TTransferCompany& company = Company();
    const std::string root = QFile::encodeName(company.installation.RootDir()).toStdString();
    auto owned = Prepare(root,
                         "SELECT ID, AreaID, Subject, r.AssignID, Priority, DueDate FROM kova.REPORTS r LEFT JOIN "
                         "kova.RPTRACK t ON r.ID = t.RpID AND r.VerID = t.VerID WHERE OwnerID = ?",
                         false);
    auto assigned = Prepare(root,
                            "SELECT ID, AreaID, Subject, Priority, DueDate FROM kova.REPORTS r LEFT JOIN kova.RPTRACK t "
                            "ON r.ID = t.RpID AND r.VerID = t.VerID WHERE r.AssignID = ?",
                            false);
    auto version = Prepare(root,
                           "INSERT INTO kova.RPTRACK (RpID, VerID, Modified, UserID, Notes, ActType, Priority, AssignID, "
                           "DueDate, Minute, Level) VALUES (?, (SELECT MAX(VerID) + 1 FROM kova.RPTRACK WHERE RpID = ?), "
                           "?, 0, ?, ?, ?, ?, ?, 0, 0)",
                           true);
    auto board = Prepare(root,
                         "INSERT INTO kova.MSGBOARD (ID, Created, UserID, Action, Caption, Notes, RpID, VerID, AreaID) "
                         "VALUES (?, ?, 0, ?, ?, ?, ?, (SELECT MAX(VerID) FROM kova.RPTRACK WHERE RpID = ?), ?)",
                         true);
    auto current = Prepare(root,
                           "UPDATE kova.REPORTS SET VerID = (SELECT MAX(VerID) FROM kova.RPTRACK WHERE RpID = ?), "
                           "AssignID = ? WHERE ID = ?",
                           true);
    auto owner = Prepare(root, "UPDATE kova.REPORTS SET OwnerID = ? WHERE OwnerID = ?", true);
    auto areaContact = Prepare(root, "update kova.AREAS set Contact=? where Contact=?", true);
    auto projectContact = Prepare(root, "update kova.PROJECTS set Contact=? where Contact=?", true);
    const QByteArray noteBytes = kova::data::TextBlob(QStringLiteral("Az esemény tulajdonosa user4 helyett user5."));
    const std::vector<uint8_t> note(noteBytes.begin(), noteBytes.end());
    const std::vector<uint8_t> empty;
    const engine::SqlTimeStamp noDate = StampOf(kova::data::NoDate());
    int from = kBareLeaving;
    int to = kBareTaking;
    bool failed = false;
    int versions = 0;
    // One version of an event: the row, its board entry, the event's current version.
    const auto addVersion = [&](int reportId, int areaId, const std::string& subject, int actType, const char* action,
                                int assignId, const std::vector<uint8_t>& notes) {
        const engine::SqlTimeStamp now = StampOf(QDateTime::currentDateTime());
        version->BindInt(1, reportId);
        version->BindInt(2, reportId);
        version->BindTimeStamp(3, now);
        version->BindBlob(4, notes);
        version->BindInt(5, actType);
        version->BindInt(6, 1);
        version->BindInt(7, assignId);
        version->BindTimeStamp(8, noDate);
        failed |= !Run(*version);
        board->BindInt(1, ++company.bareBoardId);
        board->BindTimeStamp(2, now);
        board->BindText(3, action);
        board->BindText(4, subject);
        board->BindBlob(5, empty);
        board->BindInt(6, reportId);
        board->BindInt(7, reportId);
        board->BindInt(8, areaId);
        failed |= !Run(*board);
        current->BindInt(1, reportId);
        current->BindInt(2, assignId);
        current->BindInt(3, reportId);
        failed |= !Run(*current);
        ++versions;
    };
    struct TRow {
        int ID;
        int AreaID;
        std::string Subject;
        int AssignID;
    };
    const auto read = [&](engine::SqlStatement& statement, int user, bool withAssign) {
        std::vector<TRow> rows;
        statement.Reset();
        statement.BindInt(1, user);
        bool row = false;
        for (failed |= statement.Step(row) != 0; row; failed |= statement.Step(row) != 0)
            rows.push_back({statement.Int(0), statement.Int(1), statement.Text(2), withAssign ? statement.Int(3) : -1});
        return rows;
    };
    TProcessCpu cpu(state, "BareTransfer");
    for (auto _ : state) {
        versions = 0;
        BeginTransaction();
        for (const TRow& row : read(*owned, from, true))
            addVersion(row.ID, row.AreaID, row.Subject, 2, "Szerkesztés", row.AssignID, note);
        for (auto* statement : {owner.get(), areaContact.get(), projectContact.get()}) {
            statement->BindInt(1, to);
            statement->BindInt(2, from);
            failed |= !Run(*statement);
        }
        for (const TRow& row : read(*assigned, from, false))
            addVersion(row.ID, row.AreaID, row.Subject, 5, "Felelős megváltoztatása", to, empty);
        EndTransaction();
        std::swap(from, to);
    }
    if (failed || versions != 2 * kEvents)
        state.SkipWithError(QStringLiteral("a bare statement failed or %1 versions").arg(versions).toStdString().c_str());
}

BENCHMARK(BM_Transfer)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_BareTransfer)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& m = Measured();
    if (m.count("Transfer") && m.count("BareTransfer"))
        std::printf("the hand-over of 5 000 events / its bare statements, by process CPU time: %.2f (target at most 3)\n",
                    m.at("Transfer") / m.at("BareTransfer"));
    return 0;
}
