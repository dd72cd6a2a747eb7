// The topic windows as the module binds them: the browser's groups and
// lists, favourites from the list that has the focus, the recent ranges, a
// delete with all that hangs on the topic, the topic dialog's links and the
// discussion window.
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"

#include "tests/kit/WhenModal.h"
#include "tools/kova/dialogs/TfrmNewItem.h"
#include "tools/kova/module/KovaModule.h"
#include "tools/kova/topics/TFrameTopics.h"
#include "tools/kova/topics/TfrmNewTopic.h"
#include "tools/kova/topics/TfrmTopic.h"
#include "tools/kova/topics/TfrmTopics.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTreeWidget>

using namespace kova::topics;
using namespace Qt::StringLiterals;

namespace {

class TopicsTest : public KovaWindowTest {
protected:
    void SetUp() override
    {
        KovaWindowTest::SetUp();
        // Binds the entries of Com().Windows through which the tests open the browsers and the
        // discussion.
        kova::module::InstallKovaWindows(Com());
        project_ = AddProject(u"Alfa"_s);
        AddProject(u"Üres projekt"_s);
        area_ = AddArea(project_, u"Terület"_s);
        report_ = AddReport(project_, area_, u"Esemény"_s);
    }

    // A topic of user 1 made through the topic dialog; its ID.
    int NewTopic(const QString& name, int projectId, int areaId = -1, int reportId = -1)
    {
        // The name is captured by value, as the dialog is filled in later, from inside the
        // NewTopic call. The notes are derived from the name so that a test can recognise them
        // again.
        WhenModal<TfrmNewTopic>([name](TfrmNewTopic* dialog) {
            dialog->edName->setText(name);
            dialog->edNotes->setPlainText(u"Leírás: "_s + name);
            dialog->btnOk->click();
        });
        EXPECT_TRUE(Com().NewTopic(projectId, areaId, reportId));
        // The topic just made has the highest ID. This holds as long as nothing else adds a topic
        // in between.
        return Scalar(u"SELECT MAX(ID) FROM kova.TOPICS"_s);
    }

    TfrmTopics* Browser()
    {
        // A browser closed earlier may still be among the owner's children, so the last one, the
        // newest, is taken.
        const auto windows = Owner()->findChildren<TfrmTopics*>();
        return windows.isEmpty() ? nullptr : windows.last();
    }

