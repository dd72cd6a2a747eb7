// The task lists by user or project with their filter, and the recent list.
#include "tests/app/tasks/data/TasksFixture.h"

#include "base/core/TSysr.h"
#include "tests/app/kova/KovaDouble.h"

#include <QSet>

#include <map>

using namespace tasks;

namespace {

using TaskLists = TasksTest;

std::vector<int32_t> Ids(const std::vector<TListData>& rows)
{
    std::vector<int32_t> ids;
    for (const TListData& row : rows)
        ids.push_back(row.NodeID);
    return ids;
}

TEST_F(TaskLists, AClosedProjectsTaskIsNeverListed)
{
    const int32_t open = Com().NewProject(QStringLiteral("Nyitott"), 1, -1);
    const int32_t closed = Com().NewProject(QStringLiteral("Lezárt"), 1, -1);
    const int32_t shown = Task(open, -1, QStringLiteral("Látszik"));
    Task(closed, -1, QStringLiteral("Nem látszik"));
    Com().SetProjectState(closed, 2);
    const int32_t later = Task(closed, -1, QStringLiteral("Később jött"));
    Com().SetProjectState(closed, 2);
    TPPListFilter filter;
    InitFilter(filter);
    std::vector<TListData> rows;
    Com().BuildTaskList(rows, filter, {});
    EXPECT_EQ(Ids(rows), (std::vector<int32_t>{shown}));
    AddFilterProject(filter, closed);
    AddFilterProject(filter, open);
    Com().BuildTaskList(rows, filter, {});
    EXPECT_EQ(Ids(rows), (std::vector<int32_t>{shown}));
    EXPECT_EQ(Stored(later).ProjState, 2);
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].ProjectName, QStringLiteral("Nyitott"));
    EXPECT_EQ(rows[0].LogonName.trimmed(), QStringLiteral("anna"));
    const int32_t below = Task(open, shown, QStringLiteral("Alatta"));
    TListData row;
    Com().LoadListData(row, below);
    EXPECT_EQ(row.ParentPath, QStringLiteral("Látszik"));
    EXPECT_EQ(row.Caption, QStringLiteral("Alatta"));
    EXPECT_EQ(Raised([&] { Com().LoadListData(row, 99); }), QStringLiteral("Nem található a(z) 99 kódú feladat"));
}

TEST_F(TaskLists, RowsShowTheirParentsPathAndProjectAsOfTheirFill)
{
    const int32_t house = Com().NewProject(QStringLiteral("Ház"), 1, -1);
    const int32_t garden = Com().NewProject(QStringLiteral("Kert"), 1, -1);
    const int32_t walls = Task(house, -1, QStringLiteral("Falak"));
    const int32_t brick = Task(house, walls, QStringLiteral("Tégla"));
    const int32_t mortar = Task(house, walls, QStringLiteral("Habarcs"));
    const int32_t joint = Task(house, mortar, QStringLiteral("Fuga"));
    const int32_t lawn = Task(garden, -1, QStringLiteral("Gyep"));
    const auto paths = [&] {
        TPPListFilter filter;
        InitFilter(filter);
        std::vector<TListData> rows;
        Com().BuildTaskList(rows, filter, {});
        std::map<int32_t, std::pair<QString, QString>> shown;
        for (const TListData& row : rows)
            shown[row.NodeID] = {row.ParentPath, row.ProjectName};
        return shown;
    };
    using TShown = std::map<int32_t, std::pair<QString, QString>>;
    EXPECT_EQ(paths(), (TShown{{walls, {QString(), QStringLiteral("Ház")}},
                               {brick, {QStringLiteral("Falak"), QStringLiteral("Ház")}},
                               {mortar, {QStringLiteral("Falak"), QStringLiteral("Ház")}},
                               {joint, {QStringLiteral("Falak\\Habarcs"), QStringLiteral("Ház")}},
                               {lawn, {QString(), QStringLiteral("Kert")}}}));
    // A parent renamed between two fills shows renamed in the next.
    Change(walls, [](TPPNodeData& data) { data.Caption = QStringLiteral("Fal"); });
    const TShown again = paths();
    EXPECT_EQ(again.at(brick).first, QStringLiteral("Fal"));
    EXPECT_EQ(again.at(joint).first, QStringLiteral("Fal\\Habarcs"));
    TListData row;
    Com().LoadListData(row, joint);
    EXPECT_EQ(row.ParentPath, QStringLiteral("Fal\\Habarcs"));
    EXPECT_EQ(row.ProjectName, QStringLiteral("Ház"));
}

