// An installation of business year 07 with users 0 to 4, KOVA's store, a
// service object of its own with the program's KOVA window units installed
// and the two frames stood in for, and the main window made on it.
#pragma once

#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"
#include "tests/tools/kova/mainwindow/FakeFrames.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/mainwindow/TfrmKovaMain.h"

#include <QByteArray>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

class KovaMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The user in session; with rights, a member of a holder group whose
    // row holds exactly them in group 0 (without, every right).
    void Login(int userId, std::optional<int> rights = std::nullopt);
    kova::mainwindow::TfrmKovaMain& Open();
    // Closing as the window's destruction does it: its state stored.
    void Destroy();

    void StoreViews(const QByteArray& bytes);
    QByteArray StoredViews() const;
    std::optional<quint32> StoredInteger(const QString& name) const;

    QAction* Action(const char* name) const;
    TFakeTreeFrame& Tree() const { return *tree_; }
    TFakeMessageFrame& Messages() const { return *messages_; }
    kova::mainwindow::TfrmKovaMain& Window() const { return *window_; }
    kova::data::TKovaDM& DM() { return com_->DM(); }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    std::unique_ptr<kova::common::TKovaCom> com_;
    std::unique_ptr<kova::mainwindow::TfrmKovaMain> window_;
    QPointer<TFakeTreeFrame> tree_;
    QPointer<TFakeMessageFrame> messages_;
};
