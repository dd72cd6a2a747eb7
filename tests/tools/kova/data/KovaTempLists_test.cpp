// The scratch rows of the event views' first level: each call leaves only
// its own rows, in the order and with the IDs the view groups by.
#include "tests/tools/kova/kit/KovaCachesFixture.h"

using namespace kova::data;

namespace {

// Checks the rows TKovaTempLists makes for grouping and the functions that divide the calendar
// into date groups. Names and Ids each take one column out of the rows and keep their order,
// because the order is part of the result. The list calls go by the current day, so their dates
// are worked out at run time. BuildDateGroups and BuildDeadlineGroups are given the day, which
// lets the tests below use fixed dates and choose the weekday.
QStringList Names(const std::vector<TKovaTempRow>& rows)
{
    QStringList names;
    for (const TKovaTempRow& row : rows)
        names << row.Name;
    return names;
}

std::vector<int> Ids(const std::vector<TKovaTempRow>& rows)
{
    std::vector<int> ids;
    for (const TKovaTempRow& row : rows)
        ids.push_back(row.ID);
    return ids;
}

} // namespace

using KovaTempListsTest = KovaCachesTest;

TEST_F(KovaTempListsTest, DateGroupsCalledTwiceKeepTheSecondListOnly)
{
    TKovaTempLists& temp = caches_->Temp;
    // The longer list is made first. If the second call did not clear it, more than the four
    // expected rows would be left.
    ASSERT_GT(temp.DateGroupsDataSet(false).size(), 4u);
    // Kept as a copy, so that the last comparison sets two separate lists against each other
    // instead of one list against itself.
    const std::vector<TKovaTempRow> rows = temp.DateGroupsDataSet(true);
    EXPECT_EQ(Names(rows), (QStringList{"Lejárt határidejű események", "Holnapi határidő", "Későbbi határidő",
                                        "(Nincs határidő)"}));
    EXPECT_EQ(Ids(rows), (std::vector<int>{0, 1, 2, 3}));
    const QDate tomorrow = QDate::currentDate().addDays(1);
    EXPECT_EQ(rows[1].DateFrom, tomorrow.startOfDay());
    // DateTo is the first day after the group: the group of tomorrow begins at tomorrow's midnight
    // and ends with the day after it.
    EXPECT_EQ(rows[1].DateTo, tomorrow.addDays(1));
    EXPECT_EQ(temp.Rows(), rows);
}

namespace {

// A date group without its time of day, so the expected tables can be written with plain dates.
// The dropped start time is checked separately in ExpectGroups.
struct TGroup {
    QString caption;
    QDate start;
    QDate end;
};

std::vector<TGroup> Groups(const std::vector<TKovaDateGroup>& groups)
{
    std::vector<TGroup> plain;
    for (const TKovaDateGroup& group : groups)
        plain.push_back({group.Caption, group.Start.date(), group.End.date()});
    return plain;
}

void ExpectGroups(const std::vector<TKovaDateGroup>& groups, const std::vector<TGroup>& expected, const char* id)
{
    const std::vector<TGroup> got = Groups(groups);
    // This has to stop the helper when the sizes differ, because the loop below runs to the size
    // of one list and indexes both.
    ASSERT_EQ(got.size(), expected.size()) << id;
    for (size_t n = 0; n < got.size(); ++n) {
        EXPECT_EQ(got[n].caption, expected[n].caption) << id << " " << n;
        EXPECT_EQ(got[n].start, expected[n].start) << id << " " << got[n].caption.toStdString();
        EXPECT_EQ(got[n].end, expected[n].end) << id << " " << got[n].caption.toStdString();
    }
    for (const TKovaDateGroup& group : groups)
        EXPECT_EQ(group.Start.time(), QTime(0, 0)) << id << " whole days";
}

} // namespace

