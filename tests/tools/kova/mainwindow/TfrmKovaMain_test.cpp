// The main window's views, actions and their rights, markers, highlighted
// projects, going to an ID and the roles it opens in.
#include "tests/tools/kova/mainwindow/MainWindowFixture.h"

#include "tests/tools/kova/kit/KovaFixture.h"
#include "tools/kova/common/KovaCustomView.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReportMarks.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/TKovaQuery.h"
#include "tools/kova/mainwindow/KovaViewsValue.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <set>

using namespace kova::mainwindow;
using kova::common::kvDeleted;

namespace {

// The actions enabled with no right, nothing focused and nothing selected.
const std::set<std::string> AlwaysActions = {
    "aNewReport",     "aNewMessage",    "aRefreshView",  "aRefreshMessages", "aRefresh",         "aExit",
    "aAddPartnerNode", "aGoID",         "aFindRootItem", "aFind",            "aShowMyReports",   "aClosedReports",
    "aViewBox",       "aMessagePanel",  "aStatusBar",    "aTreeColumns",     "aTreeDefaultColumns", "aMessageColumns",
    "aMessageDefaultColumns", "aMsgViewProject", "aMsgViewMessage", "aMsgViewAssigned", "aMsgViewSender",
    "mTemplates",  "mTopics",          "mMyTopics",        "mTypeHelp",
};

// The search goes through all descendants of the window, so menu and toolbar actions count
// wherever they hang. Actions without an object name are left out because the result is compared
// by name, and the set makes the order of creation irrelevant.
std::set<std::string> EnabledActions(const TfrmKovaMain& window)
{
    std::set<std::string> enabled;
    for (QAction* action : window.findChildren<QAction*>())
        if (!action->objectName().isEmpty() && action->isEnabled())
            enabled.insert(action->objectName().toStdString());
    return enabled;
}

// Only direct children are searched and the first match wins; the root must not be null. A child
// without a stored code reads as 0, since an empty QVariant converts to 0, so it would match a
// search for view 0. A null result means that no child carries the code.
QTreeWidgetItem* ChildWithCode(QTreeWidgetItem* root, int code)
{
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->data(0, Qt::UserRole).toInt() == code)
            return root->child(i);
    return nullptr;
}

} // namespace

// Besides the codes this pins their positions, on which other tests here rely when they take a
// view by its index. A view added or moved in either folder shifts those indexes too.
TEST_F(KovaMainWindowTest, TheTreeHoldsTheViewsByTheirCodesAndTheRightsRoots)
{
    Login(1);
    TfrmKovaMain& window = Open();
    EXPECT_EQ(window.objectName(), QStringLiteral("frmKovaMain"));
    EXPECT_EQ(window.ViewTree()->topLevelItemCount(), 4);
    const std::vector<int> personal = {22, 13, 20, 21, 12, 16, 17, 18, 19, 23, 26};
    // Order of display, where index and code part from the third entry on because 2 is absent:
    // child(2) holds code 3, child(4) holds 5 and child(11) holds 15.
    const std::vector<int> general = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15};
    // Both counts are asserted, not merely expected: child() gives null past the end, and the
    // loops below dereference it without a check.
    ASSERT_EQ(window.PersonalRoot()->childCount(), int(personal.size()));
    ASSERT_EQ(window.GeneralRoot()->childCount(), int(general.size()));
    for (size_t i = 0; i < personal.size(); ++i)
        EXPECT_EQ(window.PersonalRoot()->child(int(i))->data(0, Qt::UserRole).toInt(), personal[i]);
    for (size_t i = 0; i < general.size(); ++i)
        EXPECT_EQ(window.GeneralRoot()->child(int(i))->data(0, Qt::UserRole).toInt(), general[i]);
    // The space at the end belongs to the expected caption.
    EXPECT_EQ(window.GeneralRoot()->child(3)->text(0), QStringLiteral("Felelős "));
    EXPECT_EQ(Tree().LayoutKey, QStringLiteral("frmKovaMain"));

    // A root shows the folder list of its children, a view the event tree.
    auto* centre = window.findChild<QStackedWidget*>(QStringLiteral("pnEvents"));
    window.ViewTree()->setCurrentItem(window.GeneralRoot());
    EXPECT_EQ(centre->currentWidget()->objectName(), QStringLiteral("lvFolders"));
    // Index 11 is the last general view, code 15, which is the value kvDeleted stands for in the
    // check below.
    window.ViewTree()->setCurrentItem(window.GeneralRoot()->child(11));
    EXPECT_EQ(centre->currentWidget(), &Tree());
    EXPECT_EQ(Tree().ViewCode(), kvDeleted);
    // The first window has to go before another user logs in; the reference taken from Open() is
    // dead from here on.
    Destroy();

    // Without "Általános nézet" and "Egyéni nézet létrehozása".
    Login(2, 0);
    TfrmKovaMain& limited = Open();
    // Two of the four roots go with the missing rights. Their accessors then return null, so code
    // that uses GeneralRoot() or CustomRoot() must be ready for that.
    EXPECT_EQ(limited.ViewTree()->topLevelItemCount(), 2);
    EXPECT_EQ(limited.GeneralRoot(), nullptr);
    EXPECT_EQ(limited.CustomRoot(), nullptr);
}

