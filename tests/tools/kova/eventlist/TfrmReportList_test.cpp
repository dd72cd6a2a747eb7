// The event lists as the service object shows them: their first views and
// captions, the commands offered for the focused node and the user's
// rights, the flag filter, the settings kept per user, and the saved events
// a project list takes.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/tools/kova/common/KovaComFixture.h"
#include "tests/tools/kova/eventlist/FakeTreeFrame.h"
#include "tests/tools/kova/kit/KovaFixture.h"

#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReportMarks.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/eventlist/InstallEventListWindows.h"
#include "tools/kova/eventlist/TfrmReportList.h"
#include "tools/kova/helpers/KovaRegistry.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

using namespace kova::common;
using namespace kova::data;
using kova::eventlist::TfrmReportList;

namespace {

// Group kind that AddMembership gets when a test puts a user into a right-holder group. The rights
// themselves are in that group's RTFUNC row.
constexpr int kHolderKind = 6;

// Fills in an event node by hand, without reading the database, so the report ID may be one that
// no test has stored. Tests rely on the fixed values: priority 2 is what makes aPriHigh the
// checked priority, and the default status 0 is shown as "Aktív" in the status panel.
TKovaTreeNode EventNode(int projectId, int areaId, int reportId, int status = 0)
{
    TKovaTreeNode node;
    node.Kind = 2;
    node.ProjectID = projectId;
    node.AreaID = areaId;
    node.ReportID = reportId;
    node.Text = QStringLiteral("Hibás számla");
    node.OwnerName = QStringLiteral("user1");
    node.AssignName = QStringLiteral("user2");
    node.Status = status;
    node.Priority = 2;
    node.Flag = 3;
    return node;
}

}  // namespace

// Runs the real event lists over a fake tree frame. A test calls one of the com_->Windows openers,
// finds the list by its object name with Shown(), triggers its actions, and then reads the frame's
// Log, where the fake notes the calls it received in order. FrameOf(), Action() and Panels() reach
// into a list that Shown() has returned, so a test asserts first that it isn't null.
class ReportListTest : public KovaComTest {
protected:
    void SetUp() override
    {
        KovaComTest::SetUp();
        // User 1 is the one the personal list is expected to filter by; tests that need somebody
        // else pass user 2 or start a new session.
        com_->SetSession(1, QStringLiteral("07"), true);
        // Every frame a list asks for is also kept in frames_, which is how tests count the lists
        // made. These are bare pointers: an entry must not be used once its list has been deleted.
        com_->Windows.NewTreeFrame = [this](QWidget* parent) {
            auto* frame = new TFakeTreeFrame(parent);
            frames_.push_back(frame);
            return frame;
        };
        // The frame factory is looked up when a list is made, not during this call, so a test may
        // still replace or clear it afterwards.
        kova::eventlist::InstallEventListWindows(*com_);
        // Each test starts as a user's first showing.
        for (const char* name : {"ReportListView0", "ReportListView1", "ReportListShowClosed", "ShowFilterFlagsList"})
            kova::helpers::KovaRegistry().WriteInteger(QString::fromLatin1(name), 0);
        // Comes after the loop on purpose, as it replaces the 0 just stored for the personal list.
        // View 22 is kvMyList, which is why the personal list's reloads are logged as
        // "Reload(22,1)", while the project list keeps 0 and logs "Reload(0,1)".
        kova::helpers::KovaRegistry().WriteInteger(QStringLiteral("ReportListView1"), 22);
        // The tests give these two IDs to EventNode(), so project and area commands meet stored
        // rows even where the event ID is made up.
        TKovaProjects projects(com_->DM());
        project_ = projects.InsertProject(QStringLiteral("Alfa"), 1, QString(), QStringLiteral("P001"));
        area_ = projects.InsertArea(project_, QStringLiteral("Fejlesztés"), QString(), NoDate(), -1, 1);
    }
    // Deleting a list makes it store its settings, so the lists go before the base fixture is
    // taken down.
    void TearDown() override
    {
        // Their menus are top-level too and go with them.
        std::vector<QPointer<QWidget>> lists;
        // The lists are only collected here and deleted afterwards, because each deletion also
        // removes menus that this snapshot of top-level widgets still points to. A QPointer turns
        // null if its list has already gone along with another one, and deleting null does
        // nothing.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmReportList*>(window))
                lists.emplace_back(window);
        for (const QPointer<QWidget>& list : lists)
            delete list.data();
        KovaComTest::TearDown();
    }

