// The foreign-currency stock card beside the bare reads it implies: one
// bank account of 100 000 items (every other one money in, each with its
// BIZDEV row), against its two key walks (BIZTET keys 1 and 2 from the
// account) and the BIZDEV read of every item. Run by hand (-DUGYV_BENCH=ON).
#include "app/stockvaluation/rules/CurrencyStockCard.h"
#include "base/records/TTopFile.h"
#include "bench/MadeOnce.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "tests/app/costs/CostFixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kItems = 100000;
namespace op = engine::op;
using costtest::Put;

// The test fixture serves as an ordinary object here. The empty TestBody makes it possible to
// create one outside a test, and the using lines make man_ and SetUp public.
struct BenchCompany : costtest::CostTest {
    void TestBody() override {}
    using CostTest::man_;
    using CostTest::SetUp;

    void Fill()
    {
        for (int n = 0; n < kItems; ++n) {
            char number[12];
            std::snprintf(number, sizeof number, "%07d", n + 1);
            // Integer division spreads the items evenly over the year: item 0 falls in month 1,
            // item 50 000 in month 7, item 99 999 in month 12. Days stay within 1 to 28, so every
            // date exists in every month.
            const costtest::Day day{1 + n * 12 / kItems, 1 + n % 28};
            const bool in = n % 2 == 0;
            const auto header = AddHeader(6, number, day, "SZALL1", 0, {}, 1);
            auto row = Zero<schema::BIZTET_Record>();
            std::memcpy(&row, &header, 12);
            row.sor = 1;
            SetDate4(row.kdatum, day);
            // The account 3841 is on one side of each item only, fk1 for money in and fk2 for
            // money out. The walks of keys 1 and 2 thus meet 50 000 items each and no item twice.
            Put(row.fk1, 8, in ? "3841" : "3849");
            Put(row.fk2, 8, in ? "3849" : "3841");
            Put(row.ckod, 8, "");
            // Both directions have the same rate of 400: 40000 for 100 EUR in, 20000 for 50 EUR
            // out.
            row.ertek = in ? 40000 : 20000;
            row.stat = 1;
            InsertRecord(man_.Biztet(), row);
            auto foreign = Zero<schema::BIZDEV_Record>();
            // One byte more than the header's 12, copied after sor is set; the bare reads seek the
            // currency row with the same 13 bytes.
            std::memcpy(&foreign, &row, 13);
            foreign.devertek = in ? 100 : 50;
            Put(foreign.dev, 3, "EUR");
            InsertRecord(man_.Bizdev(), foreign);
        }
    }
};

void BM_CurrencyCard(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnceInOneTransaction<BenchCompany>();
    double total = 0;
    for (auto _ : state)
        for (const auto& row : stockvaluation::CurrencyCard(company.man_, "3841", [] { return true; }))
            total += row.averageRate;
    benchmark::DoNotOptimize(total);
    // Items of all iterations divided by the elapsed time. The bare reads use the same count, so
    // the two rates compare directly.
    state.counters["items/s"] = benchmark::Counter(double(kItems) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CurrencyCard)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareReads(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnceInOneTransaction<BenchCompany>();
    company.man_.ForceNew = true;
    TTopFile* rows = company.man_.Biztet();
    TTopFile* currency = company.man_.Bizdev();
    double total = 0;
    for (auto _ : state) {
        for (int key : {1, 2}) {
            schema::BIZTET_Record row{};
            uint8_t buffer[255] = {};
            // Blank-padded to the eight characters of the field, for the seek as well as for the
            // comparison.
            std::memcpy(buffer, "3841    ", 8);
            const auto same = [&] { return std::memcmp(key == 1 ? row.fk1 : row.fk2, "3841    ", 8) == 0; };
            // The account is compared only after a successful read, so the end of the table and
            // the first row of another account both end the walk.
            for (bool on = rows->btrv(op::kGetGreaterOrEqual, &row, key, buffer) && same(); on;
                 on = rows->btrv(op::kGetNext, &row, key, buffer) && same()) {
                schema::BIZDEV_Record foreign{};
                uint8_t itemKey[255] = {};
                std::memcpy(itemKey, &row, 13);
                if (currency->btrv(op::kGetEqual, &foreign, 0, itemKey))
                    total += foreign.devertek;
                total += row.ertek;
            }
        }
    }
    benchmark::DoNotOptimize(total);
    state.counters["items/s"] = benchmark::Counter(double(kItems) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
