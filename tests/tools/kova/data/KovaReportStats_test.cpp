// KOVA's counts, sums and work-time queries over one small store: status
// sets, minutes per area, project, type and area, the status counts, the
// form fields and their values (each value with its own event only), the
// work logs over whole days, the minutes per day on either backend (whole
// days, the work-day key made again on a store without it).
#include "tests/tools/kova/kit/KovaFixture.h"

#include "tools/kova/data/KovaReportStats.h"
#include "tools/kova/data/KovaTables.h"

#include <QDateTime>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace kova::data;
using namespace Qt::StringLiterals;

namespace {

// At 08:00 a version lies well inside its day, so the tests can add one or four hours to it
// without changing the date.
QDateTime StatsDay(int offset)
{
    return QDate::currentDate().addDays(offset).startOfDay().addSecs(8 * 3600);
}

class KovaReportStatsTest : public KovaTest {
protected:
    void SetUp() override
    {
        KovaTest::SetUp();
        Exec(u"INSERT INTO kova.PROJECTS (ID, Name, Status) VALUES (1, 'Első', 0), (2, 'Második', 0)");
        // Areas 1 and 3 share type 10 across two projects, so a count by area type has to gather
        // events from both.
        Exec(u"INSERT INTO kova.AREAS (ID, PrID, Name, Status, ArTypeID) VALUES (1, 1, 'Fejlesztés', 0, 10), "
             "(2, 1, 'Hibák', 0, 20), (3, 2, 'Oktatás', 0, 10)");
        Exec(u"INSERT INTO kova.RPTYPES (ID, Name) VALUES (1, 'Hiba'), (2, 'Kérés'), (3, 'Ötlet')");
        // Event, area, type, status: 3 is deleted, 5 has no version.
        Exec(u"INSERT INTO kova.REPORTS (ID, PrID, AreaID, VerID, Subject, RepTypID, FormID, FmVer, Status) VALUES "
             "(1, 1, 1, 2, 'egy', 1, 1, 2, 0), (2, 1, 1, 1, 'kettő', 2, 1, 2, 3), (3, 1, 2, 1, 'három', 1, -1, 0, 1), "
             "(4, 2, 3, 1, 'négy', -1, -1, 0, 2), (5, 1, 1, 0, 'öt', 3, -1, 0, 0)");
        // The minutes are chosen so that sums can be told apart. Event 1 has versions of two
        // users, and event 3, deleted, still carries 40. Area 1 comes to 10 + 20 + 30 = 60 and
        // project 1 to 100.
        AddVersion(1, 1, StatsDay(-2), 1, 10);
        AddVersion(1, 2, StatsDay(-1), 2, 20);
        AddVersion(2, 1, StatsDay(-1), 1, 30);
        AddVersion(3, 1, StatsDay(0), 1, 40);
        AddVersion(4, 1, StatsDay(-5), 2, 50);
    }

    void Exec(QStringView sql) { dm_.GetQuery(sql.toString())->Exec(); }

    // Writes the version row only and leaves the event's VerID alone, so a version added in a test
    // doesn't become the current one. The sums take it in all the same.
    void AddVersion(int reportId, int version, const QDateTime& modified, int userId, int minutes)
    {
        KovaQueryPtr insert = dm_.GetQuery(
            u"INSERT INTO kova.RPTRACK (RpID, VerID, Modified, UserID, ActType, Priority, AssignID, Minute, Level) "
            "VALUES (?, ?, ?, ?, 1, 1, 1, ?, 0)"_s);
        BindSqlValues(*insert, {reportId, version, modified, userId, minutes});
        insert->Exec();
    }

    // Every row as its columns' texts joined by "|".
    static std::vector<std::string> Rows(const KovaQueryPtr& query)
    {
        // Opens the query, reads it to the end and closes it, so the caller passes it unopened.
        // Row order is kept, and the tests compare it.
        query->Open();
        std::vector<std::string> rows;
        for (; !query->Eof(); query->Next()) {
            QStringList cells;
            // A null shows as "-", which keeps a missing name or sum apart from an empty text or a
            // zero.
            for (int column = 0; column < query->FieldCount(); ++column)
                cells << (query->IsNull(column) ? u"-"_s : query->Text(column));
            rows.push_back(cells.join(u'|').toStdString());
        }
        query->Close();
        return rows;
    }

