// KOVA's event lists over one small store: every list and view against the
// events it must give, the closed, unread, marked, due and today-worked
// cases, the partner filter, the area rule per row, the visibility level of
// the current version, the view codes that have no list.
#include "tests/tools/kova/kit/KovaCachesFixture.h"

#include "tools/kova/data/KovaConstants.h"
#include "tools/kova/data/KovaReportLists.h"
#include "tools/kova/data/KovaSeed.h"
#include "tools/kova/data/KovaViews.h"

#include <QDateTime>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

using namespace kova::data;
using namespace Qt::StringLiterals;

namespace {

// Every test runs as this user: SetUp makes him the current user, and events are assigned to him
// unless a test says otherwise. kOther owns the events by default and has a row of his own that
// lets him into area 4, so a list that took the wrong user's rights or marks gives different IDs.
constexpr int kMe = 1;
constexpr int kOther = 2;

// Statuses
constexpr int kActive = 0;
// The open lists leave out kDeleted and, while ShowClosed is off, kClosed; the other four statuses
// stay in. The status list for kActive also gives kReactivated and kReopened events: 5 and 6 stand
// beside 1, 7 and 10.
constexpr int kDeleted = 1;
constexpr int kClosed = 2;
constexpr int kResolved = 3;
constexpr int kReactivated = 4;
constexpr int kReopened = 5;

// Eight hours after the start of the day, so an offset of an hour either way stays within the same
// date. The range from Day(0) less an hour to Day(1) therefore holds a version modified at Day(0).
QDateTime Day(int offset)
{
    return QDate::currentDate().addDays(offset).startOfDay().addSecs(8 * 3600);
}

// One event with its one version.
struct TListEvent {
    // The tests set fields by name, and C++ wants such initializers in the order of declaration,
    // so a field moved here breaks them. The defaults describe an event the current user finds in
    // his assigned list: active, in an open area, undated, at level 0.
    int ID;
    int Area = 1;  // areas 1, 2 in project 1 (partner P1), 3 in project 2 (P2), 4 in project 1
    int Status = kActive;
    int Owner = kOther;
    int Assign = kMe;
    int Priority = 1;
    QDateTime Due = NoDate();
    // Three days back keeps an event out of the today-worked and modified-today lists unless a
    // test dates it itself.
    QDateTime Modified = Day(-3);
    int Level = 0;
    // -1 in the type, task and document columns stands for none, so an event joins a type, task or
    // document list only when it sets the field.
    int Type = -1;
    int Task = -1;
    int Doc = -1;
    int Minutes = 0;
    // The user the version's minutes are booked to. This is separate from Owner and Assign,
    // because the today-worked list goes by this one.
    int VersionUser = kOther;
};

// Must agree with the area rows inserted in SetUp, since the project is written into the event as
// well as following from its area. Area 3 gives project 2; areas 1, 2 and 4 give project 1.
int ProjectOfArea(int area)
{
    return area == 3 ? 2 : 1;
}

class KovaReportListsTest : public KovaCachesTest {
protected:
    // Lets a derived fixture name the record files it needs; the tests on this class itself ask
    // for none.
    explicit KovaReportListsTest(const QStringList& recordFiles = {}) : KovaCachesTest(recordFiles) {}

