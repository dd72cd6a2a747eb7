// A company with empty task files and three users (1 anna, 2 bela, 3 cili),
// user 1 logged in, and the task manager's data layer over them. Helpers
// build small task trees by the data layer's own inserts.
#pragma once

#include "app/tasks/data/TPPCom.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The message of what the call raised; "(nothing raised)" when it did not.
QString Raised(const std::function<void()>& call);

class TasksTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A user with an e-mail address (empty: none).
    void AddUser(int32_t id, const char* logon, const char* longName, const char* email);
    TDateTime Today() const;

    tasks::TPPCom& Com();
    // A task below parent (-1 top level) as the next child.
    int32_t Task(int32_t tree, int32_t parent, const QString& caption);
    schema::PPNODE_Record Stored(int32_t id) { return Com().ReadTask(id); }
    // Changes the stored task through the data layer's own update.
    void Change(int32_t id, const std::function<void(tasks::TPPNodeData&)>& change);

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    std::unique_ptr<tasks::TPPCom> com_;
};
