// The dialogs that pick tasks from a project's tree: the condition group and
// its refusals, the single-task picker, the multi-task picker kept between
// calls, and the responsibles set all at once or not at all.
#include "tests/app/tasks/window/TaskWindowFixture.h"

#include "app/records/users/TUsersNames.h"
#include "app/tasks/dialogs/TaskTreeDialogs.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/PPNODE.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QDialog>
#include <QStandardItem>
#include <QTreeView>

using namespace tasks;

namespace {

// Gives the tests one project with two levels of tasks, and helpers that turn ticks and conditions
// into lists of IDs. The creation order is part of the setup: in a fresh store it yields IDs 1 to
// 5, and the workstation tests below rely on 4 and 5.
class TaskTreeDialogs : public TaskWindowTest {
protected:
    // Bővítés: Alap (Ásás, Betonozás), Falak, Tető.
    void SetUp() override
    {
        // Comes first, because the project and its tasks are created in the store that the base
        // class prepares.
        TaskWindowTest::SetUp();
        tree_ = Project(QStringLiteral("Bővítés"));
        base_ = NewTask(tree_, -1, QStringLiteral("Alap"));
        dig_ = NewTask(tree_, base_, QStringLiteral("Ásás"));
        concrete_ = NewTask(tree_, base_, QStringLiteral("Betonozás"));
        walls_ = NewTask(tree_, -1, QStringLiteral("Falak"));
        roof_ = NewTask(tree_, -1, QStringLiteral("Tető"));
    }

