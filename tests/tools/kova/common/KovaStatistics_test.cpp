// The statistics of a project and of an area: the totals, the counts by
// status group, and the work per event type and per area, each row of a
// group with its own minutes.
#include "tests/tools/kova/common/KovaEventFixture.h"

#include "tools/kova/common/KovaStatistics.h"
#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReports.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

using kova::common::JoinStatRows;
using kova::common::StatRowValue;
using kova::common::TReportActionInput;
using kova::common::TStatRow;

namespace kovastatisticstest {

// "caption: value" of the item's children, sorted: the backends order a
// group's rows without a name differently.
QStringList Children(const QTreeWidgetItem* item)
{
    // The sort goes by character code, so the expected lists in the tests must be written in that
    // order too: "(Nincs)" comes before "Hiba", and "Hiba" before "Kérés".
    QStringList rows;
    for (int i = 0; i < item->childCount(); ++i)
        rows << item->child(i)->text(0) + ": " + item->child(i)->text(1);
    rows.sort();
    return rows;
}

// Unlike Children(), this keeps the tree's own order, so a test that compares the result also
// fixes the order of the groups. A group heading has an empty value and reads "caption: " with the
// trailing space.
QStringList TopLevel(const QTreeWidget& tree)
{
    QStringList rows;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        rows << tree.topLevelItem(i)->text(0) + ": " + tree.topLevelItem(i)->text(1);
    return rows;
}

// An item without children is passed over, because it has nothing to open. A tree without items
// gives true.
bool AllExpanded(const QTreeWidget& tree)
{
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        if (tree.topLevelItem(i)->childCount() > 0 && !tree.topLevelItem(i)->isExpanded())
            return false;
    return true;
}

} // namespace kovastatisticstest

using namespace kovastatisticstest;

