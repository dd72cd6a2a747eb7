// Main-window tests over the program's own services: the demo users of the
// installation (password "titok123"), the program's functions registered,
// the demo user logged into CEG01 of 2007, and windows opened by their menu
// codes as the menu opens them.
#pragma once

#include "app/records/users/TUsersNames.h"
#include "app/startup/DemoInstallation.h"
#include "app/startup/ProgramServices.h"
#include "app/users/TfrmLoginForm.h"
#include "tests/app/mainform/MainFormFixture.h"

#include <QApplication>
#include <QTimer>

#include <vector>

class DemoLoginTest : public MainFormTest {
protected:
    DemoLoginTest()
    {
        qputenv("UGYVITEL_DEMO_PASSWORD", "titok123");
        users_ = MakeDemoUsers(ProgramDir());
        FreeUsersNames();
        RegisterProgramFunctions();
    }
    ~DemoLoginTest() override
    {
        qunsetenv("UGYVITEL_DEMO_PASSWORD");
        FreeUsersNames();
    }

    // Logs the demo user in and opens CEG01 of 2007.
    TFoForm& LoggedIn()
    {
        TFoForm& form = MakeForm(services_.Services());
        EXPECT_FALSE(form.StartFailed());
        QTimer::singleShot(0, [this] {
            auto* login = qobject_cast<TfrmLoginForm*>(QApplication::activeModalWidget());
            ASSERT_NE(login, nullptr);
            login->SioLogonName->SetText(users_[1].LogonName);
            login->SioPasw->SetText(QStringLiteral("titok123"));
            login->BtnRendben->click();
        });
        form.FormShow();
        EXPECT_TRUE(Open(form, QStringLiteral("CEG01"), QStringLiteral("2007")));
        return form;
    }

    // Runs the menu code as the menu does.
    void RunCode(const char* code)
    {
        TFunctionCall call;
        call.Code = QString::fromLatin1(code);
        services_.Services().RunFunction(call);
    }

    // Runs the menu code and gives the window of the class it shows.
    template <typename Window>
    Window* Run(const char* code)
    {
        RunCode(code);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<Window*>(window); found && found->isVisible())
                return found;
        return nullptr;
    }

    TProgramServices services_;
    std::vector<TDemoUser> users_;
};
