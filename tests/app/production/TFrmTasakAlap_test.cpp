// "TASAK" and "TERMTERV" opened by their menu codes through the program's own
// services after a login: each its own window saying the function is not in
// the general edition; "Rendben" closes one and leaves the other.
#include "app/production/TFrmTasakAlap.h"

#include "app/records/users/TUsersNames.h"
#include "app/startup/DemoInstallation.h"
#include "app/startup/ProgramServices.h"
#include "app/users/TfrmLoginForm.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "tests/app/mainform/MainFormFixture.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

class TasakAlapTest : public MainFormTest {
protected:
    TasakAlapTest()
    {
        qputenv("UGYVITEL_DEMO_PASSWORD", "titok123");
        users_ = MakeDemoUsers(ProgramDir());
        FreeUsersNames();
        RegisterProgramFunctions();
    }
    ~TasakAlapTest() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("TFrmTasakAlap"))
                delete window;
        qunsetenv("UGYVITEL_DEMO_PASSWORD");
        FreeUsersNames();
    }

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

    std::vector<TFrmTasakAlap*> Windows() const
    {
        std::vector<TFrmTasakAlap*> found;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TFrmTasakAlap*>(window); form && form->isVisible())
                found.push_back(form);
        return found;
    }

    void Run(const char* code)
    {
        TFunctionCall call;
        call.Code = QString::fromLatin1(code);
        services_.Services().RunFunction(call);
    }

    TProgramServices services_;
    std::vector<TDemoUser> users_;
};

TEST_F(TasakAlapTest, EachCodeOpensItsOwnWindowAndRendbenClosesIt)
{
    LoggedIn();
    Run("TASAK");
    ASSERT_EQ(Windows().size(), 1u) << "TASAK opens its window";
    QPointer<TFrmTasakAlap> first = Windows().front();
    EXPECT_EQ(first->XLabel1->text(), QStringLiteral("Ez a funkció az általános rendszerben nem elérhető."));
    EXPECT_EQ(first->BtnRendben1->text(), QStringLiteral("&Rendben"));
    Run("TERMTERV");
    ASSERT_EQ(Windows().size(), 2u) << "TERMTERV opens one of its own";
    first->BtnRendben1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "freed on closing";
    ASSERT_EQ(Windows().size(), 1u);
    Run("TASAK");  // its slot was emptied: a new window
    EXPECT_EQ(Windows().size(), 2u);
}

} // namespace
