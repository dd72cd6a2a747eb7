// The full stock-taking's stock mode against the bare engine reads it implies.
// 20 000 articles in 5 warehouses (4 000 each): three plain ones and two
// location warehouses L1 and L2 over the physical P1 and P2, 10 000 boxes
// (5 000 each), every location article in two boxes; each article has a
// receipt after the stock-taking day. One run is the allocation worker (book
// and box checks, the search) and the stock mode writing a count per plain
// article and per box, each run a stock-taking of its own. Beside it: the
// walk of the AKESZL total rows with the article of each, the seek of its
// LKESZL count (key 5) and of its rows after the day on key 7 with their
// header and movement code, the LOKBOX and LOKCIK walk, and the same count
// records inserted in one transaction.
// Run by hand (-DUGYV_BENCH=ON).
#include "app/stock/stocktaking/rules/FullStocktaking.h"
#include "base/records/TTopFile.h"
#include "bench/MadeOnce.h"
#include "engine/btrcall.h"
#include "tests/app/stock/stocktaking/StocktakingFixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kArticles = 20000;
constexpr int kBoxesPerWarehouse = 5000;
constexpr const char* kWarehouses[] = {"A", "B", "W3", "L1", "L2"};
namespace op = engine::op;

struct BenchCompany : stocktest::StocktakingTest {
    void TestBody() override {}
    using StocktakingTest::man_;
    using StocktakingTest::SetUp;

    void Fill()
    {
        AddPartner("W3", 32);
        Warehouse("P2", 1 << 5, "");
        Warehouse("L2", (1 << 4) | (1 << 5), "P2");
        for (int b = 0; b < 2 * kBoxesPerWarehouse; ++b) {
            char code[13];
            std::snprintf(code, sizeof code, "BX%06d", b + 1);
            Box(b + 1, code, b < kBoxesPerWarehouse ? "P1" : "P2");
        }
        int locationArticle = 0;
        for (int a = 0; a < kArticles; ++a) {
            char code[9];
            std::snprintf(code, sizeof code, "T%07d", a);
            const char* warehouse = kWarehouses[a % 5];
            AddArticle(code, "A");
            AddStock(warehouse, code, 10);
            char number[12];
            std::snprintf(number, sizeof number, "T%07d", a);
            AddRow(AddHeader(2, number, {3, 20}, "SZALL1", ""), 1, code, stocktest::kIn, 2);  // after the day, into A
            if (a % 5 >= 3) {
                // Two boxes of the warehouse's physical warehouse: 4 and 6.
                const int first = (a % 5 == 3 ? 0 : kBoxesPerWarehouse) + (locationArticle * 2) % kBoxesPerWarehouse;
                InBox(first + 1, code, 4);
                InBox(first + 2, code, 6);
                ++locationArticle;
            }
        }
    }
};

const QStringList kVariant{QStringLiteral("Mind"), QStringLiteral("SPACE"), QStringLiteral("A"), QStringLiteral("B"),
                           QStringLiteral("W3"), QStringLiteral("L1"), QStringLiteral("L2")};

stock::TWarehouseFilter Filter()
{
    stock::TWarehouseSet set;
    set.BlankListed = true;
    for (const char* code : kWarehouses)
        set.Codes.push_back(QByteArray(code).leftJustified(6, ' '));
    return stock::TWarehouseFilter::FromSet(set);
}

int g_sequence = 0;