    void SetUp() override
    {
        // The base comes first because everything after it works through dm_.
        KovaCachesTest::SetUp();
        dm_.CurrentUserID = kMe;
        dm_.ShowClosed = false;
        // Projects 1 and 2 differ in partner, which is what the partner filter is tried on.
        // Project 3 has no area below, so no event lands in it.
        Add(u"INSERT INTO kova.PROJECTS (ID, Name, OwnerID, Created, Contact, Status, Partner) VALUES "
            "(1, 'Első', 1, ?, 1, 0, 'P1'), (2, 'Második', 1, ?, 1, 0, 'P2'), (3, 'Harmadik', 1, ?, 1, 0, '')",
            {Day(-30), Day(-30), Day(-30)});
        Add(u"INSERT INTO kova.AREAS (ID, PrID, Name, Created, Status, OwnerID, DueDate, ArTypeID, Contact) VALUES "
            "(1, 1, 'Fejlesztés', ?, 0, 1, ?, -1, 1), (2, 1, 'Hibák', ?, 0, 1, ?, -1, 1), "
            "(3, 2, 'Oktatás', ?, 0, 1, ?, -1, 1), (4, 1, 'Titkos', ?, 0, 1, ?, -1, 1)",
            {Day(-30), NoDate(), Day(-30), NoDate(), Day(-30), NoDate(), Day(-30), NoDate()});
        // Area 4 is barred to the current user; area 2 has a row that lets him in.
        Add(u"INSERT INTO kova.RTAREA (UserID, AreaID, Rights, PrvIndex) VALUES (1, 4, 3, 1), (1, 2, 3, 0), "
            "(2, 4, 3, 0)",
            {});
    }

    // Runs the statement at once. The values fill the question marks in order, so a column added
    // to one of the inserts needs its value at the same place in the list.
    void Add(QStringView sql, const std::vector<TKovaSqlValue>& values)
    {
        KovaQueryPtr statement = dm_.GetQuery(sql.toString());
        BindSqlValues(*statement, values);
        statement->Exec();
    }

    void AddEvent(const TListEvent& e)
    {
        // The event row names version 1 as its current one, so it belongs with the version row
        // that follows. The creation day comes from the ID (event 5 is created on day -15), which
        // lets a date range pick out events, and the subject is the ID as text.
        Add(u"INSERT INTO kova.REPORTS (ID, PrID, AreaID, VerID, OwnerID, Created, Subject, RepTypID, FormID, FmVer, "
            "Status, MsgID, AssignID, TaskID, DocID) VALUES (?, ?, ?, 1, ?, ?, ?, ?, -1, 0, ?, -1, ?, ?, ?)",
            {e.ID, ProjectOfArea(e.Area), e.Area, e.Owner, Day(-10 - e.ID), e.ID, e.Type, e.Status, e.Assign, e.Task,
             e.Doc});
        // The assignee is stored here as well as in the event row, both from the same field, so
        // the two cannot disagree.
        Add(u"INSERT INTO kova.RPTRACK (RpID, VerID, Modified, UserID, ActType, Priority, AssignID, DueDate, Minute, "
            "Level) VALUES (?, 1, ?, ?, 1, ?, ?, ?, ?, ?)",
            {e.ID, e.Modified, e.VersionUser, e.Priority, e.Assign, e.Due, e.Minutes, e.Level});
    }

    void AddEvents(const std::vector<TListEvent>& events)
    {
        for (const TListEvent& e : events)
            AddEvent(e);
    }

    // The mark is for one user and always for version 1.
    void MarkRead(int reportId, int userId = kMe)
    {
        Add(u"INSERT INTO kova.SHREPORT (RpID, VerID, UserID, ShowDate, iCount) VALUES (?, 1, ?, ?, 1)",
            {reportId, userId, Day(0)});
    }

    void Flag(int reportId, int flagType, int userId = kMe)
    {
        // The row ID is made of event and user, so one event can carry a marker from each: event 7
        // and user 2 give 72. It stays unique while user IDs are below 10, with one marker per
        // user and event.
        Add(u"INSERT INTO kova.FLAGS (ID, UserID, RpID, FlagType) VALUES (?, ?, ?, ?)",
            {reportId * 10 + userId, userId, reportId, flagType});
    }

public:
    // Sorting takes the order of the rows out of the comparison, so expected IDs are written in
    // ascending order. Duplicates are kept, so an event that a join returns twice fails the test.
    // Static and public because the demo fixture, which doesn't derive from this class, calls it
    // too.
    static std::vector<int> Ids(const TKovaReportRows& rows)
    {
        std::vector<int> ids;
        for (const TKovaReportRow& row : rows)
            ids.push_back(row.ID);
        std::sort(ids.begin(), ids.end());
        return ids;
    }

protected:
    // Only the event rows of the view are looked at, with no project chosen (-1). Grouping views
    // hand back a query or groups instead and have their own test.
    std::vector<int> View(int code, const QString& partner = {})
    {
        return Ids(TKovaReportLists(dm_, *caches_).OpenReportView(code, partner, -1).Reports);
    }