    // Rows of (key, key, count) as a map, whatever order the store gives.
    static std::map<std::pair<int, int>, int> Counts(const KovaQueryPtr& query)
    {
        // Reads the first three columns as numbers. A key pair that came twice would keep only its
        // last count.
        query->Open();
        std::map<std::pair<int, int>, int> counts;
        for (; !query->Eof(); query->Next())
            counts[{query->Int(0), query->Int(1)}] = query->Int(2);
        query->Close();
        return counts;
    }

    // The object is a temporary that is gone before most of the queries are opened, so a query it
    // returns must not lean on it.
    TKovaReportStats Stats() { return TKovaReportStats(dm_); }
};

}  // namespace

TEST_F(KovaReportStatsTest, CountsByStatusSetAndMinutes)
{
    // An empty status set means every status, deleted ones included: project 1 gives 4 events with
    // {} and 1 with {1}. The set {4, 5} matches none and gives 0.
    struct {
        bool area;
        int id;
        std::set<int> statuses;
        int count;
    } const cases[] = {
        {true, 1, {}, 3},     {true, 1, {0}, 2},     {true, 1, {3, 0}, 3}, {true, 2, {}, 1},
        {false, 1, {1}, 1},   {false, 2, {2}, 1},    {false, 1, {4, 5}, 0}, {false, 1, {}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.area) + " " + std::to_string(c.id) + " " + std::to_string(c.count));
        EXPECT_EQ(c.area ? Stats().CountAreaReports(c.id, c.statuses) : Stats().CountProjectReports(c.id, c.statuses),
                  c.count);
    }
    // The set sorts its members, so 5, 0, 3 are bound as 0, 3, 5. The text opens with " and " to
    // be appended to an existing condition, and an empty set adds nothing, which leaves the count
    // unfiltered.
    const TKovaSqlPart condition = StatusSetCondition({5, 0, 3});
    EXPECT_EQ(condition.Text, u" and (Status=? or Status=? or Status=?)"_s);
    EXPECT_EQ(condition.Values, (std::vector<TKovaSqlValue>{0, 3, 5}));
    EXPECT_TRUE(StatusSetCondition({}).Text.isEmpty());

    EXPECT_EQ(Stats().GetAreaWorkMinutes(1), 60);
    // The 40 minutes of the deleted event count towards the project, unlike in the per-type and
    // per-area minutes of the next test.
    EXPECT_EQ(Stats().GetProjectWorkMinutes(1), 100);
    // An area without any version gives 0, not a null.
    EXPECT_EQ(Stats().GetAreaWorkMinutes(99), 0);
}

TEST_F(KovaReportStatsTest, LiveEventsPerTypeAndArea)
{
    // A type whose events have no minutes keeps its own row.
    EXPECT_EQ(Rows(Stats().OpenAreaTypeCounts(1)), (std::vector<std::string>{"Hiba|1", "Kérés|1", "Ötlet|1"}));
    // "Hiba" is event 1 alone, with both its versions: 10 + 20. Event 5 has no version, so its
    // type has a null sum and shows "-".
    EXPECT_EQ(Rows(Stats().OpenAreaTypeMinutes(1)), (std::vector<std::string>{"Hiba|30", "Kérés|30", "Ötlet|-"}));
    // Deleted event 3 also has type 1 in this project; the count of 1 shows that it is left out.
    EXPECT_EQ(Rows(Stats().OpenProjectTypeCounts(1)), (std::vector<std::string>{"Hiba|1", "Kérés|1", "Ötlet|1"}));
    // Event 4 has type -1, which matches no type row, so its name is null but the event is still
    // counted. It is closed too, so closed events belong here.
    EXPECT_EQ(Rows(Stats().OpenProjectTypeCounts(2)), (std::vector<std::string>{"-|1"}));
    EXPECT_EQ(Rows(Stats().OpenProjectTypeMinutes(2)), (std::vector<std::string>{"-|50"}));
    // The project's other area holds only the deleted event and gets no row at all.
    EXPECT_EQ(Rows(Stats().OpenProjectAreaCounts(1)), (std::vector<std::string>{"Fejlesztés|3"}));
    EXPECT_EQ(Rows(Stats().OpenProjectAreaMinutes(1)), (std::vector<std::string>{"Fejlesztés|60"}));
}