    static QStandardItem* NodeOf(TTaskCheckTree& tree, int32_t id)
    {
        // Searches the dialog's own model; the items of the main window's tree belong to another
        // model and cannot be used here.
        return PPCom().FindTaskNode(tree.Model(), id, tree.Root());
    }
    static std::vector<int32_t> Ticked(TTaskCheckTree& tree)
    {
        std::vector<int32_t> ids;
        // The nodes are visited in tree order, so the result has that order too, whatever the
        // order of ticking.
        tree.ForEachNode([&](QStandardItem* node) {
            if (TTaskCheckTree::Ticked(node))
                ids.push_back(TPPCom::NodeData(node).NodeID);
        });
        return ids;
    }
    static std::vector<int32_t> Ids(const std::vector<TCondData>& entries)
    {
        // Reduces the conditions to the tasks they require and keeps their order, so they can be
        // compared with a plain list.
        std::vector<int32_t> ids;
        for (const TCondData& entry : entries)
            ids.push_back(entry.RequiredID);
        return ids;
    }

public:
    // Public because lambdas in the tests read these through a TaskTreeDialogs reference. A test
    // is a derived class, and C++ does not let it reach protected members through a reference to
    // the base.
    int32_t tree_ = -1, base_ = -1, dig_ = -1, concrete_ = -1, walls_ = -1, roof_ = -1;
};

// Ticking works on whole subtrees in this dialog, and the result names only the highest ticked
// task of each. Every case ticks something, confirms, and compares the IDs.
TEST_F(TaskTreeDialogs, AConditionGroupReturnsTheTopOfEachTickedSubtree)
{
    struct TCase {
        const char* Name;
        std::function<void(TaskTreeDialogs&, TTaskCheckTree&)> Act;
        std::function<std::vector<int32_t>(TaskTreeDialogs&)> Expected;
    };
    const TCase cases[] = {
        {"a parent stands for its subtree",
         [](TaskTreeDialogs& t, TTaskCheckTree& tree) { tree.SetTicked(NodeOf(tree, t.base_), true); },
         [](TaskTreeDialogs& t) { return std::vector<int32_t>{t.base_}; }},
        {"one child unticked unticks the parent",
         [](TaskTreeDialogs& t, TTaskCheckTree& tree) {
             // Ticks "Alap" and with it both children. Unticking "Ásás" then takes the tick from
             // "Alap" too, which leaves "Betonozás" as the only top.
             tree.SetTicked(NodeOf(tree, t.base_), true);
             tree.SetTicked(NodeOf(tree, t.dig_), false);
         },
         [](TaskTreeDialogs& t) { return std::vector<int32_t>{t.concrete_}; }},
        {"separate tasks in tree order",
         [](TaskTreeDialogs& t, TTaskCheckTree& tree) {
             // Ticked in the reverse of tree order on purpose: "Falak" first, "Ásás" second, while
             // the result must list "Ásás" first.
             tree.SetTicked(NodeOf(tree, t.walls_), true);
             tree.SetTicked(NodeOf(tree, t.dig_), true);
         },
         [](TaskTreeDialogs& t) { return std::vector<int32_t>{t.dig_, t.walls_}; }},
    };
    for (const TCase& c : cases) {
        TfrmCond dialog(nullptr);
        // The handler has to be ready before EditConditions, which shows the dialog and returns
        // only when it is closed.
        WhenModal<TfrmCond>([&](TfrmCond* shown) {
            c.Act(*this, *shown->Tree);
            shown->btnOk->click();
        });
        ASSERT_TRUE(dialog.EditConditions(tree_, roof_)) << c.Name;
        EXPECT_EQ(Ids(dialog.GetCheckedTasks()), c.Expected(*this)) << c.Name;
    }
    // The entry carries the path and the responsible of its task.
    TfrmCond dialog(nullptr);
    WhenModal<TfrmCond>([&](TfrmCond* shown) {
        shown->Tree->SetTicked(NodeOf(*shown->Tree, concrete_), true);
        shown->btnOk->click();
    });
    ASSERT_TRUE(dialog.EditConditions(tree_, roof_));
    ASSERT_EQ(dialog.GetCheckedTasks().size(), 1u);
    EXPECT_EQ(dialog.GetCheckedTasks().front().Caption, QStringLiteral("Betonozás"));
    // The path holds the tasks above the entry, without the project's name and without the entry's
    // own caption.
    EXPECT_EQ(dialog.GetCheckedTasks().front().ParentPath, QStringLiteral("Alap"));
}

TEST_F(TaskTreeDialogs, TheEditedTaskCannotBeItsOwnConditionAndAStoredGroupShowsAsStored)
{
    PPCom().AddConditionGroup(roof_, {base_, walls_});
    const int32_t group = PPCom().ListConditionGroups(roof_).front();
    TfrmCond dialog(nullptr);
    WhenModal<TfrmCond>([&](TfrmCond* shown) {
        TTaskCheckTree& tree = *shown->Tree;
        // A tick made by hand on "Alap" would carry over to its children; showing a stored group
        // must not do that, or the ticks would say more than was stored.
        EXPECT_EQ(Ticked(tree), (std::vector<int32_t>{base_, walls_})) << "ticked as stored, the children not";
        QStandardItem* own = NodeOf(tree, roof_);
        EXPECT_FALSE(own->flags() & Qt::ItemIsUserCheckable);
        // The flag only stops the user's click. Ticking from code is tried as well, and must leave
        // the task unticked and bring up the message checked at the end.
        tree.SetTicked(own, true);
        EXPECT_FALSE(TTaskCheckTree::Ticked(own));
        shown->btnCancel->click();
    });
    EXPECT_FALSE(dialog.EditConditionGroup(tree_, PPCom().ListConditions(roof_, group), roof_));
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A feladat teljesülésének feltétele nem lehet önmaga teljesülése"));
}

TEST_F(TaskTreeDialogs, ATaskWaitingOnTheEditedOneIsRefusedByName)
{
    // Tető waits on Falak; Falak waiting on Tető (or on Alap, which waits on
    // Ásás, which waits on Falak) would make neither completable.
    PPCom().AddConditionGroup(roof_, {walls_});
    // Makes "Alap" wait on "Falak" indirectly: a parent waits on its children, and "Ásás" is one
    // of them.
    PPCom().AddConditionGroup(dig_, {walls_});
    struct TCase {
        int32_t Task;
        int32_t Required;
        QString Named;
    };
    // The first case closes a direct circle, the second one runs through a child of the required
    // task. In the third, "Ásás" would wait on its own parent, which in turn waits on "Ásás". The
    // message names the required task each time.
    const TCase cases[] = {
        {walls_, roof_, QStringLiteral("Tető")},
        {walls_, base_, QStringLiteral("Alap")},
        {dig_, base_, QStringLiteral("Alap")},
    };
    for (const TCase& c : cases) {
        // Counted before the attempt, since "Ásás" already has a group and "Falak" has none; an
        // unchanged number shows that the refusal stored nothing.
        const size_t groups = PPCom().ListConditionGroups(c.Task).size();
        try {
            PPCom().AddConditionGroup(c.Task, {c.Required});
            // Reached only when the call before it did not throw, so a circle that was accepted is
            // reported.
            ADD_FAILURE() << c.Named.toStdString();
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(),
                      QStringLiteral("A(z) \"%1\" feladat maga is az adott feladat teljesülésére vár, ezért nem "
                                     "lehet a feltétele")
                          .arg(c.Named));
        }
        EXPECT_EQ(PPCom().ListConditionGroups(c.Task).size(), groups);
    }
    // "Betonozás" is a sibling of the waiting "Ásás", and their parent waits, but neither makes
    // "Betonozás" itself wait. The check must not spread from a parent down to its other children.
    EXPECT_NO_THROW(PPCom().AddConditionGroup(walls_, {concrete_})) << "a task that waits on nothing of it";
}

