// The checks' windows opened by their menu codes after the demo login, as
// the menu opens them, and run by their keys.
#include "app/frames/listings/TListingForm.h"
#include "app/ledger/checks/TAtKonyvel.h"
#include "app/ledger/checks/TBizElemzesForm.h"
#include "base/containers/TXCheckGroup.h"
#include "app/ledger/checks/TKonyvElemzesForm.h"
#include "app/ledger/checks/TNaplo.h"
#include "app/ledger/checks/TPBizonylat.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/print/TGSzamlaForm.h"
#include "base/core/TPrgIni.h"
#include "tests/kit/WhenModal.h"
#include "app/ledger/checks/ChangeLogView.h"
#include "base/grids/TXListView.h"
#include "app/frames/managerwindow/TManagerForm.h"
#include "base/controls/HotKeys.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "app/frames/functions/Openers.h"
#include "app/ledger/checks/CheckFunctions.h"
#include "base/core/TSysr.h"
#include "base/settings/SystemParameters.h"
#include "base/tables/TTopUsersNam.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTreeWidget>
#include <QScreen>
#include <QTest>

#include <sodium.h>
#include <functional>
#include <vector>

namespace {

using namespace ledger::checks;

// Each test logs in to the demo company and opens a window by its menu code. Windows that a test
// leaves open, for instance after a failed assertion, are removed by the destructor.
class CheckWindowsTest : public DemoLoginTest {
protected:
    // Runs before the base class is destroyed, so the windows go while the login's objects still
    // exist.
    ~CheckWindowsTest() override
    {
        // Guarded pointers, because deleting one window may destroy another in the list; that
        // entry then turns null and its delete does nothing.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("listings::TListingForm") || window->inherits("TF1Form")
                || qobject_cast<TAtKonyvel*>(window) || qobject_cast<TNaplo*>(window)
                || qobject_cast<TPBizonylat*>(window))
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
    // The lambda holds a reference to a local variable; the loop below keeps the test in this
    // scope until the run has ended.
    window->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // With the focus on the leave button, F10 has to reach the run button through the hook and not
    // through the focus.
    window->BtnPardon->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->BtnPardon->hasFocus(); }));
    QTest::keyClick(window->BtnPardon, Qt::Key_F10);
    // The run goes on in the event loop after the key press. WaitForMoreEvents lets the test sleep
    // between events instead of spinning.
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // Taken out before the assertions below, since a failing one would leave the test with the
    // hook still installed.
    RemoveHotKeyHook();
    ASSERT_NE(window->Viewer(), nullptr);
    TF1Book6& book = window->Viewer()->F1Book();
    // The book numbers its sheets from 1.
    ASSERT_EQ(book.NumSheets(), 2);
    EXPECT_EQ(book.SheetName(1), QStringLiteral("Tételek"));
    EXPECT_EQ(book.SheetName(2), QStringLiteral("Számlák"));
}

TEST_F(CheckWindowsTest, TheRepostingWindowRefusesACollectorAndTellsWhatItChanged)
{
    LoggedIn();
    // Guarded, as the window destroys itself after the leave button and the last line waits for
    // exactly that.
    QPointer<TAtKonyvel> window = Run<TAtKonyvel>("FKV17");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->PC->currentIndex(), int(TAtKonyvel::PostingPage));
    // A set no item is posted with: nothing to change, and the box says so.
    window->fko[0]->SetText(QStringLiteral("99999999"));
    // A run that finds nothing to change still counts as done and returns true; the outcome text
    // then begins with a count of 0.
    EXPECT_TRUE(window->BtnFeldolgClick());
    EXPECT_TRUE(window->LastOutcomeText().startsWith(QStringLiteral("Módosított tételek: 0,")))
        << window->LastOutcomeText().toStdString();
    window->PC->setCurrentIndex(TAtKonyvel::CodePage);
    window->mozgasIO->SetText(QStringLiteral("0"));
    // Here false means refused: code 0 on the code page stops the run before it starts.
    EXPECT_FALSE(window->BtnFeldolgClick()) << "no code, nothing runs";
    window->BtnPardon->click();
    // The window is not destroyed inside the click but later from the event loop, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }));
}

// The demo user is not user 0: "Törölve" is not offered; the four checks run.
TEST_F(CheckWindowsTest, TheDatabaseAnalysisRunsItsFourChecksFromItsMenuCode)
{
    LoggedIn();
    // Remembered so that opening can be proved silent by an unchanged number of boxes; the login
    // may have shown some already.
    const size_t shown = boxes_.Boxes().size();
    auto* window = Run<TBizElemzesForm>("BIZREC03");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(boxes_.Boxes().size(), shown) << "opened without a message";
    EXPECT_FALSE(window->ChkDel->isEnabled());
    for (int check = 0; check < 4; ++check)
        EXPECT_TRUE(window->CheckGroup->GetChecked(check)) << check;
    bool ended = false;
    window->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    // Starts the run and does not wait for it, so the loop below handles events until OnRunEnded
    // has been called.
    window->KartonClick();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ASSERT_NE(window->Viewer(), nullptr);
}

