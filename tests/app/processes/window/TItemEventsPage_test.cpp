// The events page of the item windows over a KOVA double registered as the
// KOVA program registers its own: the tree of the item shown, the actions and
// when they are enabled, the questions of attaching and detaching, a new
// event, and the page of a KOVA that is missing or not connected.
#include "app/processes/window/TItemEventsPage.h"

#include "app/processes/window/TDokuProp.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "tests/app/kova/KovaDouble.h"
#include "tests/app/processes/window/PropWindowsFixture.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace forwardtest;
using namespace itemsavetest;
using namespace kovatest;
using namespace processes;
using namespace propwindowtest;

namespace {

// Runs the events page inside the property windows while a registered double answers for KOVA and
// records what it is asked. EventsPageTest stores three items and five events that point to them
// by docId; Show passes an item to the window, and the page fills the double's frame with that
// item's events. The tests trigger the page's actions by object name and read the outcome from the
// events, the recorded calls, the frame and the message boxes. The double has to be registered
// before the window is built and must outlive it.
const QString kAlreadyAttached = QStringLiteral("A kiválasztott esemény már hozzá van rendelve egy feladathoz. Folytatja?");

class EventsPageTest : public PropWindowsTest {
protected:
    void SetUp() override
    {
        PropWindowsTest::SetUp();
        host_->list = TItemList::Documents;
        Boxes({{.id = 1, .name = "Bejövő"}, {.id = 2, .name = "Gyűjtő", .kind = 2}});
        Items({{.id = 1, .box = 1, .title = "Ajánlat"},
               {.id = 2, .box = 1, .title = "Rendelés"},
               {.id = 3, .box = 2, .kind = vouchers::kVoucherItem, .title = "SZ-15"}});
        kova_ = std::make_unique<TRegisteredKova>();
        // Each event has a subject, the id of its item and a status. Item 1 has event 1 open and
        // event 3 closed, so its tree normally shows "Szállítás" alone; event 4 with -1 belongs to
        // no item.
        Dm().events = {{1, {QStringLiteral("Szállítás"), 1, stOpen}},
                       {2, {QStringLiteral("Számla"), 2, stOpen}},
                       {3, {QStringLiteral("Egyeztetés"), 1, stClosed}},
                       {4, {QStringLiteral("Hívás"), -1, stOpen}},
                       {5, {QStringLiteral("Fizetés"), 3, stOpen}}};
        // From here on a box that no test has announced with Answer is a failure.
        answerer_.FailOnUnexpectedBoxes();
    }
    void TearDown() override
    {
        // The page still calls KOVA while it is being destroyed (the frame's cleanup is counted),
        // so the window goes before the double.
        window_.reset();
        kova_.reset();
        PropWindowsTest::TearDown();
    }
    void Open() { window_ = std::make_unique<TDokuProp>(nullptr, *host_); }
    // Always uses box 1, which holds items 1 and 2; item 3 lies in box 2 and is selected by its
    // own test.
    void Show(int32_t item)
    {
        if (!window_)
            Open();
        SelectBox(1);
        SelectItem(item);
        window_->Friss(host_->block);
        window_->show();
    }
    // Dm and Frame reach into kova_ and may be used only while the double is registered.
    TKovaDMDouble& Dm() { return kova_->com.dm; }
    TFrameDouble& Frame() { return *kova_->com.frame; }
    TItemEventsPage& Page() { return *window_->TabEsemenyek; }
    QAction* Action(const char* name)
    {
        auto* action = Page().findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    // The names of the page's actions that are enabled.
    QStringList Enabled()
    {
        QStringList names;
        for (QAction* action : Page().actions())
            if (action->isEnabled())
                names << action->objectName();
        return names;
    }

    std::unique_ptr<TRegisteredKova> kova_;
    std::unique_ptr<TDokuProp> window_;
};

TEST_F(EventsPageTest, TheTreeShowsTheEventsOfTheItemOnDisplay)
{
    // Set before the window is built, because the session that is opened carries this text.
    PrgIni().YearText = QStringLiteral("07");
    QWidget manager;
    window_ = std::make_unique<TDokuProp>(&manager, *host_);
    Show(1);
    EXPECT_EQ(kova_->com.managerForm, &manager);
    ASSERT_EQ(kova_->com.sessions.size(), 1U);
    EXPECT_EQ(kova_->com.sessions[0].user, host_->user);
    EXPECT_EQ(kova_->com.sessions[0].yearText, QStringLiteral("07"));
    // The page hands over the user and the year, but does not ask for a connection.
    EXPECT_FALSE(kova_->com.sessions[0].connect);
    EXPECT_EQ(Frame().setups, 1);
    EXPECT_EQ(Frame().view, 27);
    EXPECT_EQ(Frame().project, -1);
    EXPECT_TRUE(Frame().partner.isEmpty());
    EXPECT_EQ(Frame().popup, Page().pmFrame);
    EXPECT_EQ(Frame().Subjects(), QStringList{QStringLiteral("Szállítás")});
    // Beside the list the window follows the selection.
    SelectItem(2);
    // Friss on the same window is enough: the event of item 1 leaves the tree and that of item 2
    // takes its place.
    window_->Friss(host_->block);
    EXPECT_EQ(Frame().Subjects(), QStringList{QStringLiteral("Számla")});
    // The window is a child of manager, which is destroyed at the end of this test and would
    // delete it too; releasing it here keeps it from being deleted twice.
    window_.reset();
}

// KOVA's main window is made together with the page as a child of the property window, but stays
// hidden. The action that shows it is an action of the page and is not in the pop-up menu.
TEST_F(EventsPageTest, KovasMainWindowStaysHiddenUntilTheManagerIsAsked)
{
    Show(1);
    TKovaMainDouble* main = kova_->com.main;
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->parentWidget(), window_.get());
    EXPECT_TRUE(main->closeOnEscape);
    EXPECT_EQ(main->messageRefreshes, 1);
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(Page().pmFrame->actions().contains(Action("aManager")));
    Action("aManager")->trigger();
    EXPECT_TRUE(main->isVisible());
}

TEST_F(EventsPageTest, ThePopUpMenuHoldsTheActionsInOrder)
{
    Show(1);
    // A pair with an empty text stands for a separator, and an empty key sequence for an entry
    // without a shortcut.
    const std::pair<QString, QKeySequence> expected[] = {
        {QStringLiteral("Új esemény ehhez a dokumentumhoz..."), {}},
        {QStringLiteral("Esemény megnyitása..."), {}},
        {QStringLiteral("Esemény módosítása..."), {}},
        {QString(), {}},
        {QStringLiteral("Szerkesztés..."), {}},
        {QStringLiteral("Felelős kijelölése..."), QKeySequence(Qt::CTRL | Qt::Key_E)},
        {QStringLiteral("Megoldás..."), QKeySequence(Qt::CTRL | Qt::Key_M)},
        {QStringLiteral("Újraaktiválás..."), {}},
        {QStringLiteral("Lezárás..."), {}},
        {QStringLiteral("Újranyitás..."), {}},
        {QString(), {}},
        {QStringLiteral("Esemény hozzárendelése a feladathoz..."), {}},
        {QStringLiteral("Esemény leválasztása"), {}},
        {QString(), {}},
        {QStringLiteral("Lezárt események"), QKeySequence(Qt::CTRL | Qt::Key_L)},
    };
    const QList<QAction*> items = Page().pmFrame->actions();
    // The loop below uses the same index for both lists, so a difference in length has to stop the
    // test here.
    ASSERT_EQ(items.size(), int(std::size(expected)));
    for (int i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->isSeparator(), expected[i].first.isEmpty()) << i;
        EXPECT_EQ(items[i]->text(), expected[i].first) << i;
        EXPECT_EQ(items[i]->shortcut(), expected[i].second) << i;
    }
}