    // A new object for each call over the same dm_ and caches_, so a test can change a setting in
    // dm_ between two calls without an earlier list object playing a part.
    TKovaReportLists Lists() { return TKovaReportLists(dm_, *caches_); }
};

// The one store of the table below: each event there for one or two lists.
const std::vector<TListEvent> kWorld = {
    {.ID = 1},                                                     // mine, active, undated
    {.ID = 2, .Status = kClosed},                                  // mine, closed
    {.ID = 3, .Status = kDeleted},                                 // mine, deleted
    {.ID = 4, .Area = 3, .Status = kResolved, .Owner = kMe, .Assign = kOther, .Priority = 2},
    {.ID = 5, .Status = kReactivated, .Priority = 2, .Due = Day(-2)},  // overdue
    {.ID = 6, .Area = 2, .Status = kReopened, .Owner = kMe, .Due = Day(5), .Type = 7},
    {.ID = 7, .Area = 3, .Assign = kOther, .Due = Day(20), .Task = 70, .Doc = 700},
    {.ID = 8, .Area = 4},                                          // barred area
    {.ID = 9, .Area = 3, .Status = kDeleted, .Assign = kOther},    // deleted, project 2
    {.ID = 10, .Modified = Day(0), .Minutes = 30, .VersionUser = kMe},  // worked on today
    {.ID = 11, .Level = 5},                                        // above the user's level
};

// One call of a list and the IDs it must give, ascending to match Ids. The list is a std::function
// so that a case can capture the date range of its test.
struct TListCase {
    const char* name;
    std::function<TKovaReportRows(TKovaReportLists&)> list;
    std::vector<int> expected;
};

}  // namespace

