/*
 * Exercises the frame's own operations on the fixture's events: placing a new event, sorting,
 * colouring, locating, deleting, quick search, opening and refreshing. Tests make a frame for a
 * view number, call Reload, act on it and then read the model, the delegate or the store. Nodes
 * are loaded level by level, so a test opens the levels it wants to look into. Answers to message
 * boxes and steps for modal dialogs have to be prepared before the call that shows them.
 */
#include "tests/tools/kova/tree/KovaTreeFixture.h"

#include "tests/kit/WhenModal.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/tree/TKovaTreeModel.h"
#include "tools/kova/tree/TfrmSelectRoot.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// The parent caption of every node showing the event ("" for a root).
QStringList ParentsOf(kova::tree::TFrameKovaTree& frame, int reportId)
{
    QStringList parents;
    // An invalid parent has no data and so reads as an empty string, which is how an event at root
    // level comes to be reported as "". An event shown under several nodes gives one entry for
    // each.
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < frame.Model().rowCount(parent); ++row) {
            const QModelIndex child = frame.Model().index(row, 0, parent);
            if (frame.Model().ItemOf(child)->Data.ReportID == reportId)
                parents << parent.data().toString();
            walk(child);
        }
    };
    walk({});
    return parents;
}

}  // namespace

// A new event placed without a reload where the view groups it, but only
// under a level already loaded; flat views by their own rule.
TEST_F(KovaTreeTest, AddReportNodePlacesANewEventByTheView)
{
    struct TCase {
        int View;
        QString Open;        // the root opened before, "" none
        QString OpenChild;   // and its child, view 0
        QStringList Parents; // where the event shows afterwards
    };
    // The event belongs to "Fejlesztés", owner 1, responsible 2, status 0, priority 2, with no
    // flag or due date. So view 3 puts it under the owner "user1", view 4 under the responsible
    // "user2", and view 10 under "Magas". View 0 has two levels: with "Alfa" open but "Fejlesztés"
    // not, the event stays out until that area is loaded.
    const std::vector<TCase> cases{
        {0, "Alfa", "Fejlesztés", {"Fejlesztés"}},
        {0, "Alfa", "", {}},
        {0, "", "", {}},
        {1, "Alfa", "", {"Alfa"}},
        {1, "", "", {}},
        {3, "user1", "", {"user1"}},
        {4, "user2", "", {"user2"}},
        {5, "Aktív (Újraaktivált, újranyitott)", "", {"Aktív (Újraaktivált, újranyitott)"}},
        {6, "(Nincs)", "", {"(Nincs)"}},
        {7, "Ma", "", {"Ma"}},
        {9, "(Nincs határidő)", "", {"(Nincs határidő)"}},
        {10, "Magas", "", {"Magas"}},
        {11, "(Nincs)", "", {"(Nincs)"}},
        {12, "", "", {""}},
        {13, "", "", {}},
        {15, "", "", {}},
        {16, "", "", {}},
        {20, "", "", {}},
    };
    kova::data::TKovaReports reports(com_->DM(), com_->Caches());
    // The events pile up in the store from case to case, and view 0 uses the same subject three
    // times. The check goes by the returned ID, so earlier events do not disturb it.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.View);
        auto frame = NewFrame(c.View);
        frame->Reload(false);
        if (!c.Open.isEmpty()) {
            const QModelIndex root = ExpandRoot(*frame, c.Open);
            if (!c.OpenChild.isEmpty()) {
                const QModelIndex child = Child(*frame, root, c.OpenChild);
                frame->Model().Load(child);
                frame->Tree->expand(child);
            }
        }
        // Added only after the frame has loaded its nodes; made earlier, it would come in with the
        // load and AddReportNode would have nothing to prove.
        const int report = AddReport(QStringLiteral("Új %1").arg(c.View), development_, 1, 2, 0, 2, 0, {});
        frame->AddReportNode(report);
        EXPECT_EQ(ParentsOf(*frame, report), c.Parents);
    }
}

// The hidden area's new event never comes in, nor does one the custom
// filter or a flag button leaves out.
TEST_F(KovaTreeTest, AddReportNodeKeepsTheFilters)
{
    auto frame = NewFrame(12);
    frame->Reload(false);
    // The hiding row is lifted while the event is made, because it would keep user 1 from being
    // responsible there, and put back before the node is added, so that the frame meets a hidden
    // area.
    Exec("delete from kova.RTAREA where AreaID = ?", {secret_});
    const int hidden = AddReport("Rejtett új", secret_, 1, 1, 0, 1, 0, {});
    Exec("insert into kova.RTAREA (UserID, AreaID, Rights, PrvIndex) values (?, ?, ?, ?)", {1, secret_, 0x7fffffff, 1});
    frame->AddReportNode(hidden);
    EXPECT_TRUE(ParentsOf(*frame, hidden).isEmpty());

    // Only priority 0 is let through, and the event made next has priority 1.
    frame->Filter().Priority = 0;
    const int filtered = AddReport("Normál új", development_, 1, 1, 0, 1, 0, {});
    frame->AddReportNode(filtered);
    EXPECT_TRUE(ParentsOf(*frame, filtered).isEmpty());

    frame->ResetFilter();
    // Bit 0 stands for events without a flag.
    frame->SetExcludedFlags(1u << 0);
    const int unflagged = AddReport("Jelöletlen új", development_, 1, 1, 0, 1, 0, {});
    frame->AddReportNode(unflagged);
    EXPECT_TRUE(ParentsOf(*frame, unflagged).isEmpty());
    frame->SetExcludedFlags(0);
    // The same event goes in once the exclusion is lifted, which shows that the flag button alone
    // kept it out before.
    frame->AddReportNode(unflagged);
    EXPECT_EQ(ParentsOf(*frame, unflagged), QStringList{""});
}

