// The task manager's window over many tasks against the bare key walks its
// views make, over one company made once: 50 projects of 1 000 tasks (100
// top-level tasks of 9 subtasks), the tasks of ten users in turn, and one
// project of 20 000 tasks (2 000 top-level tasks of 9 subtasks).
// - BM_OpenAndExpandAll: the big project opened in the main window and every
//   node expanded (each level read when it opens, with its check boxes, then
//   the view's one layout of them all);
// - BM_BareTreeWalk: the same tree walked by key 1 parent by parent, each
//   child probed for live children by key 4;
// - BM_WindowTaskList: "Minden feladat" of the ten users in the window's
//   list (50 000 rows and the big project's 20 000, each parent checked
//   live once);
// - BM_BareListWalk: the same tasks walked by key 2, each with the key-0
//   reads of its parent chain and of its project.
// The ratio by process CPU time at the end. Run by hand (-DUGYV_BENCH=ON,
// Release).
#include "app/tasks/data/TPPCom.h"
#include "app/tasks/data/TaskSettings.h"
#include "app/tasks/window/TaskViews.h"
#include "app/tasks/window/TfrmPPMain.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "base/tables/TTopUsersNam.h"
#include "bench/MadeOnce.h"
#include "bench/ProcessCpu.h"
#include "bench/VoucherBenchKit.h"
#include "engine/btrcall.h"
#include "schema/records/PPTREE.h"
#include "schema/records/USERSNAM.h"
#include "bench/tasks/TaskBenchCompany.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <cstring>
#include <functional>

namespace {

constexpr int kProjects = 50;
constexpr int kTops = 100;
constexpr int kSubtasks = 9;
constexpr int kBigTops = 2000;
// 2 000 * (1 + 9) = 20 000, as each top-level task counts itself and its subtasks. The row checks
// below follow from these constants, but the 20 000 and 70 000 in the labels that main prints are
// plain text and have to be changed by hand.
constexpr int kBigTasks = kBigTops * (1 + kSubtasks);
constexpr int kTasks = kProjects * kTops * (1 + kSubtasks);
constexpr int kUsers = benchkit::TaskBenchCompany::kUsers;
// Fill numbers the small projects from 1 to kProjects, so this is the next free TreeID, 51.
constexpr int32_t kBigProject = kProjects + 1;

using schema::PPNODE_Record;

// Fill calls Tree for each project and Tree calls Node for each task. The ids run on through
// nextId from one project to the next and never restart, which lets BM_BareListWalk find a parent
// by NodeID alone, with no TreeID.
struct WindowBenchCompany : benchkit::TaskBenchCompany {
    void Tree(TTopMan& man, int32_t tree, bool isTemplate, int tops)
    {
        schema::PPTREE_Record record{};
        record.TreeID = tree;
        const QByteArray name = (isTemplate ? "Sablon " : "Projekt ") + QByteArray::number(tree);
        // The field is padded with blanks and gets no terminator. The copy takes the whole name,
        // so a longer prefix must still fit the field.
        std::memset(record.Name, ' ', sizeof record.Name);
        std::memcpy(record.Name, name.constData(), size_t(name.size()));
        record.IsTemplate = isTemplate ? 1 : 0;
        record.FormID = -1;
        record.RespID = isTemplate ? -1 : 1;
        record.KovaArea = -1;
        InsertRecord(man.Pptree(), record);
        for (int top = 0; top < tops; ++top) {
            // Node's return value links the tree: a top-level task is stored under parent -1, and
            // its new id becomes the ParentID of its subtasks. The parent is therefore always
            // stored before its children.
            const int32_t parent = Node(man, tree, -1, top, -1);
            // Reset for each parent, so a chain of predecessors stays within one group: the first
            // subtask has none and the other eight each follow the one before.
            int32_t previous = -1;
            for (int sub = 0; sub < kSubtasks; ++sub)
                previous = Node(man, tree, parent, sub, previous);
        }
    }

