// The stock ageing list (AGEMAIN) against the bare engine reads it implies.
// 200 000 item rows of 2 000 stock articles (100 each: a receipt of 10 every
// fourth row, issues of 1 to 3 between, each its own voucher): the run over
// every article (the cost engine's first-in-first-out layers aged to the
// run's moment, summed into the intervals 0, 31, 61, 91; no sheet), beside
// the two walks of each article's rows over key 7 the engine's receipts and
// issues cursors make, with the header and the movement code of each row.
// Run by hand (-DUGYV_BENCH=ON).
#include "app/costs/StockAgeing.h"
#include "app/costs/TKltg.h"
#include "app/stocklists/rules/StockAgeList.h"
#include "bench/StockBenchKit.h"
#include "schema/records/MOZGAS.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kArticles = 2000;
constexpr int kRowsPerArticle = 100;
constexpr int kRows = kArticles * kRowsPerArticle;
namespace op = engine::op;

struct BenchCompany : benchkit::TStockBenchCompany {
    void Fill()
    {
        BeginTransaction();
        for (int a = 0; a < kArticles; ++a) {
            char code[9];
            std::snprintf(code, sizeof code, "A%07d", a);
            StoreArticleYear(code, a * kRowsPerArticle, kRowsPerArticle);
        }
        EndTransaction();
    }
};

void BM_StockAgeRun(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnce<BenchCompany>();
    const std::vector<int> starts{0, 31, 61, 91};
    double total = 0;
    for (auto _ : state) {
        const std::unique_ptr<TStockAgeDataSet> layers = CreateStockAgeDataSet();
        costs::TKltg engine;
        engine.SetTopMan(&company.man_);
        engine.AgeingData = layers.get();
        engine.AgeingNow = double(QDate(1899, 12, 30).daysTo(QDate(2008, 1, 1)));
        stocklists::ForEachArticleToAge(company.man_, QString(), {}, [&engine](const schema::CTORZS_Record& article) {
            engine.BuildStockAgeing(article);
        });
        for (const stocklists::TAgedArticle& aged : stocklists::SumStockAges(*layers, starts, {}))
            for (double sum : aged.Sums)
                total += sum;
    }
    benchmark::DoNotOptimize(total);
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StockAgeRun)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StockAgeBareReads(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnce<BenchCompany>();
    TTopMan& man = company.man_;
    double total = 0;
    for (auto _ : state) {
        benchkit::ForEachArticle(man, 1, [&](const schema::CTORZS_Record& article) {
            // The engine's receipts and issues cursors walk the rows once each.
            for (int cursor = 0; cursor < 2; ++cursor)
                benchkit::ForEachRowOf(man, article, [&](const schema::BIZTET_Record& row,
                                                         const schema::BIZFEJ_Record& header) {
                    uint8_t other[255] = {};
                    std::memcpy(other, &row.kod, 2);
                    schema::MOZGAS_Record movement;
                    man.Mozgas()->btrv(op::kGetEqual, &movement, 0, other);
                    total += row.menny + header.stat + movement.keszlet;
                });
        });
    }
    benchmark::DoNotOptimize(total);
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StockAgeBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