// Being in the personal folder is not enough: 13 is a child of PersonalRoot() and is still
// refused, as is 0, which is a general view. A refused code changes no selection but still brings
// the window up.
TEST_F(KovaMainWindowTest, APersonalViewIsSelectedOnlyForTheCountersCodes)
{
    Login(1);
    TfrmKovaMain& window = Open();
    struct Case {
        int code;
        bool selected;
    } cases[] = {{16, true}, {18, true}, {19, true}, {13, false}, {0, false}};
    for (const Case& c : cases) {
        // Each case starts from the same general view. Without this a refused code would find the
        // selection of the case before it, and "unchanged" could not be told from "selected".
        window.ViewTree()->setCurrentItem(window.GeneralRoot()->child(0));
        // Hidden first, so that the visibility checked after the call can only come from
        // SelectPersonalView, for refused codes as well.
        window.hide();
        EXPECT_EQ(window.SelectPersonalView(c.code), c.selected) << c.code;
        EXPECT_TRUE(window.isVisible()) << c.code;
        if (c.selected) {
            EXPECT_EQ(window.ViewTree()->currentItem(), ChildWithCode(window.PersonalRoot(), c.code)) << c.code;
            EXPECT_EQ(Tree().ViewCode(), c.code) << c.code;
        } else {
            EXPECT_EQ(window.ViewTree()->currentItem(), window.GeneralRoot()->child(0)) << c.code;
        }
    }
    // The dispatcher asks through the window's property.
    window.setProperty("PersonalView", 18);
    // The last case was refused and left view 0 on show, so 18 can only have arrived through the
    // property, and without an event loop turning in between.
    EXPECT_EQ(Tree().ViewCode(), 18);
    window.setProperty("CloseOnEscape", true);
    EXPECT_EQ(Action("aExit")->shortcut(), QKeySequence(Qt::Key_Escape));
}

// Each kind of item has a right of its own: 0x10000 for an event, 0x8000 for an area, 0x1000 for a
// project. The cases without the right hold the other two, so an action tied to the wrong bit
// fails here. The caption names the focused item even while the action is disabled.
TEST_F(KovaMainWindowTest, TheDeleteCaptionFollowsTheFocusAndItsRight)
{
    struct Case {
        const char* what;
        int rights;
        int kind;  // -1 nothing focused
        int project, area, report;
        int viewCode;
        const char* caption;
        bool enabled;
    } cases[] = {
        {"event", 0x10000, 2, 1, 1, 5, 0, "X törlése", true},
        {"event without the right", 0x8000 | 0x1000, 2, 1, 1, 5, 0, "X törlése", false},
        {"event in the deleted events", 0x10000, 2, 1, 1, 5, kvDeleted, "X törlése", false},
        {"area", 0x8000, 1, 1, 1, -1, 0, "X törlése", true},
        {"area without the right", 0x10000 | 0x1000, 1, 1, 1, -1, 0, "X törlése", false},
        {"project", 0x1000, 0, 1, -1, -1, 0, "X törlése", true},
        {"project without the right", 0x10000 | 0x8000, 0, 1, -1, -1, 0, "X törlése", false},
        {"nothing", -1, -1, -1, -1, -1, 0, "Törlés", false},
    };
    int user = 1;
    for (const Case& c : cases) {
        // In the table -1 stands for no restriction, not for a mask. The "nothing" case therefore
        // runs with every right and is still disabled, which shows that the focus is needed as
        // well.
        Login(user, c.rights == -1 ? std::nullopt : std::optional<int>(c.rights));
        Open();
        // The view code goes in before the focus, because gaining focus is what makes the window
        // work out its actions again. Set afterwards, it would need an explicit UpdateActions().
        Tree().SetViewCode(c.viewCode);
        if (c.kind != -1)
            Tree().Focus(c.kind, c.project, c.area, c.report, QStringLiteral("X"));
        EXPECT_EQ(Action("aDeleteItem")->text(), QString::fromUtf8(c.caption)) << c.what;
        EXPECT_EQ(Action("aDeleteItem")->isEnabled(), c.enabled) << c.what;
        // For an event the separate aDeleteReport has to agree with the general delete action; for
        // areas and projects it is not checked.
        if (c.kind == 2) {
            EXPECT_EQ(Action("aDeleteReport")->isEnabled(), c.enabled) << c.what;
        }
        Destroy();
        user = user == 1 ? 2 : 1;
    }
}

