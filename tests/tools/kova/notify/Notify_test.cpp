// The notification windows through the service object: the action boxes,
// the editor's answers, new notifications for users and objects at once
// with the pairs that exist skipped, and the overview with its switch,
// views, modify and delete.
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"

#include "tests/kit/WhenModal.h"
#include "tools/kova/data/KovaNotify.h"
#include "tools/kova/notify/InstallNotifyWindows.h"
#include "tools/kova/notify/NotifyActionBoxes.h"
#include "tools/kova/notify/TfrmModNotify.h"
#include "tools/kova/notify/TfrmNewNotify.h"
#include "tools/kova/notify/TfrmNotify.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

using kova::data::TKovaNotify;
using kova::notify::TfrmModNotify;
using kova::notify::TfrmNewNotify;
using kova::notify::TfrmNotify;
using kova::notify::TNotifyActionBoxes;

namespace {

// The tables that the failed save is checked against, exported as text before and after it.
const QStringList kNotifyTables = {QStringLiteral("ARNOTIFY"), QStringLiteral("RPNOTIFY")};

// Gives each test one project with one area and one report, and the notification windows installed
// on the service object. Tests reach the dialogs in two ways: through the service object's calls,
// answered by a WhenModal callback set beforehand, or as cached instances driven directly without
// a modal loop. The results are checked in the ARNOTIFY and RPNOTIFY tables as well as in the
// windows.
class NotifyTest : public KovaWindowTest {
protected:
    // The base class has to run first: Com() and the Add helpers work on what it sets up.
    void SetUp() override
    {
        KovaWindowTest::SetUp();
        kova::notify::InstallNotifyWindows(Com());
        project_ = AddProject(QStringLiteral("Alfa"));
        area_ = AddArea(project_, QStringLiteral("Terület A"));
        report_ = AddReport(project_, area_, QStringLiteral("Esemény E"));
    }

    // Clicks as a user would, so a box that is already ticked gets unticked; the "any, then any
    // off" case depends on this.
    static void Click(QWidget* dialog, const char* box)
    {
        dialog->findChild<QCheckBox*>(QLatin1String(box))->click();
    }

    // OK when it is enabled; else the dialog is given up, so no test waits.
    static void Confirm(QDialog* dialog)
    {
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btnOk"));
        // A click on a disabled button does nothing and would leave the modal loop running. After
        // reject() the service call is expected to report failure, which the caller's ASSERT_TRUE
        // shows.
        if (ok->isEnabled())
            ok->click();
        else
            dialog->reject();
    }

    // Finds the user by the shown name, not by ID. For an unknown name findText gives -1, which
    // leaves the box with no choice.
    static void ChooseUser(QWidget* dialog, int userId)
    {
        auto* user = dialog->findChild<QComboBox*>(QStringLiteral("cbUser"));
        user->setCurrentIndex(user->findText(QStringLiteral("Felhasználó %1").arg(userId)));
    }

    // Gives the instance kept under this key, the same one ExecuteNewNotify shows, so a test can
    // read it after the dialog has closed. The static_cast checks nothing: the key must stay bound
    // to this class.
    TfrmNewNotify* NewNotify()
    {
        return static_cast<TfrmNewNotify*>(Com().CachedDialog(
            QStringLiteral("frmNewNotify"), [this](QWidget* owner) { return new TfrmNewNotify(Com(), owner); }));
    }

    TfrmNotify* Overview()
    {
        return static_cast<TfrmNotify*>(Com().CachedDialog(
            QStringLiteral("frmNotify"), [this](QWidget* owner) { return new TfrmNotify(Com(), owner); }));
    }

    // Keeps the tree's order, so comparing with a list checks the sorting too.
    static QStringList TopTexts(const QTreeWidget* tree, int column = 0)
    {
        QStringList texts;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            texts << tree->topLevelItem(i)->text(column);
        return texts;
    }

