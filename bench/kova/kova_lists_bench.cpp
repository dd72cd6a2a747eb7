// The list generator's event list against the bare statements it runs,
// over a company made once: 50 000 events of one form with three value
// fields (an integer, a text and a list) filled in by each event.
// - BM_EventList: TReportThread with the 15 fixed columns and the three
//   form columns under the progress window, into a list sheet that keeps
//   the cell texts (the sheet window's own cost is not the list's): the
//   form values read and sorted, the event rows, the user names, dates and
//   work times as texts, the rows handed over in batches;
// - BM_BareEventList: the same two statements (the form values and the
//   event rows) on the engine's own connection, their columns read as they
//   are stepped.
// The ratio by process CPU time at the end. Run by hand (-DUGYV_BENCH=ON,
// Release).
#include "bench/ProcessCpu.h"
#include "engine/SqlAccess.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/tools/kova/kit/KovaUserFiles.h"
#include "tools/kova/common/KovaListSheet.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/controls/TfrmKovaThread.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/data/TKovaQuery.h"
#include "tools/kova/lists/KovaListFile.h"
#include "tools/kova/lists/KovaListThreads.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Both benchmarks draw on one company that Company() builds on first use, so they read the same
// rows. NewEventList sets up the list thread: BM_EventList runs it under the progress form into a
// TTextSheet, while BM_BareEventList takes just its statement text and steps that on the engine.
// Each leaves its CPU time in Measured() under a name of its own, and main divides the two.
// Neither benchmark writes to the tables, so their order does not matter.
constexpr int kEvents = 50000;
// Event id belongs to user 1 + id % 10: event 9 to user 10, event 10 to user 1. The ten users thus
// get 5 000 events each.
constexpr int kUsers = 10;
// These are the captions of the three FMFIELDS rows that TListCompany inserts; change them in both
// places together.
const QStringList kFormColumns{QStringLiteral("Darab"), QStringLiteral("Megjegyzés"), QStringLiteral("Mód")};

// The sheet's cells as texts, standing in for the list sheet's window.
class TTextSheet : public kova::common::TKovaListSheet {
public:
    void BeginList(const QString&, const QString&, int) override {}
    // The row and column are dropped, so Texts holds the cells in the order of writing and nothing
    // more.
    void WriteCell(int, const QString& text, int) override { Texts.push_back(text); }
    void WriteSpanned(int, int, const QString& text) override { Texts.push_back(text); }
    // Adds to a running total and returns the new total: from 0, a step of 1 returns 1.
    // BM_EventList checks this total at the end.
    int NextRow(int count) override
    {
        Rows += count;
        return Rows;
    }
    void SetColumnWidth(int, int) override {}
    void FormatRows(int, int, int, int, int) override {}
    void SetActiveCell(int, int) override {}
    QWidget* Window() override { return nullptr; }
    std::vector<QString> Texts;
    int Rows = 0;
};

// The constructor works in order of dependence: tables, then users, then the session, then the
// project and area whose IDs the events carry.
struct TListCompany {
    TTestInstallation installation;
    std::unique_ptr<kova::common::TKovaCom> com;

