// The cost of goods sold against the bare engine reads it implies: for 100
// articles of 1 000 stock movements each (100 000 rows: a receipt of 10 to
// 19 pieces, then issues of 1 to 4, each its own voucher), the FIFO run and
// the weighted-average run of every article, beside the reads those runs
// cannot do without: the two cursors' filtered walks over key 7 (receipts
// and issues of the article) and the header of each row they visit, once
// per run. The ratio of the two is the cost of the engine's own work. Then
// the last purchase of every article beside the bare filtered walk of its
// receipt rows, and the article information's search for it beside the
// bare filtered walk of the article's rows. Run by hand (-DUGYV_BENCH=ON).
#include "app/costs/LastPurchase.h"
#include "app/costs/TKltg.h"
#include "base/records/TTopFile.h"
#include "bench/MadeOnce.h"
#include "engine/btrcall.h"
#include "tests/app/costs/CostFixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kArticles = 100;
constexpr int kRowsPerArticle = 1000;
namespace op = engine::op;

struct BenchCompany : costtest::CostTest {
    void TestBody() override {}
    using CostTest::man_;
    using CostTest::SetUp;

    static const char* ArticleCode(int a)
    {
        static char code[9];
        std::snprintf(code, sizeof code, "C%04d", a);
        return code;
    }

    void Fill()
    {
        int voucher = 0;
        for (int a = 0; a < kArticles; ++a) {
            AddArticle(ArticleCode(a));
            article_ = ArticleCode(a);
            for (int n = 0; n < kRowsPerArticle; ++n) {
                char number[12];
                std::snprintf(number, sizeof number, "%07d", ++voucher);
                const costtest::Day day{1 + n * 12 / kRowsPerArticle, 1 + n % 28};
                if (n % 4 == 0)
                    Receipt(number, day, float(10 + n % 10), 100.0 * (10 + n % 10) + n);
                else
                    Issue(number, day, float(1 + n % 4));
            }
        }
    }
};