TEST_F(TaskTreeDialogs, TheMainWindowStoresTheChosenGroupAndRefusesAnEmptyChange)
{
    TfrmPPMain& window = Window();
    Node(roof_);
    window.aModifyTask->trigger();
    WhenModal<TfrmCond>([&](TfrmCond* shown) {
        // This tick also covers the two children, yet the stored group checked below holds only
        // "Alap" and "Falak".
        shown->Tree->SetTicked(NodeOf(*shown->Tree, base_), true);
        shown->Tree->SetTicked(NodeOf(*shown->Tree, walls_), true);
        shown->btnOk->click();
    });
    window.aNewCond->trigger();
    ASSERT_EQ(PPCom().ListConditionGroups(roof_).size(), 1u);
    const int32_t group = PPCom().ListConditionGroups(roof_).front();
    EXPECT_EQ(Ids(PPCom().ListConditions(roof_, group)), (std::vector<int32_t>{base_, walls_}));
    // The command to modify works on the current row of the condition tree, so the group just
    // stored is selected first.
    window.CondTree->setCurrentIndex(window.CondModel->index(0, 0));
    WhenModal<TfrmCond>([](TfrmCond* shown) {
        // Leaves no task ticked, so confirming the dialog hands an empty group to the main window.
        shown->Tree->SetAll(1);
        shown->btnOk->click();
    });
    try {
        window.aModifyCond->trigger();
        ADD_FAILURE() << "an empty group stored";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nincs kiválasztott elem"));
    }
    // The refused change must leave the old conditions in place; clearing the group before
    // checking the new one would show here.
    EXPECT_EQ(Ids(PPCom().ListConditions(roof_, group)), (std::vector<int32_t>{base_, walls_}));
}

// The picker reuses the condition dialog without its top panel and check boxes: the current row is
// the choice. The result is true only for a focused task that was confirmed.
TEST_F(TaskTreeDialogs, TheSingleTaskPickerNeedsATaskFocused)
{
    struct TCase {
        const char* Name;
        bool FocusTask;
        bool Ok;
        bool Result;
    };
    const TCase cases[] = {
        {"the project's node", false, true, false},
        {"cancelled", true, false, false},
        {"a task", true, true, true},
    };
    for (const TCase& c : cases) {
        WhenModal<TfrmCond>([&](TfrmCond* shown) {
            EXPECT_EQ(shown->windowTitle(), QStringLiteral("Feladat"));
            EXPECT_FALSE(shown->pnTop->isVisible());
            EXPECT_FALSE(NodeOf(*shown->Tree, walls_)->isCheckable());
            if (c.FocusTask)
                shown->Tree->setCurrentIndex(NodeOf(*shown->Tree, walls_)->index());
            EXPECT_EQ(shown->btnOk->isEnabled(), c.FocusTask) << c.Name;
            (c.Ok ? static_cast<QAbstractButton*>(shown->btnOk) : shown->btnCancel)->click();
            // Clicking a disabled button does nothing, so in the case of the project's node the
            // dialog is still open after the click. It is closed here, as the call would otherwise
            // not return.
            if (shown->isVisible())
                shown->reject();
        });
        // A value that none of the tasks has, so the check after a false result shows that the
        // variable was not written.
        int32_t task = -7;
        EXPECT_EQ(SelectProjectTask(tree_, task), c.Result) << c.Name;
        EXPECT_EQ(task, c.Result ? walls_ : -7) << c.Name;
    }
}

