#include "tests/app/tasks/data/TaskDataFixture.h"

#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

TaskDataTest::TaskDataTest() { TestApplication(); }

void TaskDataTest::SetUp()
{
    InstallDictionary(installation_);
    CreateCompanyTables(installation_, QStringLiteral("07"));
}

void TaskDataTest::TearDown() { com_.reset(); }

tasks::TPPCom& TaskDataTest::Com()
{
    if (!com_)
        com_ = std::make_unique<tasks::TPPCom>();
    return *com_;
}

int32_t TaskDataTest::Task(int32_t treeId, int32_t parentId, const QString& caption, const QString& description)
{
    tasks::TPPCom& com = Com();
    const int32_t id = com.InsertTask(treeId, parentId, com.NextChildOrder(treeId, parentId), caption);
    if (!description.isEmpty()) {
        tasks::TPPNodeData data;
        com.LoadNodeData(data, id);
        com.UpdateTask(data, description.split(u'\n'));
    }
    return id;
}

schema::PPNODE_Record TaskDataTest::Node(int32_t id) { return Com().ReadTask(id); }
