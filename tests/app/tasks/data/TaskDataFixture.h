// The task files of TasksTest with the files a task form reads beside them:
// the process manager's documents and the year's lookup tables.
#pragma once

#include "tests/app/tasks/data/TasksFixture.h"

class TaskDataTest : public TasksTest {
protected:
    // The application first: the tests' own members may be windows.
    TaskDataTest();
    void SetUp() override;

    using TasksTest::Task;
    // A task below parent with a description; returns its id.
    int32_t Task(int32_t treeId, int32_t parentId, const QString& caption, const QString& description);
};