TEST_F(KovaReportListsTest, EveryListGivesItsEvents)
{
    AddEvents(kWorld);
    // Marker 0 is a real marker, while -1 counts as none: event 1 is among the flagged ones, and
    // event 6 is in the list of those without a marker. Event 7's marker is another user's, so for
    // the current user it has none either.
    Flag(1, 0);
    Flag(5, 3);
    Flag(6, -1);
    Flag(7, 2, kOther);
    // Only the user's own read mark counts. Event 1 leaves the unread list, but event 5, read by
    // kOther, stays in it.
    MarkRead(1);
    MarkRead(5, kOther);
    // Event 7 notifies both users and still has to appear once in the current user's list.
    Add(u"INSERT INTO kova.RPNOTIFY (ID, RpID, UserID, NotType) VALUES (1, 4, 1, 0), (2, 7, 2, 0), (3, 7, 1, 0)",
        {});
    // The task and document lists take no argument; they read these filters from dm_. Event 7 is
    // the only one with this task and document.
    dm_.TaskFilterID = 70;
    dm_.DocFilterID = 700;
    // Events are created on day -10 - ID: [day -15, day -13) holds events 5 and 4.
    const QDateTime from = Day(-15);
    // Event 5 was created exactly at the lower bound, so its place in the created list shows that
    // the start belongs to the range.
    const QDateTime to = Day(-13);

    // With two NoDate() bounds the due list gives the undated events 1, 4 and 10; with one real
    // bound it leaves them out, so "before day 6" gives only 5 (day -2) and 6 (day 5). The marker
    // list's argument is one above the stored marker: 0 asks for none, 1 for marker 0, 4 for
    // marker 3. Closed event 2 appears in the unread, closed unread and closed status lists even
    // though ShowClosed is off, but not when its row is opened alone.
    const std::vector<TListCase> cases = {
        {"owned", [](TKovaReportLists& l) { return l.OpenOwnedReports(kMe, {}); }, {4, 6}},
        {"owned other", [](TKovaReportLists& l) { return l.OpenOwnedReports(kOther, {}); }, {1, 5, 7, 10}},
        {"owned plain P2", [](TKovaReportLists& l) { return l.OpenOwnedReportsPlain(kMe, u"P2"_s); }, {4}},
        {"assigned", [](TKovaReportLists& l) { return l.OpenAssignedReports(kMe, {}, false); }, {1, 5, 6, 10}},
        {"assigned active", [](TKovaReportLists& l) { return l.OpenAssignedReports(kMe, {}, true); }, {1, 5, 6, 10}},
        {"assigned other P2", [](TKovaReportLists& l) { return l.OpenAssignedReportsPlain(kOther, u"P2"_s); },
         {4, 7}},
        {"my dated", [](TKovaReportLists& l) { return l.OpenMyDatedReports({}); }, {5, 6}},
        {"my flagged", [](TKovaReportLists& l) { return l.OpenMyFlaggedReports({}); }, {1, 5}},
        {"my important", [](TKovaReportLists& l) { return l.OpenMyImportantReports({}); }, {5}},
        {"unread", [](TKovaReportLists& l) { return l.OpenUnreadReports({}); }, {2, 5, 6, 10}},
        {"closed unread", [](TKovaReportLists& l) { return l.OpenClosedUnreadReports(kMe, {}); }, {2}},
        {"mine or assigned", [](TKovaReportLists& l) { return l.OpenMineOrAssignedReports(kMe, {}); },
         {1, 4, 5, 6, 10}},
        {"notified", [](TKovaReportLists& l) { return l.OpenNotifiedReports(kMe, {}); }, {4, 7}},
        {"notified P1", [](TKovaReportLists& l) { return l.OpenNotifiedReports(kMe, u"P1"_s); }, {}},
        {"task", [](TKovaReportLists& l) { return l.OpenTaskReports(); }, {7}},
        {"document", [](TKovaReportLists& l) { return l.OpenDocumentReports(); }, {7}},
        {"today worked", [](TKovaReportLists& l) { return l.OpenTodayWorkedReports(-1); }, {10}},
        {"created", [&](TKovaReportLists& l) { return l.OpenCreatedReports({}, from, to); }, {4, 5}},
        {"modified today", [](TKovaReportLists& l) { return l.OpenModifiedReports({}, Day(0).addSecs(-3600), Day(1)); },
         {10}},
        {"due none", [](TKovaReportLists& l) { return l.OpenDueReports({}, NoDate(), NoDate()); }, {1, 4, 10}},
        {"due before day 6", [](TKovaReportLists& l) { return l.OpenDueReports({}, NoDate(), Day(6)); }, {5, 6}},
        {"due day 1 to 30", [](TKovaReportLists& l) { return l.OpenDueReports({}, Day(1), Day(30)); }, {6, 7}},
        {"due P2", [](TKovaReportLists& l) { return l.OpenDueReports(u"P2"_s, NoDate(), Day(30)); }, {7}},
        {"marker none", [](TKovaReportLists& l) { return l.OpenMarkedReports(0, {}); }, {4, 6, 7, 10}},
        {"marker 0", [](TKovaReportLists& l) { return l.OpenMarkedReports(1, {}); }, {1}},
        {"marker 3", [](TKovaReportLists& l) { return l.OpenMarkedReports(4, {}); }, {5}},
        {"priority 2", [](TKovaReportLists& l) { return l.OpenPriorityReports(2, {}); }, {4, 5}},
        {"type 7", [](TKovaReportLists& l) { return l.OpenTypeReports(7, u"P1"_s); }, {6}},
        {"status active", [](TKovaReportLists& l) { return l.OpenStatusReports(kActive, {}); }, {1, 5, 6, 7, 10}},
        {"status deleted", [](TKovaReportLists& l) { return l.OpenStatusReports(kDeleted, {}); }, {3, 9}},
        {"status closed", [](TKovaReportLists& l) { return l.OpenStatusReports(kClosed, {}); }, {2}},
        {"status resolved P2", [](TKovaReportLists& l) { return l.OpenStatusReports(kResolved, u"P2"_s); }, {4}},
        {"partner P2", [](TKovaReportLists& l) { return l.OpenPartnerReports(u"P2"_s); }, {4, 7}},
        {"partner none", [](TKovaReportLists& l) { return l.OpenPartnerReports({}); }, {1, 4, 5, 6, 7, 10}},
        {"project 1", [](TKovaReportLists& l) { return l.OpenProjectReports(1); }, {1, 5, 6, 10}},
        {"area 2", [](TKovaReportLists& l) { return l.OpenAreaReports(2); }, {6}},
        {"row 5", [](TKovaReportLists& l) { return l.OpenReportRow(5); }, {5}},
        {"row closed", [](TKovaReportLists& l) { return l.OpenReportRow(2); }, {}},
        {"deleted", [](TKovaReportLists& l) { return l.OpenDeletedReports({}); }, {3, 9}},
        {"deleted P2", [](TKovaReportLists& l) { return l.OpenDeletedReports(u"P2"_s); }, {9}},
    };
    for (const TListCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A named object, because the cases take the lists by non-const reference and a temporary
        // cannot bind to that.
        TKovaReportLists lists = Lists();
        EXPECT_EQ(Ids(c.list(lists)), c.expected);
    }
}