TEST_F(EventsPageTest, TheEventActionsFollowTheFocusedEventsStatus)
{
    struct TCase {
        TStatus status;
        QStringList enabled;
    };
    const QStringList always = {QStringLiteral("aNewReport"), QStringLiteral("aOpenReport"),
                                QStringLiteral("aModifyReport")};
    const QStringList tail = {QStringLiteral("aInsertReport"), QStringLiteral("aRemoveReport"),
                              QStringLiteral("aShowClosedReports"), QStringLiteral("aManager")};
    // Each list is put together in the order in which Enabled gives the names. An open event, for
    // instance, allows 3 + 3 + 4 = 10 actions and a closed one 3 + 1 + 4 = 8.
    const TCase cases[] = {
        {stOpen, always + QStringList{"aEdit", "aAssign", "aResolve"} + tail},
        {stResolved, always + QStringList{"aEdit", "aAssign", "aReactivate", "aClose"} + tail},
        {stClosed, always + QStringList{"aReopen"} + tail},
    };
    Show(1);
    for (const TCase& c : cases) {
        // Changed in the double's data only, which tells the page nothing.
        Dm().events[1].status = c.status;
        // The focus is taken away first, so that focusing event 1 is a change each time and the
        // page looks at the new status.
        Frame().tree->setCurrentItem(nullptr);
        Frame().Focus(1);
        EXPECT_EQ(Enabled(), c.enabled) << int(c.status);
    }
    Frame().tree->setCurrentItem(nullptr);
    // Without a focused event the actions that need one go off; four remain that work on the item
    // or on the whole page.
    EXPECT_EQ(Enabled(), (QStringList{"aNewReport", "aInsertReport", "aShowClosedReports", "aManager"}));
}

