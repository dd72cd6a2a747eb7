// The editor's side pages: links listed from both ends and deleted once,
// the file list sorted by size as numbers, the news cut to the latest 30;
// and the link picker's letters.
#include "tests/tools/kova/editor/EditorFixture.h"

#include "tests/kit/WhenModal.h"
#include "tools/kova/common/KovaActionTexts.h"
#include "tools/kova/common/KovaListRoutines.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaNotify.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/editor/TfrmNewReport.h"
#include "tools/kova/event/InstallEventWindows.h"
#include "tools/kova/pickers/TfrmNewLink.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

using kova::editor::TfrmNewReport;
using kova::pickers::TfrmNewLink;

namespace {

// Gives nullptr for an unknown name, and the callers use the result unchecked, so a renamed list
// stops the test at its first use.
QTreeWidget* List(TfrmNewReport* editor, const char* name)
{
    return editor->findChild<QTreeWidget*>(QLatin1String(name));
}

// Reads top-level rows in their current order, which is what lets the sorting tests compare whole
// columns.
QStringList Texts(const QTreeWidget* list, int column = 0)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

// Looks at direct children only, so a tree is walked level by level: project, area, event. The
// first match wins, and nullptr means there is none.
QTreeWidgetItem* Child(QTreeWidgetItem* node, const QString& text)
{
    for (int i = 0; i < node->childCount(); ++i)
        if (node->child(i)->text(0) == text)
            return node->child(i);
    return nullptr;
}

} // namespace

class KovaEditorPagesTest : public KovaEditorTest {
protected:
    void ShowPage(TfrmNewReport* editor, const char* page)
    {
        auto* pages = editor->findChild<QTabWidget*>(QStringLiteral("pcPages"));
        pages->setCurrentWidget(editor->findChild<QWidget*>(QLatin1String(page)));
    }
};