TEST_F(TaskTreeDialogs, TheProjectPickerKeepsItsTreeForOneProjectAndTicksExactlyTheList)
{
    TfrmPPMain& window = Window();
    const int32_t other = Project(QStringLiteral("Másik"));
    NewTask(other, -1, QStringLiteral("Egyetlen"));
    std::vector<int32_t> list{dig_, walls_};
    // Holds the address of the first root item; finding the same address at the next call proves
    // that the tree was kept and not rebuilt with equal content.
    QStandardItem* firstRoot = nullptr;
    WhenModal<TfrmPPTree>([&](TfrmPPTree* picker) {
        firstRoot = picker->Tree->Root();
        EXPECT_EQ(Ticked(*picker->Tree), (std::vector<int32_t>{dig_, walls_}));
        // The tick spreads to both children, and this picker returns every ticked node. The list
        // grows from two to four IDs, where the condition dialog would have returned only "Alap"
        // and "Falak".
        picker->Tree->SetTicked(NodeOf(*picker->Tree, base_), true);
        picker->btnOk->click();
    });
    ASSERT_TRUE(TfrmPPTree::Execute(tree_, list, &window));
    EXPECT_EQ(list, (std::vector<int32_t>{base_, dig_, concrete_, walls_})) << "every ticked node in tree order";

    list = {roof_};
    WhenModal<TfrmPPTree>([&](TfrmPPTree* picker) {
        EXPECT_EQ(picker->Tree->Root(), firstRoot) << "the same tree";
        // The first call ended with four ticks in this same tree. They must all be gone, and only
        // the task in the new list ticked.
        EXPECT_EQ(Ticked(*picker->Tree), (std::vector<int32_t>{roof_}));
        // Changes the ticks before cancelling, so an unchanged list means that cancel really
        // discards them.
        picker->aInvert->trigger();
        picker->btnCancel->click();
    });
    EXPECT_FALSE(TfrmPPTree::Execute(tree_, list, &window));
    EXPECT_EQ(list, (std::vector<int32_t>{roof_})) << "cancel leaves the list";

    WhenModal<TfrmPPTree>([&](TfrmPPTree* picker) {
        // Another project's ID makes the picker load that project, although the list passed in
        // still holds a task of the first one.
        EXPECT_EQ(picker->Tree->ProjectId(), other);
        EXPECT_EQ(picker->Tree->Root()->text(), QStringLiteral("Másik"));
        picker->aSelectAll->trigger();
        picker->btnOk->click();
    });
    ASSERT_TRUE(TfrmPPTree::Execute(other, list, &window));
    // With everything ticked the list has just the one task: the project's own node is not
    // counted, and the old ID is gone.
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(PPCom().TaskCaption(list.front()), QStringLiteral("Egyetlen"));
}

TEST_F(TaskTreeDialogs, TheProjectPickerOutlivesTheWindowThatFirstOpenedIt)
{
    std::vector<int32_t> list{dig_};
    QStandardItem* root = nullptr;
    {
        // Passed as the parent of the call and destroyed at the end of the block. Qt deletes a
        // parent's children with it, so a picker owned by this dialog would be gone as well.
        QDialog opener(&Window());
        WhenModal<TfrmPPTree>([&](TfrmPPTree* picker) {
            root = picker->Tree->Root();
            picker->btnOk->click();
        });
        ASSERT_TRUE(TfrmPPTree::Execute(tree_, list, &opener));
    }
    ASSERT_NE(TfrmPPTree::Instance(), nullptr) << "the opener is gone, the picker is not";
    list = {walls_};
    WhenModal<TfrmPPTree>([&](TfrmPPTree* picker) {
        // The second call comes with a different parent window and must still find the tree loaded
        // for the first.
        EXPECT_EQ(picker->Tree->Root(), root) << "its tree kept";
        EXPECT_EQ(Ticked(*picker->Tree), (std::vector<int32_t>{walls_}));
        picker->btnOk->click();
    });
    ASSERT_TRUE(TfrmPPTree::Execute(tree_, list, &Window()));
    EXPECT_EQ(list, (std::vector<int32_t>{walls_}));
    // Destroys the main window, which ends the picker too. It comes last because the call before
    // it still needs the window as its parent.
    window_.reset();
    EXPECT_EQ(TfrmPPTree::Instance(), nullptr) << "it goes with the task manager's data";
}