TEST_F(EventsPageTest, EachStatusActionRunsItsKindOnTheFocusedEventAndRefreshesIt)
{
    const std::pair<const char*, kova::TReportAction> cases[] = {
        {"aEdit", kova::raEdit},   {"aAssign", kova::raAssign},         {"aResolve", kova::raResolve},
        {"aClose", kova::raClose}, {"aReactivate", kova::raReactivate}, {"aReopen", kova::raReopen}};
    Show(1);
    Frame().Focus(1);
    int refreshes = 0;
    // Every action must reach KOVA with the id of the focused event and its own kind.
    for (const auto& [name, kind] : cases) {
        // Each action is tried where its status allows it.
        Dm().events[1].status = kind == kova::raReopen ? stClosed
                                : kind == kova::raClose || kind == kova::raReactivate ? stResolved
                                                                                       : stOpen;
        // The status was changed behind the page's back while the focus stayed, so the page is
        // told to look again; the action would otherwise keep its earlier state.
        Page().UpdateActions();
        ASSERT_TRUE(Action(name)->isEnabled()) << name;
        Action(name)->trigger();
        ASSERT_FALSE(kova_->com.actions.empty()) << name;
        EXPECT_EQ(kova_->com.actions.back().reportId, 1) << name;
        EXPECT_EQ(kova_->com.actions.back().action, kind) << name;
        // The expected count rises by one in each round: one action, one refresh of the frame.
        EXPECT_EQ(Frame().refreshes, ++refreshes) << name;
    }
}

TEST_F(EventsPageTest, OpenAndModifyWorkOnTheFocusedEvent)
{
    Show(1);
    Frame().Focus(1);
    Action("aOpenReport")->trigger();
    // Opening goes through the frame, while modifying is recorded as a separate edit that starts
    // on the page rpFirst.
    EXPECT_EQ(Frame().opened, std::vector<int32_t>{1});
    Action("aModifyReport")->trigger();
    ASSERT_EQ(kova_->com.edits.size(), 1U);
    EXPECT_EQ(kova_->com.edits[0], std::make_pair(int32_t(1), int(kova::rpFirst)));
}