TEST_F(KovaReportListsTest, EveryViewCodeGivesItsFirstLevel)
{
    // The same events as in the table above but with fewer marks. Event 5 has no marker here and
    // view 18 still gives it, so that view doesn't choose by marker.
    AddEvents(kWorld);
    Flag(1, 0);
    MarkRead(1);
    dm_.TaskFilterID = 70;
    dm_.DocFilterID = 700;
    // Moves some views to another user while the current one stays: view 25 gives 4 and 7, the
    // listable events assigned to kOther, whereas view 13 still gives the current user's.
    dm_.ViewUserID = kOther;
    const std::vector<std::pair<int, std::vector<int>>> events = {
        {12, {4, 6}},       {13, {1, 5, 6, 10}}, {14, {1, 4, 5, 6, 7, 10}}, {15, {3, 9}}, {16, {2, 5, 6, 10}},
        {17, {1}},          {18, {5}},           {19, {5, 6}},              {20, {1, 5, 6, 10}}, {21, {2}},
        {22, {1, 4, 5, 6, 10}}, {23, {}},        {24, {7}},                 {25, {4, 7}}, {26, {}}, {27, {7}},
    };
    for (const auto& [code, expected] : events) {
        SCOPED_TRACE(code);
        EXPECT_EQ(View(code), expected);
    }
}

// The grouping levels read the users through the user file's view.
class KovaReportViewsTest : public KovaReportListsTest {
protected:
    // The four file names only pass through to the base fixture.
    KovaReportViewsTest()
        : KovaReportListsTest({QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"),
                               QStringLiteral("UGYFEL.BDT"), QStringLiteral("PPNODE.BDT")})
    {
    }

    void SetUp() override
    {
        KovaReportListsTest::SetUp();
        // Built after the base SetUp because it takes its directories from installation_.
        views_ = std::make_unique<TKovaViews>(KovaViewSources{installation_.RootDir(), installation_.CompanyDir(),
                                                              installation_.ProgramDir(), QStringLiteral("07")});
    }

    // A member and not a local of SetUp, so that the view of the user file is still there while
    // the test body opens the user queries.
    std::unique_ptr<TKovaViews> views_;
};