// The first half compares whole sets, so it fails in both directions: when an action loses its
// test of rights and when one gains it. A new named action that needs neither right nor focus has
// to be entered in AlwaysActions.
TEST_F(KovaMainWindowTest, WithoutRightsOnlyTheActionsWithoutATestAreEnabled)
{
    Login(1, 0);
    TfrmKovaMain& window = Open();
    EXPECT_EQ(EnabledActions(window), AlwaysActions);
    Destroy();

    // One bit can open several actions: 0x1 enables aNewReportType, aAllAreas and mReportTypes.
    // Some actions depend on more than a bit: aFiredUser stays disabled for user 4 with 0x100, and
    // mMessageTypes and mFiles stay disabled even for user 0 with every right.
    struct Case {
        const char* action;
        int user;
        std::optional<int> rights;
        bool enabled;
    } cases[] = {
        {"aFuncRights", 0, std::nullopt, true},
        {"aLevelRights", 0, std::nullopt, true},
        {"mSettings", 0, std::nullopt, true},
        {"aFiredUser", 0, std::nullopt, true},
        {"aFuncRights", 2, 0x2000000, true},
        {"mSettings", 3, 0x200, true},
        {"aFiredUser", 4, 0x100, false},
        {"aNewProject", 2, 0x400, true},
        {"aListGen", 3, 0x100000, true},
        {"mWorkTimes", 4, 0x200000, true},
        {"aNewReportType", 2, 0x1, true},
        {"aAllAreas", 3, 0x1, true},
        {"mReportTypes", 4, 0x1, true},
        {"mMessageTypes", 0, std::nullopt, false},
        {"mFiles", 0, std::nullopt, false},
    };
    for (const Case& c : cases) {
        // The login comes before Open() in each round, as the state of the actions is read
        // straight after opening with no update in between.
        Login(c.user, c.rights);
        Open();
        EXPECT_EQ(Action(c.action)->isEnabled(), c.enabled) << c.action << " user " << c.user;
        Destroy();
    }
}

// User 1 has every right here, so each difference comes from the focus, the view on show, the
// frame's own permission or the message panel.
TEST_F(KovaMainWindowTest, FocusedItemsEnableTheirActionsWithTheirRights)
{
    Login(1);
    TfrmKovaMain& window = Open();
    EXPECT_FALSE(Action("aNewArea")->isEnabled());
    EXPECT_FALSE(Action("aOpenReport")->isEnabled());
    // Kind 1 is an area, with -1 for the report; kind 2 below is an event and carries all three
    // IDs. What an area enables applies to its project too, such as aOpenProject.
    Tree().Focus(1, 4, 6, -1, QStringLiteral("Terület"));
    for (const char* name : {"aNewArea", "aNewReportToProject", "aOpenProject", "aOpenArea", "aStatArea"})
        EXPECT_TRUE(Action(name)->isEnabled()) << name;
    for (const char* name : {"aOpenReport", "aMoveReport", "aActionResolve", "aPriHigh"})
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
    Tree().Focus(2, 4, 6, 9, QStringLiteral("Esemény"));
    for (const char* name : {"aOpenReport", "aEditReport", "aMoveReport", "aActionEdit", "aActionResolve",
                             "aPressing", "aPriLow", "aDeleteReport"})
        EXPECT_TRUE(Action(name)->isEnabled()) << name;
    EXPECT_FALSE(Action("aRestoreReport")->isEnabled());
    Tree().SetViewCode(kvDeleted);
    // Changing the fake's view code or its Allowed flag tells the window nothing, so the update is
    // called by hand after each change.
    window.UpdateActions();
    EXPECT_TRUE(Action("aRestoreReport")->isEnabled());
    EXPECT_FALSE(Action("aDeleteReport")->isEnabled());
    // The frame can refuse on its own: aActionResolve goes off although the event is still focused
    // and the user's rights are unchanged.
    Tree().Allowed = false;
    window.UpdateActions();
    EXPECT_FALSE(Action("aActionResolve")->isEnabled());

    // A message focused, and the message views while the panel shows.
    EXPECT_FALSE(Action("aActionAssignMessage")->isEnabled());
    Messages().FocusedMessage = 3;
    window.UpdateActions();
    EXPECT_TRUE(Action("aActionAssignMessage")->isEnabled());
    EXPECT_TRUE(Action("aMsgViewMessage")->isChecked());
    // Triggering the action has to do two things: pass the mode on to the message frame, 3 for the
    // sender view, and move the check mark from aMsgViewMessage, which was set on opening.
    Action("aMsgViewSender")->trigger();
    EXPECT_EQ(Messages().ViewMode(), 3);
    EXPECT_TRUE(Action("aMsgViewSender")->isChecked());
    // This trigger switches the panel off, and the view modes of a panel that does not show must
    // not be on offer.
    Action("aMessagePanel")->trigger();
    EXPECT_FALSE(Action("aMsgViewProject")->isEnabled());
}