// One choice in the attach dialog: the event picked, the answer to the question, the item the
// event belongs to afterwards, and the subjects then shown for item 1.
struct TAttachCase {
    int32_t event;
    int answer;  // mrNone: no question
    int32_t docAfter;
    QStringList shown;
};

class AttachTest : public EventsPageTest, public testing::WithParamInterface<TAttachCase> {};

TEST_P(AttachTest, AnEventOfAnotherItemIsAttachedOnlyOnYes)
{
    const TAttachCase& c = GetParam();
    Show(1);
    // The double returns this id as the event chosen, in place of its selection dialog.
    kova_->com.selectedReport = c.event;
    // The answer is laid ready before the action is triggered, as the question appears and is
    // answered within the trigger.
    if (c.answer != mrNone)
        answerer_.Answer(c.answer);
    Action("aInsertReport")->trigger();
    ASSERT_EQ(answerer_.Boxes().size(), c.answer == mrNone ? 0U : 1U);
    if (c.answer != mrNone) {
        EXPECT_EQ(answerer_.LastBox().Text, kAlreadyAttached);
    }
    // On a refusal the event keeps its former item; on yes it moves to the item on display.
    EXPECT_EQ(Dm().events[c.event].docId, c.docAfter);
    EXPECT_EQ(Frame().Subjects(), c.shown);
}

// Event 2 belongs to item 2, so it brings the question: with no it stays at 2, with yes it moves
// to 1. Event 4 has no item (-1) and is attached without asking.
INSTANTIATE_TEST_SUITE_P(
    EventsPage, AttachTest,
    testing::Values(TAttachCase{2, mrNo, 2, {QStringLiteral("Szállítás")}},
                    TAttachCase{2, mrYes, 1, {QStringLiteral("Szállítás"), QStringLiteral("Számla")}},
                    TAttachCase{4, mrNone, 1, {QStringLiteral("Szállítás"), QStringLiteral("Hívás")}}));

TEST_F(EventsPageTest, CancellingTheEventChoiceChangesNothing)
{
    Show(1);
    // -1 is the double's way of saying that the choice was cancelled; neither a question nor a
    // change may follow.
    kova_->com.selectedReport = -1;
    Action("aInsertReport")->trigger();
    EXPECT_TRUE(answerer_.Boxes().empty());
    EXPECT_EQ(Dm().events[2].docId, 2);
}

TEST_F(EventsPageTest, AKovaErrorIsShownAndNothingIsAttached)
{
    Show(1);
    // No event has the id 99, so the double reports an error, which the page has to show in a box.
    kova_->com.selectedReport = 99;
    answerer_.Answer(mrOk);
    Action("aInsertReport")->trigger();
    ASSERT_EQ(answerer_.Boxes().size(), 1U);
    EXPECT_TRUE(answerer_.LastBox().Text.contains(QStringLiteral("Az esemény nem található: 99")));
    // count is used because the index operator of the map would itself create the missing event.
    EXPECT_EQ(Dm().events.count(99), 0U);
    EXPECT_EQ(Frame().Subjects(), QStringList{QStringLiteral("Szállítás")});
}

class DetachTest : public EventsPageTest, public testing::WithParamInterface<int> {};

TEST_P(DetachTest, TheQuestionNamesTheFocusedEventsSubject)
{
    // The parameter is the answer given; both answers must bring the same question.
    const bool yes = GetParam() == mrYes;
    Show(1);
    Frame().Focus(1);
    answerer_.Answer(GetParam());
    Action("aRemoveReport")->trigger();
    ASSERT_EQ(answerer_.Boxes().size(), 1U);
    EXPECT_EQ(answerer_.LastBox().Text,
              QStringLiteral("Kívánja a kiválasztott (Szállítás) eseményt leválasztani a feladatról?"));
    // Yes sets the event to -1, so it belongs to no item, as event 4 does from the start. The tree
    // is then empty, because the other event of item 1 is closed.
    EXPECT_EQ(Dm().events[1].docId, yes ? -1 : 1);
    EXPECT_EQ(Frame().Subjects().isEmpty(), yes);
}

