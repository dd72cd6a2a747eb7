// The task files of TaskDataTest and the task manager's main window over the
// program's one data layer, its settings of earlier tests cleared.
#pragma once

#include "app/tasks/window/TfrmPPMain.h"
#include "tests/app/tasks/data/TaskDataFixture.h"

#include <memory>

class TaskWindowTest : public TaskDataTest {
protected:
    void SetUp() override;
    void TearDown() override;

    tasks::TfrmPPMain& Window();
    // A new project or template of the logged-in user.
    int32_t Project(const QString& name);
    int32_t Template(const QString& name);
    // A task of the program's data layer below parent (-1: top level).
    int32_t NewTask(int32_t tree, int32_t parent, const QString& caption);
    // The task's node, focused through the window's own jump.
    QStandardItem* Node(int32_t id);
    // The task's stored fields changed through the data layer.
    void Store(int32_t id, const std::function<void(tasks::TPPNodeData&)>& change);

    std::unique_ptr<tasks::TfrmPPMain> window_;
};
