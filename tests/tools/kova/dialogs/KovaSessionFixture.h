// An installation of business year 07 with users 0-4, KOVA's store
// connected through a TKovaCom in session as user 1, and the dialog and
// search windows installed as the program installs them. Boxes are answered
// (and recorded) by the test's answerer.
#pragma once

#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"
#include "tools/kova/common/TKovaCom.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

class KovaSessionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void AddUser(int32_t id, const QString& name, bool group = false, const QString& email = {});
    // A membership of the users-and-groups structure (5 visibility levels).
    void AddMembership(int32_t kind, int32_t group, int32_t member);
    // A statement that yields no rows, its integers bound in order.
    void Exec(const QString& sql, const std::vector<int>& values = {});
    kova::data::TKovaDM& dm() { return com_->DM(); }

    TTestInstallation installation_;
    std::unique_ptr<TMessageBoxAnswerer> boxes_;
    std::unique_ptr<kova::common::TKovaCom> com_;
};