INSTANTIATE_TEST_SUITE_P(EventsPage, DetachTest, testing::Values(int(mrNo), int(mrYes)));

TEST_F(EventsPageTest, ANewEventOfTheItemShowsAtOnce)
{
    Show(1);
    // The double makes the new event with this subject.
    kova_->com.newSubject = QStringLiteral("Visszahívás");
    Action("aNewReport")->trigger();
    ASSERT_EQ(kova_->com.newReportCalls.size(), 1U);
    // The item on display goes along as the last of the three values.
    EXPECT_EQ(kova_->com.newReportCalls[0], (std::vector<int32_t>{-1, -1, 1}));
    EXPECT_EQ(Frame().Subjects(), (QStringList{QStringLiteral("Szállítás"), QStringLiteral("Visszahívás")}));
    // Cancelled: the tree as it was.
    kova_->com.newReportOk = false;
    Action("aNewReport")->trigger();
    // Both events are still there and no third one was added, although the action ran again.
    EXPECT_EQ(Frame().Subjects().size(), 2);
}

TEST_F(EventsPageTest, WithoutAnItemNoEventIsMadeOrAttached)
{
    // The window is opened without Friss, so it holds no item and its id is -1.
    Open();
    window_->show();
    EXPECT_EQ(window_->ItemId(), -1);
    EXPECT_FALSE(Action("aNewReport")->isEnabled());
    EXPECT_FALSE(Action("aInsertReport")->isEnabled());
    EXPECT_FALSE(Action("aRemoveReport")->isEnabled());
    // Showing closed events and opening the manager do not depend on an item and stay enabled.
    EXPECT_TRUE(Action("aShowClosedReports")->isEnabled());
    EXPECT_TRUE(Action("aManager")->isEnabled());
    // Triggered from code in spite of its state; KOVA must not receive a call for a new event.
    Action("aNewReport")->trigger();
    EXPECT_TRUE(kova_->com.newReportCalls.empty());
}

TEST_F(EventsPageTest, ClosedEventsAreShownWhileTicked)
{
    Show(1);
    Frame().Focus(1);
    QAction* closed = Action("aShowClosedReports");
    EXPECT_FALSE(closed->isChecked());
    closed->trigger();
    EXPECT_TRUE(closed->isChecked());
    EXPECT_TRUE(Frame().showClosed);
    // Event 3 is closed and belongs to item 1, so it joins event 1 while the action is ticked.
    EXPECT_EQ(Frame().Subjects(), (QStringList{QStringLiteral("Szállítás"), QStringLiteral("Egyeztetés")}));
    // The tree has been filled again, yet the focus must still be on the event that had it.
    EXPECT_EQ(Frame().FocusedReportID(), 1);
    closed->trigger();
    EXPECT_FALSE(closed->isChecked());
    EXPECT_EQ(Frame().Subjects(), QStringList{QStringLiteral("Szállítás")});
}

// Registered but not connected, or not registered at all.
class NotConnectedTest : public EventsPageTest, public testing::WithParamInterface<bool> {};

