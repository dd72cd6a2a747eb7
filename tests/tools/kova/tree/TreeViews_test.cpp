/*
 * Loads the tree frame with view codes 0 to 28 and compares the captions in its model with the
 * events of the fixture. A test sets the view and its filters first and then loads, since the
 * model is filled by the load and deeper nodes are read when they are opened. Order is compared
 * where roots or areas are listed, while events are compared as sets. Message boxes are recorded,
 * so the tests also check how often the user is told something. The later tests build on the
 * loaded tree to cover focus, permitted actions and the switch for closed events.
 */
#include "tests/tools/kova/tree/KovaTreeFixture.h"

#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaConstants.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaTempLists.h"
#include "tools/kova/tree/TKovaTreeModel.h"

#include <QHeaderView>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using Set = std::set<QString>;

// The visible open events of the fixture: neither closed, deleted nor hidden.
const Set OpenEvents{"Nyitott tegnapi", "Mai határidő", "Határidő nélkül", "Újraaktivált", "Újranyitott",
                     "Megoldott",       "Magas B",      "Alacsony",        "Lila",         "Megoldott B"};

// The date groups depend on the current day, so the expected captions come from the same builders
// that the data layer offers, not from a fixed list.
QStringList DateGroupCaptions(bool deadline)
{
    QStringList captions;
    const QDate today = QDate::currentDate();
    for (const kova::data::TKovaDateGroup& group :
         deadline ? kova::data::BuildDeadlineGroups(today) : kova::data::BuildDateGroups(today))
        captions << group.Caption;
    return captions;
}

struct TGroupCase {
    int View;
    QStringList Roots;                 // in order, as loaded and sorted
    // Roots left out of this map are checked by caption alone; an empty set demands that the root
    // has no events.
    std::map<QString, Set> Children;   // of the roots named
};

}  // namespace

// Every grouped view: its roots, and the events under the groups that have
// some; a hidden, closed or deleted event only where the view asks for it.
TEST_F(KovaTreeTest, GroupedViewsListTheirGroupsAndEvents)
{
    QStringList markers = kova::data::MarkerCaptions();
    // Views 3 and 4 split the same ten events between the users differently: "Újranyitott" is
    // under user1 in view 3 and under user2 in view 4. View 5 is the one here that brings closed
    // and deleted events, 13 in all: 8 active, 2 resolved, 2 closed, 1 deleted. In view 9 "Mai
    // határidő" and "Megoldott B" are in none of the four groups compared, so their place is not
    // tested.
    const std::vector<TGroupCase> cases{
        {1, {"Alfa", "Béta"}, {{"Alfa", OpenEvents}, {"Béta", {}}}},
        {3, {"user1", "user2"},
         {{"user1", {"Nyitott tegnapi", "Mai határidő", "Újranyitott", "Megoldott", "Alacsony", "Lila"}},
          {"user2", {"Határidő nélkül", "Újraaktivált", "Magas B", "Megoldott B"}}}},
        {4, {"user1", "user2"},
         {{"user1", {"Nyitott tegnapi", "Mai határidő", "Határidő nélkül", "Megoldott", "Lila"}},
          {"user2", {"Újraaktivált", "Újranyitott", "Magas B", "Alacsony", "Megoldott B"}}}},
        {5, {"Aktív (Újraaktivált, újranyitott)", "Lezárt", "Megoldott", "Törölt"},
         {{"Aktív (Újraaktivált, újranyitott)",
           {"Nyitott tegnapi", "Mai határidő", "Határidő nélkül", "Újraaktivált", "Újranyitott", "Magas B",
            "Alacsony", "Lila"}},
          {"Törölt", {"Törölt"}},
          {"Lezárt", {"Lezárt", "Lezárt B"}},
          {"Megoldott", {"Megoldott", "Megoldott B"}}}},
        {6, markers,
         {{markers[0], {"Nyitott tegnapi", "Határidő nélkül", "Megoldott B"}},
          {markers[1], {"Mai határidő"}},
          {markers[2], {"Újraaktivált"}},
          {markers[4], {"Magas B"}},
          {markers[7], {"Megoldott"}}}},
        {7, DateGroupCaptions(false), {{"Ma", OpenEvents}}},
        {8, DateGroupCaptions(false), {{"Ma", OpenEvents}, {"Tegnap", {}}}},
        {9, DateGroupCaptions(true),
         {{"Lejárt határidejű események", {"Nyitott tegnapi"}},
          {"Holnapi határidő", {"Újranyitott"}},
          {"Későbbi határidő", {}},
          {"(Nincs határidő)", {"Határidő nélkül", "Újraaktivált", "Megoldott", "Magas B", "Alacsony", "Lila"}}}},
        {10, {"Magas", "Normál", "Alacsony"},
         {{"Alacsony", {"Határidő nélkül", "Alacsony"}},
          {"Normál", {"Nyitott tegnapi", "Újraaktivált", "Újranyitott", "Megoldott", "Lila"}},
          {"Magas", {"Mai határidő", "Magas B", "Megoldott B"}}}},
        {11, {"(Nincs)"}, {{"(Nincs)", OpenEvents}}},
    };
    for (const TGroupCase& c : cases) {
        SCOPED_TRACE(c.View);
        auto frame = NewFrame(c.View);
        frame->Reload(false);
        // Compared as a list, so a change in the sorting of the roots fails here even when the
        // groups are right.
        EXPECT_EQ(Captions(*frame), c.Roots);
        for (const auto& [root, children] : c.Children) {
            SCOPED_TRACE(root.toStdString());
            const QModelIndex node = ExpandRoot(*frame, root);
            ASSERT_TRUE(node.isValid());
            EXPECT_EQ(CaptionSet(*frame, node), children);
        }
        // Runs after the named roots were opened, so it covers the events loaded by that too.
        EXPECT_EQ(ShownReports(*frame).count(reports_["Rejtett"]), 0u);
    }
}