TEST_F(TaskLists, BetweenFromAndToATaskStartedByToIsListedWhenOpenOrClosedFromFrom)
{
    const TDateTime from = Today();
    const TDateTime to = Today() + 10;
    struct Case {
        const char* Name;
        double Start, Closed;
        bool Listed;
    };
    const Case cases[] = {
        {"open, started before", -5, 0, true},
        {"open, starts on To", 10, 0, true},
        {"open, starts after To", 11, 0, false},
        {"closed the day before From", -5, -1, false},
        {"closed on From", -5, 0.0001, true},
        {"closed within", -5, 3, true},
    };
    const int32_t project = Com().NewProject(QStringLiteral("P"), 1, -1);
    std::map<int32_t, const Case*> byId;
    for (const Case& c : cases) {
        const int32_t id = Task(project, -1, QString::fromUtf8(c.Name));
        Change(id, [&](TPPNodeData& data) {
            data.StartDate = Today() + c.Start;
            if (c.Closed != 0) {
                data.State = 2;
                data.ClosedDate = std::floor(Today() + c.Closed);
            }
        });
        byId[id] = &c;
    }
    TPPListFilter filter;
    InitFilter(filter);
    filter.From = from;
    filter.To = to;
    std::vector<TListData> rows;
    Com().BuildTaskList(rows, filter, {});
    const std::vector<int32_t> listed = Ids(rows);
    for (const auto& [id, c] : byId)
        EXPECT_EQ(std::find(listed.begin(), listed.end(), id) != listed.end(), c->Listed) << c->Name;
    filter.From = filter.To = 0;
    Com().BuildTaskList(rows, filter, {});
    EXPECT_EQ(rows.size(), std::size(cases)) << "without days every task";
}

TEST_F(TaskLists, UsersAndProjectsFilterEachOtherAndTheWindowsTestHasTheLastWord)
{
    const int32_t p = Com().NewProject(QStringLiteral("P"), 1, -1);
    const int32_t q = Com().NewProject(QStringLiteral("Q"), 1, -1);
    const int32_t annaP = Task(p, -1, QStringLiteral("b anna P"));
    const int32_t celiaP = Task(p, -1, QStringLiteral("a cili P"));
    const int32_t annaQ = Task(q, -1, QStringLiteral("c anna Q"));
    Com().SetTaskUser(celiaP, 3);
    TPPListFilter filter;
    InitFilter(filter);
    EXPECT_EQ(filter.Users, (std::vector<int32_t>{1}));
    AddFilterUser(filter, 3);
    AddFilterUser(filter, 1);
    AddFilterUser(filter, 3);
    EXPECT_EQ(filter.Users, (std::vector<int32_t>{1, 3})) << "an id is kept once";
    std::vector<TListData> rows;
    Com().BuildTaskList(rows, filter, {});
    EXPECT_EQ(Ids(rows), (std::vector<int32_t>{annaP, annaQ, celiaP})) << "by logon name, then id";
    AddFilterProject(filter, p);
    Com().BuildTaskList(rows, filter, {});
    EXPECT_EQ(Ids(rows), (std::vector<int32_t>{annaP, celiaP}));
    filter.Users.clear();
    Com().BuildTaskList(rows, filter, [](const schema::PPNODE_Record& task) { return task.UserID == 3; });
    EXPECT_EQ(Ids(rows), (std::vector<int32_t>{celiaP}));
    filter.Projects.clear();
    Com().BuildTaskList(rows, filter, {});
    EXPECT_EQ(rows.size(), 3U) << "no user and no project: every task";
    TPPCom::SortTaskList(rows, 0, true);
    EXPECT_EQ(Ids(rows), (std::vector<int32_t>{celiaP, annaP, annaQ}));
    TPPCom::SortTaskList(rows, 0, false);
    EXPECT_EQ(Ids(rows), (std::vector<int32_t>{annaQ, annaP, celiaP}));
}

TEST_F(TaskLists, TasksWithOpenKovaEventsAreKnownWhileTheListIsBuilt)
{
    kovatest::TKovaDMDouble kova;
    const int32_t p = Com().NewProject(QStringLiteral("P"), 1, -1);
    const int32_t a = Task(p, -1, QStringLiteral("A"));
    const int32_t b = Task(p, -1, QStringLiteral("B"));
    kova.userTasks = {b};
    Com().KovaDM = &kova;
    TPPListFilter filter;
    InitFilter(filter);
    std::vector<TListData> rows;
    for (const bool enabled : {true, false}) {
        Sysr().kxrtkova = enabled;
        QSet<int32_t> withEvents;
        Com().BuildTaskList(rows, filter, [&](const schema::PPNODE_Record& task) {
            if (Com().HasKovaEvents(task.NodeID))
                withEvents.insert(task.NodeID);
            return true;
        });
        EXPECT_EQ(withEvents, enabled ? QSet<int32_t>{b} : QSet<int32_t>{}) << enabled;
        EXPECT_FALSE(Com().HasKovaEvents(b)) << "cleared after the list";
    }
    EXPECT_EQ(rows.size(), 2U);
    (void)a;
}

TEST_F(TaskLists, TheRecentListHoldsTenIdsEachOnceNewestFirst)
{
    QStringList recent;
    for (int32_t id = 1; id <= 12; ++id)
        PushRecentID(recent, id);
    PushRecentID(recent, 5);
    EXPECT_EQ(recent, (QStringList{"5", "12", "11", "10", "9", "8", "7", "6", "4", "3"}));
}

} // namespace