// The three marks are checked together for each priority, so exactly one may be set: 0 is low, 1
// normal, 2 high. With no event focused the mark rests on normal.
TEST_F(KovaMainWindowTest, ThePriorityMarksFollowTheFocusedEvent)
{
    Login(1);
    Open();
    EXPECT_TRUE(Action("aPriNormal")->isChecked());
    // Normal is already marked at the start, so the round begins with 0; that way the first step
    // has to move the mark.
    for (int priority : {0, 2, 1}) {
        // The node is filled in by hand because Focus() takes no priority. OnFocusChanged() must
        // then be called explicitly, as assigning Focused notifies nobody.
        kova::common::TKovaTreeNode node;
        node.Kind = 2;
        node.ProjectID = 1;
        node.ReportID = 4;
        node.Priority = priority;
        Tree().Focused = node;
        Tree().OnFocusChanged();
        EXPECT_EQ(Action("aPriLow")->isChecked(), priority == 0) << priority;
        EXPECT_EQ(Action("aPriNormal")->isChecked(), priority == 1) << priority;
        EXPECT_EQ(Action("aPriHigh")->isChecked(), priority == 2) << priority;
    }
    Tree().Focused.reset();
    Tree().OnFocusChanged();
    EXPECT_TRUE(Action("aPriNormal")->isChecked());
}

// Marker n is bit n of the excluded set. Buttons 1 and 3 give 2 + 8 = 10, and taking 3 away leaves
// 2. The same number is what is stored under ShowFilterFlags, so changing the bit layout would
// alter the meaning of stored settings.
TEST_F(KovaMainWindowTest, TheMarkerButtonsFilterTheTreeAndAreStored)
{
    Login(1);
    TfrmKovaMain& window = Open();
    window.MarkerButton(1)->click();
    window.MarkerButton(3)->click();
    EXPECT_EQ(Tree().ExcludedFlags(), 10u);
    // A view shown takes the buttons' set too.
    window.ViewTree()->setCurrentItem(window.GeneralRoot()->child(0));
    EXPECT_EQ(Tree().ExcludedFlags(), 10u);
    // "Jelölők szűrése": an entry toggles its marker, "(Nincs)" empties.
    QMenu* menu = window.MarkerFilterMenu();
    // The menu is not popped up here, so its signal is sent by hand; the check marks are read only
    // after it. Entry 0 is "(Nincs)" and entry n belongs to marker n.
    emit menu->aboutToShow();
    EXPECT_TRUE(menu->actions()[1]->isChecked());
    EXPECT_FALSE(menu->actions()[0]->isChecked());
    menu->actions()[3]->trigger();
    EXPECT_FALSE(window.MarkerButton(3)->isChecked());
    EXPECT_EQ(Tree().ExcludedFlags(), 2u);
    // Marker 3 is switched on again so that the set is back at 10 before the window stores it.
    menu->actions()[3]->trigger();
    // The set is read from the store only after the window is gone, since closing is what writes
    // it.
    Destroy();
    EXPECT_EQ(StoredInteger(QStringLiteral("ShowFilterFlags")), 10u);

    TfrmKovaMain& again = Open();
    EXPECT_TRUE(again.MarkerButton(1)->isChecked());
    EXPECT_TRUE(again.MarkerButton(3)->isChecked());
    again.MarkerFilterMenu()->actions()[0]->trigger();
    for (int marker = 1; marker <= 7; ++marker)
        EXPECT_FALSE(again.MarkerButton(marker)->isChecked()) << marker;
    EXPECT_EQ(Tree().ExcludedFlags(), 0u);
}

// The event must exist in the store, because the marker is written under its report ID and read
// back from there, not from the tree.
TEST_F(KovaMainWindowTest, AMarkerMenuEntryMarksTheFocusedEvent)
{
    Login(1);
    kova::data::TKovaProjects projects(DM());
    const int project = projects.InsertProject(QStringLiteral("Alfa"), 1, QString(), QString());
    const int area = projects.InsertArea(project, QStringLiteral("Fejlesztés"), QString(), kova::data::NoDate(), -1, 1);
    const int report = kova::data::TKovaReports(DM(), com_->Caches())
                           .InsertReport(project, area, 0, QStringLiteral("Hiba"), -1, -1, 0, -1, 1, -1, -1);
    TfrmKovaMain& window = Open();
    // Nothing focused: nothing happens.
    window.EventMarkerMenu()->actions()[4]->trigger();
    // The entry is triggered without a focused event first. No refresh here means the count of 1
    // below belongs to the second trigger alone.
    EXPECT_EQ(Tree().Refreshed, 0);
    Tree().Focus(2, project, area, report, QStringLiteral("Hiba"));
    window.EventMarkerMenu()->actions()[4]->trigger();
    // Entry 4 stores marker 4: here the plain number of the marker is kept, unlike the bit set
    // used by the filter buttons.
    EXPECT_EQ(kova::data::TKovaReportMarks(DM()).GetReportFlag(report), 4);
    EXPECT_EQ(Tree().Refreshed, 1);
}

