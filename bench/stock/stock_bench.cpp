// The stock at a date against the bare engine reads it implies.
// - The stock card of one article of 100 000 rows (a receipt of 10, then
//   issues of 1 to 3, each its own voucher, over the year): the card's walk
//   (opening balance from July on, then every movement with the running
//   balance, no sheet), beside the walk over key 7 with the header and the
//   movement code of each row.
// - The stock state of 100 000 stock rows (one article each, a receipt of
//   each after the day): the correction of every stock row, beside the
//   walk of the stock rows with the article of each and the seek of its
//   rows after the day on key 7, with their header and movement code.
// Run by hand (-DUGYV_BENCH=ON).
#include "app/stock/StockCard.h"
#include "app/stock/StockCorrection.h"
#include "base/records/TTopFile.h"
#include "bench/MadeOnce.h"
#include "engine/btrcall.h"
#include "tests/app/stock/StockFixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kCardRows = 100000;
constexpr int kStockRows = 100000;
namespace op = engine::op;

struct BenchCompany : stocktest::StockTest {
    void TestBody() override {}
    using StockTest::man_;
    using StockTest::SetUp;

    void Fill()
    {
        AddArticle("KARTON");
        AddStock("A", "KARTON", 0);
        for (int n = 0; n < kCardRows; ++n) {
            char number[12];
            std::snprintf(number, sizeof number, "K%07d", n);
            const stocktest::Day day{1 + n * 12 / kCardRows, 1 + n % 28};
            if (n % 4 == 0)
                Receipt("KARTON", number, day, 10);
            else
                Issue("KARTON", number, day, float(1 + n % 3));
        }
        for (int a = 0; a < kStockRows; ++a) {
            char code[9];
            std::snprintf(code, sizeof code, "S%07d", a);
            AddArticle(code);
            AddStock("A", code, 5);
            char number[12];
            std::snprintf(number, sizeof number, "S%07d", a);
            Receipt(code, number, {12, 1}, 2);
        }
    }
};

schema::CTORZS_Record Article(TTopMan& man, const char* code)
{
    schema::CTORZS_Record article{};
    uint8_t key[255] = {};
    std::memcpy(key, QByteArray(code).leftJustified(8, ' ').constData(), 8);
    man.Ctorzs()->btrv(op::kGetEqual, &article, 0, key);
    return article;
}

void BM_StockCard(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnceInOneTransaction<BenchCompany>();
    stock::TStockCardParams params;
    params.warehouse = QByteArray(6, ' ');
    params.from = PackedDate{20, 7, 7, 1};
    params.to = PackedDate{20, 7, 12, 31};
    stock::TStockCard card(company.man_, params);
    const auto article = Article(company.man_, "KARTON");
    double total = 0;
    for (auto _ : state)
        card.Walk(
            article, [&](double opening) { total += opening; },
            [&](const stock::TStockCardLine& line) { total += line.balance; }, nullptr);
    benchmark::DoNotOptimize(total);
    state.counters["rows/s"] = benchmark::Counter(double(kCardRows) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StockCard)->Unit(benchmark::kMillisecond)->Iterations(3);

// The header and the movement code of a row.
double HeaderAndMovement(TTopMan& man, const schema::BIZTET_Record& row)
{
    uint8_t key[255] = {};
    std::memcpy(key, &row, 12);
    schema::BIZFEJ_Record header;
    man.Bizfej()->btrv(op::kGetEqual, &header, 0, key);
    std::memset(key, 0, sizeof key);
    std::memcpy(key, &row.kod, 2);
    schema::MOZGAS_Record movement;
    man.Mozgas()->btrv(op::kGetEqual, &movement, 0, key);
    return header.stat + movement.keszlet;
}

void BM_StockCardBareReads(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnceInOneTransaction<BenchCompany>();
    TTopMan& man = company.man_;
    double total = 0;
    for (auto _ : state) {
        uint8_t key[255] = {};
        std::memcpy(key, "KARTON  ", 8);
        schema::BIZTET_Record row;
        for (bool on = man.Biztet()->btrv(op::kGetGreaterOrEqual, &row, 7, key) && !std::memcmp(row.ckod, "KARTON  ", 8);
             on; on = man.Biztet()->btrv(op::kGetNext, &row, 7, key) && !std::memcmp(row.ckod, "KARTON  ", 8))
            total += row.menny + HeaderAndMovement(man, row);
    }
    benchmark::DoNotOptimize(total);
    state.counters["rows/s"] = benchmark::Counter(double(kCardRows) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StockCardBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StockState(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnceInOneTransaction<BenchCompany>();
    TTopMan& man = company.man_;
    stock::TKltgSzamol correction(man);
    double total = 0;
    for (auto _ : state) {
        uint8_t key[255] = {};
        schema::AKESZL_Record stock;
        for (bool on = man.Akeszl()->btrv(op::kGetFirst, &stock, 0, key); on;
             on = man.Akeszl()->btrv(op::kGetNext, &stock, 0, key)) {
            schema::CTORZS_Record article{};
            uint8_t articleKey[255] = {};
            std::memcpy(articleKey, stock.cikk, 8);
            man.Ctorzs()->btrv(op::kGetEqual, &article, 0, articleKey);
            total += stock.menny + correction.StockCorrection(article, Date3{7, 6, 30}, QByteArray(stock.raktar, 6));
        }
    }
    benchmark::DoNotOptimize(total);
    state.counters["rows/s"] = benchmark::Counter(double(kStockRows) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StockState)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StockStateBareReads(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnceInOneTransaction<BenchCompany>();
    TTopMan& man = company.man_;
    double total = 0;
    const PackedDate after{20, 7, 6, 30};
    for (auto _ : state) {
        uint8_t key[255] = {};
        schema::AKESZL_Record stock;
        for (bool on = man.Akeszl()->btrv(op::kGetFirst, &stock, 0, key); on;
             on = man.Akeszl()->btrv(op::kGetNext, &stock, 0, key)) {
            schema::CTORZS_Record article{};
            uint8_t articleKey[255] = {};
            std::memcpy(articleKey, stock.cikk, 8);
            man.Ctorzs()->btrv(op::kGetEqual, &article, 0, articleKey);
            uint8_t rowKey[255] = {};
            std::memcpy(rowKey, stock.cikk, 8);
            std::memcpy(rowKey + 8, &after, 4);
            schema::BIZTET_Record row;
            for (bool more = man.Biztet()->btrv(op::kGetGreater, &row, 7, rowKey) && !std::memcmp(row.ckod, stock.cikk, 8);
                 more; more = man.Biztet()->btrv(op::kGetNext, &row, 7, rowKey) && !std::memcmp(row.ckod, stock.cikk, 8))
                total += row.menny + HeaderAndMovement(man, row);
            total += stock.menny;
        }
    }
    benchmark::DoNotOptimize(total);
    state.counters["rows/s"] = benchmark::Counter(double(kStockRows) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StockStateBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