    TListCompany()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"),
                            {QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"), QStringLiteral("UGYFEL.BDT"),
                             QStringLiteral("PPNODE.BDT")});
        // The IDs must cover 1 to kUsers, the range that the event loop computes for owners and
        // assignees.
        for (int id = 1; id <= kUsers; ++id)
            kovatest::AddUser(installation, id, QStringLiteral("user%1").arg(id), QStringLiteral("user%1").arg(id), {}, 0);
        com = std::make_unique<kova::common::TKovaCom>();
        com->SetSession(1, QStringLiteral("07"), true);
        kova::data::TKovaDM& dm = com->DM();
        kova::data::TKovaProjects projects(dm);
        const int project = projects.InsertProject(QStringLiteral("Alfa"), 1, {}, {});
        const int area = projects.InsertArea(project, QStringLiteral("Terület"), {}, kova::data::NoDate(), -1, 1);
        // One transaction spans the form and 250 000 rows of events: per event one REPORTS row,
        // one RPTRACK row and three RPFIELDS rows. The project and area are inserted before it
        // opens.
        dm.StartTransaction();
        const auto exec = [&dm](const QString& sql) { dm.GetQuery(sql, true)->Exec(); };
        // Form 1 in version 1 is what the REPORTS rows name in FormID and FmVer. The form values
        // are joined on both numbers, so a different version here would leave the events without
        // values.
        exec(QStringLiteral("insert into kova.FORMS (ID, VerID, Name, OwnerID, Status) values (1, 1, 'Szerviz', 1, 0)"));
        exec(QStringLiteral("insert into kova.FMFIELDS (ID, FormID, VerID, FdType, Caption) values (1, 1, 1, 2, 'Darab')"));
        exec(QStringLiteral(
            "insert into kova.FMFIELDS (ID, FormID, VerID, FdType, Caption) values (2, 1, 1, 0, 'Megjegyzés')"));
        kova::data::KovaQueryPtr list = dm.GetQuery(
            QStringLiteral("insert into kova.FMFIELDS (ID, FormID, VerID, FdType, Caption, DefValue) "
                           "values (3, 1, 1, 6, 'Mód', ?)"),
            true);
        // Three choices parted by semicolons; the loop stores id % 3 for this field, which stays
        // within 0 to 2.
        list->BindBlob(1, kova::data::TextBlob(QStringLiteral("helyben;postán;futárral")));
        list->Exec();
        // Parameters count the question marks, not the columns: VerID is a fixed 1, so OwnerID is
        // parameter 4, and AssignID, after five more fixed values, is parameter 7.
        kova::data::KovaQueryPtr report = dm.GetQuery(
            QStringLiteral("insert into kova.REPORTS (ID, PrID, AreaID, VerID, OwnerID, Created, Subject, RepTypID, "
                           "FormID, FmVer, Status, MsgID, AssignID, TaskID, DocID) "
                           "values (?, ?, ?, 1, ?, ?, ?, -1, 1, 1, 0, -1, ?, -1, -1)"),
            true);
        kova::data::KovaQueryPtr version = dm.GetQuery(
            QStringLiteral("insert into kova.RPTRACK (RpID, VerID, Modified, UserID, Minute, ActType, Priority, "
                           "AssignID, Level) values (?, 1, ?, ?, ?, 1, 1, ?, 0)"),
            true);
        kova::data::KovaQueryPtr value = dm.GetQuery(
            QStringLiteral("insert into kova.RPFIELDS (ID, RpID, FieldID, ValInt, ValStr) values (?, ?, ?, ?, ?)"), true);
        // A fixed start gives the same dates on each run. Events follow a minute apart: event 1 at
        // 08:01, event 50 000 on 5 February at 01:20.
        const QDateTime created(QDate(2025, 1, 1), QTime(8, 0));
        for (int id = 1; id <= kEvents; ++id) {
            const int user = 1 + id % kUsers;
            report->BindInt(1, id);
            report->BindInt(2, project);
            report->BindInt(3, area);
            report->BindInt(4, user);
            report->BindDateTime(5, created.addSecs(id * 60));
            report->BindText(6, QStringLiteral("Esemény %1").arg(id));
            report->BindInt(7, user);
            report->Exec();
            version->BindInt(1, id);
            version->BindDateTime(2, created.addSecs(id * 60));
            version->BindInt(3, user);
            // Work times run from 0 to 89 minutes, so the list formats zero, part hours and times
            // over an hour.
            version->BindInt(4, id % 90);
            version->BindInt(5, user);
            version->Exec();
            for (int field = 1; field <= 3; ++field) {
                // Numbers the values without gaps or repeats: event 1 takes 1 to 3, event 2 takes
                // 4 to 6, the last event ends at 150 000.
                value->BindInt(1, (id - 1) * 3 + field);
                value->BindInt(2, id);
                value->BindInt(3, field);
                value->BindInt(4, field == 3 ? id % 3 : id);
                // The text goes into the integer and list rows too, so the bare read converts a
                // text on each of the three rows.
                value->BindText(5, QStringLiteral("megjegyzés %1").arg(id));
                value->Exec();
            }
        }
        dm.Commit();
    }
};

// The first caller pays for building the company. Both benchmarks call this before they create
// their TProcessCpu, which keeps that cost out of the ratio. The object is never deleted, so its
// destructor does not run at exit.
TListCompany& Company()
{
    static auto* company = new TListCompany;
    return *company;
}