TEST_F(CheckWindowsTest, TheCashVouchersWindowOpensFromItsMenuCode)
{
    TFoForm& main = LoggedIn();
    const size_t shown = boxes_.Boxes().size();
    // The menu's own button, as a user presses it.
    QPushButton* button = nullptr;
    QTreeWidget* tree = main.findChild<QTreeWidget*>(QStringLiteral("MenuTree"));
    ASSERT_NE(tree, nullptr);
    // The group can sit at any depth of the tree, so the search is recursive.
    const auto groups = tree->findItems(QStringLiteral("Főkönyv"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(groups.isEmpty());
    // Making the group current brings up its buttons; the search below skips those not visible in
    // the main window.
    tree->setCurrentItem(groups.first());
    // The mnemonic's ampersand is removed from the text before comparing, so a moved hot key does
    // not break the search.
    for (QPushButton* candidate : main.findChildren<QPushButton*>())
        if (candidate->text().remove(u'&') == QStringLiteral("Pénztárbizonylatok") && candidate->isVisibleTo(&main))
            button = candidate;
    ASSERT_NE(button, nullptr);
    button->click();
    QPointer<TPBizonylat> window;
    // A click returns no window, so the new one is looked up among the visible top-level widgets.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TPBizonylat*>(top); found && found->isVisible())
            window = found;
    // When no window came up, the failure shows the text of the message box that appeared instead,
    // if there was one.
    ASSERT_NE(window, nullptr) << (boxes_.Boxes().size() > shown ? boxes_.LastBox().Text.toStdString() : std::string());
    EXPECT_EQ(window->PBizTip->ItemIndex(), 0);
    window->BtnPardon->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }));
}

TEST_F(CheckWindowsTest, TheCashVouchersWindowReopensWhereItWasClosedEachWayItCloses)
{
    LoggedIn();
    QPointer<TPBizonylat> window = Run<TPBizonylat>("FKV202");
    ASSERT_NE(window, nullptr);
    // No placement stored yet: in the middle of the screen.
    const QRect screen = window->screen()->availableGeometry();
    // The centres may differ by 8 pixels in all, horizontal and vertical added.
    EXPECT_LE((window->frameGeometry().center() - screen.center()).manhattanLength(), 8);
    window->close();
    // Handles the pending deletion at once; without it the closed window could still exist when
    // the next one opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Three different positions, so a case cannot pass on the placement stored by the one before:
    // if Esc stored nothing, the window would reopen at 40, 50 and not at 70, 30.
    const struct {
        const char* way;
        QPoint at;
        std::function<void(TPBizonylat&)> close;
    } cases[] = {
        {"Pardon", {40, 50}, [](TPBizonylat& form) { form.BtnPardon->click(); }},
        {"Esc", {70, 30}, [](TPBizonylat& form) { QTest::keyClick(&form, Qt::Key_Escape); }},
        {"frame", {25, 90}, [](TPBizonylat& form) { form.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        window = Run<TPBizonylat>("FKV202");
        ASSERT_NE(window, nullptr);
        window->move(c.at);
        c.close(*window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Either outcome of closing is accepted, destroyed or just hidden.
        ASSERT_TRUE(window.isNull() || !window->isVisible());
        // A hidden window is removed here so that the next Run makes a new one that has to read
        // the stored placement. If it is already gone, the pointer is null and nothing happens.
        delete window.data();
        window = Run<TPBizonylat>("FKV202");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->pos(), c.at);
        // This closing stores a placement too, which is why the next case moves its window first.
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CheckWindowsTest, TheChangeLogOpensFromItsMenuCodeOnItsListAndLeavesByPardon)
{
    LoggedIn();
    QPointer<TNaplo> window = Run<TNaplo>("NAPLO");
    ASSERT_NE(window, nullptr);
    // With nothing logged the viewer still opens, on the list page and with its five default item
    // columns.
    EXPECT_EQ(window->Pages->currentIndex(), int(TNaplo::ListPage));
    EXPECT_TRUE(window->Changes().empty());
    EXPECT_EQ(window->EredetiLista->ColumnCount(), 5);
    window->BtnPardon->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }));
}

