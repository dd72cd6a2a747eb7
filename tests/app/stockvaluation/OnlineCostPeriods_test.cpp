// An article's on-line cost periods over the test kit's tables: the periods
// in start order with their ends, the items that drew on each, a period
// whose purchase is gone, one of last year, and a quantity of 0.
#include "app/stockvaluation/rules/OnlineCostPeriods.h"
#include "base/core/TPrfStdDates.h"
#include "tests/app/costs/CostFixture.h"

#include <QDate>

namespace {

using namespace costtest;

class OnlineCostPeriodsTest : public CostTest {
public:
    void SetUp() override
    {
        CostTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("06"), {QStringLiteral("BIZTET.BDT")});
    }

    // A period of the article opened by the purchase row.
    void AddPeriod(int32_t id, const char* article, QDate start, const schema::BIZTET_Record& purchase,
                   double quantity = 10, double value = 1000)
    {
        auto period = Zero<schema::ONKLTG_Record>();
        period.azon = id;
        Put(period.cikk, 8, article);
        period.kezdet = double(QDate(1899, 12, 30).daysTo(start));
        std::memcpy(period.bkulcs, &purchase, 13);
        period.menny = quantity;
        period.ertek = value;
        InsertRecord(man_.Onkltg(), period);
    }
    schema::BIZTET_Record DrawOn(const schema::BIZTET_Record& issue, int32_t id, uint8_t stat = 1)
    {
        // Rewritten with the period it drew on.
        schema::BIZTET_Record row = issue;
        uint8_t key[255] = {};
        std::memcpy(key, &row, 13);
        schema::BIZTET_Record stored{};
        EXPECT_TRUE(man_.Biztet()->btrv(engine::op::kGetEqual, &stored, 0, key));
        stored.onkltg = id;
        stored.stat = stat;
        EXPECT_TRUE(man_.Biztet()->btrv(engine::op::kUpdate, &stored, 0, key));
        return stored;
    }
};

// Three periods: the first two run to the day before the next one's start,
// the last stays open; each lists the live items that drew on it.
TEST_F(OnlineCostPeriodsTest, ThePeriodsInStartOrderWithTheirItems)
{
    const auto r1 = Receipt("R1", {1, 10}, 10, 1000);
    const auto r2 = Receipt("R2", {3, 1}, 5, 600);
    const auto r3 = Receipt("R3", {6, 15}, 0, 0);
    AddPeriod(2, "CIKK1", QDate(2007, 3, 1), r2);
    AddPeriod(1, "CIKK1", QDate(2007, 1, 10), r1);
    AddPeriod(3, "CIKK1", QDate(2007, 6, 15), r3, 0, 0);
    DrawOn(Issue("K1", {2, 1}, 3), 1);
    DrawOn(Issue("K2", {2, 2}, 1), 1, 0); // void
    DrawOn(Issue("K3", {4, 1}, 2), 2);
    const auto periods = stockvaluation::OnlineCostPeriods(man_, "CIKK1");
    ASSERT_EQ(periods.size(), 3u);
    const struct {
        int32_t id;
        const char* text;
        size_t items;
    } expected[] = {{1, "2007.01.10 - 2007.02.28", 1}, {2, "2007.03.01 - 2007.06.14", 1}, {3, "2007.06.15", 0}};
    for (size_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(periods[n].period.azon, expected[n].id);
        EXPECT_EQ(periods[n].periodText, QString::fromLatin1(expected[n].text));
        EXPECT_EQ(periods[n].items.size(), expected[n].items);
    }
    EXPECT_EQ(QByteArray(periods[0].items[0].bszam, 8).trimmed(), QByteArray("K1"));
    double price = 0;
    EXPECT_FALSE(stockvaluation::UnitPrice(periods[2].period.ertek, periods[2].period.menny, price))
        << "a quantity of 0 has no unit price";
    EXPECT_TRUE(stockvaluation::UnitPrice(1000, 10, price));
    EXPECT_DOUBLE_EQ(price, 100);
    EXPECT_TRUE(stockvaluation::OnlineCostPeriods(man_, "").empty());
    EXPECT_TRUE(stockvaluation::OnlineCostPeriods(man_, "CIKK").empty()) << "another article's code begins so";
}

// A period whose purchase is gone is left out with its items; a period of
// last year reads last year's items, and the manager keeps its own year.
TEST_F(OnlineCostPeriodsTest, APeriodIsReadFromItsPurchasesYear)
{
    auto gone = Zero<schema::BIZTET_Record>();
    gone.btip = 2;
    Put(gone.bszam, 8, "NINCS");
    gone.bdatum[0] = 7;
    gone.bdatum[1] = 2;
    gone.bdatum[2] = 1;
    gone.sor = 1;
    AddPeriod(5, "CIKK1", QDate(2007, 2, 1), gone);
    DrawOn(Issue("K5", {2, 5}, 1), 5);

    const int year = man_.Year;
    man_.Year = 6;
    auto old = Zero<schema::BIZTET_Record>();
    old.btip = 2;
    Put(old.bszam, 8, "R06");
    old.bdatum[0] = 6;
    old.bdatum[1] = 11;
    old.bdatum[2] = 1;
    old.sor = 1;
    Put(old.ugyf, 6, "SZALL1");
    Put(old.ckod, 8, "CIKK1");
    old.menny = 4;
    old.ertek = 400;
    old.stat = 1;
    InsertRecord(man_.Biztet(), old);
    auto drawn = old;
    drawn.btip = 1;
    Put(drawn.bszam, 8, "K06");
    drawn.onkltg = 4;
    InsertRecord(man_.Biztet(), drawn);
    man_.Year = year;
    AddPeriod(4, "CIKK1", QDate(2006, 11, 1), old);

    const auto periods = stockvaluation::OnlineCostPeriods(man_, "CIKK1");
    ASSERT_EQ(periods.size(), 1u);
    EXPECT_EQ(periods[0].period.azon, 4);
    EXPECT_EQ(periods[0].periodText, QStringLiteral("2006.11.01 - 2007.01.31"));
    ASSERT_EQ(periods[0].items.size(), 1u);
    EXPECT_EQ(QByteArray(periods[0].items[0].bszam, 8).trimmed(), QByteArray("K06"));
    EXPECT_DOUBLE_EQ(periods[0].purchase.ertek, 400);
    EXPECT_EQ(man_.Year, year);
}

} // namespace