// Returns a raw pointer made for one list. The thread keeps the addresses of the sheet and of the
// company's data module and caches, so these must outlive it.
kova::lists::TListThread* NewEventList(TListCompany& company, kova::TfrmKovaThread* progress,
                                       kova::common::TKovaListSheet& sheet)
{
    kova::lists::TListNodeData list = kova::lists::NewListDefinition(kova::lists::ReportList, QStringLiteral("Lista"));
    kova::lists::TListThread* thread = kova::lists::NewListThread(list.Kind, progress);
    thread->Title = list.Name;
    thread->KovaDM = &company.com->DM();
    thread->Caches = &company.com->Caches();
    thread->Book = &sheet;
    thread->Captions = list.Captions + kFormColumns;
    // Visible and Widths take their length from Captions, so the captions must be complete first:
    // 15 fixed and 3 form columns give 18 entries in each.
    thread->Visible.assign(size_t(thread->Captions.size()), 1);
    thread->Widths.assign(size_t(thread->Captions.size()), 80);
    return thread;
}

void BM_EventList(benchmark::State& state)
{
    TListCompany& company = Company();
    kova::TfrmKovaThread progress;
    int rows = 0;
    TProcessCpu cpu(state, "EventList");
    for (auto _ : state) {
        // A new sheet per iteration starts Rows at 0 again; a shared one would add up the rows of
        // earlier iterations and fail the check below.
        TTextSheet sheet;
        progress.Execute(NewEventList(company, &progress, sheet));
        rows = sheet.Rows;
        benchmark::DoNotOptimize(sheet.Texts.data());
    }
    // The sheet counts one row more than there are events, 50 001, where the bare read expects
    // exactly 50 000. The value checked is that of the last iteration.
    if (rows != kEvents + 1)
        state.SkipWithError(QStringLiteral("%1 rows").arg(rows).toStdString().c_str());
}

void BM_BareEventList(benchmark::State& state)
{
    TListCompany& company = Company();
    kova::TfrmKovaThread progress;
    TTextSheet unused;
    // This thread is never executed; it exists for BuildSQL, and the unique_ptr frees it. Declared
    // after the form and the sheet it refers to, it is destroyed before them.
    std::unique_ptr<kova::lists::TListThread> thread(NewEventList(company, &progress, unused));
    const std::string root = QFile::encodeName(company.installation.RootDir()).toStdString();
    std::unique_ptr<engine::SqlStatement> values;
    std::unique_ptr<engine::SqlStatement> events;
    std::string error;
    // Gives three rows per event, 150 000 in all, with an event's values side by side through the
    // sort. Both statements are prepared before the CPU measurement starts, so the loop pays for
    // stepping and reading alone.
    engine::PrepareSql(root,
                       "select r.ID, ff.Caption, ff.FdType, ff.DefValue, rf.ValInt, rf.ValStr, rf.ValFloat, rf.ValDate "
                       "from kova.RPFIELDS rf join kova.FMFIELDS ff on (rf.FieldID=ff.ID) "
                       "join kova.REPORTS r on (r.ID=rf.RpID and ff.FormID=r.FormID and ff.VerID=r.FmVer) "
                       "where ff.FdType<>7 and ff.FdType<>1 order by r.ID, ff.Caption",
                       false, values, error);
    engine::PrepareSql(root, thread->BuildSQL().toStdString(), false, events, error);
    int64_t sum = 0;
    int rows = 0;
    TProcessCpu cpu(state, "BareEventList");
    for (auto _ : state) {
        bool row = false;
        values->Reset();
        // Step reports through row whether it reached one, hence the call both before the loop and
        // after each pass.
        for (values->Step(row); row; values->Step(row))
            sum += values->Int(0) + QString::fromStdString(values->Text(1)).size() + values->Int(4) +
                   QString::fromStdString(values->Text(5)).size();
        events->Reset();
        rows = 0;
        for (events->Step(row); row; events->Step(row), ++rows)
            for (int column = 0; column < 15; ++column)
                sum += QString::fromStdString(events->Text(column)).size();
    }
    benchmark::DoNotOptimize(sum);
    if (rows != kEvents)
        state.SkipWithError(QStringLiteral("%1 rows").arg(rows).toStdString().c_str());
}

BENCHMARK(BM_EventList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareEventList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& m = Measured();
    // A benchmark filter can leave one of the two out; then no ratio is printed, and at() is not
    // called for a missing name.
    if (m.count("EventList") && m.count("BareEventList"))
        std::printf("the event list of 50 000 events with three form columns / its bare statements, by process CPU "
                    "time: %.2f (target at most 3)\n",
                    m.at("EventList") / m.at("BareEventList"));
    // The target is printed, not enforced: the exit code is 0 whatever the ratio.
    return 0;
}
