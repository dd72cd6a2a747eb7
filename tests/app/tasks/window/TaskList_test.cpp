// The task list under the tree: what its filter keeps, the date commands'
// periods and the sorting by a column.
#include "tests/app/tasks/window/TaskWindowFixture.h"

#include "app/tasks/window/TaskViews.h"
#include "base/core/TPrgIni.h"

#include <QAction>
#include <QDate>

using namespace tasks;

namespace {

using TaskList = TaskWindowTest;

// Counts whole days from 30 December 1899, day zero of TDateTime: 1 January 1900 gives 2. The
// result has no fraction, so it stands for midnight.
TDateTime DayOf(int year, int month, int day) { return double(QDate(1899, 12, 30).daysTo(QDate(year, month, day))); }

// Returns the IDs in ascending order, whatever column the list is sorted by. Repeated IDs are
// kept, so a task listed twice would fail a comparison.
std::vector<int32_t> Listed(const TfrmPPMain& window)
{
    std::vector<int32_t> ids;
    for (const TListData& row : window.Rows())
        ids.push_back(row.NodeID);
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST_F(TaskList, TheDateCommandsGiveTheirPeriods)
{
    // Only the week's first day is stored, since its last day is always six days later. The month
    // needs both ends because its length varies.
    struct TCase {
        const char* Name;
        TDateTime Day;
        TDateTime WeekFrom;
        TDateTime MonthFrom, MonthTo;
    };
    const TCase cases[] = {
        {"a Sunday: the Monday six days before", DayOf(2026, 12, 27), DayOf(2026, 12, 21), DayOf(2026, 12, 1),
         DayOf(2026, 12, 31)},
        {"a Monday: itself", DayOf(2026, 12, 21), DayOf(2026, 12, 21), DayOf(2026, 12, 1), DayOf(2026, 12, 31)},
        {"a leap February", DayOf(2028, 2, 29), DayOf(2028, 2, 28), DayOf(2028, 2, 1), DayOf(2028, 2, 29)},
        {"a week over the year's end", DayOf(2027, 1, 2), DayOf(2026, 12, 28), DayOf(2027, 1, 1),
         DayOf(2027, 1, 31)},
    };
    for (const TCase& c : cases) {
        TDateTime from = 0, to = 0;
        // The added 0.75 is 18:00, so the week must come out in whole days even when the input
        // carries a time. For Sunday 27 December 2026 at 18:00, from is the 21st and to is the
        // 27th, both at midnight.
        TfrmPPMain::WeekOf(c.Day + 0.75, from, to);
        EXPECT_EQ(from, c.WeekFrom) << c.Name;
        EXPECT_EQ(to, c.WeekFrom + 6) << c.Name;
        TfrmPPMain::MonthOf(c.Day, from, to);
        EXPECT_EQ(from, c.MonthFrom) << c.Name;
        EXPECT_EQ(to, c.MonthTo) << c.Name;
    }
}

TEST_F(TaskList, TodaysTasksAreTheOpenOnesStartedByTodayNotOneClosedToday)
{
    const int32_t tree = Project(QStringLiteral("Mai"));
    const int32_t started = NewTask(tree, -1, QStringLiteral("Tegnap kezdett"));
    // Moves the start back one day while the task stays open, which shows that the today list
    // takes earlier starts and not just those equal to today.
    Store(started, [this](TPPNodeData& data) { data.StartDate = Today() - 1; });
    const int32_t today = NewTask(tree, -1, QStringLiteral("Ma kezdődő"));
    const int32_t tomorrow = NewTask(tree, -1, QStringLiteral("Holnapi"));
    Store(tomorrow, [this](TPPNodeData& data) { data.StartDate = Today() + 1; });
    const int32_t closedToday = NewTask(tree, -1, QStringLiteral("Ma lezárt"));
    PPCom().CompleteTask(closedToday);
    TfrmPPMain& window = Window();
    window.aListAllTasks->trigger();
    // Two tasks drop out for different reasons: one starts after today, the other is completed
    // although its start date was left untouched.
    window.aListTodayTasks->trigger();
    EXPECT_EQ(Listed(window), (std::vector<int32_t>{started, today}));
    // Lifting the date filter brings back both the future and the completed task, so their absence
    // above came from the filter and not from the list kind.
    window.mListAllDate->trigger();
    EXPECT_EQ(Listed(window), (std::vector<int32_t>{started, today, tomorrow, closedToday}));
}

TEST_F(TaskList, LogicalGroupsAndTheChildrenOfADeletedTaskAreNeverListed)
{
    const int32_t tree = Project(QStringLiteral("Csoportos"));
    const int32_t group = NewTask(tree, -1, QStringLiteral("Csoport"));
    // The group also gets a priority, as the high-priority list is among those tried below and the
    // group must stay out of it for being a group.
    Store(group, [](TPPNodeData& data) {
        data.LogicalGroup = 1;
        data.Priority = 2;
    });
    const int32_t member = NewTask(tree, group, QStringLiteral("Tag"));
    const int32_t gone = NewTask(tree, -1, QStringLiteral("Törölt szülő"));
    const int32_t orphan = NewTask(tree, gone, QStringLiteral("Árva"));
    // Deleted on its own, as older data has it: its child stays live.
    PPCom().MarkTaskDeleted(gone);
    TfrmPPMain& window = Window();
    // The three kinds may list different tasks, so the loop checks only that the group and the
    // orphan are absent, not the full contents.
    for (QAction* kind : {window.aListAllTasks, window.aListMyTasks, window.aListHighPriorityTasks}) {
        kind->trigger();
        const std::vector<int32_t> listed = Listed(window);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), group), 0) << kind->objectName().toStdString();
        EXPECT_EQ(std::count(listed.begin(), listed.end(), orphan), 0) << kind->objectName().toStdString();
    }
    // The loop ends on the high-priority list, so the kind is set back first. The member remains
    // although its parent is hidden: a logical group hides itself, not its children, whereas a
    // deleted parent takes its live child out of the list.
    window.aListAllTasks->trigger();
    EXPECT_EQ(Listed(window), (std::vector<int32_t>{member}));
    // Showing logical groups adds the group alone; the deleted task and its child stay out.
    window.aShowLogicalTasks->trigger();
    EXPECT_EQ(Listed(window), (std::vector<int32_t>{group, member}));
}

