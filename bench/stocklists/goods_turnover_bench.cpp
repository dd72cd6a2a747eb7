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
                std::snprintf(number, sizeof number, "%c%07d", n == 0 ? 'B' : 'K', a * kRowsPerArticle + n);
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

void BM_TurnoverRun(benchmark::State& state)
{
    BenchCompany& company = Company();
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
    BenchCompany& company = Company();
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
    BenchCompany& company = Company();
    TTopMan& man = company.man_;
    double total = 0;
    for (auto _ : state) {
        uint8_t articleKey[255] = {};
        schema::CTORZS_Record article;
        for (bool a = man.Ctorzs()->btrv(op::kGetFirst, &article, 0, articleKey); a;
             a = man.Ctorzs()->btrv(op::kGetNext, &article, 0, articleKey)) {
            uint8_t key[255] = {};
            std::memcpy(key, article.ckod, 8);
            schema::BIZTET_Record row;
            for (bool on = man.Biztet()->btrv(op::kGetGreaterOrEqual, &row, 7, key)
                           && !std::memcmp(row.ckod, article.ckod, 8);
                 on; on = man.Biztet()->btrv(op::kGetNext, &row, 7, key) && !std::memcmp(row.ckod, article.ckod, 8)) {
                uint8_t other[255] = {};
                std::memcpy(other, &row, 12);
                schema::BIZFEJ_Record header;
                man.Bizfej()->btrv(op::kGetEqual, &header, 0, other);
                std::memset(other, 0, sizeof other);
                std::memcpy(other, row.ugyf, 6);
                schema::UGYFEL_Record partner;
                man.Ugyfel()->btrv(op::kGetEqual, &partner, 0, other);
                std::memset(other, 0, sizeof other);
                std::memcpy(other, &row.kod, 2);
                schema::MOZGAS_Record movement;
                man.Mozgas()->btrv(op::kGetEqual, &movement, 0, other);
                total += row.menny + header.stat + partner.kapcs + movement.keszlet;
            }
        }
    }
    benchmark::DoNotOptimize(total);
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TurnoverBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