    static QStringList Texts(const QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    static QStringList TopTexts(const QTreeWidget* tree)
    {
        QStringList texts;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            texts << tree->topLevelItem(i)->text(0);
        return texts;
    }

    static QStringList ChildTexts(const QTreeWidgetItem* item)
    {
        QStringList texts;
        for (int i = 0; i < item->childCount(); ++i)
            texts << item->child(i)->text(0);
        return texts;
    }

    // Looks at all levels, but only at items that exist: a topic in a group not yet opened gives
    // null, so tests expand the group first.
    static QTreeWidgetItem* FindTopic(QTreeWidget* tree, const QString& name)
    {
        const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    int project_ = -1;
    int area_ = -1;
    int report_ = -1;
};

TEST_F(TopicsTest, AllTopicsGroupByProjectWithTheNoProjectGroupFirstAndLoadEachGroupWhenOpened)
{
    // One topic without a project, one on the project itself and one on an area of it, to see
    // where each is put.
    NewTopic(u"Szabad téma"_s, -1);
    NewTopic(u"Projekt téma"_s, project_);
    NewTopic(u"Terület téma"_s, project_, area_);

    Com().Windows.ShowTopics();
    TfrmTopics* window = Browser();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), u"Témák"_s);
    QTreeWidget* tree = window->Frame->Tree();
    EXPECT_EQ(tree->headerItem()->text(0), u"Tárgy"_s);
    EXPECT_EQ(tree->headerItem()->text(3), u"Felhasználó"_s);
    // The empty project has no group.
    EXPECT_EQ(TopTexts(tree), (QStringList{u"(Nincs)"_s, u"Alfa"_s}));
    QTreeWidgetItem* none = tree->topLevelItem(0);
    EXPECT_EQ(none->childCount(), 0) << "loaded only when opened";
    none->setExpanded(true);
    EXPECT_EQ(ChildTexts(none), QStringList{u"Szabad téma"_s});
    QTreeWidgetItem* alfa = tree->topLevelItem(1);
    alfa->setExpanded(true);
    // The topic of the area stands directly under the project; there is no level for areas.
    EXPECT_EQ(ChildTexts(alfa), (QStringList{u"Projekt téma"_s, u"Terület téma"_s}));
    EXPECT_EQ(alfa->child(0)->text(3), u"Felhasználó 1"_s);
    // A group is no topic.
    tree->setCurrentItem(alfa);
    // A project row gives -1 for the topic, and the actions that need a topic are off until one of
    // its children is current.
    EXPECT_EQ(window->Frame->FocusedTopicID(), -1);
    EXPECT_FALSE(window->Action(u"aModify"_s)->isEnabled());
    tree->setCurrentItem(alfa->child(0));
    EXPECT_EQ(window->Frame->FocusedTopicName(), u"Projekt téma"_s);
    EXPECT_TRUE(window->Action(u"aModify"_s)->isEnabled());
    window->close();
}

TEST_F(TopicsTest, TheScopedBrowsersListTheirOwnTopicsAndPresetANewOne)
{
    const int projectTopic = NewTopic(u"Projekt téma"_s, project_);
    const int areaTopic = NewTopic(u"Terület téma"_s, project_, area_);
    const int reportTopic = NewTopic(u"Esemény téma"_s, project_, area_, report_);
    // A topic of another user, on no project, which must be missing from the current user's own
    // list at the end.
    AsUser(2, [&] { NewTopic(u"Másé"_s, -1); });

    // A browser shows the topics of its own level and of those below: the project all three, the
    // area its own and the event's, the event just one. A topic made from it is linked from the
    // project down to that level, with -1 for the links left open.
    const struct {
        std::function<void()> open;
        QString caption;
        QStringList topics;
        QString links;  // of the topic made from it
    } cases[] = {
        {[&] { Com().Windows.ShowProjectTopics(project_); }, u"Témák - Alfa"_s,
         {u"Esemény téma"_s, u"Projekt téma"_s, u"Terület téma"_s}, u"%1/-1/-1"_s.arg(project_)},
        {[&] { Com().Windows.ShowAreaTopics(area_); }, u"Témák - Terület"_s,
         {u"Esemény téma"_s, u"Terület téma"_s}, u"%1/%2/-1"_s.arg(project_).arg(area_)},
        {[&] { Com().Windows.ShowReportTopics(report_); }, u"Témák - Esemény"_s, {u"Esemény téma"_s},
         u"%1/%2/%3"_s.arg(project_).arg(area_).arg(report_)},
    };
    for (const auto& c : cases) {
        // Copied out while the window is open, because these browsers are modal and are closed by
        // the time open() returns.
        QStringList shown;
        QString caption;
        WhenModal<TfrmTopics>([&](TfrmTopics* window) {
            caption = window->windowTitle();
            shown = TopTexts(window->Frame->Tree());
            // The answer for the inner dialog is arranged inside the outer one, before the action
            // that opens it is triggered.
            WhenModal<TfrmNewTopic>([](TfrmNewTopic* dialog) {
                dialog->edName->setText(u"Új"_s);
                dialog->btnOk->click();
            });
            window->Action(u"aNewTopic"_s)->trigger();
            window->close();
        });
        c.open();
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(shown, c.topics) << c.caption.toStdString();
        const int made = Scalar(u"SELECT MAX(ID) FROM kova.TOPICS"_s);
        EXPECT_EQ(u"%1/%2/%3"_s.arg(Scalar(u"SELECT PrID FROM kova.TOPICS WHERE ID = ?"_s, {made}))
                      .arg(Scalar(u"SELECT AreaID FROM kova.TOPICS WHERE ID = ?"_s, {made}))
                      .arg(Scalar(u"SELECT RpID FROM kova.TOPICS WHERE ID = ?"_s, {made})),
                  c.links)
            << c.caption.toStdString();
        // Removed again, or the new topic would turn up in the list of the next case and in the
        // user's own topics.
        Exec(u"DELETE FROM kova.TOPICS WHERE ID = ?"_s, {made});
    }

    Com().Windows.ShowMyTopics();
    TfrmTopics* mine = Browser();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->windowTitle(), u"Témáim"_s);
    // Here, as in the scoped browsers, the topics are the top level themselves; the groups by
    // project belong to the browser of all topics.
    EXPECT_EQ(TopTexts(mine->Frame->Tree()),
              (QStringList{u"Esemény téma"_s, u"Projekt téma"_s, u"Terület téma"_s}));
    mine->close();
    (void)projectTopic, (void)areaTopic, (void)reportTopic;
}

