// The demo topics over a test installation with users of the rights a test
// names, and the login into the main window as one of them.
#pragma once

#include "tests/kit/WhenModal.h"
#include "tests/tools/kbas/kit/KbasInstallation.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/demo/KbasDemo.h"
#include "tools/kbas/main/TfrmKbasLogin.h"
#include "tools/kbas/main/TfrmMain.h"

#include "base/records/TTopFile.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace kbastest {

struct TDemoUser {
    QString Name;
    QString Password;
    uint32_t Rights;
};

// The users (the administrator first) and the demo's topics.
inline void SeedDemo(TKbasInstallation& kbas, const std::vector<TDemoUser>& users)
{
    using namespace kbas;
    TKbaFiles files;
    kbas.Open(files);
    EnsureAdministrator(*files.Users, QStringLiteral("KAVOT"));
    for (const TDemoUser& user : users) {
        TUserRecord record = MakeUser(QString(), user.Name, user.Password, QStringLiteral("x@x.hu"), user.Rights);
        ASSERT_TRUE(InsertNewUser(*files.Users, record)) << user.Name.toStdString();
    }
    files.Users.reset();
    files.Topics.reset();
    QString error;
    ASSERT_EQ(SeedTopics(QStringLiteral(KBAS_DEMO_SEED "/kbas/topics.seed"), kbas.HelpDir(), kbas.ProgramDir(), error), 0)
        << error.toStdString();
}

// The main window after the login dialog's OK for the "Help" database.
inline std::unique_ptr<kbas::TfrmMain> LogIn(const QString& name, const QString& password)
{
    WhenModal<kbas::TfrmKbasLogin>([name, password](kbas::TfrmKbasLogin* login) {
        login->edtUser->setText(name);
        login->edtPassword->setText(password);
        login->cbDatabase->setCurrentIndex(login->cbDatabase->findText(QStringLiteral("Help")));
        login->BtnRendben->click();
    });
    auto window = std::make_unique<kbas::TfrmMain>(kbas::TKbasArguments{});
    window->WaitForPaths();
    return window;
}

} // namespace kbastest
