// Command files through the program's own wiring: the main window with the
// program's services runs the command line's file in place of the login,
// the dispatcher runs AUTOEXEC.INI sections when a function opens, and the
// users editor's dialog is filled and confirmed by the script's next lines.
#include "app/menu/TCustomFomenu.h"
#include "app/startup/DemoInstallation.h"
#include "app/startup/ProgramServices.h"
#include "app/users/TUsersNames.h"
#include "app/users/TfrmLoginForm.h"
#include "app/users/TfrmUser2Main.h"
#include "app/users/TfrmUser2Prop.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/controls/TXButton.h"
#include "base/params/ParamSecret.h"
#include "tests/app/mainform/MainFormFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace {

class ScriptsTest : public MainFormTest {
protected:
    ScriptsTest()
    {
        qputenv("UGYVITEL_DEMO_PASSWORD", "titok123");
        users_ = MakeDemoUsers(ProgramDir());
        FreeUsersNames();
        RegisterProgramFunctions();
    }
    ~ScriptsTest() override
    {
        qunsetenv("UGYVITEL_DEMO_PASSWORD");
        FreeUsersNames();
        PrgIni().UserNumber = 0;
    }

    QString WriteScript(const QString& name, const QStringList& lines)
    {
        return installation_.WriteFile(ProgramDir() + name, ToCp1250(lines.join(u'\n')));
    }
    // The program started with the command file: the main window shown.
    TFoForm& StartWith(const QString& file, TProgramServices& services)
    {
        StartupEnvironment().Arguments = {file};
        TFoForm& form = MakeForm(services.Services());
        EXPECT_FALSE(form.StartFailed());
        form.FormShow();
        return form;
    }
    bool LogHolds(const QString& text) const
    {
        for (const auto& entry : boxes_.LogEntries())
            if (entry.Text.contains(text))
                return true;
        return false;
    }
    static TfrmUser2Main* UsersEditor()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<TfrmUser2Main*>(window); editor && editor->isVisible())
                return editor;
        return nullptr;
    }

    const TDemoUser& Demo() const { return users_[1]; }

    std::vector<TDemoUser> users_;
};

TEST_F(ScriptsTest, ACommandFileLogsInOpensAFunctionFillsItsDialogAndCloses)
{
    const QString file = WriteScript(
        QStringLiteral("login.kxr"),
        {"// a new user's dialog, filled and left", "login " + Demo().LogonName + u' ' + EncodeSecret("titok123"),
         "formcreate USER02", "BtnUjFelhasznalo.click", "frmUser2Prop.sioLogonName.text 'proba'",
         "frmUser2Prop.sioLogonName.gettext %N%", "if '%N%'<>'proba'", "raise 'a mező nem az, amit beírtunk'",
         "endif", "frmUser2Prop.BtnPardon.click", "formclose", "close"});
    TProgramServices services;
    TFoForm& form = StartWith(file, services);
    EXPECT_TRUE(boxes_.Boxes().empty()) << qPrintable(boxes_.Boxes().empty() ? QString() : boxes_.LastBox().Text);
    EXPECT_TRUE(boxes_.LogEntries().empty()) << "no error logged";
    EXPECT_EQ(calls_.Logins, 0) << "the login dialog never showed";
    EXPECT_EQ(PrgIni().UserNumber, Demo().Id);
    EXPECT_EQ(form.Felhasznalo->Text(), Demo().LongName) << "the login did what the dialog's does";
    EXPECT_EQ(UsersEditor(), nullptr) << "formclose closed the users editor";
    EXPECT_FALSE(form.isVisible()) << "close ended the program";
    EXPECT_EQ(UsersNames().FindByLogonName(QStringLiteral("proba")), -1) << "the dialog was left with Pardon";
}

