/*
 * Extends the base fixture's setup with six more tables of year 07, and gives a new task its
 * description in a second step, after the insert.
 */
#include "tests/app/tasks/data/TaskDataFixture.h"

#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"

TaskDataTest::TaskDataTest() { TestApplication(); }

void TaskDataTest::SetUp()
{
    TasksTest::SetUp();
    CreateCompanyTables(installation_, QStringLiteral("07"),
                        {QStringLiteral("PROTET.BDT"), QStringLiteral("UGYFEL.BDT"), QStringLiteral("CTORZS.BDT"),
                         QStringLiteral("SZAMLA.BDT"), QStringLiteral("MUSZAM.BDT"), QStringLiteral("MOZGAS.BDT")});
}

int32_t TaskDataTest::Task(int32_t treeId, int32_t parentId, const QString& caption, const QString& description)
{
    const int32_t id = Task(treeId, parentId, caption);
    tasks::TPPNodeData data;
    Com().LoadNodeData(data, id);
    // An empty description still splits into one empty line, not into an empty list.
    Com().UpdateTask(data, description.split(u'\n'));
    return id;
}