// "Határidő " sorts the latest due date first and the undated last; the
// other way round when clicked again.
TEST_F(KovaTreeTest, DueDateSortsLatestFirstUndatedLast)
{
    auto frame = NewFrame(22);
    frame->Reload(false);
    // Column 6 is the due date, and its ascending order means latest first: tomorrow, today,
    // yesterday, then the four undated events.
    frame->SetSort(6, Qt::AscendingOrder);
    const QStringList sorted = Captions(*frame);
    // The size is asserted because the positions below depend on it: rows 3 to 6 are the undated
    // ones here, and after the reversal mid(4) takes the last three of seven.
    ASSERT_EQ(sorted.size(), 7);
    EXPECT_EQ(sorted.mid(0, 3), (QStringList{"Újranyitott", "Mai határidő", "Nyitott tegnapi"}));
    for (int row = 3; row < sorted.size(); ++row)
        EXPECT_TRUE(frame->Model().index(row, 6).data().toString().isEmpty()) << row;
    frame->SetSort(6, Qt::DescendingOrder);
    EXPECT_EQ(Captions(*frame).mid(4), (QStringList{"Nyitott tegnapi", "Mai határidő", "Újranyitott"}));
    EXPECT_EQ(frame->SortColumn(), 6);
}

// Overdue and open: the overdue colour, selected or not; due today not;
// closed never. The status colour only while not selected.
TEST_F(KovaTreeTest, OverdueColourEvenSelectedButNeverClosed)
{
    // The three colours differ, so a result shows which setting it came from. They are set before
    // the frame is made and loaded.
    kova::data::TKovaSettings& settings = com_->DM().Settings;
    settings.LejartHataridoSzin = QColor(1, 2, 3);
    settings.StatusStyles[0].BetuSzin = QColor(10, 20, 30);
    settings.StatusStyles[2].BetuSzin = QColor(40, 50, 60);
    auto frame = NewFrame(16);
    frame->Reload(false);
    const auto* delegate = static_cast<const kova::tree::TKovaTreeDelegate*>(frame->Tree->itemDelegate());
    struct TCase {
        QString Subject;
        QColor Unselected;
        QColor Selected;
    };
    // "Lezárt" was due yesterday as well, but its status 2 keeps it from counting as overdue, so
    // it takes the closed colour. An invalid QColor means that the delegate gives no colour of its
    // own for the selected row.
    const std::vector<TCase> cases{
        {"Nyitott tegnapi", QColor(1, 2, 3), QColor(1, 2, 3)},
        {"Mai határidő", QColor(10, 20, 30), QColor()},
        {"Lezárt", QColor(40, 50, 60), QColor()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Subject.toStdString());
        const QModelIndex index = Child(*frame, {}, c.Subject);
        EXPECT_EQ(delegate->TextColour(index, false), c.Unselected);
        EXPECT_EQ(delegate->TextColour(index, true), c.Selected);
        EXPECT_TRUE(index.data(Qt::FontRole).value<QFont>().bold()) << "unseen";
    }
}

// Deletion goes by the focused node: an event first, refused and then confirmed, and a whole
// project after it. The box's text tells which kind of node the frame took it for.
TEST_F(KovaTreeTest, LocateAndDeleteTheFocusedNode)
{
    auto frame = NewFrame(0);
    frame->Reload(false);
    // The event lies in "Fejlesztés", so a search for it in "Hibajavítás" has to fail.
    EXPECT_FALSE(frame->LocateReport(alfa_, fixes_, reports_["Nyitott tegnapi"]));
    ASSERT_TRUE(frame->LocateReport(alfa_, development_, reports_["Lila"]));
    EXPECT_EQ(frame->FocusedReportID(), reports_["Lila"]);
    EXPECT_EQ(frame->FocusedAreaName(), "Fejlesztés");

    // Queued beforehand, as DeleteFocused asks its question and takes the answer within the call.
    boxes_.Answer(mrNo);
    frame->DeleteFocused();
    EXPECT_EQ(boxes_.LastBox().Text, "Biztos, hogy törölni akarja a kiválasztott eseményt?");
    EXPECT_EQ(ShownReports(*frame).count(reports_["Lila"]), 1u);
    boxes_.Answer(mrYes);
    frame->DeleteFocused();
    EXPECT_EQ(ShownReports(*frame).count(reports_["Lila"]), 0u);
    // The event leaves the tree but not the store: its row can still be read and now has status 1,
    // the one the fixture gives "Törölt".
    EXPECT_EQ(kova::data::TKovaReports(com_->DM(), com_->Caches()).GetReportStatus(reports_["Lila"]), 1);
    EXPECT_EQ(frame->FocusedProjectID(), alfa_) << "the first node";

    frame->Tree->setCurrentIndex(Child(*frame, {}, "Béta"));
    boxes_.Answer(mrYes);
    frame->DeleteFocused();
    EXPECT_EQ(boxes_.LastBox().Text, "Biztos, hogy törölni akarja a kiválasztott projektet?");
    EXPECT_EQ(Captions(*frame), QStringList{"Alfa"});
    // The index of roots that the quick search chooses from must lose the project too, or it would
    // offer a node that is gone.
    ASSERT_EQ(frame->RootIndex().size(), 1);
    EXPECT_EQ(frame->RootIndex().front().Text, "Alfa");
}

