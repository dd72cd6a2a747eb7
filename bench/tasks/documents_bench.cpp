// The task calendar and the project export against the bare record and
// document work they imply, over one company made once: 5 projects of 2 000
// tasks (200 top-level tasks of 9 subtasks) of ten users in turn, every task
// in December 2026, some of them past their end.
// - BM_Calendar: the calendar's month over the ten users (10 000 tasks, each
//   with its bar or bars and its list row);
// - BM_BareCalendarWalk: the same tasks walked by key 2, each with the key-0
//   reads of its parent chain and of its project;
// - BM_Export: the first project exported whole (2 000 headings, each with
//   its table of dates, responsible and description) and saved as .docx;
// - BM_BareExport: the project's tasks walked by key 1 level by level and
//   read by key 0, the same headings and tables written by the .docx writer
//   and saved.
// The ratios by process CPU time at the end. Run by hand (-DUGYV_BENCH=ON,
// Release).
#include "app/tasks/calendar/TfrmNaptar.h"
#include "app/tasks/data/TPPCom.h"
#include "app/tasks/export/PPExport.h"
#include "base/records/TTopFile.h"
#include "base/report/TWordDocument.h"
#include "bench/MadeOnce.h"
#include "bench/ProcessCpu.h"
#include "bench/VoucherBenchKit.h"
#include "bench/tasks/TaskBenchCompany.h"

#include <QDate>
#include <QDir>

#include <benchmark/benchmark.h>

#include <climits>
#include <vector>