TEST_F(KovaMainWindowTest, AProjectHighlightedTwiceIsToldAndAddedOnce)
{
    Login(1);
    const int project = kova::data::TKovaProjects(DM()).InsertProject(QStringLiteral("Alfa"), 1, QString(), QString());
    // Both halves of the dialog are replaced, its making and its running. The second fills id and
    // name through references and returns true for an accepted choice, so both triggers below pick
    // the same project.
    com_->Windows.NewSelectDialog = [](QWidget* owner) { return new QWidget(owner); };
    com_->Windows.RunSelectDialog = [project](QWidget*, int mode, int& id, QString& name) {
        EXPECT_EQ(mode, 0);
        id = project;
        name = QStringLiteral("Alfa");
        return true;
    };
    TfrmKovaMain& window = Open();
    Action("aAddPartnerNode")->trigger();
    ASSERT_EQ(window.HighlightedRoot()->childCount(), 1);
    // The new node becomes the current one at once, which also loads the tree: view 0, narrowed to
    // the highlighted project.
    EXPECT_EQ(window.ViewTree()->currentItem(), window.HighlightedRoot()->child(0));
    EXPECT_EQ(Tree().ViewCode(), 0);
    EXPECT_EQ(Tree().ProjectFilter(), project);
    EXPECT_TRUE(boxes_.Boxes().empty());
    Action("aAddPartnerNode")->trigger();
    EXPECT_EQ(window.HighlightedRoot()->childCount(), 1);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A(z) \"Alfa\" projekt már szerepel a Kiemelt projektek mappában"));

    // A deleted project leaves the folder.
    com_->Windows.ProjectDeleted(project);
    EXPECT_EQ(window.HighlightedRoot()->childCount(), 0);
    // The removed node was the current one. The selection has to land on a root that exists for
    // certain, here the personal one, rather than on whatever Qt picks next.
    EXPECT_EQ(window.ViewTree()->currentItem(), window.PersonalRoot());
}

// A custom view names its project only through a partner code, which is looked up when the view is
// selected. If the lookup fails, the tree keeps what the last good view left in it.
TEST_F(KovaMainWindowTest, ACustomViewWhosePartnerHasNoProjectIsToldAndTheTreeStays)
{
    Login(1);
    kova::data::TKovaProjects projects(DM());
    const int project = projects.InsertProject(QStringLiteral("Vevő"), 1, QString(), QStringLiteral("V00001"));
    kova::common::TCustomViewDef def;
    def.Name = QStringLiteral("Vevőim");
    def.ViewCode = 5;
    def.PartnerCode = QStringLiteral("V00001");
    def.StatusSet = kova::common::CustomStatusClosed;
    QByteArray record;
    kova::common::WriteCustomViewDef(record, def);
    // The definition is reused with only name and partner changed. View code 5 and the closed
    // status stay, so the different outcome can only come from V00009 having no project.
    def.Name = QStringLiteral("Árva");
    def.PartnerCode = QStringLiteral("V00009");
    QByteArray orphan;
    kova::common::WriteCustomViewDef(orphan, def);
    QByteArray views = QByteArray::fromHex("01c80000000000000000000000");
    const auto append = [&views](const QByteArray& custom) {
        views += QByteArray::fromHex("01000000") + custom;
    };
    append(record);
    append(orphan);
    // The views must be in the store before Open(), which is when the window reads them; the two
    // records become children 0 and 1 in the order they were appended.
    StoreViews(views);
    TfrmKovaMain& window = Open();
    window.ViewTree()->setCurrentItem(window.CustomRoot()->child(0));
    EXPECT_EQ(Tree().ViewCode(), 5);
    EXPECT_EQ(Tree().ProjectFilter(), project);
    EXPECT_TRUE(Tree().Filter().StatusFilterOn);
    EXPECT_TRUE(Tree().ShowClosed());
    // The count is taken after the good view has loaded. A refused selection has to leave it as it
    // is, which shows that the tree was not even reloaded with the same content.
    const int reloads = Tree().Reloads;
    window.ViewTree()->setCurrentItem(window.CustomRoot()->child(1));
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nem található a(z) \"V00009\" partnerhez projekt"));
    EXPECT_EQ(Tree().Reloads, reloads);
    EXPECT_EQ(Tree().ViewCode(), 5);
    EXPECT_EQ(Tree().ProjectFilter(), project);
}

