// A user configuration folder of the test's own, so the registry values a
// test writes are its alone, and the test's application.
#pragma once

#include "tests/kit/TestApplication.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class KovaHelpersTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The user's store moves to a folder no file can be made in.
    void BreakUserStore();

    QApplication& application_ = TestApplication();
    QTemporaryDir configHome_;

private:
    QByteArray savedConfigHome_;
};