// The rows follow the order of the counts, and the minutes are found by name, not by position. A
// name without a minutes row gets 0, and minutes without a count row are dropped. An empty name is
// matched as it stands and only shown as "(Nincs)", so its 3 events keep their 20 minutes.
TEST(KovaStatRows, EachNameKeepsItsOwnMinutes)
{
    struct Case {
        const char* what;
        std::vector<std::pair<QString, int>> counts;
        std::vector<std::pair<QString, int>> minutes;
        std::vector<std::pair<QString, int>> expected;  // name, minutes
    } cases[] = {
        {"the same names", {{"Hiba", 2}, {"Kérés", 1}}, {{"Hiba", 60}, {"Kérés", 30}}, {{"Hiba", 60}, {"Kérés", 30}}},
        {"a type with events but no minutes row",
         {{"Hiba", 2}, {"Kérés", 1}, {"Tervezés", 4}},
         {{"Hiba", 60}, {"Tervezés", 90}},
         {{"Hiba", 60}, {"Kérés", 0}, {"Tervezés", 90}}},
        {"minutes in another order", {{"A", 1}, {"B", 1}}, {{"B", 5}, {"A", 7}}, {{"A", 7}, {"B", 5}}},
        {"no name", {{"", 3}, {"Hiba", 1}}, {{"", 20}, {"Hiba", 10}}, {{"(Nincs)", 20}, {"Hiba", 10}}},
        {"minutes of a name without events", {{"Hiba", 1}}, {{"Hiba", 10}, {"Régi", 50}}, {{"Hiba", 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<TStatRow> rows = JoinStatRows(c.counts, c.minutes);
        // The loop below reads rows, expected and counts with one index, so a wrong number of rows
        // has to stop the test here. In each case expected is as long as counts.
        ASSERT_EQ(rows.size(), c.expected.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].Name, c.expected[i].first);
            EXPECT_EQ(rows[i].Minutes, c.expected[i].second);
            EXPECT_EQ(rows[i].Count, c.counts[i].second);
        }
    }
}

// The average is in whole minutes with the rest dropped: 125 minutes over 2 events give 62, shown
// as 1 hour 2 minutes. It is left out when there are no minutes, and also when there are no
// events, as with 40 minutes and 0 events, where it would divide by zero.
TEST(KovaStatRows, TheValueGivesTheAverageOnlyWhenThereIsOne)
{
    struct Case {
        TStatRow row;
        const char* value;
    } cases[] = {
        {{"Hiba", 2, 125}, "2 óra, 5 perc - 2 esemény (Átlag: 1 óra, 2 perc)"},
        {{"Hiba", 3, 0}, "0 óra, 0 perc - 3 esemény"},
        {{"Hiba", 0, 40}, "0 óra, 40 perc - 0 esemény"},
        {{"Hiba", 1, 600}, "10 óra, 0 perc - 1 esemény (Átlag: 10 óra, 0 perc)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatRowValue(c.row), QString(c.value));
}

class KovaStatisticsTest : public KovaEventTest {
protected:
    void SetUp() override
    {
        KovaEventTest::SetUp();
        tree_ = std::make_unique<QTreeWidget>();
        // Column 0 takes the caption and column 1 the value, the two texts that Children() and
        // TopLevel() read back.
        tree_->setColumnCount(2);
    }

    // An event of the type with one more version of those minutes and kind.
    int Event(int areaId, int typeId, int minutes, int kind)
    {
        const int report = NewReport("Munka", 2, areaId);
        // A negative typeId leaves the event without a type. The event has to exist by now, since
        // the type is set through its ID.
        if (typeId >= 0)
            kova::data::TKovaReports(com_->DM(), com_->Caches()).SetReportType(report, typeId);
        TReportActionInput action;
        action.Kind = kind;
        action.AssignID = 2;
        action.Minute = minutes;
        // The minutes and the kind reach the event through this saved action, not through
        // NewReport().
        kova::common::SaveReportAction(com_->DM(), com_->Caches(), report, action);
        return report;
    }

    std::unique_ptr<QTreeWidget> tree_;
};

TEST_F(KovaStatisticsTest, AnAreaWithoutEventsHasZerosAndNoTypeRows)
{
    const int empty = kova::data::TKovaProjects(com_->DM()).InsertArea(project_, "Üres", QString(), QDateTime(), -1, 1);
    // A row left from an earlier fill. The filling has to remove it, or TopLevel() would return
    // four rows below instead of three. The tree owns the item through its parent argument.
    new QTreeWidgetItem(tree_.get(), QStringList{"előző", "tartalom"});

    com_->FillAreaStatistics(empty, *tree_);

    EXPECT_EQ(TopLevel(*tree_), QStringList({"Összes időráfordítás: 0 óra, 0 perc", "Események száma: ",
                                             "Munkaidők eseménytípusok szerint: "}));
    EXPECT_EQ(Children(tree_->topLevelItem(1)),
              QStringList({"Aktív események száma: 0", "Lezárt események száma: 0", "Megoldott események száma: 0"}));
    // The type group keeps its heading even when it has no rows, while the status group above
    // lists its three zeros.
    EXPECT_EQ(tree_->topLevelItem(2)->childCount(), 0);
    EXPECT_EQ(tree_->currentItem(), tree_->topLevelItem(0));
    // A fill that left updates switched off would leave the tree unpainted on the screen.
    EXPECT_TRUE(tree_->updatesEnabled());
}

TEST_F(KovaStatisticsTest, AProjectsWorkByStatusTypeAndArea)
{
    kova::data::TKovaTypeCaches& types = com_->Caches().Types;
    const int fault = types.InsertReportType("Hiba", QString(), -1, -1, 0);
    const int request = types.InsertReportType("Kérés", QString(), -1, -1, 0);
    const int development =
        kova::data::TKovaProjects(com_->DM()).InsertArea(project_, "Fejlesztés", QString(), QDateTime(), -1, 1);
    Event(area_, fault, 30, 2);
    Event(area_, fault, 90, 3);
    com_->QuickCloseReport(report_, 0);  // no type, no minutes
    Event(development, request, 45, 4);
    const int deleted = Event(development, request, 15, 2);
    // The total stays 30 + 90 + 45 + 15 = 180 minutes after this, while the type and area rows
    // below lose the 15 minutes and the event.
    kova::data::TKovaReports(com_->DM(), com_->Caches()).DeleteReport(deleted);

    com_->FillProjectStatistics(project_, *tree_);

    // The deleted event's work still counts in the total only.
    EXPECT_EQ(TopLevel(*tree_),
              QStringList({"Összes időráfordítás: 3 óra, 0 perc", "Események száma: ",
                           "Munkaidők eseménytípusok szerint: ", "Munkaidők területek szerint: "}));
    EXPECT_EQ(Children(tree_->topLevelItem(1)),
              QStringList({"Aktív események száma: 2", "Lezárt események száma: 1", "Megoldott események száma: 1"}));
    EXPECT_EQ(Children(tree_->topLevelItem(2)),
              QStringList({"(Nincs): 0 óra, 0 perc - 1 esemény",
                           "Hiba: 2 óra, 0 perc - 2 esemény (Átlag: 1 óra, 0 perc)",
                           "Kérés: 0 óra, 45 perc - 1 esemény (Átlag: 0 óra, 45 perc)"}));
    // The closed event without minutes counts in the divisor: Szerviz has 30 + 90 = 120 minutes
    // over 3 events, so 40 on average, though the "Hiba" row gives 60 for the same minutes over 2.
    EXPECT_EQ(Children(tree_->topLevelItem(3)),
              QStringList({"Fejlesztés: 0 óra, 45 perc - 1 esemény (Átlag: 0 óra, 45 perc)",
                           "Szerviz: 2 óra, 0 perc - 3 esemény (Átlag: 0 óra, 40 perc)"}));
    EXPECT_TRUE(AllExpanded(*tree_));

    // The same tree is filled again, so the project's four groups must give way to the area's
    // three. The total is 45 + 15 = 60 minutes with the deleted event, but the type row shows 45.
    com_->FillAreaStatistics(development, *tree_);
    EXPECT_EQ(TopLevel(*tree_), QStringList({"Összes időráfordítás: 1 óra, 0 perc", "Események száma: ",
                                             "Munkaidők eseménytípusok szerint: "}));
    EXPECT_EQ(Children(tree_->topLevelItem(1)),
              QStringList({"Aktív események száma: 1", "Lezárt események száma: 0", "Megoldott események száma: 0"}));
    EXPECT_EQ(Children(tree_->topLevelItem(2)),
              QStringList({"Kérés: 0 óra, 45 perc - 1 esemény (Átlag: 0 óra, 45 perc)"}));
}