TEST_F(KovaMainWindowTest, ARestoredEventLeavesTheDeletedEventsView)
{
    Login(1);
    kova::data::TKovaProjects projects(DM());
    const int project = projects.InsertProject(QStringLiteral("Alfa"), 1, QString(), QString());
    const int area = projects.InsertArea(project, QStringLiteral("Fejlesztés"), QString(), kova::data::NoDate(), -1, 1);
    kova::data::TKovaReports reports(DM(), com_->Caches());
    const int report = reports.InsertReport(project, area, 0, QStringLiteral("Hiba"), -1, -1, 0, -1, 1, -1, -1);
    // Deleted through the data layer before the window opens, so the event is already a deleted
    // one when its view is selected.
    reports.DeleteReport(report);
    TfrmKovaMain& window = Open();
    window.ViewTree()->setCurrentItem(ChildWithCode(window.GeneralRoot(), kvDeleted));
    Tree().Focus(2, project, area, report, QStringLiteral("Hiba"));
    // Read after the view is selected and the event focused, so that the one extra reload below is
    // due to the restoring alone.
    const int reloads = Tree().Reloads;
    Action("aRestoreReport")->trigger();
    EXPECT_EQ(reports.GetReportStatus(report), 0);
    EXPECT_EQ(Tree().Reloads, reloads + 1);
}

// The path runs from the ID to the state of the event, then to the general view that can show it,
// to locating it in the tree and finally to opening its window. A deleted event needs the
// kvDeleted view; a live one is found in view 0.
TEST_F(KovaMainWindowTest, GoingToAnIdSelectsItsViewAndOpensTheEvent)
{
    Login(1);
    kova::data::TKovaProjects projects(DM());
    const int project = projects.InsertProject(QStringLiteral("Alfa"), 1, QString(), QString());
    const int area = projects.InsertArea(project, QStringLiteral("Fejlesztés"), QString(), kova::data::NoDate(), -1, 1);
    kova::data::TKovaReports reports(DM(), com_->Caches());
    const int live = reports.InsertReport(project, area, 0, QStringLiteral("Él"), -1, -1, 0, -1, 1, -1, -1);
    const int deleted = reports.InsertReport(project, area, 0, QStringLiteral("Törölt"), -1, -1, 0, -1, 1, -1, -1);
    for (int report : {live, deleted})
        reports.SetReportCurrentVersion(report, kovatest::AddReportVersion(DM(), report), 1);
    reports.DeleteReport(deleted);
    int answer = -1;
    // The hook reads answer by reference at each call, so changing the variable is enough to steer
    // the next trigger. -1 plays the cancelled dialog.
    com_->Windows.RunGoToIdDialog = [&answer](int& reportId) {
        reportId = answer;
        return answer != -1;
    };
    std::vector<int> opened;
    com_->Windows.NewReportWindow = [&opened](QWidget* owner, int reportId) {
        opened.push_back(reportId);
        return new QWidget(owner);
    };
    TfrmKovaMain& window = Open();
    struct Case {
        int report;
        // The two cases need different views, so the second one also proves that the window leaves
        // the deleted events again.
        int view;
    } cases[] = {{deleted, kvDeleted}, {live, 0}};
    for (const Case& c : cases) {
        answer = c.report;
        Action("aGoID")->trigger();
        // The text of the last box is evaluated only if the expectation fails, since gtest skips
        // the streamed part otherwise; with no box it is never asked for.
        EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.LastBox().Text.toStdString();
        EXPECT_EQ(window.ViewTree()->currentItem(), ChildWithCode(window.GeneralRoot(), c.view)) << c.report;
        EXPECT_EQ(Tree().ViewCode(), c.view);
        ASSERT_FALSE(Tree().LocatedReports.empty());
        EXPECT_EQ(Tree().LocatedReports.back(), c.report);
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back(), c.report);
    }
    // Cancelled: nothing.
    answer = -1;
    Action("aGoID")->trigger();
    // Two entries come from the loop above; a cancelled dialog must not add a third.
    EXPECT_EQ(opened.size(), 2u);
    // An ID without a row is told.
    answer = 999;
    Action("aGoID")->trigger();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nem található a(z) 999 kódú esemény rekord."));
    Destroy();

    // Without "Általános nézet" the event only opens.
    Login(2, 0);
    TfrmKovaMain& limited = Open();
    answer = live;
    // Counted on the limited window's own frame. There is no general view to select, so locating
    // is skipped while opening still takes place.
    const size_t located = Tree().LocatedReports.size();
    Action("aGoID")->trigger();
    EXPECT_EQ(opened.back(), live);
    EXPECT_EQ(Tree().LocatedReports.size(), located);
    EXPECT_EQ(limited.GeneralRoot(), nullptr);
}

// The setting belongs to the window and not to the view: it is stored as 1 on closing and is in
// force again in the next window before any view is selected.
TEST_F(KovaMainWindowTest, ClosedEventsShowAgainAndAreStored)
{
    Login(1);
    TfrmKovaMain& window = Open();
    window.ViewTree()->setCurrentItem(window.PersonalRoot()->child(0));
    EXPECT_FALSE(Tree().ShowClosed());
    Action("aClosedReports")->trigger();
    EXPECT_TRUE(Tree().ShowClosed());
    EXPECT_TRUE(Action("aClosedReports")->isChecked());
    Destroy();
    EXPECT_EQ(StoredInteger(QStringLiteral("ShowClosedReports")), 1u);
    Open();
    EXPECT_TRUE(Action("aClosedReports")->isChecked());
}