// Each group is [start, end): they meet without a gap from "Régebben" to
// "Ma".
TEST_F(KovaTempListsTest, DateGroupsOfAThursdayAMondayAndDeadlines)
{
    // The "no date" value is the open beginning of the oldest group, and at both ends it marks the
    // group of events without a deadline.
    const QDate noDay = NoDate().date();
    const QDate thursday(2026, 12, 17);
    // The days of the current week each get a group, back to Monday: the 17th, 16th, 15th and
    // 14th. Three whole weeks follow, starting on the 7th, on 30 November and on 23 November. Last
    // month keeps only what the weeks left over, from the 1st up to the 23rd.
    ExpectGroups(BuildDateGroups(thursday),
                 {{"Ma", thursday, QDate(2026, 12, 18)},
                  {"Tegnap", QDate(2026, 12, 16), thursday},
                  {"Kedd", QDate(2026, 12, 15), QDate(2026, 12, 16)},
                  {"Hétfő", QDate(2026, 12, 14), QDate(2026, 12, 15)},
                  {"Múlt héten", QDate(2026, 12, 7), QDate(2026, 12, 14)},
                  {"Két hete", QDate(2026, 11, 30), QDate(2026, 12, 7)},
                  {"Három hete", QDate(2026, 11, 23), QDate(2026, 11, 30)},
                  {"Múlt hónapban", QDate(2026, 11, 1), QDate(2026, 11, 23)},
                  {"Régebben", noDay, QDate(2026, 11, 1)}},
                 "Thursday");
    const QDate monday(2026, 12, 14);
    // On a Monday, yesterday is the Sunday of last week. To avoid an overlap last week ends before
    // the 13th and begins on the 6th, and the two older weeks move back by a day as well. With no
    // other weekdays to name there are seven groups instead of nine.
    ExpectGroups(BuildDateGroups(monday),
                 {{"Ma", monday, QDate(2026, 12, 15)},
                  {"Tegnap", QDate(2026, 12, 13), monday},
                  {"Múlt héten", QDate(2026, 12, 6), QDate(2026, 12, 13)},
                  {"Két hete", QDate(2026, 11, 29), QDate(2026, 12, 6)},
                  {"Három hete", QDate(2026, 11, 22), QDate(2026, 11, 29)},
                  {"Múlt hónapban", QDate(2026, 11, 1), QDate(2026, 11, 22)},
                  {"Régebben", noDay, QDate(2026, 11, 1)}},
                 "Monday");
    // The last day of the year makes the next day turn the month and the year: tomorrow's group
    // runs from 1 to 2 January 2027. The later deadlines reach up to 9999-12-31.
    const QDate deadlineDay(2026, 12, 31);
    ExpectGroups(BuildDeadlineGroups(deadlineDay),
                 {{"Lejárt határidejű események", noDay, deadlineDay},
                  {"Holnapi határidő", QDate(2027, 1, 1), QDate(2027, 1, 2)},
                  {"Későbbi határidő", QDate(2027, 1, 2), QDate(9999, 12, 31)},
                  {"(Nincs határidő)", noDay, noDay}},
                 "deadlines");
}

TEST_F(KovaTempListsTest, NamesForwardBackwardAndCut)
{
    TKovaTempLists& temp = caches_->Temp;
    const QStringList names{"Alacsony", "Normál", "Magas"};
    struct Case {
        const char* id;
        int last;
        bool reverse;
        QStringList names;
        std::vector<int> ids;
    };
    // The number is the index of the last name taken, so 1 gives two names, 5 is cut back to the
    // three there are and -1 gives none. Reversing changes the order but not the IDs: "Magas"
    // keeps 2 when it comes first.
    for (const Case& c : {Case{"forward", 2, false, {"Alacsony", "Normál", "Magas"}, {0, 1, 2}},
                          Case{"backward", 2, true, {"Magas", "Normál", "Alacsony"}, {2, 1, 0}},
                          Case{"first two", 1, false, {"Alacsony", "Normál"}, {0, 1}},
                          Case{"past the end", 5, true, {"Magas", "Normál", "Alacsony"}, {2, 1, 0}},
                          Case{"none", -1, false, {}, {}}}) {
        const std::vector<TKovaTempRow>& rows = temp.NamesDataSet(names, c.last, c.reverse);
        EXPECT_EQ(Names(rows), c.names) << c.id;
        EXPECT_EQ(Ids(rows), c.ids) << c.id;
        for (const TKovaTempRow& row : rows) {
            // These rows have no time span of their own, yet both date columns are filled, with
            // the current day.
            EXPECT_EQ(row.DateFrom, QDate::currentDate().startOfDay()) << c.id;
            EXPECT_EQ(row.DateTo, QDate::currentDate()) << c.id;
        }
    }
    const QString longName(45, QLatin1Char('x'));
    // Names are cut to 40 characters, so the last 5 of these 45 are lost.
    EXPECT_EQ(temp.NamesDataSet({longName}, 0, false).front().Name, longName.left(40));
}

TEST_F(KovaTempListsTest, EventTypesAfterNone)
{
    // Stored against the alphabet, so the order of the names differs from the order of storing,
    // and a list in the wrong one would show.
    const int second = caches_->Types.InsertReportType("Panasz", "", -1, -1, 0);
    const int first = caches_->Types.InsertReportType("Hiba", "", -1, -1, 0);
    const std::vector<TKovaTempRow>& rows = caches_->Temp.ReportTypesDataSet();
    EXPECT_EQ(Names(rows), (QStringList{"(Nincs)", "Hiba", "Panasz"}));
    // The row for "no type" comes before the sorted names and has the ID -1, which no stored type
    // shares here.
    EXPECT_EQ(Ids(rows), (std::vector<int>{-1, first, second}));
}