    int project_ = -1;
    int area_ = -1;
    int report_ = -1;
};

TEST_F(NotifyTest, TheActionBoxes)
{
    // Each action is one bit, and the seven boxes add up to 1+2+4+8+16+32+64 = 127. "Any" ticks
    // them all but is stored as 2147483647. Unticking one box drops that value and leaves the sum
    // of the rest: without close (32) it is 95. Unticking "any" itself keeps the seven boxes,
    // hence 127.
    const struct {
        const char* id;
        std::vector<const char*> clicks;
        int mask;
    } cases[] = {
        {"any, then not close", {"cbAny", "cbClose"}, 1 + 2 + 4 + 8 + 16 + 64},
        {"any", {"cbAny"}, 2147483647},
        {"new and resolve", {"cbNew", "cbResolve"}, 1 + 4},
        {"any, then any off", {"cbAny", "cbAny"}, 127},
    };
    for (const auto& c : cases) {
        WhenModal<TfrmModNotify>([&c](TfrmModNotify* dialog) {
            ChooseUser(dialog, 2);
            for (const char* box : c.clicks)
                Click(dialog, box);
            Confirm(dialog);
        });
        // The call takes these by reference: the mask and the new row's ID come back in them.
        int mask = 0, userId = 2, notifyId = -1;
        ASSERT_TRUE(Com().AddAreaNotify(area_, QStringLiteral("Terület A"), mask, userId, notifyId)) << c.id;
        EXPECT_EQ(mask, c.mask) << c.id;
        // Checks the stored row as well as the returned mask, since either could be wrong alone.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT NotType FROM kova.ARNOTIFY WHERE ID = ?"), {notifyId}), c.mask) << c.id;
        // Empties the table, because the next case uses the same area and user again.
        Exec(QStringLiteral("DELETE FROM kova.ARNOTIFY"));
    }
}

TEST_F(NotifyTest, TheEditorWantsAUserAndAnAction)
{
    // The starting values are the opposite of what is expected, so the checks fail if the callback
    // never runs.
    bool none = true, emptied = true, chosen = false;
    WhenModal<TfrmModNotify>([&](TfrmModNotify* dialog) {
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btnOk"));
        auto* user = dialog->findChild<QComboBox*>(QStringLiteral("cbUser"));
        // An action is ticked first, so that the missing user is the only reason left for OK to be
        // disabled.
        Click(dialog, "cbEdit");
        user->setCurrentIndex(user->findText(QStringLiteral("(Nincs)")));
        none = ok->isEnabled();
        user->setCurrentIndex(user->findText(QStringLiteral("Felhasználó 3")));
        chosen = ok->isEnabled();
        // Clears all the actions while the user stays chosen, which tests the other half of the
        // rule.
        dialog->findChild<TNotifyActionBoxes*>()->findChild<QAction*>(QStringLiteral("miNoActions"))->trigger();
        emptied = ok->isEnabled();
        Click(dialog, "cbReopen");
        Confirm(dialog);
    });
    int mask = 0, userId = -1, notifyId = -1;
    ASSERT_TRUE(Com().AddReportNotify(report_, QStringLiteral("Esemény E"), mask, userId, notifyId));
    EXPECT_FALSE(none);
    EXPECT_TRUE(chosen);
    EXPECT_FALSE(emptied);
    EXPECT_EQ(userId, 3);
    // Only reopen (64) is left; the edit action ticked at the start was taken out by the clearing.
    EXPECT_EQ(mask, 64);
}

TEST_F(NotifyTest, NewNotificationsForEveryPairOnlyOnceEach)
{
    const int area2 = AddArea(project_, QStringLiteral("Terület B"));
    const struct {
        const char* id;
        bool existing;
        // Two users times three objects make 6 pairs. With one pair already stored, 5 new rows are
        // written.
        int stored;
    } cases[] = {{"none there", false, 6}, {"one pair there", true, 5}};
    for (const auto& c : cases) {
        Exec(QStringLiteral("DELETE FROM kova.ARNOTIFY"));
        Exec(QStringLiteral("DELETE FROM kova.RPNOTIFY"));
        // Stored with mask 1, so the count of rows with 32 below doesn't include it.
        if (c.existing)
            TKovaNotify(Com().DM(), Com().Caches()).AddReportNotify(report_, 3, 1);
        // Fetched before the run so that the user list can still be read after the dialog closes.
        TfrmNewNotify* dialog = NewNotify();
        WhenModal<TfrmNewNotify>([&](TfrmNewNotify* shown) {
            shown->AddUser(2);
            shown->AddUser(3);
            shown->AddUser(2);  // listed once
            shown->AddObject(TfrmNewNotify::AreaObject, area_, QStringLiteral("Terület A"));
            shown->AddObject(TfrmNewNotify::AreaObject, area2, QStringLiteral("Terület B"));
            shown->AddObject(TfrmNewNotify::ReportObject, report_, QStringLiteral("Esemény E"));
            // The dialog is kept between uses with its actions.
            shown->Actions()->SetMask(0);
            // Starting from mask 0 this click gives 32. With the 32 of the case before still set
            // it would untick the box, leave no action and keep OK disabled.
            Click(shown, "cbClose");
            Confirm(shown);
        });
        // The boxes of earlier cases stay in the list, so only the difference counts.
        const size_t boxesBefore = Boxes().Boxes().size();
        ASSERT_TRUE(Com().Windows.ExecuteNewNotify()) << c.id;
        EXPECT_EQ(dialog->Users()->topLevelItemCount(), 2) << c.id;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kova.ARNOTIFY WHERE NotType = 32")) +
                      Scalar(QStringLiteral("SELECT COUNT(*) FROM kova.RPNOTIFY WHERE NotType = 32")),
                  c.stored)
            << c.id;
        if (c.existing) {
            ASSERT_EQ(Boxes().Boxes().size(), boxesBefore + 1) << c.id;
            EXPECT_EQ(Boxes().LastBox().Text, QStringLiteral("Duplikált értesítés: Esemény E - Felhasználó 3"));
            // The pair that was there keeps its own actions.
            EXPECT_EQ(Scalar(QStringLiteral("SELECT NotType FROM kova.RPNOTIFY WHERE UserID = 3")), 1);
        } else {
            EXPECT_EQ(Boxes().Boxes().size(), boxesBefore) << c.id;
        }
    }
}

