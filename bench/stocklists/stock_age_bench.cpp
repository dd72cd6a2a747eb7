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
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/MOZGAS.h"
#include "tests/app/costs/CostFixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kArticles = 2000;
constexpr int kRowsPerArticle = 100;
constexpr int kRows = kArticles * kRowsPerArticle;
namespace op = engine::op;

struct BenchCompany : costtest::CostTest {
    void TestBody() override {}
    using CostTest::Engine;
    using CostTest::man_;
    using CostTest::SetUp;

    void Fill()
    {
        for (int a = 0; a < kArticles; ++a) {
            char code[9];
            std::snprintf(code, sizeof code, "A%07d", a);
            auto article = Zero<schema::CTORZS_Record>();
            costtest::Put(article.ckod, 8, code);
            costtest::Put(article.cnev, 40, code);
            costtest::Put(article.mee, 2, "db");
            costtest::Put(article.rkod, 6, "");
            costtest::Put(article.csop1, 8, "");
            costtest::Put(article.csop2, 8, "");
            costtest::Put(article.csop3, 8, "");
            article.stat = 1;
            article.isz = 5;
            article.kjel = 1;
            InsertRecord(man_.Ctorzs(), article);
            for (int n = 0; n < kRowsPerArticle; ++n) {
                char number[12];
                std::snprintf(number, sizeof number, "%c%07d", n % 4 == 0 ? 'B' : 'K', a * kRowsPerArticle + n);
                const costtest::Day day{1 + n * 12 / kRowsPerArticle, 1 + n % 28};
                const bool receipt = n % 4 == 0;
                auto header = AddHeader(receipt ? 2 : 1, number, day, receipt ? "SZALL1" : "VEVO1", 0, {}, 1);
                auto row = Zero<schema::BIZTET_Record>();
                std::memcpy(&row, &header, 12);
                row.sor = 1;
                std::memcpy(row.tdatum, header.tdatum, 4);
                std::memcpy(row.kdatum, header.tdatum, 4);
                std::memcpy(row.ugyf, header.ugyf, 6);
                row.kod = receipt ? 10 : 20;
                costtest::Put(row.ckod, 8, code);
                costtest::Put(row.me, 2, "db");
                costtest::Put(row.muszam, 12, "");
                row.menny = receipt ? 10.0f : float(1 + n % 3);
                row.ertek = receipt ? 1000 : row.menny * 150.0;
                row.stat = 1;
                row.tettip = 2;
                InsertRecord(man_.Biztet(), row);
            }
        }
    }
};

BenchCompany& Company()
{
    static BenchCompany* company = [] {
        auto* made = new BenchCompany;
        made->SetUp();
        BeginTransaction();
        made->Fill();
        EndTransaction();
        return made;
    }();
    return *company;
}

void BM_StockAgeRun(benchmark::State& state)
{
    BenchCompany& company = Company();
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
    BenchCompany& company = Company();
    TTopMan& man = company.man_;
    double total = 0;
    for (auto _ : state) {
        uint8_t articleKey[255] = {};
        schema::CTORZS_Record article;
        for (bool a = man.Ctorzs()->btrv(op::kGetFirst, &article, 1, articleKey); a;
             a = man.Ctorzs()->btrv(op::kGetNext, &article, 1, articleKey)) {
            for (int cursor = 0; cursor < 2; ++cursor) {
                uint8_t key[255] = {};
                std::memcpy(key, article.ckod, 8);
                schema::BIZTET_Record row;
                for (bool on = man.Biztet()->btrv(op::kGetGreaterOrEqual, &row, 7, key)
                               && !std::memcmp(row.ckod, article.ckod, 8);
                     on;
                     on = man.Biztet()->btrv(op::kGetNext, &row, 7, key) && !std::memcmp(row.ckod, article.ckod, 8)) {
                    uint8_t other[255] = {};
                    std::memcpy(other, &row, 12);
                    schema::BIZFEJ_Record header;
                    man.Bizfej()->btrv(op::kGetEqual, &header, 0, other);
                    std::memset(other, 0, sizeof other);
                    std::memcpy(other, &row.kod, 2);
                    schema::MOZGAS_Record movement;
                    man.Mozgas()->btrv(op::kGetEqual, &movement, 0, other);
                    total += row.menny + header.stat + movement.keszlet;
                }
            }
        }
    }
    benchmark::DoNotOptimize(total);
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StockAgeBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