TEST_F(TopicsTest, AFavouriteComesFromTheRecentListWhenItHasTheFocusAndOnlyOnce)
{
    const int first = NewTopic(u"Első"_s, project_);
    NewTopic(u"Második"_s, project_);
    Com().Windows.ShowTopics();
    TfrmTopics* window = Browser();
    ASSERT_NE(window, nullptr);
    window->show();
    EXPECT_EQ(Texts(window->lbRecent), (QStringList{u"Első"_s, u"Második"_s}));

    // The tree's focus is on "Második"; the recent list's "Első" is taken.
    QTreeWidget* tree = window->Frame->Tree();
    // Alfa is the second group, for the group without a project is first even when it has no
    // topic.
    tree->topLevelItem(1)->setExpanded(true);
    tree->setFocus();
    // Tree and recent list now point at different topics, so the result shows which of the two was
    // asked.
    tree->setCurrentItem(FindTopic(tree, u"Második"_s));
    window->lbRecent->setCurrentRow(0);
    window->lbRecent->setFocus();
    // The focus change may need events to be processed, and what follows means nothing until the
    // window has noted it.
    ASSERT_TRUE(WaitUntil([&] { return window->LastFocused() == window->lbRecent; }));
    EXPECT_EQ(window->TopicToAdd(), first);
    window->Action(u"aAddFavorite"_s)->trigger();
    EXPECT_EQ(Texts(window->lbFavorites), QStringList{u"Első"_s});
    // The favourite just added becomes the current one of its list.
    EXPECT_EQ(window->lbFavorites->currentItem()->text(), u"Első"_s);
    EXPECT_EQ(Scalar(u"SELECT TopicID FROM kova.FAVOR WHERE UserID = 1"_s), first);

    // The same topic a second time brings a message and no second row, neither in the table nor in
    // the list.
    window->Action(u"aAddFavorite"_s)->trigger();
    EXPECT_EQ(Boxes().LastBox().Text, u"Ezt a témát már felvette a kedvencek közé"_s);
    EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM kova.FAVOR"_s), 1);
    EXPECT_EQ(Texts(window->lbFavorites), QStringList{u"Első"_s});

    // From the tree when it has the focus; the favourite opens its topic.
    window->activateWindow();
    tree->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return window->LastFocused() == tree; }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    // The tree's current item is still the second topic chosen above, so this is the one added.
    window->Action(u"aAddFavorite"_s)->trigger();
    EXPECT_EQ(Texts(window->lbFavorites), (QStringList{u"Első"_s, u"Második"_s}));
    window->lbFavorites->setCurrentRow(0);
    window->lbFavorites->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return window->LastFocused() == window->lbFavorites; }));
    EXPECT_EQ(window->TopicToOpen(), first);

    // Works on the current row of the favourites, which is the first topic.
    window->Action(u"aDeleteFavorite"_s)->trigger();
    EXPECT_EQ(Texts(window->lbFavorites), QStringList{u"Második"_s});
    EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM kova.FAVOR WHERE TopicID = ?"_s, {first}), 0);
    window->close();
}