// One stored row has to serve both events. The link is made from report_ to the target, then read
// and deleted in the target's editor, and the table must end up empty.
TEST_F(KovaEditorPagesTest, ALinkShowsAtBothEndsAndADeleteInEitherRemovesTheOneRow)
{
    const int target = NewReport(QStringLiteral("Cél esemény"), 2);
    TfrmNewReport* source = OpenEdit(report_);
    QString firstCaption;
    // The callback runs during the trigger further down, while this test's locals still exist, so
    // it may hold them by reference. The caption is taken before the letter is clicked, to record
    // the range the picker opens with.
    WhenModal<TfrmNewLink>([&](TfrmNewLink* picker) {
        firstCaption = picker->windowTitle();
        picker->findChild<QPushButton*>(QStringLiteral("lbI"))->click();
        auto* tree = picker->findChild<QTreeWidget*>(QStringLiteral("tvLinks"));
        QTreeWidgetItem* project = tree->findItems(QStringLiteral("Iroda"), Qt::MatchExactly).value(0);
        ASSERT_NE(project, nullptr);
        // Each node is expanded before its children are looked up, because a tree may fill a node
        // only when it opens.
        project->setExpanded(true);
        QTreeWidgetItem* area = Child(project, QStringLiteral("Szerviz"));
        ASSERT_NE(area, nullptr);
        area->setExpanded(true);
        tree->setCurrentItem(area);
        // Ok must stay disabled on an area, as a link can point to an event only.
        EXPECT_FALSE(picker->findChild<QPushButton*>(QStringLiteral("btnOk"))->isEnabled()) << "an area";
        tree->setCurrentItem(Child(area, QStringLiteral("Cél esemény")));
        picker->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    source->findChild<QAction*>(QStringLiteral("aNewLink"))->trigger();
    EXPECT_EQ(firstCaption, "Hivatkozások - A-B");
    EXPECT_EQ(Texts(List(source, "lvLinks")), QStringList{"Cél esemény"});

    TfrmNewReport* other = OpenEdit(target);
    // "Nyomtató" is the event the link was made from, so the target's editor shows the opposite
    // end and not its own name.
    EXPECT_EQ(Texts(List(other, "lvLinks")), QStringList{"Nyomtató"});
    ShowPage(other, "tsLinks");
    List(other, "lvLinks")->setCurrentItem(List(other, "lvLinks")->topLevelItem(0));
    other->findChild<QAction*>(QStringLiteral("aDeleteLink"))->trigger();
    EXPECT_TRUE(Texts(List(other, "lvLinks")).isEmpty());
    EXPECT_EQ(Int("SELECT COUNT(*) FROM kova.RPLINKS", {}), 0);
}

// By keyboard: Right opens a project and an area where the arrows stand, and
// an event reached by Down takes "&Ok".
TEST_F(KovaEditorPagesTest, TheLinkPickerReachesAnEventByTheArrowKeys)
{
    NewReport(QStringLiteral("Cél esemény"), 2);
    TfrmNewReport* source = OpenEdit(report_);
    WhenModal<TfrmNewLink>([&](TfrmNewLink* picker) {
        picker->findChild<QPushButton*>(QStringLiteral("lbAll"))->click();
        auto* tree = picker->findChild<QTreeWidget*>(QStringLiteral("tvLinks"));
        auto* ok = picker->findChild<QPushButton*>(QStringLiteral("btnOk"));
        QTreeWidgetItem* project = tree->findItems(QStringLiteral("Iroda"), Qt::MatchExactly).value(0);
        ASSERT_NE(project, nullptr);
        // The walk reads currentItem at once, so a current row has to be set before the first key.
        tree->setCurrentItem(project);
        // Presses Down until the wanted text is current, 20 times at most. A missing row thus ends
        // in false and a failed assertion instead of an endless loop.
        const auto walkTo = [&](const QString& text) {
            for (int step = 0; step < 20 && tree->currentItem()->text(0) != text; ++step)
                QTest::keyClick(tree, Qt::Key_Down);
            return tree->currentItem()->text(0) == text;
        };
        // Right opens the collapsed project; without it Down would pass over its areas. The same
        // key is needed again on the area before its events can be reached.
        QTest::keyClick(tree, Qt::Key_Right);
        ASSERT_TRUE(walkTo(QStringLiteral("Szerviz")));
        EXPECT_FALSE(ok->isEnabled()) << "an area";
        QTest::keyClick(tree, Qt::Key_Right);
        ASSERT_TRUE(walkTo(QStringLiteral("Cél esemény")));
        EXPECT_TRUE(ok->isEnabled());
        ok->click();
    });
    source->findChild<QAction*>(QStringLiteral("aNewLink"))->trigger();
    EXPECT_EQ(Texts(List(source, "lvLinks")), QStringList{"Cél esemény"});
}

TEST_F(KovaEditorPagesTest, LinkingAnEventToItselfIsRefusedAndAddsNothing)
{
    TfrmNewReport* editor = OpenEdit(report_);
    WhenModal<TfrmNewLink>([&](TfrmNewLink* picker) {
        picker->findChild<QPushButton*>(QStringLiteral("lbI"))->click();
        auto* tree = picker->findChild<QTreeWidget*>(QStringLiteral("tvLinks"));
        QTreeWidgetItem* project = tree->topLevelItem(0);
        project->setExpanded(true);
        QTreeWidgetItem* area = Child(project, QStringLiteral("Szerviz"));
        area->setExpanded(true);
        tree->setCurrentItem(Child(area, QStringLiteral("Nyomtató")));
        // Accepts the picker directly instead of clicking Ok, so the refusal is tested whatever
        // state the button is in.
        picker->accept();
    });
    editor->findChild<QAction*>(QStringLiteral("aNewLink"))->trigger();
    // Asserted first, because LastBox is read on the next line and needs a box to have appeared.
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text, "Magára mutató hivatkozás nem hozható létre");
    EXPECT_TRUE(Texts(List(editor, "lvLinks")).isEmpty());
    EXPECT_EQ(Int("SELECT COUNT(*) FROM kova.RPLINKS", {}), 0);
}

TEST_F(KovaEditorPagesTest, FilesSortBySizeAsNumbersAndAClickAgainReverses)
{
    const QString folder = installation_.ProgramDir() + QStringLiteral("csatolt");
    ASSERT_TRUE(QDir().mkpath(folder));
    const kova::common::TKovaFileOwner owner = com_->ResolveFileOwner(kova::common::KovaReportObject, report_);
    // The sizes are chosen so that the two ways of sorting disagree: as text "1200" comes before
    // "900", as numbers 900 comes first.
    for (const auto& [name, size] : {std::pair{"nagy.txt", 1200}, std::pair{"kicsi.txt", 900}}) {
        QFile file(QDir(folder).filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
        file.close();
        com_->SaveFileLink(kova::common::KovaReportObject, owner, file.fileName(), QString());
    }
    TfrmNewReport* editor = OpenEdit(report_);
    QTreeWidget* files = List(editor, "lvFiles");
    ASSERT_EQ(files->topLevelItemCount(), 2);
    // The header's signal is sent directly in place of a mouse click. The first one sorts upwards,
    // and the second on the same column reverses it.
    emit files->header()->sectionClicked(kova::common::FileSizeColumn);
    EXPECT_EQ(Texts(files, kova::common::FileSizeColumn), (QStringList{"900", "1200"}));
    emit files->header()->sectionClicked(kova::common::FileSizeColumn);
    EXPECT_EQ(Texts(files, kova::common::FileSizeColumn), (QStringList{"1200", "900"}));
    // Moving to another column starts upwards again, although the size column was last sorted
    // downwards: "kicsi.txt" comes before "nagy.txt".
    emit files->header()->sectionClicked(kova::common::FileNameColumn);
    EXPECT_EQ(Texts(files), (QStringList{"kicsi.txt", "nagy.txt"}));
}

TEST_F(KovaEditorPagesTest, TheNewsListTheLatestThirty)
{
    kova::data::TKovaReports reports(com_->DM(), com_->Caches());
    // Forty entries numbered 0 to 39 are written in quick succession, so some may share the same
    // time, and the expected order then rests on the order of insertion. The latest thirty run
    // from 39 down to 10.
    for (int i = 0; i < 40; ++i)
        reports.InsertBoardEntry(QDateTime::currentDateTime(), 1, QStringLiteral("Hír %1").arg(i), QString(),
                                 QString(), report_, 1, area_);
    TfrmNewReport* editor = OpenEdit(report_);
    const QStringList actions = Texts(List(editor, "lvNews"), 1);
    ASSERT_EQ(actions.size(), 30);
    EXPECT_EQ(actions.first(), "Hír 39");
    EXPECT_EQ(actions.last(), "Hír 10");
}

TEST_F(KovaEditorPagesTest, TheLinkPickersLettersEveryUndeletedProjectAndZOnwards)
{
    // The projects are chosen for their initials, next to "Iroda" from the fixture. "Zárt" is
    // deleted again, so it must be absent both from the full list and from the Z page.
    kova::data::TKovaProjects projects(com_->DM());
    projects.InsertProject(QStringLiteral("Zsámbék"), 1, QString(), QString());
    projects.InsertProject(QStringLiteral("Alma"), 1, QString(), QString());
    const int gone = projects.InsertProject(QStringLiteral("Zárt"), 1, QString(), QString());
    projects.DeleteProject(gone);
    // The picker is never run as a modal dialog here; LoadProjects is called directly, with the
    // number a letter stands for.
    TfrmNewLink picker(*com_, nullptr);
    auto* tree = picker.findChild<QTreeWidget*>(QStringLiteral("tvLinks"));
    struct Case {
        int tag;
        const char* caption;
        QStringList names;
    } cases[] = {
        {-1, "Hivatkozások - Összes", {"Alma", "Iroda", "Zsámbék"}},
        {0, "Hivatkozások - A-B", {"Alma"}},
        {25, "Hivatkozások - Z-", {"Zsámbék"}},
        {8, "Hivatkozások - I-J", {"Iroda"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        picker.LoadProjects(c.tag);
        EXPECT_EQ(picker.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(Texts(tree), c.names);
        // Loading another page leaves no event chosen, which the picker reports as -1.
        EXPECT_EQ(picker.SelectedReportID(), -1);
    }
}

TEST_F(KovaEditorPagesTest, AChangedSubscriptionShowsItsActionsAndATopicGoesWithItsRow)
{
    // The subscription and the topic are stored before the editor opens, so that its lists have
    // them from the start. User 3 begins with the action mask 2.
    kova::data::TKovaNotify(com_->DM(), com_->Caches()).AddReportNotify(report_, 3, 2);
    Exec("INSERT INTO kova.TOPICS (ID, Name, UserID, PrID, AreaID, RpID) VALUES (900, 'Téma', 1, ?, ?, ?)",
         {project_, area_, report_});
    // The notification dialog answers with resolving and closing.
    com_->Windows.RunNotifyDialog = [](kova::common::TKovaNotifyRequest& request) {
        // The dialog's answer replaces the stored mask and is not added to it: 4 | 32 is 36,
        // whereas merging it with the old 2 would give 38.
        request.Mask = 4 | 32;
        return true;
    };
    TfrmNewReport* editor = OpenEdit(report_);
    ShowPage(editor, "tsWarnings");
    QTreeWidget* notifies = List(editor, "lvNotify");
    // Choosing the row is what fills the label, and it also tells the edit action which
    // subscription is meant.
    notifies->setCurrentItem(notifies->topLevelItem(0));
    auto* label = editor->findChild<QLabel*>(QStringLiteral("lbNotifyActions"));
    EXPECT_EQ(label->text(), kova::common::ReportActionSetText(2));
    editor->findChild<QAction*>(QStringLiteral("aEditNotify"))->trigger();
    // The new mask has to arrive in three places: the stored row, the label below the list and the
    // text of the current row.
    EXPECT_EQ(Int("SELECT NotType FROM kova.RPNOTIFY WHERE RpID = ? AND UserID = 3", {report_}), 36);
    EXPECT_EQ(label->text(), kova::common::ReportActionSetText(36));
    EXPECT_EQ(notifies->currentItem()->text(2), kova::common::ReportActionSetText(36));

    // A topic chosen leaves the label; its delete takes the topic and the row.
    QTreeWidget* topics = List(editor, "lvTopics");
    ASSERT_EQ(Texts(topics), QStringList{"Téma"});
    topics->setCurrentItem(topics->topLevelItem(0));
    EXPECT_EQ(label->text(), kova::common::ReportActionSetText(36));
    editor->findChild<QAction*>(QStringLiteral("aDeleteTopic"))->trigger();
    EXPECT_TRUE(Texts(topics).isEmpty());
    EXPECT_EQ(Int("SELECT COUNT(*) FROM kova.TOPICS", {}), 0);
}

// Follows the note through typing, selecting and undoing, and checks that the actions change with
// it. The event starts without a note, which is why a single undo must leave the text empty.
TEST_F(KovaEditorPagesTest, TheNotesEditActionsFollowTheNote)
{
    TfrmNewReport* editor = OpenEdit(report_);
    auto* rich = editor->findChild<QTextEdit*>(QStringLiteral("Rich"));
    auto action = [editor](const char* name) { return editor->findChild<QAction*>(QLatin1String(name)); };
    EXPECT_FALSE(editor->IsModified());
    EXPECT_FALSE(action("aUndo")->isEnabled());
    EXPECT_FALSE(action("aCopy")->isEnabled());
    // The letters go in as key presses, so they pass the same way as a user's typing and mark the
    // editor as modified.
    QTest::keyClicks(rich, QStringLiteral("Új sor"));
    EXPECT_TRUE(editor->IsModified()) << "a note typed";
    EXPECT_TRUE(action("aUndo")->isEnabled());
    action("aSelectAll")->trigger();
    EXPECT_TRUE(action("aCut")->isEnabled());
    EXPECT_TRUE(action("aCopy")->isEnabled());
    // Selecting all adds no undo step, and Qt joins letters typed in a row into one, so one undo
    // takes back the whole "Új sor".
    action("aUndo")->trigger();
    EXPECT_TRUE(rich->toPlainText().isEmpty());
    EXPECT_TRUE(action("aRedo")->isEnabled());
}

// The event view's side-page items open the editor on the viewed event at
// that page, through both windows' own installs.
TEST_F(KovaEditorTest, TheEventViewsPageItemsOpenTheEditorOnThatPage)
{
    // The fixture installs just the editor's windows, so the event view's own are added before the
    // event is opened.
    kova::event::InstallEventWindows(*com_);
    com_->OpenReport(report_);
    QWidget* view = com_->FindReportWindow(report_);
    ASSERT_NE(view, nullptr);
    const struct {
        const char* action;
        const char* list;
    } cases[] = {{"aFiles", "lvFiles"}, {"aLinks", "lvLinks"}, {"aNotifies", "lvNotify"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        auto* action = view->findChild<QAction*>(QLatin1String(c.action));
        ASSERT_NE(action, nullptr);
        // Each item has to open a new editor. The earlier ones stay open until TearDown, and
        // NewestEditor would give nullptr if one of them were brought up again.
        TfrmNewReport* editor = NewestEditor([&] { action->trigger(); });
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->ReportID(), report_);
        auto* pages = editor->findChild<QTabWidget*>(QStringLiteral("pcPages"));
        // The expected page is found through its list: the tab that is current must be the direct
        // parent of that list.
        EXPECT_EQ(pages->currentWidget(), List(editor, c.list)->parentWidget());
    }
    // The fixture's own TearDown deletes editors, not event views, so the view is removed here.
    delete view;
    // No message box is expected on this way, so each one that came up counts as a failure and is
    // reported with its text.
    for (const auto& box : boxes_.Boxes())
        ADD_FAILURE() << box.Text.toStdString();
}

// The form page is a tab only while the event has a form; without one it
// never shows, over the pages' corner or anywhere.
TEST_F(KovaEditorPagesTest, TheFormPageShowsOnlyAsTheTabOfAnEventWithAForm)
{
    TfrmNewReport* editor = OpenNew(project_, workshop_);
    ASSERT_TRUE(editor->isVisible());
    auto* pages = editor->findChild<QTabWidget*>(QStringLiteral("pcPages"));
    // The page is found by name even while it is not a tab, because it stays a child of the
    // editor. indexOf then gives -1, and a page outside the tabs could still be drawn over them,
    // hence the separate check of its visibility.
    auto* form = editor->findChild<QWidget*>(QStringLiteral("tsForm"));
    EXPECT_LT(pages->indexOf(form), 0);
    EXPECT_FALSE(form->isVisible()) << "a new event before its type";

    ChooseType(editor, type_);
    // Choosing the type adds the tab but does not switch to it, so the page stays hidden until it
    // is made current.
    ASSERT_GE(pages->indexOf(form), 0);
    EXPECT_FALSE(form->isVisible()) << "another page is current";
    pages->setCurrentWidget(form);
    EXPECT_TRUE(form->isVisible());

    TfrmNewReport* other = OpenEdit(report_);
    auto* otherForm = other->findChild<QWidget*>(QStringLiteral("tsForm"));
    EXPECT_LT(other->findChild<QTabWidget*>(QStringLiteral("pcPages"))->indexOf(otherForm), 0);
    EXPECT_FALSE(otherForm->isVisible()) << "an event without a form";
}

// The link picker fits a small screen with its 27 letters, and its caption's
// mnemonic takes the keyboard to the tree.
TEST_F(KovaEditorPagesTest, TheLinkPickerFitsTheScreenAndItsCaptionLeadsToTheTree)
{
    TfrmNewReport* editor = OpenEdit(report_);
    // The results are kept outside the callback because the picker is closed before they are
    // checked.
    int width = 0;
    QWidget* buddy = nullptr;
    QTreeWidget* tree = nullptr;
    WhenModal<TfrmNewLink>([&](TfrmNewLink* picker) {
        // Measured while the picker is on screen, and with the window frame, since the frame takes
        // room too.
        width = picker->frameGeometry().width();
        tree = picker->findChild<QTreeWidget*>(QStringLiteral("tvLinks"));
        // The label is recognised by its raw text, in which the ampersand marks the mnemonic
        // letter. Pressing that shortcut moves the focus to the label's buddy.
        for (const QLabel* label : picker->findChildren<QLabel*>())
            if (label->text() == QStringLiteral("P&rojektek:"))
                buddy = label->buddy();
        picker->reject();
    });
    editor->findChild<QAction*>(QStringLiteral("aNewLink"))->trigger();
    EXPECT_GT(width, 0);
    EXPECT_LE(width, 1024);
    // Without this check a missing tree and a missing buddy would both be nullptr and compare
    // equal. The picker may be gone by now, so the two pointers are compared as addresses and must
    // not be followed.
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(buddy, tree);
}