TEST_F(KovaMainWindowTest, TheKeyboardStartsInTheViewTree)
{
    Login(1);
    TfrmKovaMain& window = Open();
    window.show();
    QApplication::processEvents();
    // focusWidget() names the child that holds the focus within this window, even if the platform
    // has not made the window the active one; hasFocus() would depend on that.
    EXPECT_EQ(window.focusWidget(), window.ViewTree());
}

TEST_F(KovaMainWindowTest, WithoutFramesOrConnectionTheWindowOpensEmpty)
{
    Login(1);
    // The factories are cleared before Open(), as the window asks for its frames while it is being
    // made.
    com_->Windows.NewTreeFrame = nullptr;
    com_->Windows.NewMessageFrame = nullptr;
    TfrmKovaMain& window = Open();
    ASSERT_TRUE(window.IsConnected());
    window.ViewTree()->setCurrentItem(window.PersonalRoot()->child(0));
    auto* centre = window.findChild<QStackedWidget*>(QStringLiteral("pnEvents"));
    EXPECT_EQ(centre->currentWidget()->objectName(), QStringLiteral("pnNoEvents"));
    // The program's dialogs some actions open are cancelled.
    QTimer cancel;
    // A modal dialog runs an event loop of its own inside trigger(), so only something fired from
    // that loop can end it. The timer repeats, which also deals with dialogs that follow one
    // another; with no modal dialog the cast gives null and nothing happens.
    QObject::connect(&cancel, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    cancel.start(5);
    // Whether an action is enabled is asked right before it is triggered, because the actions
    // triggered earlier may have changed the state of later ones.
    for (QAction* action : window.findChildren<QAction*>())
        if (action->isEnabled())
            action->trigger();
    // Only the windows that need a tree frame of their own say it is missing.
    const QStringList withoutTree{QStringLiteral("Nincs projektfa a kiválasztáshoz"),
                                  QStringLiteral("Hiba a program működése közben (TFrameKovaTree)")};
    for (const auto& box : boxes_.Boxes())
        EXPECT_TRUE(withoutTree.contains(box.Text)) << box.Text.toStdString();
}

TEST_F(KovaMainWindowTest, AStoreThatCannotBeReachedIsToldAndTheWindowOpensWithoutViews)
{
    // A folder that cannot be made: the store is out of reach.
    DM().SetInstallationRoot(QStringLiteral("/dev/null/kova"));
    // /dev/null is a file, so no folder can be made beneath it and connecting fails. The bytes
    // stored here serve as a witness: they need not be valid views, as they must never be read or
    // written over.
    StoreViews(QByteArray("kept"));
    TfrmKovaMain& window = Open();
    ASSERT_FALSE(window.IsConnected());
    EXPECT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(window.ViewTree()->topLevelItemCount(), 0);
    // Without a connection neither frame is made, so both accessors return null, and the view tree
    // has not even its roots.
    EXPECT_EQ(window.EventTree(), nullptr);
    EXPECT_EQ(window.MessageList(), nullptr);
    EXPECT_TRUE(Action("aNewReport")->isEnabled());
    Destroy();
    // Closing normally stores the views. A window that never loaded any must skip that, or its
    // empty tree would replace what the user had saved.
    EXPECT_EQ(StoredViews(), QByteArray("kept"));
}

TEST_F(KovaMainWindowTest, ThePartnerNodeShowsTheHostsPartnersProject)
{
    Login(1);
    kova::data::TKovaProjects projects(DM());
    const int project = projects.InsertProject(QStringLiteral("Vevő"), 1, QString(), QStringLiteral("V00001"));
    QString partner = QStringLiteral("V00001");
    TfrmKovaMain& window = Open();
    // The callback captures the variable by reference, so the host's partner can change later
    // without being set again. It has to be in place before AddPartnerNode().
    window.OnGetPartnerCode = [&partner] { return partner; };
    window.AddPartnerNode();
    ASSERT_NE(window.PartnerRoot(), nullptr);
    window.ViewTree()->setCurrentItem(window.PartnerRoot());
    EXPECT_EQ(window.PartnerRoot()->text(0), QStringLiteral("Kiválasztott partner (V00001)"));
    EXPECT_EQ(Tree().ProjectFilter(), project);
    EXPECT_EQ(Tree().ViewCode(), 0);

    // A partner without project: the tree emptied; a refresh tells why.
    // Shown, the window asks the host again.
    partner = QStringLiteral("V00002");
    // Showing the window makes it ask for the partner again, now V00002. The tree is cleared
    // silently; only the refresh the user asks for brings the message.
    window.show();
    EXPECT_EQ(Tree().Cleared, 1);
    EXPECT_TRUE(boxes_.Boxes().empty());
    Action("aRefreshView")->trigger();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nem található a(z) \"V00002\" partnerhez projekt"));
}

