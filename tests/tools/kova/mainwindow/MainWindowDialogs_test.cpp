// The main window's commands through the service object's openers and the
// program's own dialogs: a custom view made and changed in "Egyéni nézet"
// and kept in ".Views", an event found by its ID in "Azonosító szerinti
// keresés", projects and areas added and changed, rights changed.
#include "tests/tools/kova/mainwindow/MainWindowFixture.h"

#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/kit/KovaFixture.h"
#include "tools/kova/common/KovaCustomView.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/TKovaQuery.h"
#include "tools/kova/dialogs/TfrmCustom.h"
#include "tools/kova/find/TfrmGoID.h"
#include "tools/kova/mainwindow/KovaViewsValue.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace kova::mainwindow;
using kova::common::TCustomViewDef;
using kova::dialogs::TfrmCustom;

namespace {

// The custom views stored in ".Views", in their order.
std::vector<TCustomViewDef> StoredCustomViews(const QByteArray& views)
{
    std::vector<TCustomViewDef> defs;
    const TKovaViewsRead read = ReadViewsValue(views);
    // A broken value fails the calling test here, so an empty list from this function cannot pass
    // for a sound value without custom views.
    EXPECT_TRUE(read.Valid);
    for (const TKovaViewsRecord& record : read.Value.Records) {
        TCustomViewDef def;
        // Records of other kinds are passed over, and so is a custom view that cannot be read;
        // callers therefore check the count before they index.
        if (record.Kind == ViewsCustomView && kova::common::ReadCustomViewDef(record.CustomView, def))
            defs.push_back(def);
    }
    return defs;
}

// Finds a general view by the code its node carries in the user role of column 0, independent of
// caption and order. Gives null when no node has the code.
QTreeWidgetItem* GeneralView(TfrmKovaMain& window, int code)
{
    for (int i = 0; i < window.GeneralRoot()->childCount(); ++i)
        if (window.GeneralRoot()->child(i)->data(0, Qt::UserRole).toInt() == code)
            return window.GeneralRoot()->child(i);
    return nullptr;
}

} // namespace

