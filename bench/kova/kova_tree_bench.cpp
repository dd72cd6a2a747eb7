// KOVA's project tree frame against the bare reads of the same rows, over a
// store made once: project 1 of 20 000 events in 10 areas, all assigned to
// the session's user, and project 2 of 5 000 events of another user.
// - BM_TreeView0: view 0 loaded and project 1 opened with every area, each
//   event made a node (names, type, flag, filter and area rule);
// - BM_BareView0: the lists' statement over project 1 prepared once on the
//   engine's connection, every column read as it is stepped;
// - BM_MainGeneralView: "Általános" chosen in the main window "KOVA" (view
//   0 through the window's view tree) and project 1 opened with every area,
//   beside BM_BareView0;
// - BM_TreeView13: view 13 loaded, its 20 000 events the roots, sorted;
// - BM_BareView13: the statement of view 13 (the read mark joined) read bare;
// - BM_SheetPrint: project 2's events printed to the sheet window "Lista"
//   (scope 2 in view 1) under the progress window, every cell through
//   Synchronize;
// - BM_BareSheetCells: the same cells written into a new "Lista".
// The ratios by process CPU time at the end. Under UGYV_TEST_BACKEND=server
// on a throw-away server of its own. Run by hand (-DUGYV_BENCH=ON, Release).
#include "bench/MadeOnce.h"
#include "bench/ProcessCpu.h"
#include "engine/SqlAccess.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/tools/kova/kit/KovaUserFiles.h"
#include "tools/kova/common/KovaListSheet.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaReportLists.h"
#include "tools/kova/mainwindow/TfrmKovaMain.h"
#include "tools/kova/module/KovaModule.h"
#include "tools/kova/tree/TFrameKovaTree.h"
#include "tools/kova/tree/TKovaTreeModel.h"

#include <QFile>
#include <QTreeWidget>
#include <QTreeView>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Events get the ids 1 to 20 000 in project 1, then kPrinted more, 20 001 to 25 000, in project 2.
// Check compares each row count with these numbers, so Fill and the benchmarks have to change
// together.
constexpr int kEvents = 20000;
constexpr int kPrinted = 5000;
// Areas 1 to 10 belong to project 1; Fill adds an eleventh for project 2.
constexpr int kAreas = 10;
constexpr int kUser = 1;
constexpr int kOtherUser = 2;

// ReadBare reads these columns by position, 0 (r.ID) to 16 (ar.Name), and picks the getter by
// type. Reordering or inserting a column here means renumbering there.
const QString kColumns = QStringLiteral(
    "select r.ID, r.Subject, r.Status, t.Priority, t.AssignID, t.DueDate, r.RepTypID, r.OwnerID, r.Created, "
    "t.Modified, t.UserID, f.FlagType, r.AreaID, a.PrvIndex, r.PrID, pr.Name, ar.Name");
// Two placeholders come first in any statement built on this: the user of FLAGS, then the user of
// RTAREA. Their outer joins keep an event that has no such row, leaving FlagType or PrvIndex null.
// PROJECTS and AREAS are joined inner, so an event without its project or area would drop out of
// the count.
const QString kTables = QStringLiteral(
    " from kova.RPTRACK t, kova.REPORTS r left outer join kova.FLAGS f on (r.ID=f.RpID and f.UserID=?) "
    "left outer join kova.RTAREA a on (r.AreaID=a.AreaID and a.UserID=?) "
    "join kova.PROJECTS pr on (r.PrID=pr.ID) join kova.AREAS ar on (r.AreaID=ar.ID)");
// Built when the program starts, from the two strings above, so it has to stay below them. The
// values bound are flag user, area user, project and the status left out. Fill writes status 0 and
// the benchmark leaves out 1, so all 20 000 events pass; matching VerID takes one version row per
// event.
const QString kBareView0 =
    kColumns + kTables + QStringLiteral(" where r.PrID=? and r.Status<>? and t.RpID=r.ID and t.VerID=r.VerID");
// s.VerID is appended after the shared columns, so positions 0 to 16 mean the same in both
// statements. The order of values follows the text: flag user, area user, read mark user,
// assignee, status left out. The read mark is joined outer, so an unread event still gives its
// row.
const QString kBareView13 =
    kColumns + QStringLiteral(", s.VerID") + kTables +
    QStringLiteral(" left outer join kova.SHREPORT s on (r.ID=s.RpID and r.VerID=s.VerID and s.UserID=?) "
                   "where r.AssignID=? and r.Status<>? and t.RpID=r.ID and t.VerID=r.VerID");