TEST_F(KovaReportStatsTest, EveryEventCountedByStatus)
{
    using Counted = std::map<std::pair<int, int>, int>;
    // Unlike the counts in the test above, these take in deleted events: (1, 1) is event 3.
    EXPECT_EQ(Counts(Stats().OpenProjectStatusCounts()), (Counted{{{1, 0}, 2}, {{1, 1}, 1}, {{1, 3}, 1}, {{2, 2}, 1}}));
    EXPECT_EQ(Counts(Stats().OpenAreaStatusCounts()),
              (Counted{{{1, 0}, 2}, {{1, 3}, 1}, {{2, 1}, 1}, {{3, 2}, 1}}));
    // Events without a type are counted under the key -1 and not dropped.
    EXPECT_EQ(Counts(Stats().OpenTypeStatusCounts()),
              (Counted{{{-1, 2}, 1}, {{1, 0}, 1}, {{1, 1}, 1}, {{2, 3}, 1}, {{3, 0}, 1}}));
    // Type 10 covers areas 1 and 3: its two active events are 1 and 5, and the closed one is event
    // 4 of project 2.
    EXPECT_EQ(Counts(Stats().OpenAreaTypeStatusCounts()),
              (Counted{{{10, 0}, 2}, {{10, 2}, 1}, {{10, 3}, 1}, {{20, 1}, 1}}));
}

TEST_F(KovaReportStatsTest, FormFieldsAndEachValueWithItsOwnEvent)
{
    Exec(u"INSERT INTO kova.FORMS (ID, VerID, Name) VALUES (1, 2, 'Hibalap'), (2, 1, 'Üres')");
    // 11 a text of the current version, 12 a label, 13 of the old version, 14 a memo.
    Exec(u"INSERT INTO kova.FMFIELDS (ID, FormID, VerID, FdType, Caption) VALUES (11, 1, 2, 0, 'Verzió'), "
         "(12, 1, 2, 7, 'Címke'), (13, 1, 1, 0, 'Régi'), (14, 1, 2, 1, 'Leírás')");
    Exec(u"INSERT INTO kova.RPFIELDS (ID, RpID, FieldID, ValStr) VALUES (1, 1, 11, '1.0'), (2, 2, 11, '2.0'), "
         "(3, 1, 13, 'régi'), (4, 1, 14, 'szöveg')");
    // Only field 11 is listed. The label, the memo and the field of the old form version are left
    // out, and the form without fields adds no row.
    EXPECT_EQ(Rows(Stats().OpenFormFieldList()), (std::vector<std::string>{"1|Hibalap|11|Verzió|0"}));
    // Events 1 and 2 share the form: each keeps its own value.
    const std::vector<std::string> values = Rows(Stats().OpenAllFieldValues());
    // Each event has one value in field 11. Joining values by field alone would pair both events
    // with both values and give four rows.
    ASSERT_EQ(values.size(), 2u);
    // rfind from position 0 is a "starts with" test, so only the first two columns are fixed here.
    EXPECT_EQ(values[0].rfind("1|Verzió|", 0), 0u);
    // The bars on both sides make this match a whole cell and not part of another text.
    EXPECT_NE(values[0].find("|1.0|"), std::string::npos);
    EXPECT_EQ(values[1].rfind("2|Verzió|", 0), 0u);
    EXPECT_NE(values[1].find("|2.0|"), std::string::npos);
}