// The quick search over the roots focuses the chosen one; cancelled, the
// focus stays.
TEST_F(KovaTreeTest, QuickSearchFocusesTheChosenRoot)
{
    auto frame = NewFrame(0);
    frame->Reload(false);
    WhenModal<kova::tree::TfrmSelectRoot>([](kova::tree::TfrmSelectRoot* picker) {
        picker->edSearch->setText("bét");
        picker->btnSelect->click();
    });
    frame->QuickSearch();
    EXPECT_EQ(frame->FocusedProjectID(), beta_);
    // "alfa" narrows the list to another root than the focused one, so a cancel that still applied
    // the choice would be noticed.
    WhenModal<kova::tree::TfrmSelectRoot>([](kova::tree::TfrmSelectRoot* picker) {
        picker->edSearch->setText("alfa");
        picker->btnExit->click();
    });
    frame->QuickSearch();
    EXPECT_EQ(frame->FocusedProjectID(), beta_);
}

// Enter on an unread event opens it through the services and clears its
// mark; another workstation's change shows once the node is read again.
TEST_F(KovaTreeTest, EnterOpensTheEventAndRefreshReadsItAgain)
{
    std::vector<int> opened;
    // The window factory is replaced by one that notes the report ID and returns a bare widget, so
    // the test sees which event was asked for without building the real window.
    com_->Windows.NewReportWindow = [&opened](QWidget*, int reportId) {
        opened.push_back(reportId);
        return new QWidget;
    };
    auto frame = NewFrame(16);
    frame->Reload(false);
    const QModelIndex lila = Child(*frame, {}, "Lila");
    frame->Tree->setCurrentIndex(lila);
    int activated = 0;
    frame->OnNodeActivated = [&activated] { ++activated; };
    QTest::keyClick(frame->Tree, Qt::Key_Return);
    EXPECT_EQ(opened, std::vector<int>{reports_["Lila"]});
    EXPECT_EQ(activated, 1);
    EXPECT_FALSE(frame->FocusedNodeData()->Unseen);
    // The widget was made without a parent, so the test deletes it, finding it again by the
    // event's ID.
    delete com_->FindReportWindow(reports_["Lila"]);

    // Written straight to the store, past the frame, as another workstation would do; the node
    // takes the new subject when RefreshReport reads it again. That reading must not bring the
    // unseen mark back.
    kova::data::TKovaReports(com_->DM(), com_->Caches()).SetReportSubject(reports_["Lila"], "Lila, átnevezve");
    frame->RefreshReport(reports_["Lila"]);
    EXPECT_EQ(frame->GetFocusedReportSubject(), "Lila, átnevezve");
    EXPECT_FALSE(frame->FocusedNodeData()->Unseen);
}

// The looks come from kova.ini's "Megjelenites": colours as BGR numbers,
// the overdue colour 255 a red, a status colour 16711680 a blue.
TEST_F(KovaTreeTest, KovaIniGivesTheStatusFontsAndTheOverdueColour)
{
    WriteProgramFile("kova.ini", "[Megjelenites]\r\nLejartHataridoSzin=255\r\nAktívBetuSzin=16711680\r\n"
                                 "AktívDolt=1\r\nLezártAthuzott=1\r\n");
    // The file has to be written before this call and the frame made after it, so that the frame
    // works with the new settings.
    com_->LoadSettings();
    auto frame = NewFrame(16);
    frame->Reload(false);
    const auto* delegate = static_cast<const kova::tree::TKovaTreeDelegate*>(frame->Tree->itemDelegate());
    EXPECT_EQ(delegate->TextColour(Child(*frame, {}, "Nyitott tegnapi"), true), QColor(255, 0, 0));
    const QModelIndex today = Child(*frame, {}, "Mai határidő");
    // 16711680 is 255 times 65536, so the third byte is full, which is blue in BGR order; read as
    // RGB it would be red.
    EXPECT_EQ(delegate->TextColour(today, false), QColor(0, 0, 255));
    EXPECT_TRUE(today.data(Qt::FontRole).value<QFont>().italic());
    EXPECT_TRUE(Child(*frame, {}, "Lezárt").data(Qt::FontRole).value<QFont>().strikeOut());
}
