// What the widget tests of the controls share: one QApplication per program,
// a throw-away installation and a message-box answerer per test, and a window
// that is shown and active so that focus and keys behave as on a desktop.
#pragma once

#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        installation_ = std::make_unique<TTestInstallation>();
        answerer_ = std::make_unique<TMessageBoxAnswerer>();
    }
    void TearDown() override
    {
        answerer_.reset();
        installation_.reset();
    }

    // Shows the window and makes it the active one.
    static void ShowActive(QWidget& window)
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Types the text key by key, accented letters included.
    static void TypeKeys(QWidget* widget, const QString& text)
    {
        for (QChar c : text) {
            const bool ascii = c.unicode() < 128;
            const auto key = ascii ? Qt::Key(QChar(c).toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::NoModifier);
        }
    }
    // Delivers what was posted (auto-advance posts a Down key).
    static void Flush() { QCoreApplication::processEvents(); }

    TMessageBoxAnswerer& Boxes() { return *answerer_; }
    TTestInstallation& Installation() { return *installation_; }

private:
    std::unique_ptr<TTestInstallation> installation_;
    std::unique_ptr<TMessageBoxAnswerer> answerer_;
};
