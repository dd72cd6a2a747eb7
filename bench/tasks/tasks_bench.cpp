// The task manager's two heavy record runs against the bare record work they
// imply, over one company made once: 50 projects of 1 000 tasks each (100
// top-level tasks of 9 subtasks, each subtask after its elder sibling), the
// tasks of ten users in turn, and a template of 5 000 tasks of that shape
// (500 top-level tasks).
// - BM_BuildTaskList: every task of the ten users listed (50 000 rows, each
//   with its parent's path, its project's name and its user's logon name),
//   then sorted;
// - BM_BareListWalk: the same tasks walked by key 2, each with the key-0
//   reads of its parent and of its project;
// - BM_CopyTree: the template copied below a new project, in one
//   transaction;
// - BM_BareCopy: the template walked by key 1 level by level and its 5 000
//   tasks inserted under new ids, in one transaction.
// The ratio by process CPU time at the end. Run by hand (-DUGYV_BENCH=ON,
// Release).
#include "app/records/users/TUsersNames.h"
#include "app/tasks/data/TPPCom.h"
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

namespace {

// The list and the copy are each paired with a bare run that makes the matching record calls
// itself, and main prints the ratio of each pair by the names given to TProcessCpu. All runs share
// the company that Company hands out, filled through Tree and Node. The copies add tasks to that
// same company, so the list runs have to come before them.
constexpr int kProjects = 50;
constexpr int kTops = 100;
constexpr int kSubtasks = 9;
constexpr int kPerTree = kTops * (1 + kSubtasks);
constexpr int kTemplateTops = 500;
constexpr int kTemplateTasks = kTemplateTops * (1 + kSubtasks);
constexpr int kTasks = kProjects * kPerTree;
constexpr int kUsers = benchkit::TaskBenchCompany::kUsers;
// The template takes the tree id after the last project, 51.
constexpr int32_t kTemplate = kProjects + 1;

using schema::PPNODE_Record;

struct TasksBenchCompany : benchkit::TaskBenchCompany {
    void Tree(TTopMan& man, int32_t tree, bool isTemplate, int tops)
    {
        schema::PPTREE_Record record{};
        record.TreeID = tree;
        // Names are padded with spaces to the field's full width and carry no terminator, so a
        // longer prefix must still fit the field.
        const QByteArray name = (isTemplate ? "Sablon " : "Projekt ") + QByteArray::number(tree);
        std::memset(record.Name, ' ', sizeof record.Name);
        std::memcpy(record.Name, name.constData(), size_t(name.size()));
        record.IsTemplate = isTemplate ? 1 : 0;
        record.FormID = -1;
        record.RespID = isTemplate ? -1 : 1;
        record.KovaArea = -1;
        InsertRecord(man.Pptree(), record);
        for (int top = 0; top < tops; ++top) {
            const int32_t parent = Node(man, tree, -1, top, -1);
            // Begins anew for each top-level task, so a chain of predecessors never crosses from
            // one parent to another.
            int32_t previous = -1;
            for (int sub = 0; sub < kSubtasks; ++sub)
                previous = Node(man, tree, parent, sub, previous);
        }
    }