TEST_F(TaskTreeDialogs, TheResponsiblesNeedAKnownUserAndPickExactlyTheirTasks)
{
    const int32_t me = PrgIni().UserNumber;
    const QString logon = UsersNames().GetLogonName(me).trimmed();
    // With an empty logon name the third case below would be the same as the first, and would
    // expect the opposite.
    ASSERT_FALSE(logon.isEmpty());
    // New tasks belong to the current user, so all five are first given to another number; only
    // the two set back afterwards may be found.
    for (const int32_t id : {base_, dig_, concrete_, walls_, roof_})
        PPCom().SetTaskUser(id, me + 1000);
    PPCom().SetTaskUser(walls_, me);
    PPCom().SetTaskUser(dig_, me);
    TfrmAssign dialog(tree_, nullptr);
    struct TCase {
        QString Typed;
        bool Ok;
    };
    for (const TCase& c : {TCase{QString(), false}, TCase{QStringLiteral("nincsilyen"), false}, TCase{logon, true}}) {
        dialog.edUser->SetText(c.Typed);
        EXPECT_EQ(dialog.btnOk->isEnabled(), c.Ok) << c.Typed.toStdString();
        EXPECT_EQ(dialog.aSelectUserTasks->isEnabled(), c.Ok);
    }
    // Everything is ticked first, so the next command has to untick the other tasks as well as
    // tick the user's own.
    dialog.aSelectAll->trigger();
    dialog.aSelectUserTasks->trigger();
    EXPECT_EQ(Ticked(*dialog.Tree), (std::vector<int32_t>{dig_, walls_})) << "no propagation here";
    // A user with no task of the project unticks everything.
    for (const int32_t id : {dig_, walls_})
        PPCom().SetTaskUser(id, me + 1000);
    TfrmAssign again(tree_, nullptr);
    again.edUser->SetText(logon);
    again.aSelectAll->trigger();
    // Finding no task must still clear the ticks from the line before; leaving them would assign
    // the whole project by mistake.
    again.aSelectUserTasks->trigger();
    EXPECT_TRUE(Ticked(*again.Tree).empty());
}

TEST_F(TaskTreeDialogs, TheResponsiblesUserFieldShowsWholeAboveTheTree)
{
    TfrmAssign dialog(tree_, nullptr);
    // The positions and heights compared below are settled only once the dialog is shown and laid
    // out.
    dialog.show();
    ASSERT_NE(dialog.edUser->Edit(), nullptr);
    // The outer control must not be lower than the edit inside it, or the edit would be cut off.
    // The lower limit of 10 keeps the check from passing when both have collapsed.
    EXPECT_GE(dialog.edUser->height(), dialog.edUser->Edit()->height());
    EXPECT_GT(dialog.edUser->Edit()->height(), 10);
    EXPECT_LE(dialog.edUser->geometry().bottom(), dialog.Tree->geometry().top());
}

TEST_F(TaskTreeDialogs, AResponsibleFailingOnTheFifthOfTenTasksChangesNone)
{
    const int32_t tree = Project(QStringLiteral("Tíz"));
    std::vector<int32_t> tasks;
    for (int n = 1; n <= 10; ++n)
        tasks.push_back(NewTask(tree, -1, QStringLiteral("Feladat %1").arg(n)));
    const int32_t me = PrgIni().UserNumber;
    for (const int32_t id : tasks)
        PPCom().SetTaskUser(id, me + 1000);
    TfrmAssign dialog(tree, nullptr);
    dialog.edUser->SetText(UsersNames().GetLogonName(me).trimmed());
    dialog.aSelectAll->trigger();
    // The fifth task's record goes before the dialog writes.
    TTopFile& file = *PPCom().Tables().Ppnode();
    schema::PPNODE_Record record{};
    // Index 4 is the fifth task. The dialog has loaded and ticked all ten by now, so it meets the
    // gap only while writing.
    int32_t key = tasks[4];
    file.DataLen = sizeof record;
    ASSERT_TRUE(file.btrv(engine::op::kGetEqual, &record, 0, &key));
    ASSERT_TRUE(file.btrv(engine::op::kDelete, &record, 0, &key));
    // Called directly on a dialog that is not shown, so the exception arrives here and no button
    // is involved.
    EXPECT_THROW(dialog.ApplyResponsible(), Exception);
    for (const int32_t id : tasks) {
        // The deleted task has no record left to read. The other nine cover both sides of the
        // failure: those before it, whose change must be undone, and those after it.
        if (id != tasks[4]) {
            EXPECT_EQ(PPCom().ReadTask(id).UserID, me + 1000) << id;
        }
    }
}

