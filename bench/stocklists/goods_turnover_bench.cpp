// The goods-turnover analysis (ELIS01) and the stock quantity and value list
// (KESZ08) against the bare engine reads they imply. 200 000 item rows of
// 2 000 stock articles (100 each: a receipt of 10, then issues of 1 to 3 over
// the year, each its own voucher): each run over every article (the items'
// tests, the storno test, the values, the sums; no sheet), beside the walk of
// each article's rows over key 7 with the header, the partner and the
// movement code of each row.
// Run by hand (-DUGYV_BENCH=ON).
#include "app/costs/TKltg.h"
#include "app/stocklists/rules/StockListRun.h"
#include "app/stocklists/rules/TurnoverAnalysis.h"
#include "bench/StockBenchKit.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"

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
        // The unit conversions the stock list opens.
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("MENNYI.BDT")});
        for (const auto& [code, direction] : {std::pair<uint16_t, int8_t>{10, 1}, {20, -1}}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            movement.keszlet = direction;
            movement.ervenyes = 1;
            costtest::Put(movement.nev, 40, "Mozgás");
            InsertRecord(man_.Mozgas(), movement);
        }
        for (int a = 0; a < kArticles; ++a) {
            char code[9];
            std::snprintf(code, sizeof code, "T%07d", a);
            StoreArticleYear(code, a * kRowsPerArticle, kRowsPerArticle);
        }
        EndTransaction();
    }
};

void BM_TurnoverRun(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnce<BenchCompany>();
    stocklists::TTurnoverParams params;
    params.VoucherTypes.set();
    params.MovementSigns = {{10, 1}, {20, -1}};
    params.From = PackedDate{20, 7, 3, 1};
    params.To = PackedDate{20, 7, 12, 31};
    double total = 0;
    for (auto _ : state) {
        stocklists::TTurnoverRun run(company.man_, company.Engine(), params);
        for (stocklists::TTurnoverArticle article; run.NextArticle(article);)
            total += article.Sums.Purchased + article.Sums.Sold + article.Sums.Opening;
    }
    benchmark::DoNotOptimize(total);
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TurnoverRun)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StockQuantityRun(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnce<BenchCompany>();
    stocklists::TStockListParams params;
    params.Codes = {QByteArray(6, ' ')};  // the blank warehouse the articles name
    params.Rules.OpeningCode = 1;
    params.Rules.From = PackedDate{20, 7, 3, 1};
    params.To = PackedDate{20, 7, 12, 31};
    double total = 0;
    for (auto _ : state) {
        stocklists::TStockListRun run(company.man_, params);
        uint8_t key[255] = {};
        schema::CTORZS_Record article;
        for (bool a = company.man_.Ctorzs()->btrv(op::kGetFirst, &article, 0, key); a;
             a = company.man_.Ctorzs()->btrv(op::kGetNext, &article, 0, key)) {
            const std::vector<stocklists::TStockSlot> sums = run.Article(article);
            for (double sum : sums[0].Q)
                total += sum;
        }
    }
    benchmark::DoNotOptimize(total);
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StockQuantityRun)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TurnoverBareReads(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnce<BenchCompany>();
    TTopMan& man = company.man_;
    double total = 0;
    for (auto _ : state) {
        benchkit::ForEachArticle(man, 0, [&](const schema::CTORZS_Record& article) {
            benchkit::ForEachRowOf(man, article, [&](const schema::BIZTET_Record& row, const schema::BIZFEJ_Record& header) {
                uint8_t other[255] = {};
                std::memcpy(other, row.ugyf, 6);
                schema::UGYFEL_Record partner;
                man.Ugyfel()->btrv(op::kGetEqual, &partner, 0, other);
                std::memset(other, 0, sizeof other);
                std::memcpy(other, &row.kod, 2);
                schema::MOZGAS_Record movement;
                man.Mozgas()->btrv(op::kGetEqual, &movement, 0, other);
                total += row.menny + header.stat + partner.kapcs + movement.keszlet;
            });
        });
    }
    benchmark::DoNotOptimize(total);
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TurnoverBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