TEST_F(NotifyTest, ASaveAllThatFailsStoresNothing)
{
    // Stores one row so that the ID counter for this table exists and can be read below.
    TKovaNotify(Com().DM(), Com().Caches()).AddAreaNotify(area_, 4, 2);
    // The next area notification's ID is held by a row written past the
    // counter: the second insert is refused.
    const int taken = Scalar(QStringLiteral("SELECT LastID FROM kova.KOVAIDS WHERE TableName = 'ARNOTIFY'")) + 2;
    // With LastID at 1, the first new row would get ID 2, which is free, and the second ID 3,
    // which is taken here. The row has another area and user 4, so it is the ID that clashes and
    // not the pair.
    Exec(QStringLiteral("INSERT INTO kova.ARNOTIFY (ID, AreaID, UserID, NotType) VALUES (?, ?, 4, 1)"),
         {taken, AddArea(project_, QStringLiteral("Más"))});
    const QString before = Export(kNotifyTables);
    TfrmNewNotify* dialog = NewNotify();
    // The cached dialog may hold users and objects from an earlier use.
    dialog->Reset();
    dialog->AddUser(2);
    dialog->AddUser(3);
    dialog->AddObject(TfrmNewNotify::AreaObject, area_, QStringLiteral("Terület A"));
    dialog->Actions()->SetMask(1);
    // Called directly, without showing the dialog, so the exception reaches the test.
    EXPECT_THROW(dialog->SaveAll(), Exception);
    // The first of the two inserts had gone through, so equal exports mean that it was rolled
    // back.
    EXPECT_EQ(Export(kNotifyTables), before);
    EXPECT_FALSE(Com().DM().InTransaction());
}

TEST_F(NotifyTest, TheOverviewShowsLiveNotificationsByView)
{
    const int closed = AddReport(project_, area_, QStringLiteral("Lezárt esemény"));
    const int deleted = AddReport(project_, area_, QStringLiteral("Törölt esemény"));
    // Status 2 is a closed report, which the switch can bring back, and 1 a deleted one, which is
    // in none of the expected lists.
    Exec(QStringLiteral("UPDATE kova.REPORTS SET Status = 2 WHERE ID = ?"), {closed});
    Exec(QStringLiteral("UPDATE kova.REPORTS SET Status = 1 WHERE ID = ?"), {deleted});
    TKovaNotify notify(Com().DM(), Com().Caches());
    notify.AddReportNotify(report_, 2, 1);
    notify.AddReportNotify(report_, 3, 2);
    notify.AddReportNotify(closed, 2, 4);
    notify.AddReportNotify(deleted, 2, 8);
    notify.AddAreaNotify(area_, 4, 32);

    TfrmNotify* overview = Overview();
    overview->SetShowClosed(false);
    overview->Reload();
    QTreeWidget* tree = overview->Tree();
    // Views 0 to 2 group by area, event and user; view 3 lists the notifications themselves.
    // There, users 2 and 3 come from the open report and user 4 from the area, so three rows
    // remain while the closed report is hidden.
    const struct {
        const char* id;
        bool closed;
        int view;
        QStringList top;
    } cases[] = {
        {"by area", false, 0, {QStringLiteral("Terület A")}},
        {"by event", false, 1, {QStringLiteral("Esemény E")}},
        {"by event with closed", true, 1, {QStringLiteral("Esemény E"), QStringLiteral("Lezárt esemény")}},
        {"by user", false, 2, {QStringLiteral("Felhasználó 2"), QStringLiteral("Felhasználó 3"), QStringLiteral("Felhasználó 4")}},
        {"all, no groups", false, 3, {QStringLiteral("Felhasználó 2"), QStringLiteral("Felhasználó 3"), QStringLiteral("Felhasználó 4")}},
    };
    for (const auto& c : cases) {
        overview->SetShowClosed(c.closed);
        overview->SetView(c.view);
        EXPECT_EQ(TopTexts(tree), c.top) << c.id;
        // Groups carry an expander, plain rows in view 3 don't.
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            EXPECT_EQ(tree->topLevelItem(i)->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator, c.view != 3)
                << c.id;
    }
    overview->SetShowClosed(false);
    overview->SetView(1);
    // The group must be expanded before its children are counted; the two are the notifications of
    // users 2 and 3.
    tree->topLevelItem(0)->setExpanded(true);
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(overview->StatusText(), QStringLiteral("Esemény: Esemény E"));
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    EXPECT_TRUE(overview->StatusText().startsWith(QStringLiteral("Értesítést kiváltó akció: "))) << overview->StatusText().toStdString();
}

