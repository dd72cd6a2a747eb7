// Tests of modal windows: a QApplication, an installation, a message-box
// answerer, and a way to act on the next modal window once its loop runs.
#pragma once

#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class ModalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        installation_ = std::make_unique<TTestInstallation>();
        answerer_ = std::make_unique<TMessageBoxAnswerer>();
    }
    void TearDown() override
    {
        // A wait that found no window must not act in the next test.
        for (QTimer* timer : qApp->findChildren<QTimer*>(QStringLiteral("WhenModal"), Qt::FindDirectChildrenOnly))
            delete timer;
        answerer_.reset();
        installation_.reset();
    }
    TMessageBoxAnswerer& Boxes() { return *answerer_; }
    TTestInstallation& Installation() { return *installation_; }

private:
    std::unique_ptr<TTestInstallation> installation_;
    std::unique_ptr<TMessageBoxAnswerer> answerer_;
};
