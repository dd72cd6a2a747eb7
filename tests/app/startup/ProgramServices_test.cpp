// The main window with the program's own services: the login of a demo
// user, the company and year, a menu function opened by its code, and the
// running program's record in USERS.DAT from the login to the close.
#include "app/startup/DemoInstallation.h"
#include "app/startup/ProgramServices.h"
#include "app/menu/TCustomFomenu.h"
#include "app/menu/TMainMenuPanel.h"
#include "app/picklists/common/TopSL.h"
#include "app/users/TUsersNames.h"
#include "app/users/TfrmLoginForm.h"
#include "base/core/Exceptions.h"
#include "tests/app/mainform/MainFormFixture.h"

#include <QApplication>
#include <QTreeWidget>

namespace {

class ProgramServicesTest : public MainFormTest {
protected:
    ProgramServicesTest()
    {
        qputenv("UGYVITEL_DEMO_PASSWORD", "titok123");
        users_ = MakeDemoUsers(ProgramDir());
        FreeUsersNames();
        RegisterProgramFunctions();
    }
    ~ProgramServicesTest() override
    {
        qunsetenv("UGYVITEL_DEMO_PASSWORD");
        FreeUsersNames();
    }

    // Types the name and the password into the login dialog once it shows.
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

    int LoggedInRecords()
    {
        TTopFile users(ProgramDir(), QStringLiteral("USERS.DAT"), 0, nullptr);
        uint8_t record[179] = {};
        uint8_t key[engine::kMaxKeyLength] = {};
        int count = 0;
        for (bool found = users.btrv(engine::op::kGetFirst, record, 1, key); found;
             found = users.btrv(engine::op::kGetNext, record, 1, key))
            ++count;
        return count;
    }

    std::vector<TDemoUser> users_;
};

TEST_F(ProgramServicesTest, ALoggedInUserOpensTheCompanyAndAFunctionByItsCode)
{
    TProgramServices services;
    TFoForm& form = MakeForm(services.Services());
    ASSERT_FALSE(form.StartFailed());
    ASSERT_EQ(users_.size(), 2u);
    AnswerLogin(users_[1].LogonName, QStringLiteral("titok123"));
    form.FormShow();
    EXPECT_EQ(PrgIni().UserNumber, users_[1].Id);
    EXPECT_EQ(form.Felhasznalo->Text(), users_[1].LongName);
    EXPECT_EQ(LoggedInRecords(), 1);

    ASSERT_TRUE(Open(form, QStringLiteral("CEG01"), QStringLiteral("2007")));
    auto* panel = form.findChild<TMainMenuPanel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->MenuTree->isVisibleTo(&form));
    EXPECT_GT(panel->MenuTree->topLevelItemCount(), 0);

    TFunctionCall call;
    call.Code = QStringLiteral("USER02");
    services.Services().RunFunction(call);
    EXPECT_EQ(LastFunctionCode(), QStringLiteral("USER02"));
    QWidget* editor = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->inherits("TfrmUser2Main"))
            editor = window;
    ASSERT_NE(editor, nullptr) << "the users editor opened";
    editor->close();

    call.Code = QStringLiteral("NINCSILY");
    try {
        services.Services().RunFunction(call);
        ADD_FAILURE() << "an unknown code opened something";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Önnek nincs joga ezt a funkció elindítani"))
            << "a code the menu does not offer fails the rights check first";
    }

    form.close();
    EXPECT_EQ(LoggedInRecords(), 0);
}

TEST_F(ProgramServicesTest, ThePickListComponentsGetTheListsBuiltSoFar)
{
    for (TPickListKind kind : {TPickListKind::Partner, TPickListKind::Account, TPickListKind::Voucher}) {
        const TPickListHandle handle = CreatePickListForm(kind);
        ASSERT_NE(handle.Form, nullptr);
        EXPECT_NE(handle.List, nullptr);
        EXPECT_TRUE(handle.Form->isAncestorOf(handle.List));
        delete handle.Form;
    }
}

TEST_F(ProgramServicesTest, AWrongPasswordKeepsTheLoginOpenAndCancelEndsTheProgram)
{
    TProgramServices services;
    TFoForm& form = MakeForm(services.Services());
    boxes_.Answer(mrNo);  // no help for the wrong password
    QTimer::singleShot(0, [this] {
        auto* login = qobject_cast<TfrmLoginForm*>(QApplication::activeModalWidget());
        ASSERT_NE(login, nullptr);
        login->SioLogonName->SetText(users_[1].LogonName);
        login->SioPasw->SetText(QStringLiteral("rossz"));
        login->BtnRendben->click();
        EXPECT_TRUE(login->isVisible());
        login->BtnPardon->click();
    });
    form.FormShow();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(LoggedInRecords(), 0);
}

} // namespace