// The demo logs its invoice's change of partner: the viewer, made as its
// menu code makes it, lists it, and "&Rendben" shows both partners, the new
// one yellow, over the invoice's rows.
class DemoChangeLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        // Lowers the password hashing cost to keep the set-up quick, before the demo company is
        // opened. The setting is global, so TearDown has to raise it again.
        SetPasswordHashCost(1, 8);
        OpenDemoCompany(installation_);
        // Follows the opening of the company, whose parameters it loads.
        LoadSystemParameters(Sysr());
        // Makes the menu codes known, so that FunctionFactory can find FKV202 and NAPLO without a
        // main window.
        RegisterCheckFunctions();
    }
    void TearDown() override
    {
        // Sodium gives its memory limit in bytes and the function takes KiB, hence the division by
        // 1024.
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        dict::ClearCache();
    }
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};

// The demo's cash receipts on its cash account, made as the menu code makes
// the window, reach the graphic print window, one image a voucher.
TEST_F(DemoChangeLogTest, TheCashVouchersOfTheDemoDeskGoToOnePrintJob)
{
    const auto factory = FunctionFactory(QStringLiteral("FKV202"));
    ASSERT_TRUE(factory);
    EXPECT_EQ(Sysr().wbevetbiz.trimmed(), QStringLiteral("szamla.wms"));
    QPointer<TPBizonylat> window = qobject_cast<TPBizonylat*>(factory(nullptr));
    ASSERT_NE(window, nullptr);
    // The cash account is already filled in when the window is made; the test does not type it.
    EXPECT_EQ(window->pszamla->Text().trimmed(), QStringLiteral("381"));
    int shown = 0;
    // Must be set up before KartonClick, which does not return while the modal print window is
    // open.
    WhenModal<QDialog>([&](QDialog* print) {
        // Adds 1 for the graphic print window and 0 for another dialog, so an unexpected message
        // cannot pass for the print job.
        shown += dynamic_cast<TGSzamlaForm*>(print) != nullptr;
        print->reject();
    });
    // Returns the number of vouchers, while shown counts the print windows: many vouchers must
    // give one window.
    const int printed = window->KartonClick();
    EXPECT_GT(printed, 0);
    EXPECT_EQ(shown, 1) << "one print job for all of them; "
                        << (boxes_.Boxes().empty() ? std::string() : boxes_.LastBox().Text.toStdString());
    // Made without a parent, so the test has to delete it.
    delete window.data();
}

TEST_F(DemoChangeLogTest, TheChangeLogShowsTheDemoInvoicesChangeOfPartner)
{
    // The invoice's change is expected in the log because this parameter switches the logging on.
    EXPECT_TRUE(Sysr().biznaplo);
    const auto factory = FunctionFactory(QStringLiteral("NAPLO"));
    ASSERT_TRUE(factory);
    QPointer<TNaplo> window = qobject_cast<TNaplo*>(factory(nullptr));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Changes().size(), 1u);
    window->BtnRendben->click();
    EXPECT_EQ(window->Pages->currentIndex(), int(TNaplo::HeaderPage));
    const auto& before = window->HeaderFields[0];
    const auto& after = window->HeaderFields[1];
    EXPECT_EQ(before[ledger::checks::VoucherNumber]->text(), QStringLiteral("SZ000900"));
    EXPECT_EQ(before[ledger::checks::PartnerCode]->text(), QStringLiteral("V00001"));
    EXPECT_EQ(after[ledger::checks::PartnerCode]->text(), QStringLiteral("V00002"));
    EXPECT_FALSE(after[ledger::checks::PartnerName]->text().isEmpty());
    // The logged header gives the codes; differing names show that each side looked up its own
    // partner.
    EXPECT_NE(after[ledger::checks::PartnerName]->text(), before[ledger::checks::PartnerName]->text());
    EXPECT_TRUE(TNaplo::Highlighted(after[ledger::checks::PartnerCode]));
    EXPECT_FALSE(TNaplo::Highlighted(after[ledger::checks::VoucherNumber]));
    EXPECT_EQ(window->EredetiLista->ItemCount(), 25);
    EXPECT_EQ(window->ModositottLista->ItemCount(), 25);
    // The last of the 25 rows, in the article column of the default columns.
    EXPECT_EQ(window->ModositottLista->ItemText(24, 3), QStringLiteral("AFA"));
    // Columns never sized by the user show their texts whole (the amounts
    // are wider than the captions).
    for (TXListView* list : {window->EredetiLista, window->ModositottLista}) {
        // Measured with the list's own font, as the width of a text depends on it.
        const QFontMetrics metrics(list->font());
        for (int column = 0; column < list->ColumnCount(); ++column)
            for (int row = 0; row < list->ItemCount(); ++row)
                EXPECT_GE(list->columnWidth(column), metrics.horizontalAdvance(list->ItemText(row, column)))
                    << list->objectName().toStdString() << " column " << column << " row " << row << ": "
                    << list->ItemText(row, column).toStdString();
    }
    delete window.data();
}

} // namespace