TEST_F(KovaReportViewsTest, GroupingViewsGiveProjectsUsersAndGroups)
{
    TKovaReportLists lists = Lists();
    // Both codes honour the project argument: asked for project 2, they give its row and nothing
    // after it, although the store holds three projects.
    for (int code : {0, 1}) {
        // The query comes back unopened, so the caller opens it, walks it and closes it.
        KovaQueryPtr projects = lists.OpenReportView(code, {}, 2).Query;
        ASSERT_TRUE(projects);
        projects->Open();
        ASSERT_FALSE(projects->Eof());
        EXPECT_EQ(projects->Int(0), 2);
        projects->Next();
        EXPECT_TRUE(projects->Eof());
        projects->Close();
    }
    // Keeps the order of the groups, so the comparisons below check the order of the captions as
    // well as their texts.
    const auto captions = [&](int code) {
        QStringList names;
        for (const TKovaTempRow& row : lists.OpenReportView(code, {}, -1).Groups)
            names << row.Name;
        return names;
    };
    EXPECT_EQ(captions(5), ReportStatusGroupCaptions());
    EXPECT_EQ(captions(6), MarkerCaptions());
    EXPECT_EQ(captions(10), PriorityCaptions());
    // The date groups depend on today's date, so their number is compared with a fresh build for
    // the same day and not with a fixed one.
    EXPECT_EQ(captions(7).size(), qsizetype(BuildDateGroups(QDate::currentDate()).size()));
    EXPECT_EQ(captions(8), captions(7));
    EXPECT_EQ(captions(9).size(), qsizetype(BuildDeadlineGroups(QDate::currentDate()).size()));
    // value(0) gives an empty string for an empty list, so a view without groups fails the
    // comparison instead of stopping the run.
    EXPECT_EQ(captions(11).value(0), NoneCaption);
    for (int code : {3, 4}) {
        KovaQueryPtr users = lists.OpenReportView(code, {}, -1).Query;
        ASSERT_TRUE(users);
        users->Open();
        EXPECT_TRUE(users->Eof());  // the file holds no user
        users->Close();
    }
}


TEST_F(KovaReportListsTest, AClosedUnreadEventLeavesItsViewOnceViewed)
{
    AddEvents({{.ID = 1, .Status = kClosed}, {.ID = 2}});
    // ShowClosed is off from SetUp, so the closed event 1 is missing here and only view 21 shows
    // it.
    EXPECT_EQ(View(13), std::vector<int>{2});
    EXPECT_EQ(View(21), std::vector<int>{1});
    MarkRead(1);
    EXPECT_EQ(View(21), std::vector<int>{});
    // Being read took the event out of view 21 only; with closed events shown it is back among the
    // assigned ones.
    dm_.ShowClosed = true;
    EXPECT_EQ(View(13), (std::vector<int>{1, 2}));
}

TEST_F(KovaReportListsTest, APartnerWithoutProject)
{
    AddEvents({{.ID = 1}});
    // View 12 refuses a partner that has no project, while view 14 below answers the same partner
    // with an empty list.
    try {
        View(12, u"P9"_s);
        // Reached only when nothing was thrown; FAIL also leaves the test there.
        FAIL() << "view 12 took a partner without project";
    } catch (const EKovaException& e) {
        EXPECT_EQ(e.Message(), u"Nem található a(z) \"P9\" partnerhez projekt"_s);
    }
    EXPECT_EQ(View(14, u"P9"_s), std::vector<int>{});
    EXPECT_EQ(View(14, u"P1"_s), std::vector<int>{1});
}

TEST_F(KovaReportListsTest, AnAreaTheUserMayNotSeeIsNeverListed)
{
    // Event 1 qualifies for views 13, 14, 20 and 22; its owner may see area 4,
    // the current user may not.
    AddEvents({{.ID = 1, .Area = 4}, {.ID = 2, .Area = 1}, {.ID = 3, .Area = 2}});
    for (int code : {13, 14, 20, 22})
        EXPECT_EQ(View(code), (std::vector<int>{2, 3})) << code;
    // Views drop the rows of a barred area silently, but asking for that area by its ID throws, in
    // the full list and in the brief one.
    EXPECT_THROW(Lists().OpenAreaReports(4), EKovaException);
    try {
        Lists().OpenAreaReportBrief(4);
        FAIL() << "the brief list of a barred area";
    } catch (const EKovaException& e) {
        EXPECT_EQ(e.Message(), u"Hozzáférés megtagadva"_s);
    }
    // Without the setting an area without a row of the user is shut too.
    dm_.Settings.Lathatosag = false;
    // Area 2 stays open through its row with PrvIndex 0. Area 1 has no row for this user, so event
    // 2 goes.
    EXPECT_EQ(View(13), std::vector<int>{3});
    EXPECT_THROW(Lists().OpenAreaReports(1), EKovaException);
    // Let in, the user sees it.
    Add(u"UPDATE kova.RTAREA SET PrvIndex=0 WHERE UserID=1 AND AreaID=4", {});
    // The setting is still off, so event 2 stays out while event 1 comes in through the changed
    // row.
    EXPECT_EQ(View(13), (std::vector<int>{1, 3}));
}

