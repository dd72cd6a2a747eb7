// The checks' windows opened by their menu codes after the demo login, as
// the menu opens them, and run by their keys.
#include "app/frames/listings/TListingForm.h"
#include "app/ledger/checks/TAtKonyvel.h"
#include "app/ledger/checks/TKonyvElemzesForm.h"
#include "app/frames/managerwindow/TManagerForm.h"
#include "base/controls/HotKeys.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "tests/app/mainform/DemoLoginFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include <vector>

namespace {

using namespace ledger::checks;

class CheckWindowsTest : public DemoLoginTest {
protected:
    ~CheckWindowsTest() override
    {
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("listings::TListingForm") || window->inherits("TF1Form")
                || qobject_cast<TAtKonyvel*>(window))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }
};

TEST_F(CheckWindowsTest, ThePostingCheckRunsFromItsMenuCodeOnF10IntoItsTwoSheets)
{
    InstallHotKeyHook(); // as the program's start does: F10 is "&Feldolgozás"
    LoggedIn();
    auto* window = Run<TKonyvElemzesForm>("FKV62");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Könyvelés ellenőrzés"));
    ASSERT_FALSE(window->ListTexts.value(12).isEmpty()) << "the list texts of the installation";
    bool ended = false;
    window->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->BtnPardon->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->BtnPardon->hasFocus(); }));
    QTest::keyClick(window->BtnPardon, Qt::Key_F10);
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    RemoveHotKeyHook();
    ASSERT_NE(window->Viewer(), nullptr);
    TF1Book6& book = window->Viewer()->F1Book();
    ASSERT_EQ(book.NumSheets(), 2);
    EXPECT_EQ(book.SheetName(1), QStringLiteral("Tételek"));
    EXPECT_EQ(book.SheetName(2), QStringLiteral("Számlák"));
}

TEST_F(CheckWindowsTest, TheRepostingWindowRefusesACollectorAndTellsWhatItChanged)
{
    LoggedIn();
    QPointer<TAtKonyvel> window = Run<TAtKonyvel>("FKV17");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->PC->currentIndex(), int(TAtKonyvel::PostingPage));
    // A set no item is posted with: nothing to change, and the box says so.
    window->fko[0]->SetText(QStringLiteral("99999999"));
    EXPECT_TRUE(window->BtnFeldolgClick());
    EXPECT_TRUE(window->LastOutcomeText().startsWith(QStringLiteral("Módosított tételek: 0,")))
        << window->LastOutcomeText().toStdString();
    window->PC->setCurrentIndex(TAtKonyvel::CodePage);
    window->mozgasIO->SetText(QStringLiteral("0"));
    EXPECT_FALSE(window->BtnFeldolgClick()) << "no code, nothing runs";
    window->BtnPardon->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }));
}

} // namespace