    // The shown list of that object name and its frame.
    TfrmReportList* Shown(const char* name)
    {
        // A list that was made but not shown is passed over as well, so null means "not on screen"
        // rather than "never made". Tests of refused showings depend on this.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String(name) && window->isVisible())
                return qobject_cast<TfrmReportList*>(window);
        return nullptr;
    }
    // The cast holds because the factory set in SetUp() makes nothing but TFakeTreeFrame. The list
    // must not be null and must have its frame.
    static TFakeTreeFrame& FrameOf(TfrmReportList* list) { return *static_cast<TFakeTreeFrame*>(list->Frame()); }
    // An unknown name is recorded as a failure and null is still returned, so callers that use the
    // result at once must pass names the list really has.
    static QAction* Action(TfrmReportList* list, const char* name)
    {
        auto* action = list->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    // Gives the four status texts in panel order: event ID, owner, assignee and state.
    static QStringList Panels(TfrmReportList* list)
    {
        QStringList texts;
        for (int n = 0; n < 4; ++n)
            texts << list->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(n))->text();
        return texts;
    }

    // One entry for each frame made, oldest first, so back() belongs to the newest list.
    std::vector<TFakeTreeFrame*> frames_;
    int project_ = -1;
    int area_ = -1;
};

// The personal list and the project list are separate windows with their own mode, stored view and
// set of visible commands. Showing one must not touch the other.
TEST_F(ReportListTest, FirstShowingsOpenTheirModesDefaultViews)
{
    com_->Windows.ShowMyReports();
    TfrmReportList* mine = Shown("frmReportList");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->ListMode(), 1);
    EXPECT_EQ(FrameOf(mine).ViewCode(), kvMyList);
    EXPECT_EQ(FrameOf(mine).UserFilter, 1) << "the current user";
    EXPECT_EQ(FrameOf(mine).ProjectFilter(), -1);
    EXPECT_EQ(FrameOf(mine).LayoutKey, QStringLiteral("frmReportList"));
    EXPECT_EQ(mine->windowTitle(), QStringLiteral("Feladatlistám nézet"));
    EXPECT_TRUE(Action(mine, "aViewTodoList")->isChecked());
    EXPECT_FALSE(Action(mine, "aViewGeneral")->isVisible()) << "a project view in a personal list";
    EXPECT_FALSE(Action(mine, "aNewArea")->isVisible());

    com_->Windows.ShowProjectReports(project_);
    TfrmReportList* projects = Shown("frmReportList_2");
    ASSERT_NE(projects, nullptr);
    EXPECT_EQ(projects->ListMode(), 0);
    EXPECT_EQ(FrameOf(projects).ViewCode(), kvGeneral);
    EXPECT_EQ(FrameOf(projects).ProjectFilter(), project_);
    // The first entry, "Setup", is skipped. The order of the rest matters: the filter is reset
    // before the tree is loaded, and the first node can only be expanded once it has been loaded.
    EXPECT_EQ(FrameOf(projects).Log.mid(1),
              QStringList({QStringLiteral("ResetFilter"), QStringLiteral("Reload(0,1)"), QStringLiteral("ExpandFirstNode")}));
    EXPECT_TRUE(Action(projects, "aViewGeneral")->isVisible());
    EXPECT_FALSE(Action(projects, "aViewTodoList")->isVisible());
    EXPECT_TRUE(Action(projects, "aNewArea")->isVisible());

    com_->Windows.ShowMyReports();
    // The third showing reuses the first list: one frame for the personal list and one for the
    // project list make two.
    EXPECT_EQ(frames_.size(), 2u) << "each list is made once";
}

