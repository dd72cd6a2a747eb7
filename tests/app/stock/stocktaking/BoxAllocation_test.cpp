// Spreading book stock over boxes: the checks that stop the run, the order in
// which warehouses take their boxes, and the search that undoes a step.
#include "app/stock/stocktaking/rules/BoxAllocation.h"
#include "base/core/Exceptions.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using stock::TAllocationRow;
using stock::TBookStock;
using stock::TBoxAllocation;
using stock::TBoxStockKey;
using stock::TBoxStockRow;

QByteArray Pad(const char* code, int width)
{
    return QByteArray(code).leftJustified(width, ' ');
}

struct TBox {
    const char* article;
    const char* physical;
    int32_t id;
    double quantity;
};

struct TCase {
    const char* name;
    std::vector<std::tuple<const char*, const char*, double>> book;  // article, logical, quantity
    std::vector<TBox> boxes;
    std::map<QByteArray, QStringList> links;  // logical -> physical warehouses
    // Expected rows: step, logical, box, quantity (the article is "A").
    std::vector<std::tuple<int, const char*, int32_t, double>> rows;
    QString error;  // the failure text, empty for success
};

class TBoxAllocationRun : public ::testing::TestWithParam<TCase> {};

TEST_P(TBoxAllocationRun, AllocatesOrStopsWithTheChecks)
{
    const TCase& c = GetParam();
    std::vector<TBookStock> book;
    for (const auto& [article, logical, quantity] : c.book)
        book.push_back({Pad(article, 8), Pad(logical, 6), quantity});
    std::map<TBoxStockKey, TBoxStockRow> boxes;
    for (const TBox& box : c.boxes)
        boxes[{Pad(box.article, 8), Pad(box.physical, 6), box.id}] = {
            Pad(("BOX" + std::to_string(box.id)).c_str(), 12), Pad("", 40), box.quantity, 0};
    TBoxAllocation allocation(
        2, [&c](const QByteArray& logical) { return c.links.at(logical.trimmed()); },
        [](int32_t box) { return QStringLiteral("BOX%1").arg(box); });
    QString error;
    try {
        allocation.Run(book, boxes);
    } catch (const EBorvikaException& e) {
        error = e.Message();
    }
    EXPECT_EQ(error, c.error);
    std::vector<std::tuple<int, QByteArray, int32_t, double>> got, want;
    for (const TAllocationRow& row : allocation.Rows())
        got.emplace_back(row.step, row.logical.trimmed(), row.box, row.quantity);
    for (const auto& [step, logical, box, quantity] : c.rows)
        want.emplace_back(step, QByteArray(logical), box, quantity);
    EXPECT_EQ(got, want);
}

const QStringList kP1{QStringLiteral("P1")};

INSTANTIATE_TEST_SUITE_P(
    Cases, TBoxAllocationRun,
    ::testing::Values(
        TCase{"OneWarehouseTwoBoxes", {{"A", "L1", 10}}, {{"A", "P1", 1, 4}, {"A", "P1", 2, 6}}, {{"L1", kP1}},
              {{1, "L1", 1, 4}, {1, "L1", 2, 6}}, {}},
        TCase{"TwoLogicalShareBoxes",
              {{"A", "L1", 5}, {"A", "L2", 5}},
              {{"A", "P1", 1, 3}, {"A", "P1", 2, 7}},
              {{"L1", kP1}, {"L2", kP1}},
              {{1, "L1", 1, 3}, {1, "L1", 2, 2}, {2, "L2", 2, 5}},
              {}},
        TCase{"BookAboveBoxes", {{"A", "L1", 10}}, {{"A", "P1", 1, 9}}, {{"L1", kP1}}, {},
              QStringLiteral("Eltérés a készletben! Cikk: A; Logikai raktár: 10.000; Fizikai raktár: 9.000")},
        TCase{"BookWithoutBox", {{"A", "L1", 4}}, {}, {{"L1", kP1}}, {},
              QStringLiteral("Eltérés a készletben! Cikk: A; Logikai raktár: 4.000; Fizikai raktár: 0.000")},
        TCase{"BoxWithoutBook", {}, {{"A", "P1", 1, 4}}, {{"L1", kP1}}, {},
              QStringLiteral("Eltérés a készletben! Cikk: A; Logikai raktár: 0.000; Fizikai raktár: 4.000")},
        TCase{"NegativeBox", {{"A", "L1", 4}}, {{"A", "P1", 1, 5}, {"A", "P1", 7, -1}}, {{"L1", kP1}}, {},
              QStringLiteral("Negatív lokációs készlet: Cikk: A; Lokáció: BOX7; Mennyiség: -1.000")},
        TCase{"NegativeBook", {{"A", "L1", -2}, {"B", "L1", -1}}, {}, {{"L1", kP1}}, {},
              QStringLiteral("Negatív Készlet! Raktár: L1; Cikk: A; Mennyiség: -2.000\n"
                             "Negatív Készlet! Raktár: L1; Cikk: B; Mennyiség: -1.000")},
        // L1 taking all of P1 at once leaves P3's last piece without a taker:
        // that step is undone and L1 takes from P3 first.
        TCase{"UndoneStep",
              {{"A", "L1", 2}, {"A", "L2", 1}, {"A", "L3", 2}},
              {{"A", "P1", 1, 2}, {"A", "P2", 2, 1}, {"A", "P3", 3, 2}},
              {{"L1", {QStringLiteral("P1"), QStringLiteral("P3")}},
               {"L2", {QStringLiteral("P3")}},
               {"L3", {QStringLiteral("P1"), QStringLiteral("P2")}}},
              {{1, "L2", 3, 1}, {2, "L3", 2, 1}, {3, "L1", 3, 1}, {4, "L1", 1, 1}, {5, "L3", 1, 1}},
              {}},
        // Quantities that differ at the quantity decimals order the warehouses:
        // the smaller logical quantity is numbered, and takes its boxes, first.
        TCase{"SmallerQuantityFirst",
              {{"A", "L1", 1.3}, {"A", "L2", 1}},
              {{"A", "P1", 1, 1}, {"A", "P1", 2, 1.3}},
              {{"L1", kP1}, {"L2", kP1}},
              {{1, "L2", 1, 1}, {2, "L1", 2, 1.3}},
              {}},
        // Below the quantity decimals a book row is neither stock nor negative.
        TCase{"BookBelowDecimals", {{"A", "L1", 0.004}, {"A", "L2", -0.004}}, {}, {{"L1", kP1}, {"L2", kP1}}, {}, {}}),
    [](const ::testing::TestParamInfo<TCase>& info) { return std::string(info.param.name); });

} // namespace