    int32_t Node(TTopMan& man, int32_t tree, int32_t parent, int32_t position, int32_t predecessor)
    {
        PPNODE_Record record{};
        record.NodeID = ++nextId;
        record.TreeID = tree;
        record.ParentID = parent;
        const QByteArray caption = "Feladat " + QByteArray::number(nextId);
        std::memset(record.Caption, ' ', sizeof record.Caption);
        std::memcpy(record.Caption, caption.constData(), size_t(caption.size()));
        // The values cycle with the id. Id 301 gives start date 46001, duration 2 and, with ten
        // users, user 2.
        record.StartDate = 46000 + nextId % 300;
        record.Duration = 1 + nextId % 5;
        record.Priority = 1;
        // A top-level task and its nine subtasks take ten consecutive ids, so with ten users each
        // group holds one task of every user, and all top-level tasks fall to the same user.
        record.UserID = 1 + nextId % kUsers;
        record.FormID = -1;
        record.Position = position;
        record.PredID = predecessor;
        // A task without a predecessor gets mode 0, one that follows another gets mode 2; the two
        // fields have to change together.
        record.StartMode = predecessor == -1 ? 0 : 2;
        record.MarkerID = -1;
        record.KovaEvent = -1;
        record.KovaArea = -1;
        record.FrozenMemo = -1;
        InsertRecord(man.Ppnode(), record);
        return record.NodeID;
    }

