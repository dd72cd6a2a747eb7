// The program as a user starts it: the demo installation made by the
// program's own code, the program's functions registered, and the demo
// user logged in through the main window's login with the demo company of
// this year opened.
#pragma once

#include "app/startup/DemoInstallation.h"
#include "app/startup/ProgramServices.h"
#include "app/users/TUsersNames.h"
#include "app/users/TfrmLoginForm.h"
#include "base/controls/HotKeys.h"
#include "base/controls/TXButton.h"
#include "base/tables/TTopUsersNam.h"
#include "tests/app/mainform/MainFormFixture.h"

#include <QApplication>
#include <QDate>
#include <QTimer>

#include <sodium.h>

class DemoLoginTest : public MainFormTest {
protected:
    DemoLoginTest()
    {
        SetPasswordHashCost(1, 8);
        qputenv("UGYVITEL_DEMO_PASSWORD", "titok123");
        const QString root = installation_.RootDir() + QStringLiteral("Demo/");
        const QByteArray rootName = QFile::encodeName(root);
        char* arguments[] = {const_cast<char*>(rootName.constData()), const_cast<char*>(UGYV_DICTIONARY_FILE),
                             const_cast<char*>(UGYV_NULL_FOLDER), const_cast<char*>(UGYV_DEMO_SEED)};
        EXPECT_EQ(MakeDemoInstallation(4, arguments), 0);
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
    ~DemoLoginTest() override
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

    QString Boxes() const
    {
        QStringList texts;
        for (const auto& box : boxes_.Boxes())
            texts << box.Text;
        return texts.join(QStringLiteral(" | "));
    }
    // The demo user logged in on the main window and the demo company of this year open.
    bool LogInToDemo(TFoForm& main)
    {
        if (main.StartFailed())
            return false;
        AnswerLogin(QStringLiteral("demo"), QStringLiteral("titok123"));
        main.FormShow();
        return PrgIni().UserNumber == 1 && Open(main, QStringLiteral("DEMO"), QString::number(QDate::currentDate().year()));
    }
};
