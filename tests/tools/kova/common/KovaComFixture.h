// An installation of business year 07 with the program's users and groups
// and a TKovaCom of its own over KOVA's store (not yet in session).
#pragma once

#include "tests/kit/TestInstallation.h"
#include "tools/kova/common/TKovaCom.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

class KovaComTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Straight into the user file, as the users editor leaves a record.
    void AddUser(int32_t id, const QString& logonName, bool group = false);
    // A membership of the users-and-groups structure (5 visibility levels,
    // 6 function-right holders).
    void AddMembership(int32_t kind, int32_t group, int32_t member);
    // A statement that yields no rows, on the window thread's pool.
    void Exec(const QString& sql, const std::vector<int>& values = {});
    // A file of the Program folder, in the files' code page.
    void WriteProgramFile(const QString& name, const QString& text);
    // Processes events until the condition holds, for at most ten seconds.
    static bool WaitUntil(const std::function<bool()>& condition);

    TTestInstallation installation_;
    std::unique_ptr<kova::common::TKovaCom> com_;
};