// The store all benchmarks of the tree share: SetUp makes the installation, the session and the
// windows, Fill the rows. Members are destroyed in reverse order, so the sheet goes before com,
// and com before the installation whose tables it uses.
struct TreeBenchStore {
    TTestInstallation installation;
    std::unique_ptr<kova::common::TKovaCom> com;
    // The sheet window "Lista" as the program makes it, the last one kept
    // until the next is made.
    std::function<kova::common::TKovaListSheet*(QWidget*, const QString&)> newSheet;
    // Owns the sheet made last. BM_SheetPrint gets no pointer from Print and reaches the printed
    // sheet only through this member.
    std::unique_ptr<kova::common::TKovaListSheet> sheet;

    void SetUp()
    {
        // Qt picks its platform plugin when the application object is made, so the variable is set
        // before TestApplication. A platform already given in the environment is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"),
                            {QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"), QStringLiteral("UGYFEL.BDT"),
                             QStringLiteral("PPNODE.BDT")});
        for (int id = 0; id <= 3; ++id)
            kovatest::AddUser(installation, id, QStringLiteral("user%1").arg(id), QStringLiteral("Felhasználó %1").arg(id));
        com = std::make_unique<kova::common::TKovaCom>();
        // The session's user is kUser, the one project 1's events are assigned to; view 13 would
        // not show 20 000 events for another user.
        com->SetSession(kUser, QStringLiteral("07"), true);
        kova::module::InstallKovaWindows(*com);
        // The factory is copied before it is replaced below; the replacement calls this copy, as
        // going through com->Windows again would call itself without end.
        newSheet = com->Windows.NewListSheet;
        // Ownership passes to the store, and the caller gets a plain pointer that is good only
        // until the next call. The new sheet is made before reset deletes the old one, so two
        // exist for a moment.
        com->Windows.NewListSheet = [this](QWidget* owner, const QString& name) {
            sheet.reset(newSheet(owner, name));
            return sheet.get();
        };
    }

    // Prepares its statement on each call, which is enough for the few projects and areas; Fill
    // prepares the two event inserts once and binds them again for each of the 25 000 events.
    void Exec(const QString& sql, const std::vector<kova::data::TKovaSqlValue>& values)
    {
        kova::data::KovaQueryPtr statement = com->DM().GetQuery(sql, true);
        kova::data::BindSqlValues(*statement, values);
        statement->Exec();
    }

    void Fill()
    {
        kova::data::TKovaDM& dm = com->DM();
        const QDateTime now = QDateTime::currentDateTime();
        dm.StartTransaction();
        for (int project = 1; project <= 2; ++project)
            Exec(QStringLiteral("INSERT INTO kova.PROJECTS (ID, Name, OwnerID, Created, Status) VALUES (?, ?, 1, ?, 0)"),
                 {project, now});
        Exec(QStringLiteral("UPDATE kova.PROJECTS SET Name = 'Projekt ' || ID"), {});
        // Areas 1 to 10 go to project 1, area 11 to project 2.
        for (int area = 1; area <= kAreas + 1; ++area)
            Exec(QStringLiteral("INSERT INTO kova.AREAS (ID, PrID, Name, Created, Status, ArTypeID) "
                                "VALUES (?, ?, 'Terület', ?, 0, -1)"),
                 {area, area <= kAreas ? 1 : 2, now});
        // Seven placeholders: ID, PrID, AreaID, OwnerID, Created, Subject, AssignID. VerID is 1
        // here and in the version row below; the lists join the two on it, so an event with
        // differing numbers would vanish from them.
        kova::data::KovaQueryPtr event = dm.GetQuery(QStringLiteral(
            "INSERT INTO kova.REPORTS (ID, PrID, AreaID, VerID, OwnerID, Created, Subject, RepTypID, FormID, FmVer, "
            "Status, MsgID, AssignID, TaskID, DocID) VALUES (?, ?, ?, 1, ?, ?, ?, -1, -1, 0, 0, -1, ?, -1, -1)"), true);
        kova::data::KovaQueryPtr version = dm.GetQuery(QStringLiteral(
            "INSERT INTO kova.RPTRACK (RpID, VerID, Modified, UserID, ActType, Priority, AssignID, DueDate, Minute, "
            "Level) VALUES (?, 1, ?, ?, 1, ?, ?, ?, 15, 0)"), true);
        for (int i = 1; i <= kEvents + kPrinted; ++i) {
            const bool printed = i > kEvents;
            const int user = printed ? kOtherUser : kUser;
            // Fills positions 1 to 5. Event 1 falls in area 2, event 10 in area 1, and so on round
            // the ten areas, 2 000 events in each; event 20 001 goes to project 2, area 11 and
            // user 2.
            kova::data::BindSqlValues(*event, {i, printed ? 2 : 1, printed ? kAreas + 1 : 1 + i % kAreas, user, now});
            event->BindText(6, QStringLiteral("Bejelentés %1: a lista nem frissül").arg(i));
            // The last argument is the position to start from: the assignee is the seventh
            // placeholder, after the subject bound as text at 6.
            kova::data::BindSqlValues(*event, {user}, 7);
            event->Exec();
            // Priorities run through 0, 1 and 2, and due dates from ten days ago (i = 30) to 19
            // days ahead (i = 29), so the rows hold both overdue and coming events.
            kova::data::BindSqlValues(*version, {i, now, user, i % 3, user, now.addDays(i % 30 - 10)});
            version->Exec();
        }
        dm.Commit();
    }
};