namespace {

// Each timed feature stands beside a hand-written loop over the same records, so that their ratio
// shows what the feature adds to the bare work. A run first calls Company for the one shared set
// of projects and tasks and only then starts its TProcessCpu, which keeps the filling out of the
// measured part. The name given to TProcessCpu is the one by which main asks PrintRatio for a
// pair, so the two must stay equal. Both exports write to the same temporary path, which main
// removes at the end.
constexpr int kProjects = 5;
constexpr int kTops = 200;
constexpr int kSubtasks = 9;
// 200 * (1 + 9) = 2 000 tasks a project and 10 000 in all. The checks follow these constants, but
// the sizes in main's printed labels are plain text and must be changed by hand.
constexpr int kPerProject = kTops * (1 + kSubtasks);
constexpr int kTasks = kProjects * kPerProject;
const QDate kMonth(2026, 12, 1);

using schema::PPNODE_Record;
using TWordRun = TWordDocument::TRun;
using TWordParagraph = TWordDocument::TParagraph;
using TWordCell = TWordDocument::TCell;

// Day number counted from 30 December 1899, the form in which the task dates are stored: 1
// December 2026 gives 46357.
double DayOf(const QDate& date) { return double(QDate(1899, 12, 30).daysTo(date)); }

struct DocumentsBenchCompany : benchkit::TaskBenchCompany {
    void Fill()
    {
        TTopMan man;
        const double first = DayOf(kMonth);
        for (int32_t tree = 1; tree <= kProjects; ++tree) {
            Project(man, tree, QStringLiteral("Projekt %1").arg(tree));
            for (int top = 0; top < kTops; ++top) {
                // The id the next task will get, taken beforehand so that its values can be
                // derived from it. Id 27 gives user 8, start day 46357 + 27 = 28 December, then 3
                // and 0. The remainder of 28 keeps each start between 1 and 28 December.
                const int id = nextId + 1;
                // Parent -1 marks a top-level task; the returned id links the nine subtasks to it.
                const int32_t parent = Task(man, tree, -1, top, 1 + id % kUsers, first + id % 28, 1 + id % 5, id % 3);
                for (int sub = 0; sub < kSubtasks; ++sub) {
                    const int child = nextId + 1;
                    Task(man, tree, parent, sub, 1 + child % kUsers, first + child % 28, 1 + child % 5, child % 3);
                }
            }
        }
    }
};

DocumentsBenchCompany& Company() { return benchkit::MadeOnceInOneTransaction<DocumentsBenchCompany>(); }

void BM_Calendar(benchmark::State& state)
{
    Company();
    tasks::TfrmNaptar calendar;
    tasks::TPPListFilter filter;
    tasks::InitFilter(filter);
    for (int32_t user = 1; user <= benchkit::TaskBenchCompany::kUsers; ++user)
        tasks::AddFilterUser(filter, user);
    // View and date are set before the loop, so a pass consists of SetFilter alone. The date is 15
    // December, inside the month that holds the tasks.
    calendar.SetView(tasks::TfrmNaptar::vkMonth);
    calendar.SetCalendarDate(DayOf(kMonth.addDays(14)));
    TProcessCpu cpu(state, "Calendar");
    for (auto _ : state)
        calendar.SetFilter(filter);
    state.counters["rows"] = double(calendar.Rows().size());
    // A short list would make the calendar look fast, so a wrong row count fails the run.
    if (calendar.Rows().size() != size_t(kTasks))
        state.SkipWithError("not every task listed");
}

void BM_BareCalendarWalk(benchmark::State& state)
{
    Company();
    TTopMan man;
    TTopFile& walk = *man.Ppnode();
    // Set between the two Ppnode calls so that the second gives a handle of its own. kGetNext goes
    // on from its handle's last position, and a parent read by key 0 on the walking handle would
    // lose the place in key 2.
    man.ForceNew = true;
    TTopFile& reads = *man.Ppnode();
    TTopFile& trees = *man.Pptree();
    size_t listed = 0;
    TProcessCpu cpu(state, "BareCalendarWalk");
    for (auto _ : state) {
        listed = 0;
        for (int32_t user = 1; user <= benchkit::TaskBenchCompany::kUsers; ++user) {
            // The lowest second part makes the greater-or-equal search land on the user's first
            // record; the walk ends at the first record of another user.
            int32_t key[64] = {user, INT32_MIN};
            PPNODE_Record record{};
            walk.DataLen = sizeof record;
            for (bool more = walk.btrv(engine::op::kGetGreaterOrEqual, &record, 2, key); more && record.UserID == user;
                 more = walk.btrv(engine::op::kGetNext, &record, 2, key)) {
                ++listed;
                // Climbs until parent -1. A top-level task costs no read here, a subtask one, so a
                // pass makes 9 000 parent reads.
                for (int32_t up = record.ParentID; up != -1;) {
                    PPNODE_Record parent{};
                    reads.DataLen = sizeof parent;
                    reads.btrv(engine::op::kGetEqual, &parent, 0, &up);
                    up = parent.ParentID;
                }
                schema::PPTREE_Record tree{};
                // The project is read again for each task, even when the previous task had the
                // same one: 10 000 reads a pass.
                int32_t treeKey = record.TreeID;
                trees.DataLen = sizeof tree;
                trees.btrv(engine::op::kGetEqual, &tree, 0, &treeKey);
                // A read leaves the length of the record it found in DataLen, so the full buffer
                // size is put back before the next one.
                walk.DataLen = sizeof record;
            }
        }
    }
    state.counters["rows"] = double(listed);
}

QString ExportFile() { return QDir::temp().filePath(QStringLiteral("ugyv_documents_bench.docx")); }

void BM_Export(benchmark::State& state)
{
    Company();
    tasks::TExportSettings settings;
    settings.FileName = ExportFile();
    bool completed = false;
    TProcessCpu cpu(state, "Export");
    for (auto _ : state) {
        // A new export object for each pass, on project 1, the same project that BM_BareExport
        // walks.
        tasks::TExportThread thread(tasks::PPCom(), 1, settings, {});
        thread.RunHere();
        // Read directly after RunHere, which must therefore have finished the export when it
        // returns. Only the last pass's result reaches the check below.
        completed = thread.Completed;
    }
    if (!completed)
        state.SkipWithError("the export did not complete");
}

// Wraps a text as the writer wants it: a cell of one paragraph with one run, without further
// settings.
TWordCell Cell(const QString& text) { return TWordCell{{TWordParagraph{{TWordRun{text}}}}, {}}; }

void BM_BareExport(benchmark::State& state)
{
    Company();
    TTopMan man;
    TTopFile& walk = *man.Ppnode();
    man.ForceNew = true;
    TTopFile& reads = *man.Ppnode();
    int written = 0;
    TProcessCpu cpu(state, "BareExport");
    for (auto _ : state) {
        TWordDocument document;
        document.NewEmpty();
        document.DefineStyles(QStringLiteral("Normál"), QStringLiteral("Címsor"));
        document.AddPageNumbers();
        document.AppendParagraph({{TWordRun{QStringLiteral("Projekt 1"), true, 24}}});
        document.AppendParagraph({{TWordRun{QStringLiteral("Tartalomjegyzék"), true, 14}}});
        document.AppendContents();
        document.AppendSectionBreak();
        written = 0;
        // Depth first, as the headings follow each other.
        std::vector<std::pair<int32_t, int>> pending{{-1, -1}};
        // Pending tasks form a stack. It starts with parent -1 at depth -1, which stands for the
        // project itself and so writes no heading; top-level tasks then get depth 0 and their
        // subtasks depth 1.
        while (!pending.empty()) {
            const auto [parentId, depth] = pending.back();
            pending.pop_back();
            if (parentId != -1) {
                PPNODE_Record task{};
                int32_t id = parentId;
                reads.DataLen = sizeof task;
                reads.btrv(engine::op::kGetEqual, &task, 0, &id);
                // The caption has a fixed width, so its whole size is converted and the padding
                // trimmed.
                TWordParagraph heading{{TWordRun{QString::fromLatin1(task.Caption, sizeof task.Caption).trimmed()}}};
                // A top-level task gets heading style 2 and outline level 1, a subtask 3 and 2.
                // Both values are capped at 9, however deep the tree.
                heading.Style = document.HeadingStyle(std::min(depth + 2, 9));
                heading.OutlineLevel = std::min(depth, 8) + 1;
                document.AppendParagraph(heading);
                // Dates go out as bare day numbers: a start of 46384 with a duration of 3 ends at
                // 46387.
                const QString start = QString::number(task.StartDate);
                const QString end = QString::number(task.StartDate + task.Duration);
                document.AppendTable({{Cell(QStringLiteral("Azonosító:")), Cell(QString::number(task.NodeID)),
                                       Cell(QStringLiteral("Kezdődátum:")), Cell(start)},
                                      {Cell(QStringLiteral("Felelős:")), Cell(QString::number(task.UserID)),
                                       Cell(QStringLiteral("Várható befejezés:")), Cell(end)},
                                      {Cell(QStringLiteral("Prioritás:")), Cell(QString::number(task.Priority)),
                                       Cell(QStringLiteral("Teljesítés:")), Cell({})},
                                      {Cell(QStringLiteral("Leírás"))},
                                      {Cell({})}},
                                     4);
                document.AppendParagraph({});
                ++written;
            }
            std::vector<int32_t> children;
            // Finds the children of this parent within project 1, from the lowest third key part
            // on. Only their ids are kept, so each task is read again by key 0 when its turn
            // comes.
            int32_t key[16] = {1, parentId, INT32_MIN};
            PPNODE_Record child{};
            walk.DataLen = sizeof child;
            for (bool more = walk.btrv(engine::op::kGetGreaterOrEqual, &child, 1, key);
                 more && child.TreeID == 1 && child.ParentID == parentId;
                 more = walk.btrv(engine::op::kGetNext, &child, 1, key)) {
                children.push_back(child.NodeID);
                walk.DataLen = sizeof child;
            }
            // Pushed in reverse, so that the first child is popped first and its whole branch is
            // written before the next sibling.
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                pending.emplace_back(*it, depth + 1);
        }
        document.SaveAs(ExportFile());
    }
    state.counters["tasks"] = written;
    // The count starts anew in each pass, so it is compared with one project's 2 000 tasks.
    if (written != kPerProject)
        state.SkipWithError("not every task written");
}

BENCHMARK(BM_Calendar)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareCalendarWalk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareExport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the Qt application is made, which happens no earlier than the first run;
    // the widgets then need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QFile::remove(ExportFile());
    benchkit::PrintRatio("the calendar's month of 10 000 tasks / the bare key-2 walk and reads", "Calendar",
                         "BareCalendarWalk", " (target at most 3)");
    benchkit::PrintRatio("the export of 2 000 tasks / the bare key-1 walk, reads and .docx writing", "Export",
                         "BareExport", " (target at most 3)");
    // _Exit skips the destructors of static objects and the flushing of streams, so the printed
    // ratios must be flushed first.
    std::fflush(stdout);
    std::_Exit(0);
}