// View 0: projects, their areas, the areas' events; the hidden area refuses
// its events with its error, and the tree goes on.
TEST_F(KovaTreeTest, GeneralViewLoadsAreasAndEventsLazily)
{
    auto frame = NewFrame(0);
    frame->Reload(false);
    EXPECT_EQ(Captions(*frame), (QStringList{"Alfa", "Béta"}));
    const QModelIndex alfa = Child(*frame, {}, "Alfa");
    // The node must claim children while it has no rows yet; otherwise the view would offer
    // nothing to open and the areas could not be reached.
    EXPECT_TRUE(frame->Model().hasChildren(alfa));
    EXPECT_EQ(frame->Model().rowCount(alfa), 0) << "nothing is read before the node opens";
    frame->Model().Load(alfa);
    EXPECT_EQ(Captions(*frame, alfa), (QStringList{"Fejlesztés", "Hibajavítás"}));
    const QModelIndex development = Child(*frame, alfa, "Fejlesztés");
    frame->Model().Load(development);
    EXPECT_EQ(CaptionSet(*frame, development),
              (Set{"Nyitott tegnapi", "Mai határidő", "Határidő nélkül", "Újraaktivált", "Magas B", "Lila"}));
    const QModelIndex event = Child(*frame, development, "Lila");
    // The event carries the IDs of the project and area above it, so both can be read from the
    // node without climbing the tree.
    const kova::common::TKovaTreeNode& node = frame->Model().ItemOf(event)->Data;
    EXPECT_EQ(node.ProjectID, alfa_);
    EXPECT_EQ(node.AreaID, development_);
    EXPECT_FALSE(frame->Model().hasChildren(event));

    const QModelIndex beta = Child(*frame, {}, "Béta");
    frame->Model().Load(beta);
    const QModelIndex secret = Child(*frame, beta, "Titkos");
    frame->Model().Load(secret);
    // The refused load leaves the area empty and shows one box, while "Béta" and the rest of the
    // tree stay in place.
    EXPECT_EQ(frame->Model().rowCount(secret), 0);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, "Hozzáférés megtagadva");
    // Opens the refused area twice more, by the view and directly. The failure has to be
    // remembered: the node no longer claims children, and the box count stays at 1 instead of
    // growing with each attempt.
    frame->Tree->expand(secret);
    frame->Model().Load(secret);
    EXPECT_FALSE(frame->Model().hasChildren(secret));
    EXPECT_EQ(boxes_.Boxes().size(), 1u) << "told once";
}