// Follows one custom view through four steps: made, reopened unchanged, changed, and a change
// cancelled. Each window is destroyed before the stored value is read or the next one is opened,
// because the views are written on closing.
TEST_F(KovaMainWindowTest, ANewCustomViewIsShownStoredInTheViewsAndComesBack)
{
    Login(1);
    TfrmKovaMain& window = Open();
    // The answers are set up before the action is triggered, since the modal dialog holds the
    // trigger until it closes.
    WhenModal<TfrmCustom>([](TfrmCustom* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("edName"))->setText(QStringLiteral("Lezárt sürgősök"));
        // The list index is not the view code: index 4 is kept as view 5, as the checks below
        // show.
        dialog->findChild<QComboBox*>(QStringLiteral("cbView"))->setCurrentIndex(4);      // Állapot
        // The priority list runs one ahead of the stored value: index 3 is kept as 2, and index 1
        // further down as 0.
        dialog->findChild<QComboBox*>(QStringLiteral("cbPriority"))->setCurrentIndex(3);  // Magas
        dialog->findChild<QCheckBox*>(QStringLiteral("chkClosed"))->setChecked(true);
        dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    Action("aCustomNode")->trigger();
    // The text after the check is evaluated only when it fails, so the last box is not asked for
    // when there is none.
    EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.LastBox().Text.toStdString();
    ASSERT_EQ(window.CustomRoot()->childCount(), 1);
    QTreeWidgetItem* node = window.CustomRoot()->child(0);
    EXPECT_EQ(node->text(0), QStringLiteral("Lezárt sürgősök"));
    // The new view is selected at once, so the tree frame already has its view code and filter
    // without another click.
    EXPECT_EQ(window.ViewTree()->currentItem(), node);
    EXPECT_EQ(Tree().ViewCode(), 5);
    // A custom view is not tied to one project, so the project filter stays at -1.
    EXPECT_EQ(Tree().ProjectFilter(), -1);
    EXPECT_EQ(Tree().Filter().Priority, 2);
    EXPECT_TRUE(Tree().Filter().StatusFilterOn);
    EXPECT_EQ(Tree().Filter().StatusSet, unsigned(kova::common::CustomStatusClosed));
    // Closed events are also switched on in the tree; a filter on the closed status alone would
    // otherwise have nothing to show.
    EXPECT_TRUE(Tree().ShowClosed());
    // A copy, because the tree frame it comes from goes away with the window.
    const kova::common::TKovaTreeFilter shown = Tree().Filter();
    Destroy();

    const QByteArray stored = StoredViews();
    const std::vector<TCustomViewDef> defs = StoredCustomViews(stored);
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0].Name, QStringLiteral("Lezárt sürgősök"));
    EXPECT_EQ(defs[0].ViewCode, 5);
    EXPECT_EQ(defs[0].Priority, 2);
    EXPECT_EQ(defs[0].StatusSet, kova::common::CustomStatusClosed);
    // A criterion not touched in the dialog is stored as -1, not as 0, which could be a real ID:
    // the fixture has a user 0.
    EXPECT_EQ(defs[0].AssignID, -1);

    // Reopened: the same node selected and the same filter, and closed
    // unchanged the value is what it was, byte for byte.
    TfrmKovaMain& again = Open();
    ASSERT_EQ(again.CustomRoot()->childCount(), 1);
    EXPECT_EQ(again.ViewTree()->currentItem(), again.CustomRoot()->child(0));
    EXPECT_EQ(Tree().Filter(), shown);
    Destroy();
    EXPECT_EQ(StoredViews().toHex(), stored.toHex());

    // Changed in the dialog: the record takes the answers, the caption stays.
    TfrmKovaMain& edited = Open();
    WhenModal<TfrmCustom>([](TfrmCustom* dialog) {
        // The dialog opens filled from the record, so a field the user leaves alone is stored
        // again with its old value.
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("edName"))->text(), "Lezárt sürgősök");
        EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("cbView"))->currentIndex(), 4);
        dialog->findChild<QLineEdit*>(QStringLiteral("edName"))->setText(QStringLiteral("Alacsonyak"));
        dialog->findChild<QComboBox*>(QStringLiteral("cbPriority"))->setCurrentIndex(1);  // Alacsony
        dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    Action("aModifyCustomNode")->trigger();
    EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.LastBox().Text.toStdString();
    // The name typed in the dialog goes into the record only; the node keeps its caption for as
    // long as this window is open.
    EXPECT_EQ(edited.CustomRoot()->child(0)->text(0), QStringLiteral("Lezárt sürgősök"));
    EXPECT_EQ(Tree().Filter().Priority, 0);
    // Cancelled: nothing changes.
    const int reloads = Tree().Reloads;
    WhenModal<TfrmCustom>([](TfrmCustom* dialog) {
        dialog->findChild<QComboBox*>(QStringLiteral("cbPriority"))->setCurrentIndex(3);
        dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    Action("aModifyCustomNode")->trigger();
    EXPECT_EQ(Tree().Reloads, reloads);
    EXPECT_EQ(Tree().Filter().Priority, 0);
    Destroy();
    const std::vector<TCustomViewDef> changed = StoredCustomViews(StoredViews());
    ASSERT_EQ(changed.size(), 1u);
    // Starts from the definition first stored and replaces the two fields the dialog changed.
    // Comparing the whole then shows that view, statuses and the other criteria were left alone,
    // and that the cancelled priority did not get in.
    TCustomViewDef expected = defs[0];
    expected.Name = QStringLiteral("Alacsonyak");
    expected.Priority = 0;
    EXPECT_EQ(changed[0], expected);
}

// A name is typed before cancelling, so the test would notice a node made from the dialog's fields
// whatever button closed it.
TEST_F(KovaMainWindowTest, ACancelledNewCustomViewAddsNothing)
{
    Login(1);
    TfrmKovaMain& window = Open();
    WhenModal<TfrmCustom>([](TfrmCustom* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("edName"))->setText(QStringLiteral("Elvetett"));
        dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    Action("aCustomNode")->trigger();
    EXPECT_EQ(window.CustomRoot()->childCount(), 0);
    Destroy();
    EXPECT_TRUE(StoredCustomViews(StoredViews()).empty());
}

TEST_F(KovaMainWindowTest, AnIdTypedInItsDialogOpensTheEventInItsView)
{
    // The session is set first, since the projects and reports below work on the data module of
    // that session.
    Login(1);
    kova::data::TKovaProjects projects(DM());
    const int project = projects.InsertProject(QStringLiteral("Alfa"), 1, QString(), QString());
    const int area = projects.InsertArea(project, QStringLiteral("Fejlesztés"), QString(), kova::data::NoDate(), -1, 1);
    kova::data::TKovaReports reports(DM(), com_->Caches());
    // Inserts an event, gives it a version and makes that version the current one. The inner call
    // runs first and its result is the version that is set.
    const auto insert = [&](const QString& subject) {
        const int report = reports.InsertReport(project, area, 0, subject, -1, -1, 0, -1, 1, -1, -1);
        reports.SetReportCurrentVersion(report, kovatest::AddReportVersion(DM(), report), 1);
        return report;
    };
    int seventh = -1;
    for (int i = 1; i <= 7; ++i)
        seventh = insert(QStringLiteral("Esemény %1").arg(i));
    // The cases below ask for ID 7 by number, which holds only while events are numbered from 1 in
    // an empty store.
    ASSERT_EQ(seventh, 7);
    const int deleted = insert(QStringLiteral("Törölt"));
    // Deleting leaves the event findable by its ID; the second case expects it in the view of
    // deleted events.
    reports.DeleteReport(deleted);
    // The event view is another unit's window: here it only records.
    std::vector<int> opened;
    // Set before the command runs, and the list outlives every call that writes to it. The plain
    // widget returned belongs to the owner it is given.
    com_->Windows.NewReportWindow = [&opened](QWidget* owner, int reportId) {
        opened.push_back(reportId);
        return new QWidget(owner);
    };
    TfrmKovaMain& window = Open();
    struct Case {
        int report;
        int view;
    } cases[] = {{7, kova::common::kvGeneral}, {deleted, kova::common::kvDeleted}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        // The ID is copied into the handler, so it does not depend on the loop variable.
        WhenModal<kova::find::TfrmGoID>([id = c.report](kova::find::TfrmGoID* dialog) {
            dialog->findChild<QComboBox*>(QStringLiteral("cbID"))->setEditText(QString::number(id));
            dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        Action("aGoID")->trigger();
        EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.LastBox().Text.toStdString();
        // The command changes the selected view to one that holds the event, then locates it in
        // the tree and opens it: 7 in the general view, the deleted one in its own.
        EXPECT_EQ(window.ViewTree()->currentItem(), GeneralView(window, c.view));
        EXPECT_EQ(Tree().ViewCode(), c.view);
        // Stops the test before back() is called on an empty list.
        ASSERT_FALSE(Tree().LocatedReports.empty());
        EXPECT_EQ(Tree().LocatedReports.back(), c.report);
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back(), c.report);
    }
    // The deleted event was the last case, so its view is the one still named in the title.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("KOVA - Törölt események"));

    // Cancelled in the dialog: nothing opens.
    WhenModal<kova::find::TfrmGoID>([](kova::find::TfrmGoID* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    Action("aGoID")->trigger();
    // Two cases opened two windows; the cancelled dialog adds no third.
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(KovaMainWindowTest, TheProjectAndAreaCommandsStoreWhatTheirDialogsGiveAndShowIt)
{
    Login(1);
    kova::data::TKovaProjects projects(DM());
    // The project and area dialogs are another unit's windows: here they
    // answer with the name a case gives, or cancel without one.
    QString answer;
    // False stands for a cancelled dialog. The request's name is overwritten even then, with an
    // empty one, so a command that ignored the result would wipe the stored name and fail the
    // checks at the end.
    com_->Windows.RunProjectDialog = [&answer](kova::common::TKovaProjectRequest& request) {
        request.Name = answer;
        return !answer.isEmpty();
    };
    com_->Windows.RunAreaDialog = [&answer](kova::common::TKovaAreaRequest& request) {
        request.Name = answer;
        return !answer.isEmpty();
    };
    Open();
    answer = QStringLiteral("Béta");
    Action("aNewProject")->trigger();
    ASSERT_EQ(Tree().AddedNodes.size(), 1u);
    // The store gives out the ID, so it is taken from the node the window added and then used to
    // look the project up.
    const int project = Tree().AddedNodes[0].ProjectID;
    // A project's own node has -1 for its area.
    EXPECT_EQ(Tree().AddedNodes[0], (TFakeTreeFrame::TAddedNode{project, -1, QStringLiteral("Béta")}));
    EXPECT_EQ(projects.GetProject(project).Name, QStringLiteral("Béta"));

    // The new area goes under the focused project, so the focus has to be set before the command.
    Tree().Focus(0, project, -1, -1, QStringLiteral("Béta"));
    answer = QStringLiteral("Tervezés");
    Action("aNewArea")->trigger();
    ASSERT_EQ(Tree().AddedNodes.size(), 2u);
    const int area = Tree().AddedNodes[1].AreaID;
    EXPECT_EQ(Tree().AddedNodes[1], (TFakeTreeFrame::TAddedNode{project, area, QStringLiteral("Tervezés")}));
    EXPECT_EQ(projects.GetArea(area).Name, QStringLiteral("Tervezés"));

    // The focus stays on the area for all four cases, so "aOpenProject" has to find the project
    // through an area's node.
    Tree().Focus(1, project, area, -1, QStringLiteral("Tervezés"));
    struct Case {
        const char* action;
        QString name;
        bool refreshed;
    } cases[] = {
        {"aOpenProject", QStringLiteral("Béta 2"), true},
        {"aOpenProject", QString(), false},
        {"aOpenArea", QStringLiteral("Kivitelezés"), true},
        {"aOpenArea", QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + (c.refreshed ? " OK" : " cancelled"));
        answer = c.name;
        // Read anew for each case: an accepted dialog refreshes the tree exactly once, a cancelled
        // one not at all.
        const int refreshed = Tree().Refreshed;
        Action(c.action)->trigger();
        EXPECT_EQ(Tree().Refreshed, refreshed + (c.refreshed ? 1 : 0));
    }
    // Each accepted name was followed by a cancelled run of the same command, so these names also
    // show that cancelling stored nothing.
    EXPECT_EQ(projects.GetProject(project).Name, QStringLiteral("Béta 2"));
    EXPECT_EQ(projects.GetArea(area).Name, QStringLiteral("Kivitelezés"));
    // Changing a project or an area refreshes the tree but adds no node; the two are still those
    // made above.
    EXPECT_EQ(Tree().AddedNodes.size(), 2u);
    EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.LastBox().Text.toStdString();
}

// The window stays open throughout, so the action can only become enabled by the command itself,
// not by a new login or a new window.
TEST_F(KovaMainWindowTest, RightsChangedInTheirDialogReachTheActionsAtOnce)
{
    Login(2, 0x2000000);  // "Jogosultságok beállítása" alone
    // The rights dialog is another unit's window: on OK it has stored the
    // rows, here "Projekt felvétele" added for every holder.
    bool confirm = false;
    // The rows are written whatever is returned, so the cancelled run shows that the command reads
    // the rights again only after a confirmed dialog.
    com_->Windows.RunFuncRightsDialog = [this, &confirm] {
        kova::data::KovaQueryPtr update = DM().GetQuery(QStringLiteral("UPDATE kova.RTFUNC SET Flag0 = ?"), true);
        // Keeps the right the user logged in with and adds the new one: 0x2000000 | 0x400 =
        // 0x2000400.
        update->BindInt(1, 0x2000000 | 0x400);
        update->Exec();
        return confirm;
    };
    Open();
    EXPECT_FALSE(Action("aNewProject")->isEnabled());
    // Cancelled: the rights read at login stay.
    Action("aFuncRights")->trigger();
    EXPECT_FALSE(Action("aNewProject")->isEnabled());
    confirm = true;
    Action("aFuncRights")->trigger();
    EXPECT_TRUE(Action("aNewProject")->isEnabled());
    EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.LastBox().Text.toStdString();
}
