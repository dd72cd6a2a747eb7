// The main window's frame: opening projects and templates, the history, the
// moves a drag may make, the search by number and what KOVA adds.
#include "tests/app/tasks/window/TaskWindowFixture.h"

#include "app/tasks/data/PPForms.h"
#include "app/tasks/data/TaskSettings.h"
#include "base/controls/TSuperIO.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"
#include "schema/records/PPTREE.h"

#include <QAction>
#include <QMenu>
#include <QScrollArea>
#include <QTabWidget>

using namespace tasks;

namespace {

using TaskWindow = TaskWindowTest;

// Follows the model's top-level nodes and RecentProjects side by side: a template gets a node but
// no history entry, and a project opened twice gets neither a second node nor a new place in the
// history.
TEST_F(TaskWindow, ReopeningFocusesTheOpenNodeAndTemplatesLeaveTheHistory)
{
    const int32_t first = Project(QStringLiteral("Első"));
    const int32_t second = Project(QStringLiteral("Második"));
    const int32_t pattern = Template(QStringLiteral("Minta"));
    TfrmPPMain& window = Window();
    QStandardItem* node = window.OpenProject(first);
    window.OpenProject(second);
    EXPECT_EQ(window.OpenProject(first), node) << "no second node of one project";
    EXPECT_EQ(window.Model->rowCount(), 2);
    EXPECT_EQ(window.FocusedNode(), node);
    window.OpenProject(pattern);
    // Two projects and the template, as the second opening of the first project added no row.
    EXPECT_EQ(window.Model->rowCount(), 3);
    // The list runs from the newest to the oldest, so the project opened second stands in front
    // even though the first was focused again later.
    EXPECT_EQ(window.RecentProjects, (QStringList{QString::number(second), QString::number(first)}))
        << "a reopened project stays where it was; a template never enters";

    std::vector<int32_t> projects;
    // Eleven fresh projects overrun a list of ten: the two earlier entries and projects[0] fall
    // out, which leaves projects[10] in front and projects[1] at the back.
    for (int i = 0; i < 11; ++i)
        projects.push_back(Project(QStringLiteral("Projekt %1").arg(i)));
    for (const int32_t id : projects)
        window.OpenProject(id);
    ASSERT_EQ(window.RecentProjects.size(), 10) << "an eleventh drops the oldest";
    EXPECT_EQ(window.RecentProjects.front(), QString::number(projects.back()));
    EXPECT_EQ(window.RecentProjects.back(), QString::number(projects[1]));

    // The history is the company folder's, kept for the next opening.
    window_.reset();
    EXPECT_EQ(ReadTaskSetting(QStringLiteral("ProjectHistory") + PrgIni().DataDir, QString()).split(u'\n').size(), 10);
    // Fourteen is the first two projects, the template and the eleven later ones, so what reopens
    // is the set of open nodes and not the ten entries of the history.
    EXPECT_EQ(Window().Model->rowCount(), 14) << "the projects open at closing open again";
}

// One project holds parent > child > grandchild with sibling beside parent at the top level, and a
// second project holds foreign. CanDrop is asked about each pair first, then DropTask is checked
// by the records it leaves in the store.
TEST_F(TaskWindow, ADragMovesATaskOnlyWithinItsProjectAndNeverUnderItself)
{
    const int32_t tree = Project(QStringLiteral("Költözés"));
    const int32_t other = Project(QStringLiteral("Festés"));
    const int32_t parent = NewTask(tree, -1, QStringLiteral("Csomagolás"));
    const int32_t child = NewTask(tree, parent, QStringLiteral("Dobozok"));
    const int32_t grandchild = NewTask(tree, child, QStringLiteral("Címkék"));
    const int32_t sibling = NewTask(tree, -1, QStringLiteral("Szállítás"));
    const int32_t foreign = NewTask(other, -1, QStringLiteral("Falak"));
    TfrmPPMain& window = Window();
    QStandardItem* project = window.OpenProject(tree);
    struct TCase {
        const char* Name;
        int32_t Source;
        QStandardItem* Target;
        bool Taken;
    };
    // These pointers are kept as drop targets while Node() moves the focus about in the loop
    // below, so a jump must not rebuild nodes that are already there.
    QStandardItem* parentNode = Node(parent);
    QStandardItem* grandchildNode = Node(grandchild);
    QStandardItem* foreignNode = Node(foreign);
    QStandardItem* siblingNode = Node(sibling);
    const TCase cases[] = {
        {"onto a task of another project", child, foreignNode, false},
        {"onto its own descendant", parent, grandchildNode, false},
        {"onto itself", parent, parentNode, false},
        {"onto the project node", child, project, false},
        {"onto a task of its project", child, siblingNode, true},
    };
    // CanDrop only answers the question and the loop moves nothing, so the cases share one tree
    // and do not depend on their order.
    for (const TCase& c : cases) {
        QStandardItem* source = Node(c.Source);
        EXPECT_EQ(window.CanDrop(source, c.Target), c.Taken) << c.Name;
    }
    // The two Node() calls may run in either order, and both shift the focus. That does no harm
    // here, since DropTask gets the nodes themselves and not the focused one.
    ASSERT_TRUE(window.DropTask(Node(child), Node(sibling), 1));
    EXPECT_EQ(Stored(child).ParentID, sibling);
    // The grandchild's record keeps child as its parent: moving a subtree rewrites the link of its
    // top task alone.
    EXPECT_EQ(Stored(grandchild).ParentID, child) << "its subtree goes with it";
    EXPECT_FALSE(window.DropTask(Node(parent), Node(foreign), 1));
    // After the refused drop both fields are looked at, since a half-done move could change the
    // project of the task without its parent, or the other way round.
    EXPECT_EQ(Stored(parent).ParentID, -1);
    EXPECT_EQ(Stored(parent).TreeID, tree);
}

TEST_F(TaskWindow, TheSearchTakesOnlyTheNumberOfAReachableTask)
{
    const int32_t tree = Project(QStringLiteral("Keresett"));
    const int32_t parent = NewTask(tree, -1, QStringLiteral("Szülő"));
    const int32_t child = NewTask(tree, parent, QStringLiteral("Gyerek"));
    const int32_t gone = NewTask(tree, -1, QStringLiteral("Törölt"));
    // The record's number stays known to the test, but the search must answer for a deleted task
    // just as for a number that was never given out.
    PPCom().MarkTaskDeleted(gone);
    TfrmPPMain& window = Window();
    struct TCase {
        QString Text;
        QString Raised;
    };
    // The text must be a number as a whole: "12a" is refused although it starts with digits. 999
    // relies on the test having created far fewer tasks than that. The case that succeeds stands
    // last, because the focus it leaves is checked after the loop.
    const TCase cases[] = {
        {QStringLiteral("12a"), QStringLiteral("Érvénytelen szám formátum (106)")},
        {QStringLiteral("x"), QStringLiteral("Érvénytelen szám formátum (106)")},
        {QStringLiteral("999"), QStringLiteral("Nem található a(z) 999 kódú feladat")},
        {QString::number(gone), QStringLiteral("Nem található a(z) %1 kódú feladat").arg(gone)},
        {QString::number(child), QStringLiteral("(nothing raised)")},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Raised([&] { window.SearchTask(c.Text); }), c.Raised) << c.Text.toStdString();
    // The child lies one level below parent and no project was opened beforehand, so the search
    // itself had to open the project and the levels above the task.
    EXPECT_EQ(TPPCom::NodeData(window.FocusedNode()).NodeID, child) << "the path down to it opened";

    // The search window shows what it raised and keeps its history.
    window.Keress2->trigger();
    // The menu action creates the search window; the test stops here if it did not, as the lines
    // below go through the pointer.
    ASSERT_TRUE(window.Search);
    window.Search->cbText->setCurrentText(QStringLiteral("1b"));
    window.Search->Find();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Érvénytelen szám formátum (106)"));
    // A text that failed is remembered as well, at the top of the list.
    EXPECT_EQ(window.Search->cbText->itemText(0), QStringLiteral("1b"));
}

TEST_F(TaskWindow, WithoutKovaItsMenuPageAndEventFilterNeverShow)
{
    for (const bool flag : {false, true}) {
        // KOVA switched on but not registered counts as off too.
        Sysr().kxrtkova = flag;
        // The window is a local one instead of the fixture's Window(), so that a new one is built
        // after the flag has been set for this pass.
        TfrmPPMain window;
        EXPECT_FALSE(window.mKova->menuAction()->isVisible()) << flag;
        EXPECT_FALSE(window.mListEvents->menuAction()->isVisible()) << flag;
        EXPECT_FALSE(window.Pages->isTabVisible(window.Pages->indexOf(window.tsEvents))) << flag;
        EXPECT_EQ(window.FrameTree, nullptr);
        // An event filter chosen earlier does nothing.
        const int32_t tree = Project(QStringLiteral("Kova %1").arg(flag));
        NewTask(tree, -1, QStringLiteral("Feladat"));
        window.Filter().ListKind = 0;
        window.mEventExists->trigger();
        // Tasks stay in the store between the passes: the first pass sees its own one, the second
        // sees that and its own. A filter that took effect would leave out tasks and spoil these
        // counts.
        EXPECT_EQ(window.Rows().size(), flag ? 2u : 1u);
    }
}

TEST_F(TaskWindow, OnlyTheProjectsResponsibleClosesIt)
{
    const int32_t mine = Project(QStringLiteral("Enyém"));
    // The responsible user is passed directly here, while Project() would put in the logged-in
    // user. The test holds as long as that user's number is not 3.
    const int32_t theirs = PPCom().NewProject(QStringLiteral("Övék"), 3, -1);
    TfrmPPMain& window = Window();
    window.OpenProject(theirs);
    // The action works on the focused project, which is why OpenProject comes before each trigger.
    EXPECT_EQ(Raised([&] { window.aProjectModifyClose->trigger(); }),
              QStringLiteral("Csak a projekt felelőse zárhatja le a projektet!"));
    window.OpenProject(mine);
    window.aProjectModifyClose->trigger();
    // The states are read back from the table, so the check covers what was stored and not what
    // the window shows. The refused project must still have its 0.
    schema::PPTREE_Record record{};
    PPCom().Tables().FindPptree(mine, &record);
    EXPECT_EQ(record.State, 2);
    PPCom().Tables().FindPptree(theirs, &record);
    EXPECT_EQ(record.State, 0);
}

} // namespace

