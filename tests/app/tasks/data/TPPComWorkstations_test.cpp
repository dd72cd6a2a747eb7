// Two workstations inserting tasks at once each take identifiers of their
// own: the last + 1 is read and inserted in one write transaction.
#include "tests/app/tasks/data/TasksFixture.h"

#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "tests/kit/OtherWorkstation.h"

using namespace tasks;

namespace {

constexpr int kTasksEach = 300;

int InsertTasks(const char* ready)
{
    // Both write as fast as they can: one may wait for the other's commits
    // longer than a workstation's usual patience.
    engine::SetBusyTimeout(30000);
    TPPCom com;
    com.NextChildOrder(1, -1);  // the file open before the start
    otherworkstation::Signal(ready);
    if (!otherworkstation::WaitForSignal("go"))
        return 2;
    for (int i = 0; i < kTasksEach; ++i)
        if (com.InsertTask(1, -1, i, QStringLiteral("%1 %2").arg(QLatin1String(ready)).arg(i)) <= 0)
            return 1;
    return 0;
}

const bool kInsertsFirst = otherworkstation::Register("tasks-insert-a", [] { return InsertTasks("ready-a"); });
const bool kInsertsSecond = otherworkstation::Register("tasks-insert-b", [] { return InsertTasks("ready-b"); });

using TasksWorkstations = TasksTest;

TEST_F(TasksWorkstations, TwoInsertingAtOnceTakeOneToSixHundredEachOnce)
{
    ASSERT_EQ(Com().NewProject(QStringLiteral("Közös"), 1, -1), 1);
    com_.reset();  // this workstation only watches
    const otherworkstation::TTogether run = otherworkstation::RunTogether("tasks-insert-a", "tasks-insert-b");
    ASSERT_TRUE(run.Ready);
    EXPECT_EQ(run.First, 0);
    EXPECT_EQ(run.Second, 0);
    TTopFile& file = *Com().Tables().Ppnode();
    std::vector<int32_t> ids;
    schema::PPNODE_Record record{};
    uint8_t key[255] = {};
    file.DataLen = sizeof record;
    for (bool more = file.btrv(engine::op::kGetFirst, &record, 0, key); more;
         more = file.btrv(engine::op::kGetNext, &record, 0, key))
        ids.push_back(record.NodeID);
    ASSERT_EQ(ids.size(), size_t(2 * kTasksEach));
    for (int i = 0; i < 2 * kTasksEach; ++i)
        ASSERT_EQ(ids[size_t(i)], i + 1);
}

} // namespace