// One list takes its caption from three sources in turn: the name of the filtered user, the
// minutes worked today, and the plain name of the view.
TEST_F(ReportListTest, CaptionsNameTheViewTheUserOrTodaysMinutes)
{
    // The user asked for differs from the session's user 1, so the caption can only be right if it
    // uses the filter's user.
    com_->Windows.ShowActiveReports(2);
    TfrmReportList* list = Shown("frmReportList_1");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(FrameOf(list).ViewCode(), kvUserReports);
    EXPECT_EQ(FrameOf(list).UserFilter, 2);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("user2 eseményei"));

    // Set before the showing, because the caption is expected to hold it as soon as the list is
    // shown. 90 minutes are split into 90 / 60 = 1 hour and 90 % 60 = 30 minutes.
    FrameOf(list).WorkMinutes = 90;
    com_->Windows.ShowTodayReports(2);
    // Active and today's events share this window, so the second call changes the view in place
    // instead of opening another list.
    EXPECT_EQ(Shown("frmReportList_1"), list) << "the same second list";
    EXPECT_EQ(FrameOf(list).ViewCode(), kvToday);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Mai eseményeim nézet - 1 óra, 30 perc"));

    Action(list, "aViewMyFlags")->trigger();
    EXPECT_EQ(FrameOf(list).ViewCode(), kvMarked);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Megjelölt nézet"));
    EXPECT_TRUE(Action(list, "aViewMyFlags")->isChecked());
}

// Goes through four states in order: nothing focused, an event focused, the same event in the
// deleted events' view, and the event again for a user without rights. Later steps build on the
// list and the session left by earlier ones.
TEST_F(ReportListTest, CommandsFollowTheFocusedNodeAndTheUsersRights)
{
    com_->Windows.ShowMyReports();
    TfrmReportList* list = Shown("frmReportList");
    ASSERT_NE(list, nullptr);
    const char* eventCommands[] = {"aOpenReport", "aEditReport", "aReportModify", "aActionEdit", "aActionAssign",
                                   "aActionResolve", "aActionReactivate", "aActionClose", "aActionReopen",
                                   "aPressing", "aPriLow", "aPriNormal", "aPriHigh", "aDelReport", "aEditProject",
                                   "aEditArea", "aNewArea", "aProjectTimes", "aPrint"};
    for (const char* name : eventCommands)
        EXPECT_FALSE(Action(list, name)->isEnabled()) << name << " with nothing focused";
    // With no node to take a priority from, the normal one is shown as chosen.
    EXPECT_TRUE(Action(list, "aPriNormal")->isChecked());
    EXPECT_TRUE(Action(list, "aNewReport")->isEnabled());
    // Without a node the labels stay and only their values are empty, so old values can't linger
    // in the panels.
    EXPECT_EQ(Panels(list), QStringList({QStringLiteral("Azonosító: #"), QStringLiteral("Tulajdonos: "),
                                         QStringLiteral("Felelős : "), QStringLiteral("Állapot: ")}));

    // This test stores no event 12: the node's own fields are enough for the panels and for the
    // commands' states.
    FrameOf(list).Focus(EventNode(project_, area_, 12));
    for (const char* name : {"aOpenReport", "aActionEdit", "aActionClose", "aDelReport", "aEditProject", "aEditArea",
                             "aProjectTimes", "aPrint"})
        EXPECT_TRUE(Action(list, name)->isEnabled()) << name;
    EXPECT_FALSE(Action(list, "aActionReopen")->isEnabled());
    // Follows from the node's priority of 2.
    EXPECT_TRUE(Action(list, "aPriHigh")->isChecked());
    EXPECT_EQ(Panels(list), QStringList({QStringLiteral("Azonosító: #12"), QStringLiteral("Tulajdonos: user1"),
                                         QStringLiteral("Felelős : user2"), QStringLiteral("Állapot: Aktív")}));

    Action(list, "aViewMyActiveReports")->trigger();
    // Sets the view on the frame directly, past the list's actions. The node is focused again
    // after each such change so that the commands' states are worked out for the new view.
    FrameOf(list).SetViewCode(kvDeleted);
    FrameOf(list).Focus(EventNode(project_, area_, 12));
    EXPECT_FALSE(Action(list, "aDelReport")->isEnabled()) << "never in the deleted events' view";

    // User 2's only right-holder group holds no right.
    AddMembership(kHolderKind, 10, 2);
    // Group 10, which user 2 has just joined, gets a row with all three flag fields 0, so the
    // missing rights are stated rather than left to an absent row.
    Exec(QStringLiteral("INSERT INTO kova.RTFUNC (UserID, Flag0, Flag1, Flag2) VALUES (?, 0, 0, 0)"), {10});
    // The user changes while the list stays open; the next focus must judge the commands by the
    // new user's rights.
    com_->SetSession(2, QStringLiteral("07"), true);
    FrameOf(list).SetViewCode(kvActive);
    FrameOf(list).Focus(EventNode(project_, area_, 12));
    for (const char* name : {"aDelReport", "aEditProject", "aEditArea", "aProjectTimes"})
        EXPECT_FALSE(Action(list, name)->isEnabled()) << name << " without the right";
    // Opening an event doesn't depend on the rights withheld above.
    EXPECT_TRUE(Action(list, "aOpenReport")->isEnabled());
}

