/*
 * Builds the task manager's main window on first use and tears it down ahead of the data layer it
 * works on. The helpers write projects and tasks through PPCom() rather than the window, so a test
 * can change the store before the window exists or behind its back. Setup clears the stored window
 * settings after the base fixture's own setup, and teardown runs in the opposite order.
 */
#include "tests/app/tasks/window/TaskWindowFixture.h"

#include "app/tasks/data/TaskSettings.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"

using namespace tasks;

void TaskWindowTest::SetUp()
{
    TaskDataTest::SetUp();
    Sysr().kxrtkova = false;
    for (const QString& name : {QStringLiteral("OpenedProjects"), QStringLiteral("OpenIndex"),
                                QStringLiteral("ProjectHistory") + PrgIni().DataDir, QStringLiteral("PPHistory")})
        WriteTaskSetting(name, QString());
}

void TaskWindowTest::TearDown()
{
    // The window has to be gone before FreePPCom() releases the data layer under it.
    window_.reset();
    FreePPCom();
    TaskDataTest::TearDown();
}

TfrmPPMain& TaskWindowTest::Window()
{
    if (!window_)
        window_ = std::make_unique<TfrmPPMain>();
    return *window_;
}

int32_t TaskWindowTest::Project(const QString& name) { return PPCom().NewProject(name, PrgIni().UserNumber, -1); }

int32_t TaskWindowTest::Template(const QString& name) { return PPCom().NewTemplate(name); }

int32_t TaskWindowTest::NewTask(int32_t tree, int32_t parent, const QString& caption)
{
    return PPCom().InsertTask(tree, parent, PPCom().NextChildOrder(tree, parent), caption);
}

QStandardItem* TaskWindowTest::Node(int32_t id)
{
    Window().GoToTask(id);
    return Window().FocusedNode();
}

void TaskWindowTest::Store(int32_t id, const std::function<void(TPPNodeData&)>& change)
{
    TPPNodeData data;
    PPCom().LoadNodeData(data, id);
    change(data);
    QStringList memo;
    // UpdateTask takes the memo along with the fields, so the stored text is read first and handed
    // back as it was.
    PPCom().ReadMemo(data.MemoID, memo, true);
    PPCom().UpdateTask(data, memo);
}