TEST_F(KovaReportListsTest, IsVisibleRowByTheSetting)
{
    // No value stands for an area without a row of the user, and only then does the setting
    // decide. A row with 0 lets him in and a row with 1 or 2 keeps him out.
    struct {
        bool lathatosag;
        std::optional<int> prvIndex;
        bool visible;
    } const cases[] = {
        {true, std::nullopt, true}, {true, 0, true},  {true, 1, false},
        {false, std::nullopt, false}, {false, 0, true}, {false, 2, false},
    };
    for (const auto& c : cases) {
        dm_.Settings.Lathatosag = c.lathatosag;
        // -99 only marks the case without a row in the failure message.
        EXPECT_EQ(Lists().IsVisibleRow(c.prvIndex), c.visible)
            << c.lathatosag << " " << c.prvIndex.value_or(-99);
    }
}

TEST_F(KovaReportListsTest, ACurrentVersionAboveTheUsersLevelHidesItsEvent)
{
    AddEvents({{.ID = 1, .Level = 3}, {.ID = 2}});
    // Version 2 has level 0, but the event row still names version 1 as current. The event has to
    // stay hidden, which shows that the current version is the one named there and not the newest.
    Add(u"INSERT INTO kova.RPTRACK (RpID, VerID, Modified, UserID, ActType, Priority, AssignID, DueDate, Minute, "
        "Level) VALUES (1, 2, ?, 1, 2, 1, 1, ?, 0, 0)",
        {Day(-1), NoDate()});
    EXPECT_EQ(View(13), std::vector<int>{2});
    EXPECT_EQ(Ids(Lists().OpenReportRow(1)), std::vector<int>{});
    KovaQueryPtr brief = Lists().OpenAreaReportBrief(1);
    brief->Open();
    // Both events are in area 1; the brief list counts event 2 alone.
    EXPECT_EQ(brief->RecordCount(), 1);
    brief->Close();
    // A level equal to the user's is enough: the level 3 version is seen at 3 and hidden at 0.
    dm_.VisibilityLevel = 3;
    EXPECT_EQ(View(13), (std::vector<int>{1, 2}));
    // Its newer version of level 0 made current.
    dm_.VisibilityLevel = 0;
    Add(u"UPDATE kova.REPORTS SET VerID=2 WHERE ID=1", {});
    EXPECT_EQ(View(13), (std::vector<int>{1, 2}));
}

