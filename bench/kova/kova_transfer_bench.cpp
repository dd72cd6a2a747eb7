// The leaving user's hand-over against the bare statements it implies, over
// a company made once: 5 000 events in one area, each owned by and assigned
// to the leaving user, who is the area's and the project's contact too.
// - TFiredThread under the progress window, as the dialog runs
//   it: each event a "Szerkesztés" version with the note, the owners and
//   contacts moved, then each event a "Felelős megváltoztatása" version,
//   all in one transaction; the users swap between runs, so each run hands
//   over the same 5 000 events;
// - the same in bare statements prepared once on the engine's connection,
//   in one transaction: the two reads of the events, per version the
//   version row, its board entry and the event's current version, and the
//   three owner and contact updates.
// Each iteration runs one hand-over and then its bare statements, each
// half timed by process CPU on its own: on a shared machine the speed of
// the processors drifts by a third within minutes, and two halves measured
// one after the other see the same drift. The ratio at the end. Run by hand
// (-DUGYV_BENCH=ON, Release).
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
#include <vector>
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

// The bare hand-over: its statements prepared once, run in one transaction.
class TBareTransfer {
public:
    explicit TBareTransfer(TTransferCompany& company) : company_(company)
    {
        const std::string root = QFile::encodeName(company.installation.RootDir()).toStdString();
        owned_ = Prepare(root,
                         "SELECT ID, AreaID, Subject, r.AssignID, Priority, DueDate FROM kova.REPORTS r LEFT JOIN "
                         "kova.RPTRACK t ON r.ID = t.RpID AND r.VerID = t.VerID WHERE OwnerID = ?",
                         false);
        assigned_ = Prepare(root,
                            "SELECT ID, AreaID, Subject, Priority, DueDate FROM kova.REPORTS r LEFT JOIN kova.RPTRACK t "
                            "ON r.ID = t.RpID AND r.VerID = t.VerID WHERE r.AssignID = ?",
                            false);
        version_ = Prepare(root,
                           "INSERT INTO kova.RPTRACK (RpID, VerID, Modified, UserID, Notes, ActType, Priority, AssignID, "
                           "DueDate, Minute, Level) VALUES (?, (SELECT MAX(VerID) + 1 FROM kova.RPTRACK WHERE RpID = ?), "
                           "?, 0, ?, ?, ?, ?, ?, 0, 0)",
                           true);
        board_ = Prepare(root,
                         "INSERT INTO kova.MSGBOARD (ID, Created, UserID, Action, Caption, Notes, RpID, VerID, AreaID) "
                         "VALUES (?, ?, 0, ?, ?, ?, ?, (SELECT MAX(VerID) FROM kova.RPTRACK WHERE RpID = ?), ?)",
                         true);
        current_ = Prepare(root,
                           "UPDATE kova.REPORTS SET VerID = (SELECT MAX(VerID) FROM kova.RPTRACK WHERE RpID = ?), "
                           "AssignID = ? WHERE ID = ?",
                           true);
        owner_ = Prepare(root, "UPDATE kova.REPORTS SET OwnerID = ? WHERE OwnerID = ?", true);
        areaContact_ = Prepare(root, "update kova.AREAS set Contact=? where Contact=?", true);
        projectContact_ = Prepare(root, "update kova.PROJECTS set Contact=? where Contact=?", true);
        const QByteArray noteBytes = kova::data::TextBlob(QStringLiteral("Az esemény tulajdonosa user4 helyett user5."));
        note_.assign(noteBytes.begin(), noteBytes.end());
        noDate_ = StampOf(kova::data::NoDate());
    }

    // One hand-over; the versions it wrote.
    int Run(int from, int to)
    {
        versions_ = 0;
        BeginTransaction();
        for (const TRow& row : Read(*owned_, from, true))
            AddVersion(row.ID, row.AreaID, row.Subject, 2, "Szerkesztés", row.AssignID, note_);
        for (auto* statement : {owner_.get(), areaContact_.get(), projectContact_.get()}) {
            statement->BindInt(1, to);
            statement->BindInt(2, from);
            failed_ |= !benchkit::Run(*statement);
        }
        for (const TRow& row : Read(*assigned_, from, false))
            AddVersion(row.ID, row.AreaID, row.Subject, 5, "Felelős megváltoztatása", to, {});
        EndTransaction();
        return versions_;
    }

