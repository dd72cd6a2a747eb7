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
#include "tests/app/mainform/DemoLoginFixture.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

class TasakAlapTest : public DemoLoginTest {
protected:
    ~TasakAlapTest() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("TFrmTasakAlap"))
                delete window;
    }

    std::vector<TFrmTasakAlap*> Windows() const
    {
        std::vector<TFrmTasakAlap*> found;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TFrmTasakAlap*>(window); form && form->isVisible())
                found.push_back(form);
        return found;
    }
};

TEST_F(TasakAlapTest, EachCodeOpensItsOwnWindowAndRendbenClosesIt)
{
    LoggedIn();
    RunCode("TASAK");
    ASSERT_EQ(Windows().size(), 1u) << "TASAK opens its window";
    QPointer<TFrmTasakAlap> first = Windows().front();
    EXPECT_EQ(first->XLabel1->text(), QStringLiteral("Ez a funkció az általános rendszerben nem elérhető."));
    EXPECT_EQ(first->BtnRendben1->text(), QStringLiteral("&Rendben"));
    RunCode("TERMTERV");
    ASSERT_EQ(Windows().size(), 2u) << "TERMTERV opens one of its own";
    first->BtnRendben1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "freed on closing";
    ASSERT_EQ(Windows().size(), 1u);
    RunCode("TASAK");  // its slot was emptied: a new window
    EXPECT_EQ(Windows().size(), 2u);
}

} // namespace
