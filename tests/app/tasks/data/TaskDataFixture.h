// A company of business year 07 with empty task files and the task
// manager's data layer over them; helpers that make projects and tasks as
// the windows do.
#pragma once

#include "app/tasks/data/TPPCom.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>

class TaskDataTest : public ::testing::Test {
protected:
    // The application first: the tests' own members may be windows.
    TaskDataTest();
    void SetUp() override;
    void TearDown() override;

    tasks::TPPCom& Com();
    // A task below parent with a description; returns its id.
    int32_t Task(int32_t treeId, int32_t parentId, const QString& caption, const QString& description = QString());
    // The task record as stored.
    schema::PPNODE_Record Node(int32_t id);

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    std::unique_ptr<tasks::TPPCom> com_;
};