// The filter is a bit mask of hidden flags in which flag n is bit n. The toolbar buttons and the
// filter menu both change the same mask, and each has to follow the other.
TEST_F(ReportListTest, TheFlagFilterHidesFlagsAndNoneReleasesThemAll)
{
    com_->Windows.ShowMyReports();
    TfrmReportList* list = Shown("frmReportList");
    ASSERT_NE(list, nullptr);
    TFakeTreeFrame& frame = FrameOf(list);
    for (const char* name : {"btnRed", "btnGreen", "btnDone"}) {
        // Cleared for each button, so that a reload caused by an earlier click can't satisfy the
        // check for this one.
        frame.Log.clear();
        list->findChild<QToolButton*>(QString::fromLatin1(name))->click();
        EXPECT_TRUE(frame.Log.contains(QStringLiteral("Reload(22,1)"))) << name << " refreshes";
    }
    // Bits 1, 3 and 7 add up: 2 + 8 + 128 = 138.
    EXPECT_EQ(frame.ExcludedFlags(), (1u << 1) | (1u << 3) | (1u << 7));

    QMenu* filter = list->findChild<QMenu*>(QStringLiteral("mFlagFilter"));
    ASSERT_NE(filter, nullptr);
    // The position in the menu is the flag's number. Choosing entry 2 sets bit 2, so 138 becomes
    // 142; entry 1 then clears bit 1, which the red button had set, and leaves 140.
    filter->actions().at(2)->trigger();  // "Kék jelölő" added
    EXPECT_EQ(frame.ExcludedFlags(), (1u << 1) | (1u << 2) | (1u << 3) | (1u << 7));
    filter->actions().at(1)->trigger();  // "Piros jelölő" removed
    EXPECT_EQ(frame.ExcludedFlags(), (1u << 2) | (1u << 3) | (1u << 7));
    EXPECT_EQ(filter->actions().at(0)->text(), QStringLiteral("(Nincs)"));
    // Entry 0 stands for no flag and empties the whole mask instead of switching a bit 0.
    filter->actions().at(0)->trigger();
    EXPECT_EQ(frame.ExcludedFlags(), 0u);
    // The buttons have to be released too, though the mask was emptied from the menu. The name
    // prefix keeps out tool buttons that aren't flags, such as the one QToolBar makes for items
    // that don't fit.
    for (QToolButton* button : list->findChild<QToolBar*>(QStringLiteral("tbFlags"))->findChildren<QToolButton*>())
        if (button->objectName().startsWith(QStringLiteral("btn"))) {
            EXPECT_FALSE(button->isChecked()) << button->objectName().toStdString();
        }
}