namespace {

// The jump cannot rely on the nodes the model has read so far. One new task comes under a parent
// that was already focused, the other directly under the opened project.
TEST_F(TaskWindowTest, ATaskAddedAfterItsProjectWasOpenedIsReachedToo)
{
    const int32_t tree = Project(QStringLiteral("Bővülő"));
    const int32_t parent = NewTask(tree, -1, QStringLiteral("Meglévő"));
    TfrmPPMain& window = Window();
    window.OpenProject(tree);
    // Called for its effect: the jump to parent makes the window read the project's top level
    // before the new tasks are added.
    Node(parent);
    // Added by another user meanwhile, under a level already read.
    const int32_t later = NewTask(tree, parent, QStringLiteral("Később jött"));
    const int32_t top = NewTask(tree, -1, QStringLiteral("Új felső"));
    for (const int32_t id : {later, top}) {
        window.GoToTask(id);
        EXPECT_EQ(TPPCom::NodeData(window.FocusedNode()).NodeID, id);
    }
    // Still one top-level node, so the jumps added to the open project instead of opening it a
    // second time.
    EXPECT_EQ(window.Model->rowCount(), 1);
}

} // namespace

namespace {

// Links a form to the project in the store before the window is built, then checks that the
// project node shows both its data page and the form, and that moving to a task hides both.
TEST_F(TaskWindowTest, AProjectNodeShowsItsSheetAndItsOwnFormReadOnly)
{
    const int32_t tree = Project(QStringLiteral("Űrlapos projekt"));
    const int32_t task = NewTask(tree, -1, QStringLiteral("Alapozás"));
    // The form's name begins with the project's number, as "#5 - Projekt" would for project 5.
    const int32_t form = PPCom().NewForm(QStringLiteral("#%1 - Projekt").arg(tree), 1);
    {
        std::vector<TFormField> fields{TFormField::NewEdit()};
        fields.front().Kind = fkProjectField;
        fields.front().LinkedNodeID = task;
        fields.front().LinkedProperty = 1;  // the task's name
        fields.front().Caption = QStringLiteral("Első lépés:");
        PPCom().Forms().SaveFormFields(form, fields);
    }
    schema::PPTREE_Record project{};
    PPCom().Tables().FindPptree(tree, &project);
    project.FormID = form;
    uint8_t key[engine::kMaxKeyLength] = {};
    TTopFile& trees = *PPCom().Tables().Pptree();
    trees.DataLen = sizeof project;
    // The update rewrites the record the table stands on, which FindPptree has just fetched, so no
    // other read of this table may come between them. DataLen must give the size of the whole
    // record first.
    ASSERT_TRUE(trees.btrv(engine::op::kUpdate, &project, 0, key));

    TfrmPPMain& window = Window();
    window.OpenProject(tree);
    EXPECT_EQ(window.Pages->currentWidget(), window.tsProject);
    EXPECT_EQ(window.edProjName->Text().trimmed(), QStringLiteral("Űrlapos projekt"));
    EXPECT_EQ(window.edProjState->Text().trimmed(), QStringLiteral("Aktív"));
    ASSERT_TRUE(window.Pages->isTabVisible(window.Pages->indexOf(window.tsForm)));
    // The form has a single field, so the first TSuperIO directly under the scroll area's widget
    // is that one. Looking at direct children alone keeps out controls nested deeper.
    auto* field = window.sbForm->widget()->findChild<TSuperIO*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->isEnabled());
    // The text comes from the linked task, not from the caption or the project, which shows that
    // LinkedNodeID was followed.
    EXPECT_EQ(field->Text().trimmed(), QStringLiteral("Alapozás"));
    // A task of the project shows no project form.
    Node(task);
    EXPECT_FALSE(window.Pages->isTabVisible(window.Pages->indexOf(window.tsForm)));
    EXPECT_FALSE(window.Pages->isTabVisible(window.Pages->indexOf(window.tsProject)));
}

} // namespace