TEST_F(ScriptsTest, AScriptConfirmsTheDialogItOpenedAndCatchesTheProgramsMessage)
{
    const QString file = WriteScript(
        QStringLiteral("uj.kxr"),
        {"login " + Demo().LogonName + u' ' + EncodeSecret("titok123"), "formcreate USER02",
         // A new user saved by the dialog's own button.
         "BtnUjFelhasznalo.click", "frmUser2Prop.sioLogonName.text 'kovacs'", "frmUser2Prop.BtnRendben.click",
         // The same number again: the editor's message becomes the script's error.
         "try", "BtnUjFelhasznalo.click", "frmUser2Prop.sioID.text " + QString::number(Demo().Id),
         "frmUser2Prop.BtnRendben.click", "%HIBA%='nincs'", "except", "eventlog '%ERRORMSG%'",
         "frmUser2Prop.BtnPardon.click", "end", "formclose"});
    TProgramServices services;
    TFoForm& form = StartWith(file, services);
    EXPECT_TRUE(boxes_.Boxes().empty()) << qPrintable(boxes_.Boxes().empty() ? QString() : boxes_.LastBox().Text);
    EXPECT_GE(UsersNames().FindByLogonName(QStringLiteral("kovacs")), 0) << "the confirmed dialog saved";
    ASSERT_EQ(boxes_.LogEntries().size(), 1U);
    EXPECT_TRUE(boxes_.LogEntries()[0].Text.contains(QStringLiteral("Már létezik")))
        << qPrintable(boxes_.LogEntries()[0].Text);
    EXPECT_EQ(UsersEditor(), nullptr);
    EXPECT_TRUE(form.LoggedIn());
    form.close();
}

TEST_F(ScriptsTest, AWrongPasswordIsRefusedAndNeverLogged)
{
    const QString sealed = EncodeSecret("rossz-jelszo-42");
    const QString file =
        WriteScript(QStringLiteral("rossz.kxr"), {"login " + Demo().LogonName + u' ' + sealed, "formcreate USER02"});
    TProgramServices services;
    TFoForm& form = StartWith(file, services);
    ASSERT_EQ(boxes_.Boxes().size(), 1U);
    EXPECT_TRUE(boxes_.LastBox().Text.endsWith(QStringLiteral("Hibás jelszó"))) << qPrintable(boxes_.LastBox().Text);
    EXPECT_FALSE(boxes_.LastBox().Text.contains(sealed));
    EXPECT_FALSE(LogHolds(QStringLiteral("rossz-jelszo-42")));
    EXPECT_FALSE(LogHolds(sealed));
    EXPECT_TRUE(LogHolds(QStringLiteral("Hibás jelszó")));
    EXPECT_FALSE(form.LoggedIn());
    EXPECT_FALSE(form.isVisible()) << "a failed command file ends the program";

    // A password in the clear is no sealed value: refused the same way.
    const QString clear =
        WriteScript(QStringLiteral("nyilt.kxr"), {"login " + Demo().LogonName + QStringLiteral(" titok123")});
    TProgramServices again;
    TFoForm& second = StartWith(clear, again);
    EXPECT_FALSE(second.LoggedIn());
    EXPECT_FALSE(LogHolds(QStringLiteral("titok123")));
}