TEST_F(TaskList, TheSameColumnTwiceReversesAnotherSortsAscending)
{
    const int32_t tree = Project(QStringLiteral("Rendezett"));
    // The creation order is neither ascending nor descending, so neither result below can come
    // from unsorted rows. The names are decoded as UTF-8 because of the accented letter in one of
    // them.
    for (const char* name : {"Bab", "Alma", "Cékla"})
        NewTask(tree, -1, QString::fromUtf8(name));
    TfrmPPMain& window = Window();
    window.aListAllTasks->trigger();
    // Reads the rows afresh on each call and keeps their display order, which Listed would lose by
    // sorting.
    const auto names = [&] {
        QStringList list;
        for (const TListData& row : window.Rows())
            list << row.Caption;
        return list;
    };
    window.SortList(0);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Alma"), QStringLiteral("Bab"), QStringLiteral("Cékla")}));
    window.SortList(0);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Cékla"), QStringLiteral("Bab"), QStringLiteral("Alma")}));
    // Sorting by another column in between makes the return to column 0 a fresh ascending sort,
    // with Alma in front again. All three rows hold the same project name in column 3, so that
    // sort has only ties.
    window.SortList(3);
    window.SortList(0);
    EXPECT_EQ(names().front(), QStringLiteral("Alma"));
    EXPECT_EQ(window.ListModel->rowCount(), 3);
    EXPECT_EQ(window.ListModel->index(0, 3).data().toString(), QStringLiteral("Rendezett"));
}

} // namespace
