// An installation of business year 07 with users 1 to 4 (user N: logon
// "userN", name "Felhasználó N", address "userN@example.com"), KOVA's store
// connected and a TKovaCom of its own in session as user 1. The windows the
// test opens belong to Owner(), which goes before the service object; every
// message box is answered by Boxes().
#pragma once

#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"
#include "tools/kova/common/TKovaCom.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

class KovaWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    kova::common::TKovaCom& Com() { return *com_; }
    QWidget* Owner() { return owner_.get(); }
    TMessageBoxAnswerer& Boxes() { return *boxes_; }

    int Scalar(const QString& sql, const std::vector<int>& values = {});
    void Exec(const QString& sql, const std::vector<int>& values = {});
    // Every row of the tables, in ID order, as text: two exports compare
    // equal while nothing in them changed.
    QString Export(const QStringList& tables);
    // Processes events until the condition holds, for at most ten seconds.
    static bool WaitUntil(const std::function<bool()>& condition);
    // Processes events for the time.
    static void Wait(int milliseconds);

    int AddProject(const QString& name, int contactId = -1);
    int AddArea(int projectId, const QString& name);
    int AddReport(int projectId, int areaId, const QString& subject);
    // An active message from the sender to the responsible, with its first
    // version, as the sender stores it.
    int AddMessage(int senderId, int assignId, int projectId, const QString& subject, int typeId = -1);
    // Runs the writes as that user.
    void AsUser(int userId, const std::function<void()>& writes);

    TTestInstallation installation_;

private:
    std::unique_ptr<kova::common::TKovaCom> com_;
    std::unique_ptr<QWidget> owner_;
    std::unique_ptr<TMessageBoxAnswerer> boxes_;
};