TEST_F(TaskTreeDialogs, TheMainWindowsResponsiblesCommandSetsTheTickedTasks)
{
    const int32_t me = PrgIni().UserNumber;
    for (const int32_t id : {base_, dig_, concrete_, walls_, roof_})
        PPCom().SetTaskUser(id, me + 1000);
    TfrmPPMain& window = Window();
    Node(walls_);
    ASSERT_TRUE(window.aSetAssign->isEnabled());
    WhenModal<TfrmAssign>([&](TfrmAssign* shown) {
        EXPECT_EQ(shown->windowTitle(), QStringLiteral("Felelősök beállítása"));
        shown->edUser->SetText(UsersNames().GetLogonName(me).trimmed());
        // Ticking "Falak" and "Betonozás" must touch neither the sibling "Ásás" nor the parent
        // "Alap"; the final loop checks all five tasks for that.
        shown->Tree->SetTicked(NodeOf(*shown->Tree, walls_), true);
        shown->Tree->SetTicked(NodeOf(*shown->Tree, concrete_), true);
        shown->btnOk->click();
    });
    window.aSetAssign->trigger();
    for (const int32_t id : {base_, dig_, concrete_, walls_, roof_})
        EXPECT_EQ(PPCom().ReadTask(id).UserID, id == walls_ || id == concrete_ ? me : me + 1000) << id;
}

} // namespace

#include "app/tasks/data/PPForms.h"
#include "app/tasks/forms/FormCanvas.h"
#include "app/tasks/forms/FormDesigner.h"
#include "base/core/CodePage.h"
#include "base/records/RecordTransaction.h"
#include "schema/records/PPFIELDS.h"
#include "tests/kit/OtherWorkstation.h"

#include <QScrollArea>