TreeBenchStore& Store()
{
    return benchkit::MadeOnce<TreeBenchStore>();
}

// The frame has no parent widget, so the returned pointer is its only owner. It is set up for the
// view but not yet read: the callers run Reload themselves, inside or outside the timed part as
// they need.
std::unique_ptr<kova::tree::TFrameKovaTree> NewFrame(int view)
{
    TreeBenchStore& store = Store();
    // The cast is unchecked and holds only as long as the installed factory makes a
    // TFrameKovaTree.
    std::unique_ptr<kova::tree::TFrameKovaTree> frame(
        static_cast<kova::tree::TFrameKovaTree*>(store.com->Windows.NewTreeFrame(nullptr)));
    frame->Setup(store.com->ProgramDM(), view, -1, QString());
    return frame;
}

// Marks the benchmark as failed when the count is off, since a run that read too few rows would
// look fast. It is called after the timed block.
void Check(benchmark::State& state, size_t rows, size_t expected)
{
    if (rows != expected)
        state.SkipWithError(QStringLiteral("%1 rows, not %2").arg(rows).arg(expected).toStdString().c_str());
}

// Walks the whole model below parent and counts the nodes that carry an event id; -1 marks a node
// that is no event, such as a project or an area. In views 0 and "Általános" the walk runs inside
// the timed loop, so its cost falls on the tree's side of the ratio.
size_t Events(kova::tree::TFrameKovaTree& frame, const QModelIndex& parent = {})
{
    size_t events = 0;
    kova::tree::TKovaTreeModel& model = frame.Model();
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex child = model.index(row, 0, parent);
        events += model.ItemOf(child)->Data.ReportID != -1 ? 1 : 0;
        events += Events(frame, child);
    }
    return events;
}

void BM_TreeView0(benchmark::State& state)
{
    auto frame = NewFrame(0);
    size_t events = 0;
    {
        // The inner block ends the measurement before the check. The name is the key PrintRatio
        // looks up at the end.
        TProcessCpu cpu(state, "TreeView0");
        for (auto _ : state) {
            frame->Reload(false);
            // Fetched anew in each pass, as an index does not outlive the reload of its model.
            const QModelIndex project = frame->Model().index(0, 0);
            frame->Model().Load(project);
            // The project has to be loaded first: its areas are the rows counted here, and each
            // area is then loaded for its events.
            for (int row = 0; row < frame->Model().rowCount(project); ++row)
                frame->Model().Load(frame->Model().index(row, 0, project));
            events = Events(*frame);
        }
    }
    Check(state, events, kEvents);
}

