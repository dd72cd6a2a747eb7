// The scratch rows of the event views' first level: each call leaves only
// its own rows, in the order and with the IDs the view groups by.
#include "tests/tools/kova/data/KovaCachesFixture.h"

using namespace kova;

namespace {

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

QDateTime Day(int year, int month, int day)
{
    return QDate(year, month, day).startOfDay();
}

} // namespace

using KovaTempListsTest = KovaCachesTest;

TEST_F(KovaTempListsTest, DateGroupsCalledTwiceKeepTheSecondListOnly)
{
    TKovaTempLists& temp = caches_->Temp;
    temp.DateGroupsDataSet({{"Ma", Day(2026, 12, 30), Day(2026, 12, 31)},
                            {"Tegnap", Day(2026, 12, 29), Day(2026, 12, 30)},
                            {"Régebben", NoDate(), Day(2026, 12, 29)}});
    const std::vector<TKovaTempRow> rows =
        temp.DateGroupsDataSet({{"Lejárt határidejű események", NoDate(), Day(2026, 12, 30)},
                                {"Holnapi határidő", Day(2026, 12, 31), Day(2027, 1, 1)}});
    EXPECT_EQ(Names(rows), (QStringList{"Lejárt határidejű események", "Holnapi határidő"}));
    EXPECT_EQ(Ids(rows), (std::vector<int>{0, 1}));
    EXPECT_EQ(rows[1].DateFrom, Day(2026, 12, 31));
    EXPECT_EQ(rows[1].DateTo, QDate(2027, 1, 1));
    EXPECT_EQ(temp.Rows(), rows);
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
    for (const Case& c : {Case{"forward", 2, false, {"Alacsony", "Normál", "Magas"}, {0, 1, 2}},
                          Case{"backward", 2, true, {"Magas", "Normál", "Alacsony"}, {2, 1, 0}},
                          Case{"first two", 1, false, {"Alacsony", "Normál"}, {0, 1}},
                          Case{"past the end", 5, true, {"Magas", "Normál", "Alacsony"}, {2, 1, 0}},
                          Case{"none", -1, false, {}, {}}}) {
        const std::vector<TKovaTempRow>& rows = temp.NamesDataSet(names, c.last, c.reverse);
        EXPECT_EQ(Names(rows), c.names) << c.id;
        EXPECT_EQ(Ids(rows), c.ids) << c.id;
        for (const TKovaTempRow& row : rows) {
            EXPECT_EQ(row.DateFrom, QDate::currentDate().startOfDay()) << c.id;
            EXPECT_EQ(row.DateTo, QDate::currentDate()) << c.id;
        }
    }
    const QString longName(45, QLatin1Char('x'));
    EXPECT_EQ(temp.NamesDataSet({longName}, 0, false).front().Name, longName.left(40));
}

TEST_F(KovaTempListsTest, EventTypesAfterNone)
{
    const int second = caches_->Types.InsertReportType("Panasz", "", -1, -1, 0);
    const int first = caches_->Types.InsertReportType("Hiba", "", -1, -1, 0);
    const std::vector<TKovaTempRow>& rows = caches_->Temp.ReportTypesDataSet();
    EXPECT_EQ(Names(rows), (QStringList{"(Nincs)", "Hiba", "Panasz"}));
    EXPECT_EQ(Ids(rows), (std::vector<int>{-1, first, second}));
}
