// The main window as the program runs it: the demo installation made by the
// program's own code (a copy of the test program's, DemoCopy.h), the
// program's services and functions, the hot keys the program installs, and a
// login of the demo user.
#pragma once

#include "app/records/users/TUsersNames.h"
#include "app/startup/ProgramServices.h"
#include "app/users/TfrmLoginForm.h"
#include "base/controls/HotKeys.h"
#include "base/tables/TTopUsersNam.h"
#include "tests/app/mainform/MainFormFixture.h"
#include "tests/app/startup/DemoCopy.h"

#include <QApplication>
#include <QDate>
#include <QTimer>

#include <sodium.h>

class DemoMainWindowTest : public MainFormTest {
protected:
    DemoMainWindowTest()
    {
        qputenv("UGYVITEL_DEMO_PASSWORD", "titok123");
        const QString root = installation_.RootDir() + QStringLiteral("Demo/");
        EXPECT_TRUE(CopyDemoInstallation(root));
        TPrgIni& settings = PrgIni();
        settings.RootDir = root;
        settings.ProgramDir = root + QStringLiteral("Program/");
        settings.YearText = QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QLatin1Char('0'));
        dict::ClearCache();
        FreeUsersNames();
        RegisterProgramFunctions();
        // As the program's start does.
        InstallHotKeyHook();
    }
    ~DemoMainWindowTest() override
    {
        qunsetenv("UGYVITEL_DEMO_PASSWORD");
        FreeUsersNames();
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
    }

    static void AnswerLogin(const QString& name, const QString& password)
    {
        QTimer::singleShot(0, [name, password] {
            auto* login = qobject_cast<TfrmLoginForm*>(QApplication::activeModalWidget());
            ASSERT_NE(login, nullptr);
            login->SioLogonName->SetText(name);
            login->SioPasw->SetText(password);
            login->BtnRendben->click();
        });
    }

    // The main window over the program's services after the demo user's
    // login; with open, the demo company of this year opened too.
    TFoForm& LoggedIn(TProgramServices& services, bool open)
    {
        TFoForm& main = MakeForm(services.Services());
        EXPECT_FALSE(main.StartFailed());
        AnswerLogin(QStringLiteral("demo"), QStringLiteral("titok123"));
        main.FormShow();
        EXPECT_EQ(PrgIni().UserNumber, 1);
        if (open) {
            EXPECT_TRUE(Open(main, QStringLiteral("DEMO"), QString::number(QDate::currentDate().year()))) << Boxes();
        }
        return main;
    }

    std::string Boxes() const
    {
        QStringList texts;
        for (const auto& box : boxes_.Boxes())
            texts << box.Text;
        return texts.join(QStringLiteral(" | ")).toStdString();
    }
};