// Changes one setting of each sort, deletes the list, and checks both the stored values and a
// newly made list that starts from them.
TEST_F(ReportListTest, ViewClosedEventsAndFlagsAreKeptForTheNextShowing)
{
    com_->Windows.ShowMyReports();
    TfrmReportList* list = Shown("frmReportList");
    ASSERT_NE(list, nullptr);
    Action(list, "aViewUnreadReports")->trigger();
    Action(list, "aShowClosedReports")->trigger();
    list->findChild<QToolButton*>(QStringLiteral("btnWhite"))->click();
    EXPECT_TRUE(FrameOf(list).ShowClosed());
    // The stored values are read only after this, when the list has been destroyed. Merely closing
    // or hiding it is not what is tested here.
    delete list;
    // 16 is the code of kvUnread, the view chosen above and the one the new list must open with.
    EXPECT_EQ(kova::helpers::KovaRegistry().ReadInteger(QStringLiteral("ReportListView1")), 16u);
    EXPECT_EQ(kova::helpers::KovaRegistry().ReadInteger(QStringLiteral("ReportListShowClosed")), 1u);
    // The white button hides flag 5, and the whole mask is stored as one number: 1 << 5 = 32.
    EXPECT_EQ(kova::helpers::KovaRegistry().ReadInteger(QStringLiteral("ShowFilterFlagsList")), 1u << 5);

    com_->Windows.ShowMyReports();
    TfrmReportList* again = Shown("frmReportList");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, list);
    EXPECT_EQ(FrameOf(again).ViewCode(), kvUnread);
    EXPECT_TRUE(FrameOf(again).ShowClosed());
    EXPECT_EQ(FrameOf(again).ExcludedFlags(), 1u << 5);
    // The mask alone isn't enough: the button must also look pressed, or the next click would seem
    // to do the opposite.
    EXPECT_TRUE(again->findChild<QToolButton*>(QStringLiteral("btnWhite"))->isChecked());
}

// A stored code is used only if the list has such a view. 27 and 19 open as stored, while 28 falls
// back to kvMyList. So does 4000000000, which is above 2147483647 and doesn't fit a 32-bit signed
// int.
TEST_F(ReportListTest, AStoredViewNoListHasOpensTheDefaultView)
{
    struct Case {
        quint32 stored;
        int shown;
    } cases[] = {{28, kvMyList}, {4000000000u, kvMyList}, {27, kvDocumentReports}, {19, kvWithDueDate}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        kova::helpers::KovaRegistry().WriteInteger(QStringLiteral("ReportListView1"), c.stored);
        com_->SetFormOwner(nullptr);  // the next showing makes the list again
        TMessageBoxAnswerer boxes;
        com_->Windows.ShowMyReports();
        // The fallback is silent: a bad stored value must not greet the user with a message.
        EXPECT_TRUE(boxes.Boxes().empty());
        ASSERT_FALSE(frames_.empty());
        // Each pass makes a new list and so appends a frame; earlier entries may belong to lists
        // that are gone.
        EXPECT_EQ(frames_.back()->ViewCode(), c.shown);
    }
}

// Saved events reach a project list only if it exists and shows that very project. A new event is
// then inserted into the tree and a changed one is refreshed in place.
TEST_F(ReportListTest, AProjectListTakesOnlyItsOwnProjectsSavedEvents)
{
    TKovaProjects projects(com_->DM());
    const int other = projects.InsertProject(QStringLiteral("Béta"), 1, QString(), QString());
    // The event has to be really stored: the relay passes only project and event IDs, yet the node
    // inserted below carries the area as well.
    const int report =
        TKovaReports(com_->DM(), com_->Caches()).InsertReport(project_, area_, 0, QStringLiteral("Új"), -1, -1, 0, -1, 1,
                                                             -1, -1);
    com_->Windows.ReportSavedInList(project_, true, report, 1);  // no project list yet: nothing made
    EXPECT_TRUE(frames_.empty());

    com_->Windows.ShowProjectReports(project_);
    TfrmReportList* list = Shown("frmReportList_2");
    ASSERT_NE(list, nullptr);
    TFakeTreeFrame& frame = FrameOf(list);
    // Drops what the showing itself logged, so that an empty log means the relay did nothing.
    frame.Log.clear();
    com_->RelayReportSaved(nullptr, other, true, report, 1);
    EXPECT_TRUE(frame.Log.isEmpty()) << "another project's event";
    // The flag tells a new event (true) from a changed one (false), and the two expected log
    // entries follow that order.
    com_->RelayReportSaved(nullptr, project_, true, report, 1);
    com_->RelayReportSaved(nullptr, project_, false, report, 2);
    EXPECT_EQ(frame.Log, QStringList({QStringLiteral("InsertReportNode(%1,%2,%3)").arg(project_).arg(area_).arg(report),
                                      QStringLiteral("RefreshReport(%1)").arg(report)}));
}