TEST_F(KovaReportStatsTest, WorkLogsTakeWholeDays)
{
    const QDate today = QDate::currentDate();
    // Column 0 is the event and column 5 the minutes. The pairs are sorted so that the order of
    // the log doesn't matter.
    const auto reportsOf = [](const KovaQueryPtr& query) {
        std::vector<std::pair<int, int>> pairs;  // (event, minutes)
        query->Open();
        for (; !query->Eof(); query->Next())
            pairs.push_back({query->Int(0), query->Int(5)});
        query->Close();
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    };
    using Pairs = std::vector<std::pair<int, int>>;
    EXPECT_EQ(reportsOf(Stats().OpenWorkLog({1}, false, today.addDays(-2), today)), (Pairs{{1, 10}, {2, 30}, {3, 40}}));
    // The same date as start and end covers that whole day, so both versions made at 08:00 are in.
    EXPECT_EQ(reportsOf(Stats().OpenWorkLog({1, 2}, false, today.addDays(-1), today.addDays(-1))),
              (Pairs{{1, 20}, {2, 30}}));
    // An empty user set gives no rows, the reverse of an empty status set in the counts.
    EXPECT_EQ(reportsOf(Stats().OpenWorkLog({}, false, today.addDays(-9), today)), Pairs{});
    // Summed: event 1 twice, once per user.
    AddVersion(2, 2, StatsDay(-1).addSecs(3600), 1, 5);
    KovaQueryPtr summed = Stats().OpenWorkLog({1, 2}, true, today.addDays(-5), today);
    summed->Open();
    // Keyed by event and user, with the minutes and the date of the summed row.
    std::map<std::pair<int, int>, std::pair<int, QDateTime>> sums;
    for (; !summed->Eof(); summed->Next())
        sums[{summed->Int(0), summed->Int(3)}] = {summed->Int(5), summed->DateTime(4)};
    summed->Close();
    // The five pairs are (1,1), (1,2), (2,1), (3,1) and (4,2). Checked before the lookups below,
    // since operator[] would add a missing key.
    EXPECT_EQ(sums.size(), 5u);
    EXPECT_EQ(sums[std::make_pair(1, 1)].first, 10);
    EXPECT_EQ(sums[std::make_pair(1, 2)].first, 20);
    // The sum is 30 + 5, and the date is that of the later version, at 09:00.
    EXPECT_EQ(sums[std::make_pair(2, 1)], std::make_pair(35, StatsDay(-1).addSecs(3600)));

    KovaQueryPtr totals = Stats().OpenUserWorkTotals(today.addDays(-5), today);
    totals->Open();
    std::map<int, int> perUser;
    for (; !totals->Eof(); totals->Next())
        perUser[totals->Int(0)] = totals->Int(1);
    totals->Close();
    // User 1 has 10 + 30 + 5 + 40 and user 2 has 20 + 50, where the 50 lies on the first day of
    // the range.
    EXPECT_EQ(perUser, (std::map<int, int>{{1, 85}, {2, 70}}));

    KovaQueryPtr project = Stats().OpenProjectWorkLog(1, today.addDays(-1), today.addDays(-1));
    project->Open();
    std::vector<std::tuple<int, int, QString, int>> versions;  // event, version, area, minutes
    for (; !project->Eof(); project->Next())
        versions.push_back({project->Int(0), project->Int(1), project->Text(3), project->Int(9)});
    project->Close();
    std::sort(versions.begin(), versions.end());
    EXPECT_EQ(versions, (std::vector<std::tuple<int, int, QString, int>>{
                            {1, 2, u"Fejlesztés"_s, 20}, {2, 1, u"Fejlesztés"_s, 30}, {2, 2, u"Fejlesztés"_s, 5}}));
}

TEST_F(KovaReportStatsTest, MinutesPerDayByDayOrByUser)
{
    const QDate today = QDate::currentDate();
    AddVersion(2, 2, StatsDay(-1).addSecs(4 * 3600), 1, 5);  // a second one of that day
    // The flag sets only the order: by day and then user, or by user and then day. The rows are
    // left unsorted so that the comparison checks this.
    const auto days = [&](bool byDay) {
        KovaQueryPtr query = Stats().OpenDailyWork(byDay, today.addDays(-2), today);
        query->Open();
        std::vector<std::tuple<int, int, int>> rows;  // user, day offset, minutes
        for (; !query->Eof(); query->Next())
            rows.push_back({query->Int(0), int(today.daysTo(query->DateTime(u"nap"_s).date())),
                            query->Int(u"Minutes"_s)});
        query->Close();
        return rows;
    };
    using Days = std::vector<std::tuple<int, int, int>>;
    EXPECT_EQ(days(true), (Days{{1, -2, 10}, {1, -1, 35}, {2, -1, 20}, {1, 0, 40}}));
    EXPECT_EQ(days(false), (Days{{1, -2, 10}, {1, -1, 35}, {1, 0, 40}, {2, -1, 20}}));
    // On SQLite the day is cut from the stored text as its first ten characters, as in 2024-02-29;
    // the server casts to a date instead.
    EXPECT_EQ(DayOfTimeStamp(engine::SqlDialect::Sqlite, u"t.Modified"_s), u"substr(t.Modified, 1, 10)"_s);
    EXPECT_EQ(DayOfTimeStamp(engine::SqlDialect::Server, u"t.Modified"_s), u"cast(t.Modified as date)"_s);
}