TEST_P(NotConnectedTest, ThePageStaysEmptyAndEveryActionDisabled)
{
    const bool registered = GetParam();
    // Both states are set up before Show, because Show builds the window and the page looks for
    // KOVA at that time.
    if (registered)
        Dm().connected = false;
    else
        kova_.reset();
    Show(1);
    EXPECT_TRUE(Enabled().isEmpty());
    EXPECT_FALSE(Action("aShowClosedReports")->isChecked());
    // The actions are triggered although they are disabled; the checks below expect that nothing
    // reached KOVA.
    Action("aInsertReport")->trigger();
    Action("aShowClosedReports")->trigger();
    // Without a registration there is no frame at all, and Frame() could not be called, so this
    // case ends here.
    if (!registered) {
        EXPECT_EQ(Page().FrameTree, nullptr);
        return;
    }
    EXPECT_EQ(Frame().setups, 0);
    EXPECT_TRUE(Frame().Subjects().isEmpty());
    EXPECT_FALSE(Frame().showClosed);
    EXPECT_FALSE(kova_->com.main->closeOnEscape);
    EXPECT_EQ(kova_->com.main->messageRefreshes, 0);
    window_.reset();
    // The frame was never set up, so closing the window must not clean it up either.
    EXPECT_EQ(kova_->com.frameCleanups, 0);
}

// False stands for a KOVA that is not registered, true for one that is registered but not
// connected.
INSTANTIATE_TEST_SUITE_P(EventsPage, NotConnectedTest, testing::Bool());

// KOVA's forms owned by another window before the page, or by none.
class FormOwnerTest : public EventsPageTest, public testing::WithParamInterface<bool> {};

// With an owner already set the page leaves it alone. With none it makes KOVA's main window the
// owner, and when the property window is gone the owner must be null again instead of pointing to
// a deleted window.
TEST_P(FormOwnerTest, TheOwnerIsKeptAndTakenBackFromTheGoneWindow)
{
    QWidget other;
    QWidget* before = GetParam() ? &other : nullptr;
    kova_->com.formOwner = before;
    Show(1);
    EXPECT_EQ(kova_->com.formOwner, before != nullptr ? before : kova_->com.main);
    // Released inside the test while the other widget still exists, so the owner can be compared
    // after the page has cleaned up.
    window_.reset();
    // A frame that was set up is cleaned up exactly once.
    EXPECT_EQ(kova_->com.frameCleanups, 1);
    EXPECT_EQ(kova_->com.formOwner, before);
}

INSTANTIATE_TEST_SUITE_P(EventsPage, FormOwnerTest, testing::Bool());

TEST_F(EventsPageTest, TheVoucherWindowHoldsTheSamePage)
{
    // The voucher window is a local object and so is destroyed before TearDown unregisters the
    // double.
    TBizProp voucher(nullptr, *host_);
    SelectBox(2);
    SelectItem(3);
    voucher.Friss(host_->block);
    voucher.show();
    EXPECT_EQ(voucher.PageControl->tabText(voucher.PageControl->indexOf(voucher.TabEsemenyek)),
              QStringLiteral("Események"));
    // Event 5 is the one that points to item 3; it is read here before Open builds a second page
    // over the same double.
    EXPECT_EQ(Frame().Subjects(), QStringList{QStringLiteral("Fizetés")});
    Open();
    EXPECT_EQ(window_->PageControl->tabText(window_->PageControl->indexOf(window_->TabEsemenyek)),
              QStringLiteral("&Események"));
}

TEST_F(EventsPageTest, TheShortcutsActOnThePage)
{
    Show(1);
    // The page has to be in front and its window active with the focus inside, as Qt matches
    // shortcuts against the active window and the focused widget.
    window_->PageControl->setCurrentWidget(window_->TabEsemenyek);
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    // Event 1 is open, which is what enables the action behind Ctrl+M.
    Frame().Focus(1);
    Frame().tree->setFocus();
    QTest::keyClick(Frame().tree, Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(Action("aShowClosedReports")->isChecked());
    QTest::keyClick(Frame().tree, Qt::Key_M, Qt::ControlModifier);
    // Exactly one action may have run: Ctrl+L changes only the view and leaves no record, and
    // Ctrl+M must not fire twice.
    ASSERT_EQ(kova_->com.actions.size(), 1U);
    EXPECT_EQ(kova_->com.actions[0].action, kova::raResolve);
}

} // namespace