// The frame already exists when the project turns out to be missing, so its log ends at "Setup":
// no filter reset and no reload follow, and the list isn't shown.
TEST_F(ReportListTest, AMissingProjectIsToldBeforeTheTreeChanges)
{
    TMessageBoxAnswerer boxes;
    com_->Windows.ShowProjectReports(9999);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.LastBox().Text, QStringLiteral("Nem található a(z) 9999 kódú projekt rekord."));
    // Asserted rather than expected, since the next line reads the first entry.
    ASSERT_EQ(frames_.size(), 1u);
    EXPECT_EQ(frames_[0]->Log, QStringList({QStringLiteral("Setup")})) << "not reloaded";
    EXPECT_EQ(Shown("frmReportList_2"), nullptr);
}

// With no factory there is nothing to put into the list, so the showing ends in a message that
// names the frame and no window appears.
TEST_F(ReportListTest, WithoutATreeFrameTheListIsToldMissing)
{
    com_->Windows.NewTreeFrame = nullptr;
    TMessageBoxAnswerer boxes;
    com_->Windows.ShowMyReports();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.LastBox().Text, QStringLiteral("Hiba a program működése közben (TFrameKovaTree)"));
    EXPECT_EQ(Shown("frmReportList"), nullptr);
}

// The refresh must not hang on the action's success: the refusal is told in one box and the
// focused node is still read again.
TEST_F(ReportListTest, AFailedEventActionStillRefreshesTheNode)
{
    com_->Windows.ShowMyReports();
    TfrmReportList* list = Shown("frmReportList");
    ASSERT_NE(list, nullptr);
    FrameOf(list).Focus(EventNode(project_, area_, 12));
    FrameOf(list).Log.clear();
    // Has to be in place before the action is triggered, so that it can answer and record the
    // refusal's box.
    TMessageBoxAnswerer boxes;
    // No action dialog is there: the service object refuses the action.
    Action(list, "aActionResolve")->trigger();
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(FrameOf(list).Log, QStringList({QStringLiteral("RefreshFocusedNode")}));
}

// The bar around both toolbars is visible as long as at least one of them is. Hiding the general
// one leaves it, hiding the flags as well removes it, and bringing the flags back restores it with
// the general toolbar still hidden.
TEST_F(ReportListTest, HidingBothToolBarsHidesTheBarAndShowingOneBringsItBack)
{
    com_->Windows.ShowMyReports();
    TfrmReportList* list = Shown("frmReportList");
    ASSERT_NE(list, nullptr);
    QMenu* bars = list->findChild<QMenu*>(QStringLiteral("mToolbars"));
    // Asserted, because the entries are picked by position from here on: 0 is the general toolbar
    // and 1 the flags.
    ASSERT_EQ(bars->actions().size(), 2);
    EXPECT_EQ(bars->actions().at(0)->text(), QStringLiteral("Általános"));
    EXPECT_EQ(bars->actions().at(1)->text(), QStringLiteral("Jelölők"));
    bars->actions().at(0)->trigger();
    EXPECT_TRUE(list->CoolBar()->isVisible());
    bars->actions().at(1)->trigger();
    EXPECT_FALSE(list->CoolBar()->isVisible());
    bars->actions().at(1)->trigger();
    EXPECT_TRUE(list->CoolBar()->isVisible());
    EXPECT_FALSE(list->findChild<QToolBar*>(QStringLiteral("tbGeneral"))->isVisible());
}

// These commands are passed on to the frame rather than handled by the list, so the log alone
// proves them.
TEST_F(ReportListTest, RefreshAndTheFramesCommandsGoToTheFrame)
{
    com_->Windows.ShowMyReports();
    TfrmReportList* list = Shown("frmReportList");
    ASSERT_NE(list, nullptr);
    TFakeTreeFrame& frame = FrameOf(list);
    FrameOf(list).Focus(EventNode(project_, area_, 12));
    frame.Log.clear();
    for (const char* name : {"aRefresh", "aPrint", "aColumns", "aDefaultColumns", "aOpenReport", "aDelReport"})
        Action(list, name)->trigger();
    // Six commands give seven entries, since a refresh both reloads the view and expands the first
    // node.
    EXPECT_EQ(frame.Log, QStringList({QStringLiteral("Reload(22,1)"), QStringLiteral("ExpandFirstNode"),
                                      QStringLiteral("PrintView"), QStringLiteral("ColumnsDialog"),
                                      QStringLiteral("DefaultColumns"), QStringLiteral("OpenFocusedReport"),
                                      QStringLiteral("DeleteFocused")}));
    EXPECT_EQ(frame.Popup, list->findChild<QMenu*>(QStringLiteral("pmTree")));
}