    void Fill()
    {
        TTopMan man;
        for (int32_t tree = 1; tree <= kProjects; ++tree)
            Tree(man, tree, false, kTops);
        Tree(man, kBigProject, false, kBigTops);
    }
};

// The benchmarks call this before they construct their TProcessCpu, so whichever runs first does
// not count the filling of the company as its own work.
WindowBenchCompany& Company() { return benchkit::MadeOnceInOneTransaction<WindowBenchCompany>(); }

void BM_OpenAndExpandAll(benchmark::State& state)
{
    Company();
    // Emptied before the window is constructed, so that a list of projects left by earlier use is
    // not there for it to read.
    tasks::WriteTaskSetting(QStringLiteral("OpenedProjects"), QString());
    tasks::TfrmPPMain window;
    int nodes = 0;
    TProcessCpu cpu(state, "OpenAndExpandAll");
    for (auto _ : state) {
        QStandardItem* project = window.OpenProject(kBigProject);
        // A std::function rather than auto, because the lambda calls itself by name. It captures
        // itself and the locals by reference and must not outlive this iteration.
        nodes = 0;
        // Each level read as it opens, then the view lays every node out once.
        const std::function<void(QStandardItem*)> load = [&](QStandardItem* node) {
            // Fetching comes before rowCount, which counts just the children already in the model.
            // Without it the recursion would stop at the first unread level.
            if (window.Model->canFetchMore(node->index()))
                window.Model->fetchMore(node->index());
            for (int row = 0; row < node->rowCount(); ++row) {
                // Counts children, not the project's own item, so the total to reach is 20 000 and
                // not 20 001.
                ++nodes;
                load(node->child(row));
            }
        };
        load(project);
        window.Tree->expandAll();
        state.PauseTiming();
        // Closes the project outside the library's timing, so that the next iteration opens it
        // anew instead of meeting a tree already read.
        window.aCloseAll->trigger();
        state.ResumeTiming();
    }
    state.counters["nodes"] = nodes;
    if (nodes != kBigTasks)
        state.SkipWithError("not every task shown");
}

void BM_BareTreeWalk(benchmark::State& state)
{
    Company();
    TTopMan man;
    TTopFile& walk = *man.Ppnode();
    // The probe needs a handle of its own. Get-next continues from the handle's last position, so
    // probing through walk would lose the place among the siblings.
    man.ForceNew = true;
    TTopFile& probe = *man.Ppnode();
    int nodes = 0;
    TProcessCpu cpu(state, "BareTreeWalk");
    for (auto _ : state) {
        nodes = 0;
        // A stack in place of recursion, starting with -1, the parent of the top-level tasks. The
        // order of the visits does not matter, as nodes are merely counted.
        std::vector<int32_t> parents{-1};
        while (!parents.empty()) {
            const int32_t parent = parents.back();
            parents.pop_back();
            // INT32_MIN is the lowest value for the part after tree and parent, so the first read
            // lands on the parent's first child. The loop ends once a record belongs to another
            // tree or parent.
            int32_t key[16] = {kBigProject, parent, INT32_MIN};
            PPNODE_Record record{};
            walk.DataLen = sizeof record;
            for (bool more = walk.btrv(engine::op::kGetGreaterOrEqual, &record, 1, key);
                 more && record.TreeID == kBigProject && record.ParentID == parent;
                 more = walk.btrv(engine::op::kGetNext, &record, 1, key)) {
                ++nodes;
                uint8_t childKey[255] = {};
                std::memcpy(childKey, &record.NodeID, 4);
                PPNODE_Record child{};
                probe.DataLen = sizeof child;
                // Greater-or-equal also succeeds on a later parent's child, hence the comparison
                // of ParentID. A subtask fails it and is not pushed, so 2 000 of the 20 000 nodes
                // go on the stack.
                if (probe.btrv(engine::op::kGetGreaterOrEqual, &child, 4, childKey) && child.ParentID == record.NodeID)
                    parents.push_back(record.NodeID);
                // The data length is both input and output of a Btrieve call, so it is set again
                // before each get-next.
                walk.DataLen = sizeof record;
            }
        }
    }
    state.counters["nodes"] = nodes;
}

void BM_WindowTaskList(benchmark::State& state)
{
    Company();
    tasks::WriteTaskSetting(QStringLiteral("OpenedProjects"), QString());
    tasks::TfrmPPMain window;
    window.Filter().ListKind = 0;
    window.Filter().Users.clear();
    // The same range of users that Node hands out, added to a cleared filter. A user left out here
    // would make the row check below fail.
    for (int32_t user = 1; user <= kUsers; ++user)
        tasks::AddFilterUser(window.Filter(), user);
    size_t listed = 0;
    TProcessCpu cpu(state, "WindowTaskList");
    for (auto _ : state) {
        window.RefreshTaskList();
        listed = window.Rows().size();
    }
    state.counters["rows"] = double(listed);
    // 50 000 + 20 000 = 70 000 rows, compared after the loop with the count of the last refresh.
    if (listed != size_t(kTasks + kBigTasks))
        state.SkipWithError("not every task listed");
}

void BM_BareListWalk(benchmark::State& state)
{
    Company();
    TTopMan man;
    TTopFile& walk = *man.Ppnode();
    man.ForceNew = true;
    TTopFile& reads = *man.Ppnode();
    TTopFile& trees = *man.Pptree();
    size_t listed = 0;
    TProcessCpu cpu(state, "BareListWalk");
    for (auto _ : state) {
        listed = 0;
        for (int32_t user = 1; user <= kUsers; ++user) {
            // Starts at the user's first entry in key 2; the walk stops at the first record of
            // another user.
            int32_t key[64] = {user, INT32_MIN};
            PPNODE_Record record{};
            walk.DataLen = sizeof record;
            for (bool more = walk.btrv(engine::op::kGetGreaterOrEqual, &record, 2, key); more && record.UserID == user;
                 more = walk.btrv(engine::op::kGetNext, &record, 2, key)) {
                ++listed;
                // Climbs until ParentID is -1, so each chain in the company must end there. The 7
                // 000 top-level tasks need no read here and the 63 000 subtasks need one each.
                for (int32_t up = record.ParentID; up != -1;) {
                    PPNODE_Record parent{};
                    reads.DataLen = sizeof parent;
                    reads.btrv(engine::op::kGetEqual, &parent, 0, &up);
                    up = parent.ParentID;
                }
                schema::PPTREE_Record tree{};
                // The project is read again for each task, even when the previous task had the
                // same one: 70 000 reads in an iteration.
                int32_t treeKey = record.TreeID;
                trees.DataLen = sizeof tree;
                trees.btrv(engine::op::kGetEqual, &tree, 0, &treeKey);
                walk.DataLen = sizeof record;
            }
        }
    }
    state.counters["rows"] = double(listed);
}

// The iteration count is fixed, and equal on both sides of each ratio, instead of being chosen by
// the library.
BENCHMARK(BM_OpenAndExpandAll)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareTreeWalk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WindowTaskList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareListWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is constructed, so this has to come before
    // any benchmark runs. The windows then need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The short names are the ones given to the TProcessCpu objects and must match them exactly.
    // The ratios can be printed only after the run has filled in the measurements.
    benchkit::PrintRatio("opening 20 000 tasks with every node expanded / the bare key-1 walk and probes",
                         "OpenAndExpandAll", "BareTreeWalk", " (target at most 3)");
    benchkit::PrintRatio("the window's list of 70 000 tasks / the bare key-2 walk and reads", "WindowTaskList",
                         "BareListWalk", " (target at most 3)");
    return 0;
}