// The flat views: their events as roots without children, the personal
// ones marked unread where the user has not seen the current version.
TEST_F(KovaTreeTest, FlatViewsListTheirEvents)
{
    struct TFlatCase {
        int View;
        Set Events;
        // -1 is passed on as the user filter by the cases that name no user.
        int User = -1;
    };
    // Several lists check one another. View 12 equals the user1 group of view 3, view 13 the user1
    // group of view 4, and view 25 for user 2 the user2 group of view 4. View 22 is the union of
    // views 12 and 13: six and five events with four in common give seven.
    const std::vector<TFlatCase> cases{
        {12, {"Nyitott tegnapi", "Mai határidő", "Újranyitott", "Megoldott", "Alacsony", "Lila"}},
        {13, {"Nyitott tegnapi", "Mai határidő", "Határidő nélkül", "Megoldott", "Lila"}},
        {14, OpenEvents},
        {15, {"Törölt"}},
        {16, {"Nyitott tegnapi", "Mai határidő", "Határidő nélkül", "Megoldott", "Lezárt", "Lila"}},
        {17, {"Mai határidő", "Megoldott", "Lila"}},
        {18, {"Mai határidő"}},
        {19, {"Nyitott tegnapi", "Mai határidő"}},
        {20, {"Nyitott tegnapi", "Mai határidő", "Határidő nélkül", "Lila"}},
        {21, {"Lezárt"}},
        {22, {"Nyitott tegnapi", "Mai határidő", "Határidő nélkül", "Újranyitott", "Megoldott", "Alacsony", "Lila"}},
        {23, {}},
        {24, {"Mai határidő"}},
        {25, {"Újraaktivált", "Újranyitott", "Magas B", "Alacsony", "Megoldott B"}, 2},
        {26, {"Határidő nélkül"}, 2},
        {27, {"Újranyitott"}},
    };
    for (const TFlatCase& c : cases) {
        SCOPED_TRACE(c.View);
        auto frame = NewFrame(c.View);
        frame->SetUserFilterID(c.User);
        // For views 24 and 27 no Reload follows, so setting the task or document ID has to load
        // the list by itself.
        if (c.View == 24)
            frame->SetTaskID(77);
        else if (c.View == 27)
            frame->SetDocID(55);
        else
            frame->Reload(false);
        EXPECT_EQ(CaptionSet(*frame), c.Events);
        // View 23 has no rows, so this loop is skipped for it; the two header checks below still
        // apply.
        for (int row = 0; row < frame->Model().rowCount(); ++row) {
            const QModelIndex index = frame->Model().index(row, 0);
            EXPECT_FALSE(frame->Model().hasChildren(index));
            if (c.View == 16) {
                EXPECT_TRUE(frame->Model().ItemOf(index)->Data.Unseen);
            }
        }
        // Views 14 and 15 keep the root decoration although their events have no children; the
        // other flat views go without it.
        EXPECT_EQ(frame->Tree->rootIsDecorated(), c.View == 14 || c.View == 15);
        // The work time column is shown in view 26 alone.
        EXPECT_EQ(frame->Tree->header()->isSectionHidden(kova::tree::WorkTimeColumn), c.View != 26);
    }
}

TEST_F(KovaTreeTest, TodaysViewShowsTheWorkedMinutes)
{
    auto frame = NewFrame(26);
    frame->SetUserFilterID(2);
    frame->Reload(false);
    ASSERT_EQ(frame->Model().rowCount(), 1);
    // The cell gives the time as text in hours and minutes, 90 minutes here, not as a bare number.
    EXPECT_EQ(frame->Model().index(0, kova::tree::WorkTimeColumn).data().toString(), "1 óra, 30 perc");
}

// View 2 tells once why it is refused and loads view 0; a code past 27
// raises its error and leaves the tree as it was.
TEST_F(KovaTreeTest, RefusedAndInvalidViewCodes)
{
    auto frame = NewFrame(2);
    frame->Reload(false);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, "Ebben a nézetben nem választható az összes esemény\rmegjelenítése szűrés nélkül");
    // The refused code is replaced, not just skipped: the frame now reports view 0, and a further
    // Reload would load that.
    EXPECT_EQ(frame->ViewCode(), 0);
    EXPECT_EQ(Captions(*frame), (QStringList{"Alfa", "Béta"}));

    // Setting the code neither checks it nor loads anything; the exception comes from Reload.
    frame->SetViewCode(28);
    try {
        frame->Reload(false);
        // Reached when nothing was thrown; FAIL leaves the test here, so the checks after the
        // catch do not run.
        FAIL() << "view 28 loaded";
    } catch (const kova::data::EKovaException& error) {
        EXPECT_EQ(error.Message(), "Érvénytelen nézettípus (28)");
    }
    // The roots of view 0 are still there, so the code must be refused before the old content is
    // dropped. The box count below stays at 1 because this error goes to the caller as an
    // exception.
    EXPECT_EQ(Captions(*frame), (QStringList{"Alfa", "Béta"}));
    EXPECT_EQ(boxes_.Boxes().size(), 1u);
}