void BM_MainGeneralView(benchmark::State& state)
{
    TreeBenchStore& store = Store();
    kova::mainwindow::TfrmKovaMain window(*store.com, nullptr);
    auto* frame = dynamic_cast<kova::tree::TFrameKovaTree*>(window.EventTree());
    QTreeWidgetItem* general = window.GeneralRoot()->child(0);
    // The first entry under the general root must carry view number 0, or the figures would be of
    // another view than BM_BareView0 reads. Returning here leaves no measurement, so the ratio is
    // not printed.
    if (frame == nullptr || general->data(0, Qt::UserRole).toInt() != 0) {
        state.SkipWithError("the window has no tree frame or no \"Általános\"");
        return;
    }
    size_t events = 0;
    {
        TProcessCpu cpu(state, "MainGeneralView");
        for (auto _ : state) {
            // The root between: choosing the view again shows it anew.
            window.ViewTree()->setCurrentItem(window.GeneralRoot());
            // Qt reports no change when the item set is already the current one; without the step
            // to the root, passes after the first would not choose the view again. That step is
            // timed too.
            window.ViewTree()->setCurrentItem(general);
            const QModelIndex project = frame->Model().index(0, 0);
            frame->Model().Load(project);
            for (int row = 0; row < frame->Model().rowCount(project); ++row)
                frame->Model().Load(frame->Model().index(row, 0, project));
            events = Events(*frame);
        }
    }
    Check(state, events, kEvents);
}

void BM_TreeView13(benchmark::State& state)
{
    auto frame = NewFrame(13);
    size_t events = 0;
    {
        TProcessCpu cpu(state, "TreeView13");
        for (auto _ : state) {
            frame->Reload(false);
            // Events are the top rows in this view, so the row count is the event count and no
            // node has to be opened.
            events = size_t(frame->Model().rowCount());
        }
    }
    Check(state, events, kEvents);
}

// The statement stepped bare, every column read into the value a caller takes.
size_t ReadBare(const QString& sql, const std::vector<int>& values, int64_t& sum)
{
    std::unique_ptr<engine::SqlStatement> list;
    std::string error;
    // Prepared anew on each call, so each timed pass includes the preparation as well as the
    // reading.
    engine::PrepareSql(QFile::encodeName(Store().installation.RootDir()).toStdString(), sql.toStdString(), false, list,
                       error);
    // Placeholders count from 1, the vector from 0.
    for (size_t i = 0; i < values.size(); ++i)
        list->BindInt(int(i) + 1, values[i]);
    bool row = false;
    size_t rows = 0;
    // The first step is taken before the loop and each later one after its row is read; rows goes
    // up once per row read, so three rows give 3 and an empty result 0.
    for (list->Step(row); row; list->Step(row), ++rows) {
        // Adding every value to the sum keeps the reads from being optimised away, and texts and
        // times are converted to Qt types so the bare side pays for that too. Only columns 11 and
        // 13 are tested for null, as they come from the outer joins.
        sum += list->Int(0) + QString::fromStdString(list->Text(1)).size() + list->Int(2) + list->Int(3) +
               list->Int(4) + kova::data::FromSql(list->TimeStamp(5)).date().day() + list->Int(6) + list->Int(7) +
               kova::data::FromSql(list->TimeStamp(8)).date().day() +
               kova::data::FromSql(list->TimeStamp(9)).date().day() + list->Int(10) +
               (list->IsNull(11) ? 0 : list->Int(11)) + list->Int(12) + (list->IsNull(13) ? 0 : list->Int(13)) +
               list->Int(14) + QString::fromStdString(list->Text(15)).size() +
               QString::fromStdString(list->Text(16)).size();
    }
    return rows;
}

void BM_BareView0(benchmark::State& state)
{
    // Makes the store before the clock starts, in case this benchmark is the first or the only one
    // run.
    Store();
    size_t rows = 0;
    int64_t sum = 0;
    {
        TProcessCpu cpu(state, "BareView0");
        for (auto _ : state)
            rows = ReadBare(kBareView0, {kUser, kUser, 1, 1}, sum);
    }
    benchmark::DoNotOptimize(sum);
    Check(state, rows, kEvents);
}

void BM_BareView13(benchmark::State& state)
{
    Store();
    size_t rows = 0;
    int64_t sum = 0;
    {
        TProcessCpu cpu(state, "BareView13");
        for (auto _ : state)
            rows = ReadBare(kBareView13, {kUser, kUser, kUser, kUser, 1}, sum);
    }
    benchmark::DoNotOptimize(sum);
    Check(state, rows, kEvents);
}