    // Inserts one task and returns its id, which Tree uses as the parent of the subtasks or as the
    // predecessor of the next one. Ids rise by one over all trees, so no two tasks share one.
    int32_t Node(TTopMan& man, int32_t tree, int32_t parent, int32_t position, int32_t predecessor)
    {
        PPNODE_Record record{};
        record.NodeID = ++nextId;
        record.TreeID = tree;
        record.ParentID = parent;
        const QByteArray caption = "Feladat " + QByteArray::number(nextId);
        std::memset(record.Caption, ' ', sizeof record.Caption);
        std::memcpy(record.Caption, caption.constData(), size_t(caption.size()));
        // Values spread by id: id 12 starts on day 46012, lasts 3 and belongs to user 3. A
        // top-level task and its subtasks take ten ids, so with ten users all top-level tasks fall
        // to the same user.
        record.StartDate = 46000 + nextId % 300;
        record.Duration = 1 + nextId % 5;
        record.Priority = 1;
        record.UserID = 1 + nextId % kUsers;
        record.FormID = -1;
        record.Position = position;
        record.PredID = predecessor;
        // The first subtask has predecessor -1 and start mode 0; the second names the first one's
        // id and gets mode 2.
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
        Tree(man, kTemplate, true, kTemplateTops);
    }
};

TasksBenchCompany& Company() { return benchkit::MadeOnceInOneTransaction<TasksBenchCompany>(); }

tasks::TPPListFilter EveryUser()
{
    tasks::TPPListFilter filter;
    tasks::InitFilter(filter);
    for (int32_t user = 1; user <= kUsers; ++user)
        tasks::AddFilterUser(filter, user);
    return filter;
}

void BM_BuildTaskList(benchmark::State& state)
{
    Company();
    tasks::TPPCom com;
    const tasks::TPPListFilter filter = EveryUser();
    // Kept outside the loop and handed to each pass. The check below holds only if BuildTaskList
    // replaces the contents: three passes that appended would leave 165 000 rows.
    std::vector<tasks::TListData> rows;
    size_t listed = 0;
    TProcessCpu cpu(state, "BuildTaskList");
    for (auto _ : state) {
        com.BuildTaskList(rows, filter, {});
        listed = rows.size();
    }
    state.counters["rows"] = double(listed);
    // The template's tasks are listed too: the window's test leaves them out.
    if (listed != size_t(kTasks + kTemplateTasks))
        state.SkipWithError("not every task listed");
}

void BM_BareListWalk(benchmark::State& state)
{
    Company();
    TTopMan man;
    TTopFile& walk = *man.Ppnode();
    // The second Ppnode call then gives a separate handle. Parent reads by key 0 would otherwise
    // move the position from which kGetNext continues in key 2.
    man.ForceNew = true;
    TTopFile& reads = *man.Ppnode();
    TTopFile& trees = *man.Pptree();
    size_t listed = 0;
    TProcessCpu cpu(state, "BareListWalk");
    for (auto _ : state) {
        listed = 0;
        for (int32_t user = 1; user <= kUsers; ++user) {
            // Lowest possible second part, so the search lands on the first task of this user.
            int32_t key[64] = {user, INT32_MIN};
            PPNODE_Record record{};
            walk.DataLen = sizeof record;
            // The template's tasks have users too, so this walk meets 55 000 records, as many as
            // the list it is compared with.
            for (bool more = walk.btrv(engine::op::kGetGreaterOrEqual, &record, 2, key); more && record.UserID == user;
                 more = walk.btrv(engine::op::kGetNext, &record, 2, key)) {
                ++listed;
                // Follows the parents up to -1. Nine tasks of ten are subtasks with one parent
                // each, which makes 49 500 reads a pass.
                for (int32_t up = record.ParentID; up != -1;) {
                    PPNODE_Record parent{};
                    reads.DataLen = sizeof parent;
                    reads.btrv(engine::op::kGetEqual, &parent, 0, &up);
                    up = parent.ParentID;
                }
                schema::PPTREE_Record tree{};
                int32_t treeKey = record.TreeID;
                trees.DataLen = sizeof tree;
                trees.btrv(engine::op::kGetEqual, &tree, 0, &treeKey);
                // DataLen holds the length of the last record read and is set back to the full
                // buffer for the next one.
                walk.DataLen = sizeof record;
            }
        }
    }
    state.counters["rows"] = double(listed);
}

void BM_CopyTree(benchmark::State& state)
{
    Company();
    tasks::TPPCom com;
    int copies = 0;
    int copied = 0;
    // Counts through the callback, so the number comes from the copy itself and not from reading
    // the new project back.
    com.OnTaskCopied = [&](int32_t, int32_t) { ++copied; };
    TProcessCpu cpu(state, "CopyTree");
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass copies into a project of its own, with a numbered name, so the target starts
        // out empty. Making it is kept out of the benchmark library's timing.
        const int32_t project = com.NewProject(QStringLiteral("Másolat %1").arg(++copies), 1, -1);
        state.ResumeTiming();
        copied = 0;
        com.CopyTree(kTemplate, -1, project, -1);
    }
    state.counters["tasks"] = copied;
    if (copied != kTemplateTasks)
        state.SkipWithError("not every task copied");
}