// A reload that keeps the focus finds the project again and opens it; when
// another workstation deleted it meanwhile, the first root is focused.
TEST_F(KovaTreeTest, KeepFocusReloadFindsTheProjectOrTheFirstRoot)
{
    auto frame = NewFrame(0);
    frame->Reload(false);
    const QModelIndex beta = ExpandRoot(*frame, "Béta");
    frame->Tree->setCurrentIndex(beta);
    frame->Reload(true);
    EXPECT_EQ(frame->FocusedProjectID(), beta_);
    // Asked through the current index, as the reload rebuilt the tree and the index held in beta
    // may no longer be valid.
    EXPECT_TRUE(frame->Tree->isExpanded(frame->Tree->currentIndex()));

    // Deletes behind the frame's back: its tree still shows "Béta" with the focus on it until the
    // next reload.
    kova::data::TKovaProjects(com_->DM()).DeleteProject(beta_);
    frame->Reload(true);
    EXPECT_EQ(Captions(*frame), (QStringList{"Alfa"}));
    EXPECT_EQ(frame->FocusedProjectID(), alfa_);
    // Losing the focused project is an ordinary outcome of a reload, so the user is not told about
    // it.
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// The focus queries and the action tests by the focused event's status.
TEST_F(KovaTreeTest, FocusedEventAllowsTheActionsOfItsStatus)
{
    // View 16 lists active, resolved and closed events of the user together, so the three statuses
    // can be tested without the switch for closed ones.
    auto frame = NewFrame(16);
    frame->Reload(false);
    struct TCase {
        QString Subject;
        // Assign stands for resolving as well: both are allowed on the active event and refused on
        // the other two.
        bool Edit, Assign, Reactivate, Close, Reopen;
    };
    const std::vector<TCase> cases{
        {"Nyitott tegnapi", true, true, false, false, false},
        {"Megoldott", true, false, true, true, false},
        {"Lezárt", true, false, false, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Subject.toStdString());
        frame->Tree->setCurrentIndex(Child(*frame, {}, c.Subject));
        EXPECT_EQ(frame->FocusedReportID(), reports_[c.Subject]);
        EXPECT_EQ(frame->GetFocusedReportSubject(), c.Subject);
        EXPECT_EQ(frame->FocusedProjectName(), "Alfa");
        EXPECT_EQ(frame->CanEditFocused(), c.Edit);
        EXPECT_EQ(frame->CanAssignFocused(), c.Assign);
        EXPECT_EQ(frame->CanResolveFocused(), c.Assign);
        EXPECT_EQ(frame->CanReactivateFocused(), c.Reactivate);
        EXPECT_EQ(frame->CanCloseFocused(), c.Close);
        EXPECT_EQ(frame->CanReopenFocused(), c.Reopen);
        EXPECT_TRUE(frame->CanDeleteFocused());
    }
    // The new code takes effect with the Reload. No index is set afterwards, so the deleted event
    // must get the focus from the load itself; it counts as a focused event but cannot be deleted
    // again.
    frame->SetViewCode(15);
    frame->Reload(false);
    EXPECT_TRUE(frame->IsReportFocused());
    EXPECT_FALSE(frame->CanDeleteFocused());
}

// The closed events come with the switch on, the deleted ones never.
TEST_F(KovaTreeTest, ShowClosedBringsTheClosedEvents)
{
    auto frame = NewFrame(13);
    frame->SetShowClosed(true);
    frame->Reload(false);
    // The five events of view 13 plus "Lezárt". "Lezárt B" stays out because the switch widens the
    // statuses, not the choice of events the view makes.
    EXPECT_EQ(CaptionSet(*frame),
              (Set{"Nyitott tegnapi", "Mai határidő", "Határidő nélkül", "Megoldott", "Lezárt", "Lila"}));
    // The switch is kept on the data module too, not just in the frame.
    EXPECT_TRUE(com_->DM().ShowClosed);
    // Turning it off must work on a frame that has already shown closed events, once it is
    // reloaded.
    frame->SetShowClosed(false);
    frame->Reload(false);
    EXPECT_FALSE(CaptionSet(*frame).contains("Lezárt"));
}

// An event without a responsible lists with an empty name, the view whole.
TEST_F(KovaTreeTest, AnEventWithoutResponsibleListsWithAnEmptyName)
{
    // The -1 stands where the responsible's ID would be.
    AddReport("Gazdátlan", development_, 1, -1, 0, 1, 0, {});
    auto frame = NewFrame(12);
    frame->Reload(false);
    const QModelIndex orphan = Child(*frame, {}, "Gazdátlan");
    ASSERT_TRUE(orphan.isValid());
    EXPECT_TRUE(frame->Model().index(orphan.row(), 1).data().toString().isEmpty());
    // The six events of view 12 and the new one: a missing name must neither drop its row nor cut
    // the list short.
    EXPECT_EQ(frame->Model().rowCount(), 7);
}