namespace {

// In a fresh installation the fixture's project is 1 and "Falak" task 4,
// "Tető" task 5; the designer's first form has the fields 1 and 2.
constexpr int32_t kWalls = 4;
// The other workstation's functions cannot see the fixture's members, so the IDs are fixed here,
// and the test asserts that its own match them before running one.
constexpr int32_t kRoof = 5;
constexpr int32_t kFirstField = 1;

// Another workstation renames "Falak" in a transaction of its own.
const bool kOtherRename = otherworkstation::Register("tasks-trees-other-rename", [] {
    TPPCom com;
    TRecordTransaction transaction(true);
    TTopFile& file = *com.Tables().Ppnode();
    schema::PPNODE_Record record{};
    int32_t key = kWalls;
    file.DataLen = sizeof record;
    if (!file.btrv(engine::op::kGetEqual, &record, 0, &key))
        return 4;
    // Only the caption is changed. The dialog writes the responsible, so afterwards the two
    // changes can be told apart in the same record.
    SetFixedField(record.Caption, QStringLiteral("Falak (a másiké)"));
    file.DataLen = sizeof record;
    if (!file.btrv(engine::op::kUpdate, &record, 0, &key) || !transaction.Commit())
        return 5;
    return 0;
});

// Another workstation deletes "Tető".
const bool kOtherDelete = otherworkstation::Register("tasks-trees-other-delete", [] {
    TPPCom com;
    TRecordTransaction transaction(true);
    TTopFile& file = *com.Tables().Ppnode();
    schema::PPNODE_Record record{};
    int32_t key = kRoof;
    file.DataLen = sizeof record;
    if (!file.btrv(engine::op::kGetEqual, &record, 0, &key))
        return 4;
    // Deletes the record the read has just made current; the commit follows only if that worked.
    if (!file.btrv(engine::op::kDelete, &record, 0, &key) || !transaction.Commit())
        return 5;
    return 0;
});

// Another workstation's designer moves the form's first field.
const bool kOtherFieldMove = otherworkstation::Register("tasks-forms-other-move", [] {
    TPPCom com;
    TRecordTransaction transaction(true);
    TTopFile& file = *com.Tables().Ppfields();
    // The buffer is longer than the structure, because the field's text follows the fixed part of
    // the record; one byte is added to the text limit.
    std::vector<uint8_t> record(sizeof(schema::PPFIELDS_Record) + kFieldTextLimit + 1, 0);
    int32_t key = kFirstField;
    file.DataLen = uint16_t(record.size());
    if (!file.btrv(engine::op::kGetEqual, record.data(), 0, &key))
        return 4;
    // The designer places this field at 10, so it ends at 50, the value the test looks for.
    reinterpret_cast<schema::PPFIELDS_Record*>(record.data())->Left += 40;
    // DataLen is left as the read returned it, so the record goes back in its own length, with the
    // text after the fixed part intact.
    if (!file.btrv(engine::op::kUpdate, record.data(), 0, &key) || !transaction.Commit())
        return 5;
    return 0;
});

using TaskTreeDialogsWorkstations = TaskTreeDialogs;

TEST_F(TaskTreeDialogsWorkstations, TheResponsiblesClaimEachTaskAgainAndAGoneOneChangesNone)
{
    ASSERT_EQ(walls_, kWalls);
    ASSERT_EQ(roof_, kRoof);
    const int32_t me = PrgIni().UserNumber;
    for (const int32_t id : {base_, dig_, concrete_, walls_, roof_})
        PPCom().SetTaskUser(id, me + 1000);
    const QString logon = UsersNames().GetLogonName(me).trimmed();
    {
        TfrmAssign dialog(tree_, nullptr);
        dialog.edUser->SetText(logon);
        dialog.Tree->SetTicked(NodeOf(*dialog.Tree, walls_), true);
        dialog.Tree->SetTicked(NodeOf(*dialog.Tree, dig_), true);
        // The rename falls between loading the dialog and applying it. Writing back the record as
        // it was loaded would restore the old name, so each task has to be read again when it is
        // written.
        ASSERT_EQ(otherworkstation::Run("tasks-trees-other-rename"), 0);
        dialog.ApplyResponsible();
    }
    EXPECT_EQ(PPCom().TaskCaption(walls_), QStringLiteral("Falak (a másiké)")) << "the other's change kept";
    EXPECT_EQ(PPCom().ReadTask(walls_).UserID, me);
    EXPECT_EQ(PPCom().ReadTask(dig_).UserID, me);

    TfrmAssign dialog(tree_, nullptr);
    dialog.edUser->SetText(UsersNames().GetLogonName(me).trimmed());
    // In this dialog ticks do not spread, so exactly these three are chosen. "Tető" is the last of
    // them in the tree, and the checks at the end are on the other two.
    for (const int32_t id : {base_, concrete_, roof_})
        dialog.Tree->SetTicked(NodeOf(*dialog.Tree, id), true);
    ASSERT_EQ(otherworkstation::Run("tasks-trees-other-delete"), 0);
    EXPECT_THROW(dialog.ApplyResponsible(), Exception);
    // Both existing tasks still have the user set at the start; one of them changed would mean
    // that part of the assignment was kept.
    EXPECT_EQ(PPCom().ReadTask(base_).UserID, me + 1000);
    EXPECT_EQ(PPCom().ReadTask(concrete_).UserID, me + 1000);
}

using TaskFormDesignerWorkstations = TaskWindowTest;

TEST_F(TaskFormDesignerWorkstations, ASaveAfterAnotherWorkstationsSaveStoresNothing)
{
    tasks::TfrmFormEd designer;
    const int32_t form = PPCom().NewForm(QStringLiteral("Közös lap"), 0);
    designer.LoadForm(form);
    designer.aNewField->trigger();
    // The command only prepares a new field and this call puts it on the form, so the two come in
    // pairs.
    designer.PlaceField(QPoint(10, 10));
    designer.aNewField->trigger();
    designer.PlaceField(QPoint(10, 40));
    designer.aSave->trigger();
    // The first save has given the fields their IDs. The other workstation looks its field up by
    // this number, so it has to match.
    ASSERT_EQ(designer.Canvas->Fields.front().FieldID, kFirstField);
    ASSERT_EQ(otherworkstation::Run("tasks-forms-other-move"), 0);
    // Gives the second save a change of its own to store; the refusal concerns the form as a
    // whole.
    designer.MoveSelected(0, 5);
    try {
        designer.aSave->trigger();
        ADD_FAILURE() << "the other workstation's field overwritten";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Az űrlapot időközben más módosította"));
    }
    // The refused change is still pending in the designer, so it is not mistaken for a saved one.
    EXPECT_TRUE(designer.Modified());
    EXPECT_EQ(PPCom().Forms().LoadFormFields(form).front().Left, 50) << "the other's move stays";
}

} // namespace