void BM_BareCopy(benchmark::State& state)
{
    Company();
    TTopMan man;
    TTopFile& file = *man.Ppnode();
    // Far above the ids of the projects made here; each pass raises it, so its tasks stay apart
    // from those of earlier passes. No project record is written for it.
    int32_t tree = 1000000;
    int copied = 0;
    TProcessCpu cpu(state, "BareCopy");
    for (auto _ : state) {
        ++tree;
        BeginTransaction();
        uint8_t last[255] = {};
        PPNODE_Record record{};
        file.DataLen = sizeof record;
        // The last record by key 0 holds the highest task id, and the new ids go on from there.
        file.btrv(engine::op::kGetLast, &record, 0, last);
        const int32_t first = record.NodeID;
        int32_t next = first;
        std::vector<std::pair<int32_t, int32_t>> level{{-1, -1}};  // source parent, copied parent
        // Works level by level: the root pair finds the 500 top-level tasks, these find 4 500
        // subtasks, and those find nothing, which leaves the next level empty and ends the loop.
        while (!level.empty()) {
            std::vector<std::pair<int32_t, int32_t>> below;
            // Here copied is the new id of the parent and hides the outer count of the same name.
            for (const auto& [source, copied] : level) {
                int32_t key[16] = {kTemplate, source, INT32_MIN};
                // All children are collected before the first insert, because the inserts go
                // through the same handle and would disturb the walk.
                std::vector<PPNODE_Record> children;
                file.DataLen = sizeof record;
                for (bool more = file.btrv(engine::op::kGetGreaterOrEqual, &record, 1, key);
                     more && record.TreeID == kTemplate && record.ParentID == source;
                     more = file.btrv(engine::op::kGetNext, &record, 1, key))
                    children.push_back(record);
                for (PPNODE_Record child : children) {
                    // The template's id is saved before it is overwritten: the next level searches
                    // by the old id and links to the new one.
                    const int32_t old = child.NodeID;
                    child.NodeID = ++next;
                    child.TreeID = tree;
                    child.ParentID = copied;
                    uint8_t insertKey[255] = {};
                    file.DataLen = sizeof child;
                    file.btrv(engine::op::kInsert, &child, 0, insertKey);
                    below.emplace_back(old, child.NodeID);
                }
            }
            level = std::move(below);
        }
        EndTransaction();
        // Ids were given without gaps, so the difference is the number of tasks inserted: 5 000.
        copied = next - first;
    }
    state.counters["tasks"] = copied;
    if (copied != kTemplateTasks)
        state.SkipWithError("not every task inserted");
}

// Runs follow this order, and it matters: the tasks BM_BareCopy inserts keep their users, so
// listing after it would find more than the 55 000 tasks the check expects.
BENCHMARK(BM_BuildTaskList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareListWalk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CopyTree)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the Qt application is made in the first run, so that no display is
    // needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The sizes in these labels are plain text and do not follow the constants above.
    benchkit::PrintRatio("the task list of 50 000 tasks / the bare key-2 walk and reads", "BuildTaskList",
                         "BareListWalk", " (target at most 3)");
    benchkit::PrintRatio("the copy of 5 000 tasks / the bare key-1 walk and inserts", "CopyTree", "BareCopy",
                         " (target at most 3)");
    return 0;
}