TEST_F(NotifyTest, ModifyWorksOnEveryRowAndTellsOfAGoneOne)
{
    TKovaNotify notify(Com().DM(), Com().Caches());
    const int onReport = notify.AddReportNotify(report_, 2, 1);
    const int onArea = notify.AddAreaNotify(area_, 3, 1);
    TfrmNotify* overview = Overview();
    overview->Reload();
    // Without groups each top-level row is a notification, so the loop below visits both.
    overview->SetView(3);
    QTreeWidget* tree = overview->Tree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        tree->setCurrentItem(tree->topLevelItem(i));
        WhenModal<TfrmModNotify>([](TfrmModNotify* dialog) {
            // The user can't be changed when an existing notification is modified, only its
            // actions.
            EXPECT_FALSE(dialog->findChild<QComboBox*>(QStringLiteral("cbUser"))->isEnabled());
            Click(dialog, "cbClose");
            Confirm(dialog);
        });
        overview->ModifyFocused();
    }
    // Both rows began with 1, and ticking close adds 32, giving 33. The rows live in different
    // tables, so this covers both kinds.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NotType FROM kova.RPNOTIFY WHERE ID = ?"), {onReport}), 33);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NotType FROM kova.ARNOTIFY WHERE ID = ?"), {onArea}), 33);

    // Deleted elsewhere while listed: said so, the list read again.
    tree->setCurrentItem(tree->topLevelItem(0));
    // Deletes the row behind the overview's back, so the tree still lists a notification that no
    // longer exists.
    Exec(QStringLiteral("DELETE FROM kova.RPNOTIFY"));
    WhenModal<TfrmModNotify>([](TfrmModNotify* dialog) {
        Click(dialog, "cbNew");
        Confirm(dialog);
    });
    // The deleted row was user 2's; this picks it whichever way the tree is sorted.
    if (tree->topLevelItem(0)->text(0) != QStringLiteral("Felhasználó 2"))
        tree->setCurrentItem(tree->topLevelItem(1));
    overview->ModifyFocused();
    ASSERT_FALSE(Boxes().Boxes().empty());
    EXPECT_EQ(Boxes().LastBox().Text, QStringLiteral("Az értesítést időközben törölték"));
    EXPECT_EQ(tree->topLevelItemCount(), 1);
    // Saving the change must not bring the deleted row back.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kova.RPNOTIFY")), 0);
}

TEST_F(NotifyTest, DeleteOnAGroupDeletesItsRowsAfterTheQuestion)
{
    TKovaNotify notify(Com().DM(), Com().Caches());
    notify.AddReportNotify(report_, 2, 1);
    notify.AddReportNotify(report_, 3, 1);
    notify.AddAreaNotify(area_, 2, 1);
    TfrmNotify* overview = Overview();
    overview->Reload();
    overview->SetView(1);
    // In the event view the two report notifications share one group, and only the group is
    // selected.
    overview->Tree()->topLevelItem(0)->setSelected(true);
    // The answer has to be queued before DeleteSelected, which asks its question while it runs.
    Boxes().Answer(mrNo);
    overview->DeleteSelected();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kova.RPNOTIFY")), 2);
    // The question counts the 2 notifications in the group, not the one selected item.
    EXPECT_EQ(Boxes().LastBox().Text,
              QStringLiteral("2 értesítés. Biztosan törölni akarja az összes kijelölt elemet?"));
    // Selected again, so the second try doesn't depend on what the refusal left selected.
    overview->Tree()->topLevelItem(0)->setSelected(true);
    Boxes().Answer(mrYes);
    overview->DeleteSelected();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kova.RPNOTIFY")), 0);
    // The area's notification isn't in the event's group and must survive.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kova.ARNOTIFY")), 1);
    EXPECT_EQ(overview->Tree()->topLevelItemCount(), 0);
}

}  // namespace