// Six columns of 5 000 events make 30 000 cells, besides the header's six.
constexpr int kShownColumns = 6;

// The sheet's row after the print's header and its events.
int PrintedRow()
{
    // The sheet starts at row 1, the header moves it to 2 and the 5 000 events to 5 002.
    return 1 + 1 + kPrinted;
}

void BM_SheetPrint(benchmark::State& state)
{
    TreeBenchStore& store = Store();
    auto frame = NewFrame(1);
    frame->Reload(false);
    // The print takes its project from the current node; row 1 is project 2, after project 1 in
    // row 0.
    frame->Tree->setCurrentIndex(frame->Model().index(1, 0));
    // The project's events listed before, as the bare writes take them: the
    // print is timed, not the project's first read.
    frame->Model().Load(frame->Model().index(1, 0));
    {
        TProcessCpu cpu(state, "SheetPrint");
        for (auto _ : state)
            frame->Print({2, false, true, true, true, true}, QStringLiteral("Nyomtatott események"));
    }
    // Sees the sheet of the last pass only, as each print replaces the one before.
    Check(state, size_t(store.sheet->NextRow(0)), size_t(PrintedRow()));
}

// A new "Lista" made, the print's header and cells written into it as the
// print writes them, their texts taken from the loaded project's nodes.
void BM_BareSheetCells(benchmark::State& state)
{
    TreeBenchStore& store = Store();
    auto frame = NewFrame(1);
    frame->Reload(false);
    const QModelIndex project = frame->Model().index(1, 0);
    frame->Model().Load(project);
    {
        TProcessCpu cpu(state, "BareSheetCells");
        for (auto _ : state) {
            // Goes through the store's wrapper, which owns the sheet and deletes the previous one
            // within the timed loop, just as happens under Print.
            kova::common::TKovaListSheet* sheet = store.com->Windows.NewListSheet(nullptr, QStringLiteral("Lista"));
            // Kept because the header row is formatted only after its cells are written.
            const int header = sheet->NextRow(0);
            for (int column = 1; column <= kShownColumns; ++column) {
                sheet->WriteCell(column, QStringLiteral("Fej"), 2);
                sheet->SetColumnWidth(column, 80);
            }
            sheet->FormatRows(header, 1, 1, kShownColumns, 1);
            sheet->NextRow(1);
            for (int row = 0; row < frame->Model().rowCount(project); ++row) {
                // Model columns count from 0, sheet columns from 1.
                for (int column = 0; column < kShownColumns; ++column)
                    sheet->WriteCell(column + 1, frame->Model().index(row, column, project).data().toString(), 0);
                sheet->NextRow(1);
            }
            sheet->SetActiveCell(1, 1);
            sheet->Window()->show();
        }
    }
    Check(state, size_t(store.sheet->NextRow(0)), size_t(PrintedRow()));
}

// Iteration counts are fixed, so the library does not repeat these long runs to settle on a number
// of its own.
BENCHMARK(BM_TreeView0)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareView0)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MainGeneralView)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TreeView13)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareView13)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SheetPrint)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareSheetCells)->Unit(benchmark::kMillisecond)->Iterations(3);

// Prints nothing unless both halves have run, so a filter that picks one benchmark gives no ratio
// and at() finds its key.
void PrintRatio(const char* what, const char* measured, const char* bare)
{
    const auto& m = Measured();
    if (m.count(measured) && m.count(bare))
        std::printf("%s, by process CPU time: %.2f (target at most 3)\n", what, m.at(measured) / m.at(bare));
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The names must match those given to TProcessCpu; a misspelt one drops its line silently. The
    // target is only printed: a higher ratio does not change the exit code.
    PrintRatio("view 0 opening a project of 20 000 events / the bare statement", "TreeView0", "BareView0");
    PrintRatio("\"Általános\" in the main window, a project of 20 000 events opened / the bare statement",
               "MainGeneralView", "BareView0");
    PrintRatio("view 13 over 20 000 events / the bare statement", "TreeView13", "BareView13");
    PrintRatio("a sheet print of 5 000 events / the bare cell writes", "SheetPrint", "BareSheetCells");
    return 0;
}