// Each choice is checked twice: in the database, through data objects made anew, and in the log,
// where the node must have been refreshed.
TEST_F(ReportListTest, AFlagOrAPriorityChosenIsStoredAndTheNodeReadAgain)
{
    const int report =
        TKovaReports(com_->DM(), com_->Caches()).InsertReport(project_, area_, 0, QStringLiteral("Jelölt"), -1, -1, 0, -1, 1,
                                                             -1, -1);
    TKovaReports(com_->DM(), com_->Caches())
        .SetReportCurrentVersion(report, kovatest::AddReportVersion(com_->DM(), report), 1);
    TMessageBoxAnswerer boxes;
    com_->Windows.ShowMyReports();
    TfrmReportList* list = Shown("frmReportList");
    ASSERT_NE(list, nullptr);
    TFakeTreeFrame& frame = FrameOf(list);
    frame.Focus(EventNode(project_, area_, report));
    QMenu* flags = list->findChild<QMenu*>(QStringLiteral("mFlag"));
    ASSERT_NE(flags, nullptr);
    // "(Nincs)" and seven flags, so an entry's position is also the flag number that gets stored:
    // entry 4 stores 4 and entry 0 stores 0.
    ASSERT_EQ(flags->actions().size(), 8);
    EXPECT_TRUE(flags->menuAction()->isEnabled());
    frame.Log.clear();
    flags->actions().at(4)->trigger();  // "Sárga jelölő"
    EXPECT_EQ(TKovaReportMarks(com_->DM()).GetReportFlag(report), 4);
    EXPECT_EQ(frame.Log, QStringList({QStringLiteral("RefreshFocusedNode")}));
    flags->actions().at(0)->trigger();  // "(Nincs)"
    EXPECT_EQ(TKovaReportMarks(com_->DM()).GetReportFlag(report), 0);

    frame.Log.clear();
    // The focused node already has priority 2, and choosing the same one must still store it and
    // refresh the node. With the low priority after it, that makes two refreshes.
    Action(list, "aPriHigh")->trigger();
    EXPECT_EQ(TKovaReports(com_->DM(), com_->Caches()).GetReportSummary(report).Priority, 2);
    Action(list, "aPriLow")->trigger();
    EXPECT_EQ(TKovaReports(com_->DM(), com_->Caches()).GetReportSummary(report).Priority, 0);
    EXPECT_EQ(frame.Log.count(QStringLiteral("RefreshFocusedNode")), 2);

    // Losing the focus has to disable the whole flag menu, as there is no longer an event to store
    // a flag for.
    frame.Focus(std::nullopt);
    EXPECT_FALSE(flags->menuAction()->isEnabled()) << "no event to flag";
    // Any box would mean that a command failed; its text is put into the test's output.
    for (const auto& box : boxes.Boxes())
        ADD_FAILURE() << box.Text.toStdString();
}