TEST_F(KovaReportListsTest, TodayWorkedNeedsTodaysVersionAndTheUsersMinutes)
{
    AddEvents({
        {.ID = 1, .Modified = Day(0), .Minutes = 10, .VersionUser = kMe},   // today, mine
        {.ID = 2, .Modified = Day(-1), .Minutes = 10, .VersionUser = kMe},  // yesterday
        {.ID = 3, .Modified = Day(0), .Minutes = 10},                       // today, another's work
        {.ID = 4, .Modified = Day(-3), .Minutes = 20, .VersionUser = kMe},  // mine earlier, another's today
    });
    // Gives event 4 a version of today by kOther, made current by the update below, while the
    // current user's 20 minutes stay on the older version.
    Add(u"INSERT INTO kova.RPTRACK (RpID, VerID, Modified, UserID, ActType, Priority, AssignID, DueDate, Minute, "
        "Level) VALUES (4, 2, ?, 2, 2, 1, 1, ?, 5, 0)",
        {Day(0), NoDate()});
    Add(u"UPDATE kova.REPORTS SET VerID=2 WHERE ID=4", {});
    MarkRead(1);
    Flag(1, 4);
    // -1 asks for the current user's day. Two things must hold: the current version is of today,
    // whoever made it, and the user has minutes on the event. Event 2 fails the first and event 3
    // the second; event 4 passes with minutes from three days ago.
    const TKovaReportRows rows = Lists().OpenTodayWorkedReports(-1);
    ASSERT_EQ(Ids(rows), (std::vector<int>{1, 4}));
    // The order of the two rows is left open, so each is found by its ID. The assertion above
    // makes the indexes valid.
    const TKovaReportRow& first = rows[rows[0].ID == 1 ? 0 : 1];
    const TKovaReportRow& fourth = rows[rows[0].ID == 1 ? 1 : 0];
    EXPECT_EQ(first.Minutes, 10);
    EXPECT_TRUE(first.Read);
    EXPECT_EQ(first.FlagType, 4);
    EXPECT_EQ(first.Subject, u"1"_s);
    EXPECT_EQ(first.ProjectName, u"Első"_s);
    EXPECT_EQ(first.AreaName, u"Fejlesztés"_s);
    // The user has no access row for area 1, and the event is listed because the setting lets such
    // areas through.
    EXPECT_EQ(first.PrvIndex, std::nullopt);
    EXPECT_EQ(first.Modified, Day(0));
    EXPECT_EQ(first.DueDate, NoDate());
    // Only this user's minutes: the 5 that kOther booked on version 2 are not added.
    EXPECT_EQ(fourth.Minutes, 20);
    EXPECT_FALSE(fourth.Read);
    EXPECT_EQ(fourth.FlagType, std::nullopt);
    EXPECT_EQ(fourth.UserID, kOther);
    // Another user's day: the minutes and the marker are his.
    EXPECT_EQ(Ids(Lists().OpenTodayWorkedReports(kOther)), (std::vector<int>{3, 4}));
}

TEST_F(KovaReportListsTest, ViewCodesWithoutAList)
{
    // 2 falls in a gap between the grouping views, 28 comes right after the last view with a list,
    // and the others are far outside.
    for (int code : {2, 28, 100, -1}) {
        try {
            Lists().OpenReportView(code, {}, -1);
            // Records the failure without leaving the loop, so the remaining codes are still
            // tried.
            ADD_FAILURE() << code;
        } catch (const EKovaException& e) {
            // The carriage return inside the text is part of the message and has to match.
            EXPECT_EQ(e.Message(),
                      u"Ebben a nézetben nem választható az összes esemény\rmegjelenítése szűrés nélkül"_s);
        }
    }
}

// The demo's own rows, as the demo user (1) opens his views.
class KovaReportListsDemoTest : public KovaCachesTest {};

TEST_F(KovaReportListsDemoTest, TheDemoUserHasAClosedUnreadEvent)
{
    // The seed brings its own projects, areas and rights, which is why this fixture builds on the
    // caches fixture and not on the small store above.
    LoadKovaSeed(dm_, QStringLiteral(UGYV_DEMO_SEED "/kova/kova.seed"));
    dm_.CurrentUserID = 1;
    TKovaReportLists lists(dm_, *caches_);
    const TKovaReportRows closed = lists.OpenReportView(21, {}, -1).Reports;
    // Stops the test unless there is exactly one row, since the lines below index it.
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].Subject, u"Hiányzó oldalszám a leltárívről"_s);
    EXPECT_EQ(closed[0].Status, 2);
    EXPECT_EQ(KovaReportListsTest::Ids(lists.OpenReportView(16, {}, -1).Reports), std::vector<int>{6});
    EXPECT_EQ(KovaReportListsTest::Ids(lists.OpenReportView(13, {}, -1).Reports), (std::vector<int>{1, 4, 5}));
}