TEST_F(ScriptsTest, NothingOpensBeforeTheScriptsLogin)
{
    const QString file = WriteScript(QStringLiteral("korai.kxr"), {"formcreate USER02"});
    TProgramServices services;
    TFoForm& form = StartWith(file, services);
    ASSERT_EQ(boxes_.Boxes().size(), 1U);
    EXPECT_TRUE(boxes_.LastBox().Text.endsWith(QStringLiteral("Önnek nincs joga ezt a funkció elindítani")));
    EXPECT_EQ(UsersEditor(), nullptr);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(ScriptsTest, TheSectionOfACodeRunsWhenItsWindowOpensFromTheMenu)
{
    installation_.WriteFile(ProgramDir() + QStringLiteral("AUTOEXEC.INI"),
                            ToCp1250(QStringLiteral("[FKV32]\nnincs.click\n[USER02]\ncbDisabled.checked 0\n"
                                                    "[USER02.%1]\nBtnJelszo.caption Saját\n[USER02.999]\n"
                                                    "BtnTorles.caption Másé\n")
                                         .arg(Demo().Id)));
    TProgramServices services;
    TFoForm& form = MakeForm(services.Services());
    QTimer::singleShot(0, [this] {
        auto* login = qobject_cast<TfrmLoginForm*>(QApplication::activeModalWidget());
        ASSERT_NE(login, nullptr);
        login->SioLogonName->SetText(Demo().LogonName);
        login->SioPasw->SetText(QStringLiteral("titok123"));
        login->BtnRendben->click();
    });
    form.FormShow();
    ASSERT_TRUE(form.LoggedIn());
    ASSERT_TRUE(Open(form, QStringLiteral("CEG01"), QStringLiteral("2007")));
    TFunctionCall call;
    call.Code = QStringLiteral("USER02");
    services.Services().RunFunction(call);
    TfrmUser2Main* editor = UsersEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->cbDisabled->isChecked()) << "the code's section ran";
    EXPECT_EQ(editor->findChild<TXButton*>(QStringLiteral("BtnJelszo"))->text(), QStringLiteral("Saját"))
        << "the user's own section ran";
    EXPECT_NE(editor->BtnTorles->text(), QStringLiteral("Másé")) << "another user's section did not";
    EXPECT_TRUE(boxes_.Boxes().empty()) << "the other code's section did not run";
    editor->close();
    form.close();
}

} // namespace

namespace {

// Types the password into every password dialog of the script and counts them.
class TPasswordAnswerer {
public:
    explicit TPasswordAnswerer(const QString& password)
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, password] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            auto* field = dialog ? dialog->findChild<TSuperIO*>(QStringLiteral("SIO")) : nullptr;
            if (!field || dialog == answered_)
                return;
            answered_ = dialog;
            ++Count;
            field->SetText(password);
            dialog->findChild<TBtnRendben*>(QStringLiteral("BtnRendben"))->click();
        });
        timer_.start();
    }
    int Count = 0;

private:
    QTimer timer_;
    QPointer<QDialog> answered_;
};

TEST_F(ScriptsTest, UseridAsksEveryTimeUnlessTheRunKeepsThePassword)
{
    const TDemoUser& supervisor = users_[0];
    const QString login = "login " + Demo().LogonName + u' ' + EncodeSecret("titok123");
    for (const bool keep : {false, true}) {
        const QString file = WriteScript(
            QStringLiteral("valt.kxr"),
            {login, keep ? "savepasw 1" : "savepasw 0", "userid " + QString::number(supervisor.Id),
             "userid " + QString::number(Demo().Id)});
        const TPasswordAnswerer answerer(QStringLiteral("titok123"));
        TProgramServices services;
        TFoForm& form = StartWith(file, services);
        EXPECT_TRUE(boxes_.Boxes().empty()) << qPrintable(boxes_.Boxes().empty() ? QString() : boxes_.LastBox().Text);
        EXPECT_EQ(PrgIni().UserNumber, Demo().Id) << keep;
        // The kept password spares the second dialog.
        EXPECT_EQ(answerer.Count, keep ? 1 : 2) << keep;
        form.close();
    }

    // A wrong password typed is refused.
    const QString file = WriteScript(QStringLiteral("rossz.kxr"), {login, "userid " + QString::number(supervisor.Id)});
    const TPasswordAnswerer answerer(QStringLiteral("rossz"));
    TProgramServices services;
    StartWith(file, services);
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(boxes_.LastBox().Text.endsWith(QStringLiteral("Hibás jelszó")));
    EXPECT_FALSE(LogHolds(QStringLiteral("rossz\n")));
}

} // namespace