    bool Failed() const { return failed_; }

private:
    struct TRow {
        int ID;
        int AreaID;
        std::string Subject;
        int AssignID;
    };

    std::vector<TRow> Read(engine::SqlStatement& statement, int user, bool withAssign)
    {
        std::vector<TRow> rows;
        statement.Reset();
        statement.BindInt(1, user);
        bool row = false;
        for (failed_ |= statement.Step(row) != 0; row; failed_ |= statement.Step(row) != 0)
            rows.push_back({statement.Int(0), statement.Int(1), statement.Text(2), withAssign ? statement.Int(3) : -1});
        return rows;
    }

    // One version of an event: the row, its board entry, the event's current version.
    void AddVersion(int reportId, int areaId, const std::string& subject, int actType, const char* action, int assignId,
                    const std::vector<uint8_t>& notes)
    {
        const engine::SqlTimeStamp now = StampOf(QDateTime::currentDateTime());
        version_->BindInt(1, reportId);
        version_->BindInt(2, reportId);
        version_->BindTimeStamp(3, now);
        version_->BindBlob(4, notes);
        version_->BindInt(5, actType);
        version_->BindInt(6, 1);
        version_->BindInt(7, assignId);
        version_->BindTimeStamp(8, noDate_);
        failed_ |= !benchkit::Run(*version_);
        board_->BindInt(1, ++company_.bareBoardId);
        board_->BindTimeStamp(2, now);
        board_->BindText(3, action);
        board_->BindText(4, subject);
        board_->BindBlob(5, {});
        board_->BindInt(6, reportId);
        board_->BindInt(7, reportId);
        board_->BindInt(8, areaId);
        failed_ |= !benchkit::Run(*board_);
        current_->BindInt(1, reportId);
        current_->BindInt(2, assignId);
        current_->BindInt(3, reportId);
        failed_ |= !benchkit::Run(*current_);
        ++versions_;
    }

    TTransferCompany& company_;
    std::unique_ptr<engine::SqlStatement> owned_, assigned_, version_, board_, current_, owner_, areaContact_,
        projectContact_;
    std::vector<uint8_t> note_;
    engine::SqlTimeStamp noDate_;
    int versions_ = 0;
    bool failed_ = false;
};

void BM_TransferBesideBare(benchmark::State& state)
{
    TTransferCompany& company = Company();
    kova::TfrmKovaThread progress;
    TBareTransfer bare(company);
    const QString note = QStringLiteral("Az esemény tulajdonosa user2 helyett user3.");
    int from = kLeaving;
    int to = kTaking;
    int bareFrom = kBareLeaving;
    int bareTo = kBareTaking;
    bool failed = false;
    int bareVersions = 0;
    double transferMs = 0;
    double bareMs = 0;
    for (auto _ : state) {
        bool committed = false;
        double start = ProcessCpuMs();
        progress.Execute(new kova::transfer::TFiredThread(&progress, *company.com, from, to, note, committed));
        transferMs += ProcessCpuMs() - start;
        failed |= !committed;
        std::swap(from, to);
        start = ProcessCpuMs();
        bareVersions += bare.Run(bareFrom, bareTo);
        bareMs += ProcessCpuMs() - start;
        std::swap(bareFrom, bareTo);
    }
    const double iterations = double(state.iterations());
    state.counters["transfer_cpu_ms"] = benchmark::Counter(transferMs / iterations);
    state.counters["bare_cpu_ms"] = benchmark::Counter(bareMs / iterations);
    Measured()["Transfer"] = transferMs / iterations;
    Measured()["BareTransfer"] = bareMs / iterations;
    if (failed)
        state.SkipWithError("a hand-over was not committed");
    else if (bare.Failed() || bareVersions != int(state.iterations()) * 2 * kEvents)
        state.SkipWithError(
            QStringLiteral("a bare statement failed or %1 versions").arg(bareVersions).toStdString().c_str());
}

// A single half swings by up to twice its time on a loaded machine: eight pairs.
BENCHMARK(BM_TransferBesideBare)->Unit(benchmark::kMillisecond)->Iterations(8);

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