// Replaces the windows and dialogs with functions that write down their arguments, so that each
// command can be matched with the one call it must make and the IDs it takes from the focused
// node.
TEST_F(ReportListTest, TheOpenersGetTheFocusedProjectAreaAndEvent)
{
    // Unlike the made-up event 12, the event looked up by ID is a stored one.
    const int found =
        TKovaReports(com_->DM(), com_->Caches()).InsertReport(project_, area_, 0, QStringLiteral("Keresett"), -1, -1, 0, -1,
                                                             1, -1, -1);
    // The functions below hold this by reference, so they may run only while the test body is
    // running.
    QStringList calls;
    TKovaWindows& w = com_->Windows;
    w.ShowNewReportEditor = [&](const TKovaNewReport& v) {
        calls << QStringLiteral("NewReport(%1,%2)").arg(v.ProjectID).arg(v.AreaID);
    };
    w.EditReport = [&](int id) { calls << QStringLiteral("EditReport(%1)").arg(id); };
    // Answers as if cancelled, as the area dialog does for an existing area. The node is expected
    // to be refreshed after both all the same.
    w.RunProjectDialog = [&](TKovaProjectRequest& r) {
        calls << QStringLiteral("EditProject(%1)").arg(r.ProjectID);
        return false;
    };
    // A new area is one the dialog gets without an ID; its OK stores it.
    w.RunAreaDialog = [&](TKovaAreaRequest& r) {
        if (r.AreaID < 0) {
            calls << QStringLiteral("NewArea(%1)").arg(r.ProjectID);
            r.Name = QStringLiteral("Felvett");
            return true;
        }
        calls << QStringLiteral("EditArea(%1,%2)").arg(r.ProjectID).arg(r.AreaID);
        return false;
    };
    w.ShowNewMessage = [&](int id, auto) { calls << QStringLiteral("NewMessage(%1)").arg(id); };
    w.ShowProjectTimes = [&](int id) { calls << QStringLiteral("ProjectTimes(%1)").arg(id); };
    w.RunGoToIdDialog = [&](int& id) {
        id = found;
        return true;
    };
    w.NewReportWindow = [&](QWidget*, int id) {
        calls << QStringLiteral("View(%1)").arg(id);
        // Has no parent, so the test must delete it itself; TearDown() collects only event lists.
        return new QWidget;
    };
    TMessageBoxAnswerer boxes;
    com_->Windows.ShowProjectReports(project_);
    TfrmReportList* list = Shown("frmReportList_2");
    ASSERT_NE(list, nullptr);
    FrameOf(list).Focus(EventNode(project_, area_, 12));
    FrameOf(list).Log.clear();
    struct Case {
        const char* action;
        QString call;
    } cases[] = {
        {"aNewReportToProject", QStringLiteral("NewReport(%1,%2)").arg(project_).arg(area_)},
        {"aNewReport", QStringLiteral("NewReport(-1,-1)")},
        {"aEditReport", QStringLiteral("EditReport(12)")},
        {"aReportModify", QStringLiteral("EditReport(12)")},
        {"aEditProject", QStringLiteral("EditProject(%1)").arg(project_)},
        {"aEditArea", QStringLiteral("EditArea(%1,%2)").arg(project_).arg(area_)},
        {"aNewMessage", QStringLiteral("NewMessage(%1)").arg(project_)},
        {"aProjectTimes", QStringLiteral("ProjectTimes(%1)").arg(project_)},
        {"aNewArea", QStringLiteral("NewArea(%1)").arg(project_)},
        {"aFindByID", QStringLiteral("View(%1)").arg(found)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Emptied before each command, so the comparison also fails if a command calls a second
        // opener. The frame's log is not emptied and is counted over the whole loop afterwards.
        calls.clear();
        Action(list, c.action)->trigger();
        EXPECT_EQ(calls, QStringList({c.call}));
    }
    EXPECT_EQ(FrameOf(list).Log.count(QStringLiteral("RefreshFocusedNode")), 2) << "after the project and the area";

    // The work sheet only while its template file is there.
    w.ShowWorksheet = [&](int id) { calls << QStringLiteral("Worksheet(%1)").arg(id); };
    QTemporaryDir dir;
    com_->DM().Settings.MunkalapSablon = dir.filePath(QStringLiteral("munkalap.rtf"));
    // The command's state is worked out when the menu is about to open, so the signal is sent by
    // hand each time the file's presence has changed.
    list->findChild<QMenu*>(QStringLiteral("mReports"))->aboutToShow();
    EXPECT_FALSE(Action(list, "aWorksheet")->isEnabled());
    // Opening for writing creates an empty file, which the temporary QFile closes at once. That it
    // exists is enough to enable the command.
    QFile(com_->DM().Settings.MunkalapSablon).open(QIODevice::WriteOnly);
    list->findChild<QMenu*>(QStringLiteral("mReports"))->aboutToShow();
    ASSERT_TRUE(Action(list, "aWorksheet")->isEnabled());
    calls.clear();
    Action(list, "aWorksheet")->trigger();
    EXPECT_EQ(calls, QStringList({QStringLiteral("Worksheet(12)")}));
    EXPECT_TRUE(FrameOf(list).Log.contains(QStringLiteral("Reload(0,1)"))) << "a new area reloads the list";
    delete com_->FindReportWindow(found);
    for (const auto& box : boxes.Boxes())
        ADD_FAILURE() << box.Text.toStdString();
}
