// The stock ageing: the receipts first-in-first-out has not used up, with
// their ages, in a row set ordered by age or by article.
#include "app/costs/StockAgeing.h"

#include "base/helpers/DateHelpers.h"
#include "base/core/Exceptions.h"
#include "tests/app/costs/CostFixture.h"

using namespace costtest;

namespace {

// Checks which receipts remain in stock after first-in-first-out issues, how old they are, and how
// the row set that holds them is ordered. The engine writes its rows into a set the test owns,
// through a pointer that has to be set before BuildStockAgeing runs. The current time is fixed as
// well, so the ages do not depend on the day of the run. The tests at the end use the row set and
// the age rounding without an engine.
class StockAgeingTest : public CostTest {
public:
    // The ages are counted to ten in the morning of 2007-03-20.
    void SetUp() override
    {
        CostTest::SetUp();
        ageing_ = CreateStockAgeDataSet();
        // The test keeps ownership and the engine gets a plain pointer, so whenever ageing_ is
        // replaced the new set has to be handed over again.
        Engine().AgeingData = ageing_.get();
        // Ten hours are 0.417 of a day, less than a half, so the extra rounds away: a receipt of
        // March 18 is 2.417 days old and counts as 2.
        Engine().AgeingNow = YmdToDate(Date3{7, 3, 20}) + 10.0 / 24;
    }
    // Returns all rows the set holds, so a test that builds several articles starts each with a
    // new set.
    std::vector<TStockAgeRow> Build(const char* code)
    {
        Engine().BuildStockAgeing(Article(code));
        std::vector<TStockAgeRow> rows;
        for (int n = 0; n < ageing_->RecordCount(); ++n)
            rows.push_back(ageing_->Row(n));
        return rows;
    }
    std::unique_ptr<TStockAgeDataSet> ageing_;
};

// SEVEN uses up the 5 pieces of the first receipt and 2 of the second, leaving 6 aged two days.
// FIVE ends the first receipt exactly, and no empty row may stay behind. In OWNWH the second
// receipt comes from an own warehouse and makes no layer.
TEST_F(StockAgeingTest, TheReceiptsLeftInStock)
{
    AddPartner("RAKT1", 32, 0);
    const struct {
        const char* id;
        std::vector<float> issues;
        bool ownWarehouse;
        std::vector<std::pair<double, int>> rows;  // quantity, age
    } cases[] = {
        {"SEVEN", {4, 3}, false, {{6, 2}}},
        {"FIVE", {5}, false, {{8, 2}}},
        {"NONE", {}, false, {{5, 10}, {8, 2}}},
        {"OWNWH", {}, true, {{5, 10}}},
    };
    // Runs on through the cases so that issue numbers do not repeat.
    int voucher = 0;
    for (const auto& c : cases) {
        ageing_ = CreateStockAgeDataSet();
        Engine().AgeingData = ageing_.get();
        // The receipts and issues below are booked on the article named here, which keeps the
        // cases apart in the shared tables.
        article_ = c.id;
        AddArticle(c.id);
        const QByteArray first = QByteArray(c.id).left(5) + "R1", second = QByteArray(c.id).left(5) + "R2";
        Receipt(first.constData(), {3, 10}, 5, 500);
        Receipt(second.constData(), {3, 18}, 8, 800, c.ownWarehouse ? "RAKT1" : "SZALL1");
        for (float quantity : c.issues) {
            const QByteArray number = "I" + QByteArray::number(++voucher);
            Issue(number.constData(), {3, 19}, quantity);
        }
        const auto rows = Build(c.id);
        // Stops the test on a wrong count, because the loop indexes both lists.
        ASSERT_EQ(rows.size(), c.rows.size()) << c.id;
        for (size_t n = 0; n < rows.size(); ++n) {
            EXPECT_DOUBLE_EQ(rows[n].Menny, c.rows[n].first) << c.id << " " << n;
            EXPECT_EQ(rows[n].Napok, c.rows[n].second) << c.id << " " << n;
            EXPECT_EQ(rows[n].Cikk.trimmed(), QString::fromLatin1(c.id)) << c.id;
            EXPECT_EQ(rows[n].BTip, 2) << c.id;
        }
    }
}

// A layer that is partly used up keeps its receipt's number and date; only the quantity drops, 5 -
// 2 = 3.
TEST_F(StockAgeingTest, TheLayerRowNamesItsReceipt)
{
    Receipt("R1", {3, 10}, 5, 500);
    Issue("I1", {3, 11}, 2);
    const auto rows = Build("CIKK1");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].BSzam.trimmed(), QStringLiteral("R1"));
    EXPECT_EQ(rows[0].BDatum, QDate(2007, 3, 10));
    EXPECT_DOUBLE_EQ(rows[0].Menny, 3);
    EXPECT_EQ(rows[0].Napok, 10);
}

// The three rows differ in entry order, age order and article order, so each index gives a
// sequence of its own. The negative age must sort before the positive ones.
TEST(StockAgeDataSet, FieldsIndexesAndOrders)
{
    EXPECT_EQ(TStockAgeDataSet::FieldNames(),
              (QStringList{"Napok", "Cikk", "Menny", "BTip", "BSzam", "BDatum"}));
    auto set = CreateStockAgeDataSet();
    set->Append({12, "B", 1, 2, "1", QDate(2007, 1, 1)});
    set->Append({-3, "C", 2, 2, "2", QDate(2007, 1, 2)});
    set->Append({5, "A", 3, 2, "3", QDate(2007, 1, 3)});
    const auto order = [&] {
        QString text;
        for (int n = 0; n < set->RecordCount(); ++n)
            text += set->Row(n).Cikk.trimmed();
        return text;
    };
    EXPECT_EQ(order(), QStringLiteral("BCA"));
    set->SetIndexName(QStringLiteral("IdxDays"));
    EXPECT_EQ(order(), QStringLiteral("CAB"));
    set->SetIndexName(QStringLiteral("IdxCikk"));
    EXPECT_EQ(order(), QStringLiteral("ABC"));
    // Added while the article index is active, the row takes its sorted place at once, between A
    // and B.
    set->Append({0, "AA", 1, 2, "4", QDate()});
    EXPECT_EQ(order(), QStringLiteral("AAABC"));
    // Without an index the rows return to entry order, with the late row at the end.
    set->SetIndexName(QString());
    EXPECT_EQ(order(), QStringLiteral("BCAAA"));
    EXPECT_THROW(set->SetIndexName(QStringLiteral("Nincs")), EBorvikaException);
}

// 10.5 - 8 = 2.5 becomes 2 while 11.5 - 8 = 3.5 becomes 4; rounding halves up would give 3 for the
// first. These halves are exact in binary, so the cases do test a tie.
TEST(StockAgeDataSet, AgesRoundHalvesToEven)
{
    const struct {
        double now, date;
        int days;
    } cases[] = {{10.4, 8, 2}, {10.5, 8, 2}, {11.5, 8, 4}, {10.6, 8, 3}, {8, 8, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(StockAgeDays(c.now, c.date), c.days) << c.now;
}

} // namespace