void BM_FullStocktakingStockMode(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnceInOneTransaction<BenchCompany>();
    size_t written = 0;
    for (auto _ : state) {
        const uint8_t sequence = uint8_t(++g_sequence);
        stock::TLokDM module;
        stock::TKltgSzamol costs(module.Man());
        std::vector<stock::TAllocationRow> rows;
        if (!company.Allocate(module, costs, rows).isEmpty())
            state.SkipWithError("allocation failed");
        stock::TFullStocktaking stocktaking(company.man_, Filter(), {sequence, stocktest::StocktakingTest::kDay3});
        const auto differences = stocktaking.FeldolgKeszlet(costs, module.Location(), std::move(rows));
        if (!differences.empty())
            state.SkipWithError("differences");
        written += differences.size();
    }
    benchmark::DoNotOptimize(written);
    state.counters["articles/s"] =
        benchmark::Counter(double(kArticles) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullStocktakingStockMode)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FullStocktakingBareReads(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnceInOneTransaction<BenchCompany>();
    TTopMan& man = company.man_;
    double total = 0;
    for (auto _ : state) {
        const uint8_t sequence = uint8_t(++g_sequence);
        uint8_t key[255] = {};
        schema::LOKBOX_Record box{};
        for (bool more = man.Lokbox()->btrv(op::kGetFirst, &box, 0, key); more;
             more = man.Lokbox()->btrv(op::kGetNext, &box, 0, key)) {
            uint8_t contentKey[255] = {};
            std::memcpy(contentKey, &box.kod, 4);
            schema::LOKCIK_Record content{};
            for (bool in = man.Lokcik()->btrv(op::kGetGreaterOrEqual, &content, 0, contentKey);
                 in && content.box == box.kod; in = man.Lokcik()->btrv(op::kGetNext, &content, 0, contentKey))
                total += content.menny;
        }
        BeginTransaction();
        std::memset(key, 0, sizeof key);
        schema::AKESZL_Record stock{};
        int ticket = 0;
        for (bool more = man.Akeszl()->btrv(op::kGetFirst, &stock, 0, key); more;
             more = man.Akeszl()->btrv(op::kGetNext, &stock, 0, key)) {
            uint8_t articleKey[255] = {};
            std::memcpy(articleKey, stock.cikk, 8);
            schema::CTORZS_Record article{};
            man.Ctorzs()->btrv(op::kGetEqual, &article, 0, articleKey);
            uint8_t countKey[255] = {1, sequence};
            std::memcpy(countKey + 2, stock.cikk, 8);
            std::memcpy(countKey + 10, stock.raktar, 6);
            schema::LKESZL_Record count{};
            total += man.Lkeszl()->btrv(op::kGetGreaterOrEqual, &count, 5, countKey) ? 1 : 0;
            uint8_t rowKey[255] = {};
            std::memcpy(rowKey, stock.cikk, 8);
            schema::BIZTET_Record row{};
            for (bool in = man.Biztet()->btrv(op::kGetGreaterOrEqual, &row, 7, rowKey);
                 in && std::memcmp(row.ckod, stock.cikk, 8) == 0; in = man.Biztet()->btrv(op::kGetNext, &row, 7, rowKey)) {
                uint8_t headerKey[255] = {};
                std::memcpy(headerKey, &row, 12);
                schema::BIZFEJ_Record header;
                man.Bizfej()->btrv(op::kGetEqual, &header, 0, headerKey);
                uint8_t movementKey[255] = {};
                std::memcpy(movementKey, &row.kod, 2);
                schema::MOZGAS_Record movement;
                man.Mozgas()->btrv(op::kGetEqual, &movement, 0, movementKey);
                total += row.menny * movement.keszlet + header.stat;
            }
            // A count per plain row, two per location row, as the stock mode writes.
            const bool location = stock.raktar[0] == 'L';
            for (int n = 0; n < (location ? 2 : 1); ++n) {
                schema::LKESZL_Record record{};
                record.stat = 1;
                record.ho = sequence;
                std::memcpy(record.cikk, stock.cikk, 8);
                std::memcpy(record.raktar, stock.raktar, 6);
                char number[9];
                std::snprintf(number, sizeof number, "X%02X%05d", sequence, ++ticket);
                std::memcpy(record.lbszam, number, 8);
                std::memset(record.kbszam, ' ', 8);
                uint8_t insertKey[255] = {};
                man.Lkeszl()->btrv(op::kInsert, &record, 0, insertKey);
            }
        }
        EndTransaction();
    }
    benchmark::DoNotOptimize(total);
    state.counters["articles/s"] =
        benchmark::Counter(double(kArticles) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullStocktakingBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