void BM_CostOfGoodsSold(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnceInOneTransaction<BenchCompany>();
    costs::TKltg engine;
    engine.SetTopMan(&company.man_);
    double total = 0;
    for (auto _ : state) {
        for (int a = 0; a < kArticles; ++a) {
            const auto article = company.Article(BenchCompany::ArticleCode(a));
            double cost = 0, quantity = 0, stockValue = 0, stockQuantity = 0;
            engine.CalcFifoCost(cost, quantity, stockValue, stockQuantity, article, engine.Kinds(),
                                QStringLiteral("2007.12.31"), QString(), QString(), QStringLiteral("2007.01.01"));
            costs::TWeightedSums sums;
            double received = 0, receivedQuantity = 0;
            engine.CalcWeightedCost(sums, received, receivedQuantity, article, engine.Kinds(),
                                    QStringLiteral("2007.12.31"), QString(), QString(), QStringLiteral("2007.01.01"),
                                    QString(), {}, {});
            total += cost + sums.receivedValue;
        }
    }
    benchmark::DoNotOptimize(total);
    state.counters["rows/s"] = benchmark::Counter(double(kArticles) * kRowsPerArticle * 2 * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CostOfGoodsSold)->Unit(benchmark::kMillisecond)->Iterations(3);

// A filtered walk of the article's rows over key 7, reading each row's header.
double Walk(TTopFile* rows, TTopFile* headers, const char* code)
{
    double sum = 0;
    const QByteArray article = QByteArray(code).leftJustified(8, ' ');
    uint8_t key[255] = {};
    std::memcpy(key, article.constData(), 8);
    schema::BIZTET_Record row;
    schema::BIZFEJ_Record header;
    const auto same = [&] { return std::memcmp(row.ckod, article.constData(), 8) == 0; };
    for (bool on = rows->btrv(filtered_op::kGetGreaterOrEqual, &row, 7, key) && same(); on;
         on = rows->btrv(op::kGetNextExtended, &row, 7, key) && same()) {
        uint8_t headerKey[255] = {};
        std::memcpy(headerKey, &row, 12);
        headers->btrv(op::kGetEqual, &header, 0, headerKey);
        sum += row.ertek + header.etip;
    }
    return sum;
}

void BM_BareReads(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnceInOneTransaction<BenchCompany>();
    company.man_.ForceNew = true;
    TTopFile* in = company.man_.Biztet();
    company.man_.ForceNew = true;
    TTopFile* out = company.man_.Biztet();
    in->SetWhere(QStringLiteral("(kod=1) or (kod=10) or (kod=12)"));
    out->SetWhere(QStringLiteral("(kod=20)"));
    double total = 0;
    for (auto _ : state)
        for (int a = 0; a < kArticles; ++a)
            for (int run = 0; run < 2; ++run)  // the FIFO and the weighted run
                total += Walk(in, company.man_.Bizfej(), BenchCompany::ArticleCode(a))
                         + Walk(out, company.man_.Bizfej(), BenchCompany::ArticleCode(a));
    benchmark::DoNotOptimize(total);
    state.counters["rows/s"] = benchmark::Counter(double(kArticles) * kRowsPerArticle * 2 * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

// The last purchase of every article, as "Cikk információ" shows it: the
// newest receipt among the article's rows, its cost and currency price.
void BM_LastPurchase(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnceInOneTransaction<BenchCompany>();
    costs::TKltg engine;
    engine.SetTopMan(&company.man_);
    double total = 0;
    for (auto _ : state) {
        for (int a = 0; a < kArticles; ++a) {
            const auto article = company.Article(BenchCompany::ArticleCode(a));
            QString voucher;
            double foreignPrice = 0, unitCost = 0;
            QByteArray currency;
            engine.LastPurchasePrice(engine.Kinds(), article, voucher, foreignPrice, unitCost, currency);
            total += unitCost;
        }
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_LastPurchase)->Unit(benchmark::kMillisecond)->Iterations(3);

// Its bare read: the filtered walk of each article's receipt rows over key 7.
void BM_BareReceiptRows(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnceInOneTransaction<BenchCompany>();
    company.man_.ForceNew = true;
    TTopFile* in = company.man_.Biztet();
    in->SetWhere(QStringLiteral("(kod=1) or (kod=10) or (kod=12)"));
    double total = 0;
    for (auto _ : state) {
        for (int a = 0; a < kArticles; ++a) {
            const QByteArray article = QByteArray(BenchCompany::ArticleCode(a)).leftJustified(8, ' ');
            uint8_t key[255] = {};
            std::memcpy(key, article.constData(), 8);
            schema::BIZTET_Record row;
            const auto same = [&] { return std::memcmp(row.ckod, article.constData(), 8) == 0; };
            for (bool on = in->btrv(filtered_op::kGetGreaterOrEqual, &row, 7, key) && same(); on;
                 on = in->btrv(op::kGetNextExtended, &row, 7, key) && same())
                total += row.ertek;
        }
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_BareReceiptRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// The search "Cikk információ" runs: the newest purchase row of every
// article (its partner checked once), valued once.
void BM_ArticleInfoLastPurchase(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnceInOneTransaction<BenchCompany>();
    costs::TKltg engine;
    engine.SetTopMan(&company.man_);
    const QByteArray own("SAJAT ");
    double total = 0;
    for (auto _ : state) {
        for (int a = 0; a < kArticles; ++a) {
            const auto article = company.Article(BenchCompany::ArticleCode(a));
            schema::BIZTET_Record latest{};
            if (costs::FindLastPurchase(company.man_, article.ckod, own, latest))
                total += engine.GetItemCost(latest, nullptr, true, true, article, false) / latest.menny;
        }
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_ArticleInfoLastPurchase)->Unit(benchmark::kMillisecond)->Iterations(3);

// Its bare read: the walk of each article's rows over key 7 under the same
// filter.
void BM_BareArticleRows(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnceInOneTransaction<BenchCompany>();
    TTopFile* rows = company.man_.Biztet();
    rows->SetWhere(QStringLiteral("(etip<>2)"));
    double total = 0;
    for (auto _ : state) {
        for (int a = 0; a < kArticles; ++a) {
            const QByteArray article = QByteArray(BenchCompany::ArticleCode(a)).leftJustified(8, ' ');
            uint8_t key[255] = {};
            std::memcpy(key, article.constData(), 8);
            schema::BIZTET_Record row;
            const auto same = [&] { return std::memcmp(row.ckod, article.constData(), 8) == 0; };
            for (bool on = rows->btrv(filtered_op::kGetGreaterOrEqual, &row, 7, key) && same(); on;
                 on = rows->btrv(op::kGetNextExtended, &row, 7, key) && same())
                total += row.ertek;
        }
    }
    rows->SetWhere(QString());
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_BareArticleRows)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