TEST_F(KovaReportStatsTest, ADaysSumHoldsItsWholeDayOnlyAndAStoreOfTheEarlierVersionGetsTheWorkDayKey)
{
    // A day far from the fixture's versions, booked at its edges and at its
    // neighbours' by user 3.
    const QDate day(2024, 2, 29);
    // The minutes are powers of two, so a sum tells which versions went into it: 6 can only be 2 +
    // 4, the first and the last moment of the day.
    const std::pair<QDateTime, int> versions[] = {
        {QDateTime(day.addDays(-1), QTime(23, 59, 59)), 1},
        {QDateTime(day, QTime(0, 0)), 2},
        {QDateTime(day, QTime(23, 59, 59, 999)), 4},
        {QDateTime(day.addDays(1), QTime(0, 0)), 8},
    };
    // Event 5 has no version in the fixture, and the four get the numbers 11 to 14.
    int version = 10;
    for (const auto& [when, minutes] : versions)
        AddVersion(5, ++version, when, 3, minutes);
    using Sums = std::vector<std::tuple<int, int, int>>;  // day offset, user, minutes
    // Takes the connection as an argument because the same sums are read again later through a
    // second one.
    const auto sums = [&day](TKovaDM& dm, const QDate& from, const QDate& to) {
        KovaQueryPtr query = TKovaReportStats(dm).OpenDailyWork(true, from, to);
        query->Open();
        Sums rows;
        for (; !query->Eof(); query->Next())
            rows.push_back({int(day.daysTo(query->DateTime(u"nap"_s).date())), query->Int(0), query->Int(2)});
        query->Close();
        return rows;
    };
    // A range whose start is after its end gives no rows and no error.
    const struct Case {
        int from;
        int to;
        Sums expected;
    } cases[] = {
        {0, 0, {{0, 3, 6}}},
        {-1, 1, {{-1, 3, 1}, {0, 3, 6}, {1, 3, 8}}},
        {1, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sums(dm_, day.addDays(c.from), day.addDays(c.to)), c.expected) << c.from << ".." << c.to;

    // The statement that counts indexes differs by backend, so the dialect is found from the
    // installation's directory.
    const std::string countIndexes =
        KovaIndexCountStatement(engine::SqlDialectOf(installation_.RootDir().toStdString()));
    const auto indexes = [&countIndexes](TKovaDM& dm) {
        KovaQueryPtr count = dm.GetQuery(QString::fromStdString(countIndexes));
        // The key is passed with its length and not as a zero-terminated string.
        count->BindText(1, QString::fromLatin1(KovaWorkDayKey.data(), qsizetype(KovaWorkDayKey.size())));
        count->Open();
        const int found = count->Int(0);
        count->Close();
        return found;
    };
    // Makes sure that the index was there and that the count finds it; otherwise the 0 after the
    // drop would prove nothing.
    ASSERT_EQ(indexes(dm_), 1);
    Exec(u"DROP INDEX kova."_s + QLatin1String(KovaWorkDayKey.data(), qsizetype(KovaWorkDayKey.size())));
    ASSERT_EQ(indexes(dm_), 0);
    // Lets go of the fixture's connection before a second one opens the same store. Connecting is
    // the only step between the missing index and its return. From here on dm_ is not used again.
    dm_.Connect(false);
    TKovaDM again;
    again.Connect(true);
    EXPECT_EQ(indexes(again), 1);
    EXPECT_EQ(sums(again, day.addDays(-1), day.addDays(1)), (Sums{{-1, 3, 1}, {0, 3, 6}, {1, 3, 8}}));
}