TEST_F(KovaMainWindowTest, AFolderListEntrySelectsItsView)
{
    Login(1);
    TfrmKovaMain& window = Open();
    window.ViewTree()->setCurrentItem(window.GeneralRoot());
    auto* folders = window.findChild<QListWidget*>(QStringLiteral("lvFolders"));
    ASSERT_EQ(folders->count(), 12);
    folders->setCurrentRow(4);
    // Setting the current row does not activate the entry, so the signal is sent by hand. Row and
    // child index agree: row 4 leads to child(4), whose view code is 5.
    emit folders->itemActivated(folders->currentItem());
    EXPECT_EQ(window.ViewTree()->currentItem(), window.GeneralRoot()->child(4));
    EXPECT_EQ(Tree().ViewCode(), 5);
}

// The question is asked only while an editor is on screen. "No" has to stop the closing and leave
// the window visible; "Yes" lets it close and delete itself.
TEST_F(KovaMainWindowTest, TheFunctionWindowAsksBeforeItClosesOverAnOpenEditor)
{
    Login(1);
    TfrmKovaMain& window = Open();
    window.setProperty("OpenedByMenu", true);
    window.show();
    QWidget editor;
    // The editor has no parent and is never handed to the window, so it can be noticed only among
    // the application's widgets; its object name is what marks it as an editor.
    editor.setObjectName(QStringLiteral("frmNewReport"));
    editor.show();
    boxes_.Answer(mrNo);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(boxes_.LastBox().Text,
              QStringLiteral("A kilépéssel elvesznek az el nem mentett adatai. Biztosan kilép?"));
    boxes_.Answer(mrYes);
    // Ownership is given up before the close, because the window deletes itself once it is
    // accepted; a unique_ptr still holding it would delete it a second time.
    QPointer<TfrmKovaMain> closing = window_.release();
    EXPECT_TRUE(closing->close());
    // Deferred deletion waits for an event loop, which a test does not run, so the event is
    // delivered by hand. The QPointer then turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
}

// Several windows can share one service object, but the first one made is its form owner, and only
// that one takes up the notices of changed and saved events.
TEST_F(KovaMainWindowTest, ChangesMadeElsewhereReachTheTreeOfTheOwningWindowOnly)
{
    Login(1);
    kova::data::TKovaProjects projects(DM());
    const int project = projects.InsertProject(QStringLiteral("Alfa"), 1, QString(), QStringLiteral("P001"));
    const int area = projects.InsertArea(project, QStringLiteral("Fejlesztés"), QString(), kova::data::NoDate(), -1, 1);
    const int report = kova::data::TKovaReports(DM(), com_->Caches())
                           .InsertReport(project, area, 0, QStringLiteral("Hiba"), -1, -1, 0, -1, 1, -1, -1);
    TfrmKovaMain& window = Open();
    ASSERT_EQ(com_->FormOwner(), &window);
    // Kept as a pointer because Tree() returns the frame made last; after the second window is
    // created it would give that window's tree.
    TFakeTreeFrame* ownerTree = &Tree();
    // A host's private instance is not the owner.
    kova::mainwindow::TfrmKovaMain hosted(*com_, nullptr);
    TFakeTreeFrame* hostedTree = &Tree();
    emit com_->ReportChanged(report);
    EXPECT_EQ(ownerTree->RefreshedReports, std::vector<int>{report});
    EXPECT_TRUE(hostedTree->RefreshedReports.empty());
    // The second argument tells a new event from an edited one: true inserts it into the tree,
    // false refreshes it. The refreshed list therefore ends with the same ID twice, once from the
    // signal and once from the edit.
    com_->OnReportSaved(project, true, report, 1);
    EXPECT_EQ(ownerTree->InsertedReports, std::vector<int>{report});
    com_->OnReportSaved(project, false, report, 2);
    EXPECT_EQ(ownerTree->RefreshedReports, (std::vector<int>{report, report}));

    // "Ugrás az ügyfélre" hands the focused project's partner to the host.
    EXPECT_FALSE(Action("aSelectPartner")->isEnabled());
    std::vector<std::pair<int, QString>> selected;
    com_->OnSelectPartner = [&selected](int projectId, const QString& code) { selected.emplace_back(projectId, code); };
    ownerTree->Focus(1, project, area, -1, QStringLiteral("Fejlesztés"));
    // Trigger does nothing on a disabled action, so the single recorded call also proves that the
    // focus has enabled it. An area is focused, yet the code handed over is that of its project,
    // P001.
    Action("aSelectPartner")->trigger();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], std::make_pair(project, QStringLiteral("P001")));
}