TEST_F(TopicsTest, TheRecentRangesStartTodayOnMondayOrOnTheFirstOfTheMonth)
{
    // On Sunday 3 January 2027 the week starts on 28 December, in the year before and earlier than
    // the month, which starts on 1 January. So neither range always contains the other.
    const struct {
        QDate today;
        TRecentRange range;
        QDate start;
    } cases[] = {
        {QDate(2026, 12, 30), RecentToday, QDate(2026, 12, 30)},
        {QDate(2026, 12, 30), RecentWeek, QDate(2026, 12, 28)},   // a Wednesday
        {QDate(2026, 12, 28), RecentWeek, QDate(2026, 12, 28)},   // a Monday
        {QDate(2027, 1, 3), RecentWeek, QDate(2026, 12, 28)},     // a Sunday: six days before
        {QDate(2027, 1, 3), RecentMonth, QDate(2027, 1, 1)},
        {QDate(2026, 12, 30), RecentMonth, QDate(2026, 12, 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecentRangeStart(c.range, c.today), c.start) << c.today.toString(Qt::ISODate).toStdString();

    // An older topic shows only in the month's range.
    const int old = NewTopic(u"Régi"_s, -1);
    NewTopic(u"Mai"_s, -1);
    const QDateTime monthStart = RecentRangeStart(RecentMonth, QDate::currentDate()).startOfDay();
    const QDateTime weekStart = RecentRangeStart(RecentWeek, QDate::currentDate()).startOfDay();
    // The old topic must be older than this week but still of this month. In the first days of a
    // month, when the week began before it or with it, there is no such time, and this part is
    // left out.
    if (monthStart < weekStart) {
        kova::data::KovaQueryPtr set = Com().DM().GetQuery(u"UPDATE kova.TOPICS SET LastMod = ? WHERE ID = ?"_s);
        // One minute before Monday's midnight, which is the latest time outside the week. As the
        // month began at least a day earlier, it is still inside the month.
        set->BindDateTime(1, weekStart.addSecs(-60));
        set->BindInt(2, old);
        set->Exec();
        Com().Windows.ShowTopics();
        TfrmTopics* window = Browser();
        ASSERT_NE(window, nullptr);
        // The range the window opens with leaves the old topic out, and the month's action brings
        // it in without reopening.
        EXPECT_EQ(Texts(window->lbRecent), QStringList{u"Mai"_s});
        window->Action(u"aThisMonth"_s)->trigger();
        EXPECT_EQ(Texts(window->lbRecent), (QStringList{u"Mai"_s, u"Régi"_s}));
        EXPECT_TRUE(window->Action(u"aThisMonth"_s)->isChecked());
        window->close();
    }
}

TEST_F(TopicsTest, DeletingATopicTakesItsContributionsAndFavouritesWithIt)
{
    // Two topics with the same things hanging on them, so the check shows both that one loses
    // everything and that the other loses nothing.
    const int kept = NewTopic(u"Marad"_s, project_);
    const int gone = NewTopic(u"Törlendő"_s, project_);
    for (int topic : {kept, gone}) {
        WhenModal<kova::dialogs::TfrmNewItem>([](kova::dialogs::TfrmNewItem* dialog) {
            dialog->findChild<QTextEdit*>()->setPlainText(u"Hozzászólás"_s);
            dialog->accept();
        });
        ASSERT_NE(Com().AddTopicItem(topic), -1);
    }
    Exec(u"INSERT INTO kova.FAVOR (ID, UserID, TopicID) VALUES (1, 1, ?)"_s, {gone});
    // The favourite of another user has to go too, or it would point to a topic that no longer
    // exists.
    Exec(u"INSERT INTO kova.FAVOR (ID, UserID, TopicID) VALUES (2, 2, ?)"_s, {gone});
    Exec(u"INSERT INTO kova.FAVOR (ID, UserID, TopicID) VALUES (3, 1, ?)"_s, {kept});

    Com().Windows.ShowTopics();
    TfrmTopics* window = Browser();
    ASSERT_NE(window, nullptr);
    QTreeWidget* tree = window->Frame->Tree();
    tree->topLevelItem(1)->setExpanded(true);
    tree->setCurrentItem(FindTopic(tree, u"Törlendő"_s));
    window->Action(u"aDelete"_s)->trigger();

    // The open window drops the topic from the tree and from the favourites by itself.
    EXPECT_EQ(FindTopic(tree, u"Törlendő"_s), nullptr);
    EXPECT_EQ(Texts(window->lbFavorites), QStringList{u"Marad"_s});
    for (const QString& sql : {u"SELECT COUNT(*) FROM kova.TOPICS WHERE ID = ?"_s,
                               u"SELECT COUNT(*) FROM kova.TPITEMS WHERE TopicID = ?"_s,
                               u"SELECT COUNT(*) FROM kova.FAVOR WHERE TopicID = ?"_s}) {
        // The three queries each take one ID, so the same text serves for the deleted topic and
        // for the one that stays.
        EXPECT_EQ(Scalar(sql, {gone}), 0) << sql.toStdString();
        EXPECT_EQ(Scalar(sql, {kept}), 1) << sql.toStdString();
    }
    window->close();
}

TEST_F(TopicsTest, ModifyingATopicThatWasDeletedMeanwhileSaysSo)
{
    const int topic = NewTopic(u"Eltűnő"_s, -1);
    Com().Windows.ShowTopics();
    TfrmTopics* window = Browser();
    ASSERT_NE(window, nullptr);
    QTreeWidget* tree = window->Frame->Tree();
    tree->topLevelItem(0)->setExpanded(true);
    tree->setCurrentItem(FindTopic(tree, u"Eltűnő"_s));
    // Deleted behind the window's back: the tree still shows the topic, and only aModify finds out
    // that the record is gone. The message gives its ID.
    Exec(u"DELETE FROM kova.TOPICS WHERE ID = ?"_s, {topic});
    window->Action(u"aModify"_s)->trigger();
    EXPECT_EQ(Boxes().LastBox().Text, u"Nem található a(z) %1 kódú téma rekord."_s.arg(topic));
    window->close();
}

TEST_F(TopicsTest, TheTopicDialogsLinksFollowEachOtherAndItsOkNeedsAName)
{
    // Used without being run as a modal dialog, so the setters can be called one by one and the
    // state read after each.
    TfrmNewTopic dialog(Com(), Owner());
    EXPECT_EQ(dialog.windowTitle(), u"Téma"_s);
    EXPECT_FALSE(dialog.btnOk->isEnabled());
    dialog.edName->setText(u"Név"_s);
    EXPECT_TRUE(dialog.btnOk->isEnabled());

    // The three IDs and the three texts in one line, so that a link whose ID and text disagree is
    // caught. With nothing linked it reads -1/-1/-1 ||.
    const auto links = [&] {
        return u"%1/%2/%3 %4|%5|%6"_s.arg(dialog.ProjectID())
            .arg(dialog.AreaID())
            .arg(dialog.ReportID())
            .arg(dialog.edProject->text(), dialog.edArea->text(), dialog.edReport->text());
    };
    const QString all = u"%1/%2/%3 Alfa|Terület|Esemény"_s.arg(project_).arg(area_).arg(report_);
    // The steps build on one another, each starting from the dialog the last one left. Setting a
    // link fills in those above it: an event brings its area and project. Clearing one clears
    // those below it. Setting the project clears area and event even when it is the same project
    // as before.
    const struct {
        std::function<void()> step;
        QString expected;
    } cases[] = {
        {[&] { dialog.SetReport(report_); }, all},
        {[&] { dialog.ClearReport(); }, u"%1/%2/-1 Alfa|Terület|"_s.arg(project_).arg(area_)},
        {[&] { dialog.SetReport(report_); }, all},
        {[&] { dialog.ClearArea(); }, u"%1/-1/-1 Alfa||"_s.arg(project_)},
        {[&] { dialog.SetReport(report_); }, all},
        {[&] { dialog.ClearProject(); }, u"-1/-1/-1 ||"_s},
        {[&] { dialog.SetArea(area_); }, u"%1/%2/-1 Alfa|Terület|"_s.arg(project_).arg(area_)},
        {[&] { dialog.SetReport(report_); dialog.SetProject(project_); }, u"%1/-1/-1 Alfa||"_s.arg(project_)},
    };
    int step = 0;
    for (const auto& c : cases) {
        c.step();
        EXPECT_EQ(links(), c.expected) << "step " << step;
        ++step;
    }
}

TEST_F(TopicsTest, EditingATopicKeepsItsDescriptionAndWritesTheNewValues)
{
    const int topic = NewTopic(u"Régi név"_s, project_, area_);
    WhenModal<TfrmNewTopic>([](TfrmNewTopic* dialog) {
        EXPECT_EQ(dialog->edName->text(), u"Régi név"_s);
        // The description is not among the arguments of EditTopic, so the dialog must have fetched
        // it by the topic's ID.
        EXPECT_EQ(dialog->edNotes->toPlainText(), u"Leírás: Régi név"_s);
        EXPECT_EQ(dialog->edArea->text(), u"Terület"_s);
        dialog->edName->setText(u"Új név"_s);
        dialog->ClearArea();
        dialog->btnOk->click();
    });
    EXPECT_TRUE(Com().EditTopic(topic, project_, u"Régi név"_s, area_, -1));
    // The cleared area is stored as -1, while the project above it stays.
    EXPECT_EQ(Scalar(u"SELECT AreaID FROM kova.TOPICS WHERE ID = ?"_s, {topic}), -1);
    EXPECT_EQ(Scalar(u"SELECT PrID FROM kova.TOPICS WHERE ID = ?"_s, {topic}), project_);
    Com().Windows.ShowTopics();
    TfrmTopics* window = Browser();
    ASSERT_NE(window, nullptr);
    window->Frame->Tree()->topLevelItem(1)->setExpanded(true);
    EXPECT_NE(FindTopic(window->Frame->Tree(), u"Új név"_s), nullptr);
    window->close();
}

TEST_F(TopicsTest, TheDiscussionShowsItsHeaderAndTakesANewContributionByF1)
{
    const int topic = NewTopic(u"Megbeszélés"_s, -1);
    Com().Windows.OpenTopic(topic);
    auto windows = Owner()->findChildren<TfrmTopic*>();
    ASSERT_EQ(windows.size(), 1);
    TfrmTopic* window = windows.first();
    EXPECT_EQ(window->windowTitle(), u"Megbeszélés"_s);
    EXPECT_EQ(window->lbName->text(), u"Megbeszélés"_s);
    EXPECT_EQ(window->lbUser->text(), u"Felhasználó 1"_s);
    EXPECT_TRUE(window->lbDate->text().contains(u" (Ma) "_s)) << window->lbDate->text().toStdString();
    // The full header is 65 high and the one-line header 30; the latter hides the user, and
    // switching back shows it again.
    EXPECT_EQ(window->pnHeader->height(), 65);
    window->SetOneLineHeader(true);
    EXPECT_EQ(window->pnHeader->height(), 30);
    EXPECT_TRUE(window->lbUser->isHidden());
    window->SetOneLineHeader(false);
    EXPECT_FALSE(window->lbUser->isHidden());

    EXPECT_EQ(window->aNewItem->shortcut(), QKeySequence(Qt::Key_F1));
    WhenModal<kova::dialogs::TfrmNewItem>([](kova::dialogs::TfrmNewItem* dialog) {
        dialog->findChild<QTextEdit*>()->setPlainText(u"Első hozzászólás"_s);
        dialog->accept();
    });
    // The action is triggered directly; its key was checked above. The contribution must appear in
    // the open window as well as in the table.
    window->aNewItem->trigger();
    EXPECT_TRUE(window->Rich->toPlainText().contains(u"Első hozzászólás"_s));
    EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM kova.TPITEMS WHERE TopicID = ?"_s, {topic}), 1);
    window->close();
    // The window may go only after close() has returned, once events have run, so its
    // disappearance is waited for.
    EXPECT_TRUE(WaitUntil([&] { return Owner()->findChildren<TfrmTopic*>().isEmpty(); }));
}

TEST_F(TopicsTest, TheDiscussionsDateNamesTodayAndYesterday)
{
    const QDate today(2026, 12, 30);
    // Today is passed in, so the texts do not depend on the clock. Calendar days count, not hours:
    // 23:59 of the day before is already yesterday, and two days back there is no word at all.
    const struct {
        QDateTime created;
        QString text;
    } cases[] = {
        {QDateTime(today, QTime(9, 5)), u"2026.12.30 (Ma) 09:05"_s},
        {QDateTime(today.addDays(-1), QTime(23, 59)), u"2026.12.29 (Tegnap) 23:59"_s},
        {QDateTime(today.addDays(-2), QTime(0, 0)), u"2026.12.28 00:00"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TfrmTopic::DateText(c.created, today), c.text);
}

TEST_F(TopicsTest, AMissingTopicOpensNoDiscussion)
{
    // This test makes no topic, so the ID finds nothing. The error must come before a window is
    // left behind with the owner.
    EXPECT_THROW(Com().Windows.OpenTopic(77), Exception);
    EXPECT_TRUE(Owner()->findChildren<TfrmTopic*>().isEmpty());
}

}  // namespace

#include "tests/tools/kova/kit/KovaFixture.h"
#include "tools/kova/data/KovaSeed.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

TEST(KovaTopicsDemo, TheDemoHasTopicsOfAProjectAnAreaAnEventAndNone)
{
    TTestInstallation installation;
    QTemporaryDir demo;
    // Ends in a slash because the paths below are made by joining texts.
    const QString root = demo.path() + u'/';
    kova::data::SeedDemoStore(root, UGYV_DEMO_SEED);
    // Declared after the temporary directory, so it is destroyed before the directory is removed.
    // It connects to the store just seeded, which therefore has to exist first.
    kova::data::TKovaDM dm;
    dm.SetInstallationRoot(root);
    dm.Connect(true);
    const auto count = [&dm](const char* condition) {
        return kovatest::Scalar(dm, u"SELECT COUNT(*) FROM kova.TOPICS WHERE "_s + QString::fromLatin1(condition));
    };
    // Lower limits, not exact numbers, so the demo may gain topics. A topic with an event counts
    // for the event whether or not an area is given.
    EXPECT_GE(count("PrID <> -1 AND AreaID = -1 AND RpID = -1"), 1);
    EXPECT_GE(count("AreaID <> -1 AND RpID = -1"), 1);
    EXPECT_GE(count("RpID <> -1"), 1);
    EXPECT_GE(count("PrID = -1"), 1);
    EXPECT_GE(kovatest::Scalar(dm, u"SELECT COUNT(*) FROM kova.FAVOR"_s), 2);
    EXPECT_GE(kovatest::Scalar(dm, u"SELECT COUNT(*) FROM kova.TPITEMS"_s), 4);
}

TEST(KovaTopicsDemo, TheDemoShipsTwoListFilesAndTheWorksheetTemplateItsSettingNames)
{
    TTestInstallation installation;
    QTemporaryDir demo;
    const QString root = demo.path() + u'/';
    kova::data::SeedDemoStore(root, UGYV_DEMO_SEED);
    // Here the number is exact: a third list file would fail the test.
    EXPECT_EQ(QDir(root + u"Program/listak"_s).entryList({u"*.kvl"_s}).size(), 2);
    EXPECT_TRUE(QFile::exists(root + u"Program/munkalap.docx"_s));
    QFile ini(root + u"Program/kova.ini"_s);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The setting holds the full path under this root, so it has to be written at seeding and
    // can't be a fixed text. The path is turned into bytes because the file is read as bytes.
    EXPECT_TRUE(ini.readAll().contains(QFile::encodeName(root + u"Program/munkalap.docx"_s)));
}
