// When a task may be completed, what completing it moves and closes, and
// predecessors that would go round in a circle.
#include "tests/app/tasks/data/TasksFixture.h"

#include "base/core/Exceptions.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

using namespace tasks;

namespace {

using TaskRules = TasksTest;

// Deleted children are ignored, and a suspended one blocks just like an open one. A task with no
// live child and no condition group has nothing to wait for and can be completed.
TEST_F(TaskRules, ATaskIsCompletableWhenEveryLiveChildIsClosed)
{
    enum Child { None, Deleted, Closed, Open, Suspended };
    struct Case {
        const char* Name;
        std::vector<Child> Children;
        bool Completable;
    };
    const Case cases[] = {
        {"no children, no groups", {}, true},
        {"only a deleted child", {Deleted}, true},
        {"closed and deleted", {Closed, Deleted}, true},
        {"a suspended child", {Closed, Suspended}, false},
        {"an open child", {Open}, false},
    };
    const int32_t project = Com().NewProject(QStringLiteral("P"), 1, -1);
    for (const Case& c : cases) {
        // Each case has its own parent, so the children of one case cannot affect another.
        const int32_t parent = Task(project, -1, QString::fromUtf8(c.Name));
        for (const Child child : c.Children) {
            const int32_t id = Task(project, parent, QStringLiteral("gyerek"));
            // The deleted child keeps its open state, so what lets the parent be completed is the
            // deleted mark alone.
            if (child == Deleted)
                Com().MarkTaskDeleted(id);
            if (child == Closed || child == Suspended)
                Change(id, [child](TPPNodeData& data) { data.State = child == Closed ? 2 : 1; });
        }
        EXPECT_EQ(Com().CanCompleteTask(parent), c.Completable) << c.Name;
        if (!c.Completable) {
            // CompleteTask checks the conditions itself and raises an error, so a caller that did
            // not ask CanCompleteTask first cannot get round them.
            EXPECT_EQ(Raised([&] { Com().CompleteTask(parent); }),
                      QStringLiteral("A feladat (#%1) nem jelenthető készre, nem teljesültek az előírt feltételek")
                          .arg(parent))
                << c.Name;
        }
    }
}

// Within a group every required task has to be closed; between groups one that is fully closed is
// enough.
TEST_F(TaskRules, EitherOfTwoConditionGroupsSuffices)
{
    const int32_t project = Com().NewProject(QStringLiteral("P"), 1, -1);
    const int32_t task = Task(project, -1, QStringLiteral("Átadás"));
    const int32_t a = Task(project, -1, QStringLiteral("A"));
    const int32_t b = Task(project, -1, QStringLiteral("B"));
    const int32_t c = Task(project, -1, QStringLiteral("C"));
    EXPECT_EQ(Com().AddConditionGroup(task, {a, b}), 1);
    EXPECT_EQ(Com().AddConditionGroup(task, {c}), 2);
    EXPECT_EQ(Com().ListConditionGroups(task), (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(Com().ConditionsMet(task));
    Com().CompleteTask(a);
    EXPECT_FALSE(Com().ConditionsMet(task)) << "half of the first group";
    // C is the only member of group 2, so closing it meets that group while group 1 still waits
    // for B.
    Com().CompleteTask(c);
    EXPECT_TRUE(Com().ConditionsMet(task)) << "the whole second group";
    // Group 2 now needs B in place of C. B is open and group 1 needs it too, so the condition that
    // was met a moment ago no longer is.
    Com().ReplaceConditionGroup(task, 2, {b});
    EXPECT_FALSE(Com().ConditionsMet(task));
    // Deleting group 2 leaves group 1 under its own number.
    Com().DeleteConditionGroup(task, 2);
    EXPECT_EQ(Com().ListConditionGroups(task), (std::vector<int32_t>{1}));
    // A is already closed, so closing B completes group 1 and the task can be completed without an
    // error.
    Com().CompleteTask(b);
    Com().CompleteTask(task);
    EXPECT_EQ(Stored(task).State, 2);
    // The listing joins each condition with the caption, owner and present state of the task it
    // requires, so the closed state of B shows up here.
    const std::vector<TCondData> listed = Com().ListConditions(task, 1);
    ASSERT_EQ(listed.size(), 2U);
    EXPECT_EQ(listed[0].Caption, QStringLiteral("A"));
    EXPECT_EQ(listed[0].UserName, QStringLiteral("Kovács Anna"));
    EXPECT_EQ(listed[1].State, 2);
}

// Completing a task looks at its parent; an auto-close parent whose live children are all closed
// is completed too, and the same question is then asked one level up.
TEST_F(TaskRules, AutoCloseParentsCloseUpTheTreeTheSameDayOnceTheirOtherChildrenAreDone)
{
    const int32_t project = Com().NewProject(QStringLiteral("P"), 1, -1);
    const int32_t top = Task(project, -1, QStringLiteral("Felső"));
    const int32_t middle = Task(project, top, QStringLiteral("Középső"));
    const int32_t leaf = Task(project, middle, QStringLiteral("Levél"));
    const int32_t sibling = Task(project, middle, QStringLiteral("Testvér"));
    const int32_t gone = Task(project, top, QStringLiteral("Törölt"));
    // The deleted task is still open below top. It must not keep top from closing.
    Com().MarkTaskDeleted(gone);
    for (const int32_t id : {top, middle})
        Change(id, [](TPPNodeData& data) { data.AutoClose = true; });
    // The leaf has an auto-close parent that its completion may close. The top task has neither a
    // parent nor a successor, so nothing would follow from changing it.
    EXPECT_TRUE(Com().NeedsChangeProcessing(leaf));
    EXPECT_FALSE(Com().NeedsChangeProcessing(top));
    Com().CompleteTask(leaf);
    EXPECT_EQ(Stored(middle).State, 0) << "its sibling is still open";
    // This one call closes three levels: the sibling, then middle, as both its children are
    // closed, then top, whose only other child is deleted.
    Com().CompleteTask(sibling);
    for (const int32_t id : {sibling, middle, top}) {
        EXPECT_EQ(Stored(id).State, 2) << id;
        EXPECT_EQ(Stored(id).ClosedDate, Today()) << id;
    }
}

// Mode 2 counts the lag from the predecessor's end and mode 1 from its start. A task left in its
// initial mode stays where it is, and so does a closed one.
TEST_F(TaskRules, CompletingMovesOpenSuccessorsByTheirModeAndLag)
{
    const int32_t project = Com().NewProject(QStringLiteral("P"), 1, -1);
    const int32_t task = Task(project, -1, QStringLiteral("Alap"));
    const int32_t afterEnd = Task(project, -1, QStringLiteral("Vége után"));
    const int32_t afterStart = Task(project, -1, QStringLiteral("Kezdés után"));
    const int32_t fixed = Task(project, -1, QStringLiteral("Rögzített"));
    const int32_t belowFixed = Task(project, -1, QStringLiteral("Rögzített után"));
    const int32_t closed = Task(project, -1, QStringLiteral("Lezárt"));
    // The planned end would be 35 days ago. A start counted from the plan would then differ
    // clearly from one counted from the day of completion.
    const TDateTime past = Today() - 40;
    Change(task, [&](TPPNodeData& data) { data.StartDate = past; data.Duration = 5; });
    Change(afterEnd, [&](TPPNodeData& data) {
        data.PredecessorID = task, data.StartMode = 2, data.Lag = 3, data.Duration = 4;
    });
    Change(afterStart, [&](TPPNodeData& data) {
        data.PredecessorID = afterEnd, data.StartMode = 1, data.Lag = 2;
    });
    Change(fixed, [&](TPPNodeData& data) { data.PredecessorID = task, data.StartDate = past; });
    Change(belowFixed, [&](TPPNodeData& data) {
        data.PredecessorID = fixed, data.StartMode = 1, data.StartDate = past;
    });
    Change(closed, [&](TPPNodeData& data) {
        data.PredecessorID = task, data.StartMode = 2, data.State = 2, data.ClosedDate = past, data.StartDate = past;
    });
    Com().CompleteTask(task);
    // The task ends on the day it is completed, so its successor starts 3 days after today and not
    // 3 days after the planned end.
    EXPECT_EQ(Stored(afterEnd).StartDate, Today() + 3);
    // The move is passed on: this task counts from the new start of its predecessor, today + 3,
    // and adds its lag of 2. The predecessor's duration of 4 plays no part in mode 1.
    EXPECT_EQ(Stored(afterStart).StartDate, Today() + 3 + 2);
    for (const int32_t untouched : {fixed, belowFixed, closed})
        EXPECT_EQ(Stored(untouched).StartDate, past) << untouched;
    // A date change moves them from the task's own days.
    Com().Reschedule(task, Today() + 10, Today() + 15);
    // The new end is today + 15, and the lag of 3 makes 18. The next task follows at 18 + 2 = 20.
    // The task was already completed, yet its new days still move its successors.
    EXPECT_EQ(Stored(afterEnd).StartDate, Today() + 18);
    EXPECT_EQ(Stored(afterStart).StartDate, Today() + 20);
}

// The check follows the whole chain of predecessors, not just the direct one. Since files may hold
// a circle all the same, the walk over successors must end by itself as well.
TEST_F(TaskRules, APredecessorClosingACircleIsRefusedAndAStoredCircleStillEnds)
{
    const int32_t project = Com().NewProject(QStringLiteral("P"), 1, -1);
    const int32_t a = Task(project, -1, QStringLiteral("A"));
    const int32_t b = Task(project, -1, QStringLiteral("B"));
    const int32_t c = Task(project, -1, QStringLiteral("C"));
    const QString refused = QStringLiteral("Nem adhat meg önmagára mutató hivatkozást");
    // The first argument is the task that waits and the second its predecessor, so B follows A and
    // C follows B.
    Com().SetTaskPredecessor(b, a);
    Com().SetTaskPredecessor(c, b);
    EXPECT_EQ(Raised([&] { Com().SetTaskPredecessor(a, b); }), refused) << "A→B→A";
    EXPECT_EQ(Raised([&] { Com().SetTaskPredecessor(a, c); }), refused) << "A→B→C→A";
    EXPECT_EQ(Raised([&] { Com().SetTaskPredecessor(a, a); }), refused) << "itself";
    // Saving the whole task with a changed predecessor is refused like setting the link alone.
    EXPECT_EQ(Raised([&] { Change(a, [&](TPPNodeData& data) { data.PredecessorID = c; }); }), refused);
    EXPECT_EQ(Stored(a).PredID, -1);
    // A circle a file brought from elsewhere holds: each task moves once.
    schema::PPNODE_Record record = Stored(a);
    record.PredID = c;
    TTopFile& file = *Com().Tables().Ppnode();
    int32_t key = a;
    // The read only makes A's row the current one for the update. It goes into a separate record
    // because reading into the prepared one would overwrite the changed predecessor.
    schema::PPNODE_Record positioned{};
    file.DataLen = sizeof positioned;
    ASSERT_TRUE(file.btrv(engine::op::kGetEqual, &positioned, 0, &key));
    file.DataLen = sizeof record;
    ASSERT_TRUE(file.btrv(engine::op::kUpdate, &record, 0, &key));
    for (const int32_t id : {a, b, c})
        Change(id, [](TPPNodeData& data) { data.StartMode = 2; data.Lag = 1; data.Duration = 1; });
    Com().Reschedule(a, Today(), Today());
    // B starts at A's end plus the lag of 1. With its duration of 1 it ends at today + 2, and C
    // follows a day later at today + 3.
    EXPECT_EQ(Stored(b).StartDate, Today() + 1);
    EXPECT_EQ(Stored(c).StartDate, Today() + 3);
    // C is A's predecessor, so going on round the circle would put A at today + 5. A keeps the
    // date it was given.
    EXPECT_EQ(Stored(a).StartDate, Today()) << "the task the walk began at";
}

// High priority and started both require a live task, so a deleted task or one of a template is
// neither, whatever its priority and start date.
TEST_F(TaskRules, ALiveTaskIsANotDeletedTaskOfAProject)
{
    const int32_t project = Com().NewProject(QStringLiteral("P"), 1, -1);
    const int32_t templ = Com().NewTemplate(QStringLiteral("S"));
    struct Case {
        const char* Name;
        int32_t Tree;
        bool Deleted;
        int32_t Priority;
        // A start of 0 is today and does not count as started; only a start before today does.
        double Start;  // days from today
        bool Live, High, Started;
    };
    const Case cases[] = {
        {"plain", project, false, 1, 0, true, false, false},
        {"high", project, false, 2, 0, true, true, false},
        {"started yesterday", project, false, 1, -1, true, false, true},
        {"deleted, high, started", project, true, 2, -3, false, false, false},
        {"of a template", templ, false, 2, -3, false, false, false},
    };
    for (const Case& c : cases) {
        const int32_t id = Task(c.Tree, -1, QString::fromUtf8(c.Name));
        // The values are saved before the task is marked deleted, so the deleted row really holds
        // the high priority and the past start that must be ignored.
        Change(id, [&](TPPNodeData& data) { data.Priority = c.Priority, data.StartDate = Today() + c.Start; });
        if (c.Deleted)
            Com().MarkTaskDeleted(id);
        const schema::PPNODE_Record task = Stored(id);
        EXPECT_EQ(Com().IsLiveTask(task), c.Live) << c.Name;
        EXPECT_EQ(Com().IsHighPriorityTask(task), c.High) << c.Name;
        EXPECT_EQ(Com().IsStartedTask(task), c.Started) << c.Name;
    }
    // The numbers are those stored in the task rows: state 1 is suspended, between open at 0 and
    // closed at 2, and priority 0 is low, one below the 1 a new task gets.
    EXPECT_EQ(StateText(1), QStringLiteral("Felfüggesztett"));
    EXPECT_EQ(DeletedText(1), QStringLiteral("Törölt"));
    EXPECT_EQ(PriorityText(0), QStringLiteral("Alacsony"));
}

} // namespace
