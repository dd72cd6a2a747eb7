// The stock value at actual purchase price beside the bare reads it
// implies: 20 000 stock-kept articles of 50 movements each (1 000 000 rows:
// every fifth a receipt of 10 to 19 pieces, the others issues of 1 to 4),
// valued on June 30th, against the article walk (CTORZS key 2), each
// article's stock record (AKESZL key 2) and its two key-7 walks: the rows
// after the day forward and the rows up to the day backward. The ratio of
// the two is the valuation's own work. Run by hand (-DUGYV_BENCH=ON).
#include "app/stockvaluation/rules/ActualPurchaseValue.h"
#include "base/records/TTopFile.h"
#include "bench/MadeOnce.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/MOZGAS.h"
#include "tests/app/costs/CostFixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kArticles = 20000;
constexpr int kRowsPerArticle = 50;
namespace op = engine::op;
using costtest::Put;

// A company whose movements and stock records agree, which lets the valuation start from the
// current stock and work back through the rows.
struct BenchCompany : costtest::CostTest {
    void TestBody() override {}
    using CostTest::man_;
    using CostTest::SetUp;

    // The code stands in one static buffer that the next call overwrites. It may be used at once,
    // but a caller that keeps it must copy it, as the row loop does with its QByteArray.
    static const char* ArticleCode(int a)
    {
        static char code[9];
        std::snprintf(code, sizeof code, "C%06d", a);
        return code;
    }

    void Fill()
    {
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("AKESZL.BDT")});
        // The setting is written before Load is called. The 10 in it is the movement code the
        // receipts below carry.
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("KESZLET.INI"), "relabe1=10\r\n");
        Kesz().Load();
        // Code 10 adds to the stock and code 20 takes from it.
        for (const auto& [code, direction] : {std::pair{10, 1}, std::pair{20, -1}}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = uint16_t(code);
            movement.keszlet = int8_t(direction);
            movement.ervenyes = 1;
            InsertRecord(man_.Mozgas(), movement);
        }
        AddPartner("RAKT1", 32);
        int voucher = 0;
        for (int a = 0; a < kArticles; ++a) {
            auto article = Zero<schema::CTORZS_Record>();
            Put(article.ckod, 8, ArticleCode(a));
            Put(article.cnev, 40, ArticleCode(a));
            Put(article.mee, 2, "db");
            Put(article.rkod, 6, "RAKT1");
            article.isz = 5;
            article.kjel = 1;
            article.stat = 1;
            InsertRecord(man_.Ctorzs(), article);
            // Follows the movements so that the stock record fits them. The ten receipts are 10
            // and 15 pieces in turn, 125 in all; the 40 issues come to 100, ten after each
            // receipt; so every article ends with 25.
            double stock = 0;
            for (int n = 0; n < kRowsPerArticle; ++n) {
                char number[12];
                std::snprintf(number, sizeof number, "%07d", ++voucher);
                // Rows 0 to 24 fall in January to June and rows 25 to 49 in July to December, so
                // the valuation day parts each article's rows into halves of 25.
                const costtest::Day day{1 + n * 12 / kRowsPerArticle, 1 + n % 28};
                const QByteArray code(ArticleCode(a));
                if (n % 5 == 0) {
                    const float quantity = float(10 + n % 10);
                    // Adding n makes the unit price differ between receipts: 1000 for 10 pieces at
                    // n = 0 is 100 each, 1545 for 15 pieces at n = 45 is 103 each.
                    AddRow(AddHeader(2, number, day, "SZALL1", 0, {}, 1), 1, code.constData(), 10, quantity, 100.0 * quantity + n);
                    stock += quantity;
                } else {
                    const float quantity = float(1 + n % 4);
                    AddRow(AddHeader(1, number, day, "VEVO1", 0, {}, 1), 1, code.constData(), 20, quantity, 1000.0 * quantity);
                    stock -= quantity;
                }
            }
            // The current stock after all 50 rows, not the stock on the valuation day.
            auto total = Zero<schema::AKESZL_Record>();
            Put(total.raktar, 6, "RAKT1");
            Put(total.cikk, 8, ArticleCode(a));
            total.menny = float(stock);
            InsertRecord(man_.Akeszl(), total);
        }
    }
};

const PackedDate kDay{20, 7, 6, 30};

// The valuation is constructed inside the loop, so each iteration values all the articles from the
// start and nothing is reused.
void BM_Relabe(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnceInOneTransaction<BenchCompany>();
    double total = 0;
    for (auto _ : state) {
        stockvaluation::TActualPurchaseValuation valuation(company.man_, stockvaluation::RelabeCodes(), kDay);
        valuation.Run([](const QByteArray&) { return true; });
        for (const auto& row : valuation.Rows())
            total += row.value;
    }
    benchmark::DoNotOptimize(total);
    state.counters["articles/s"] = benchmark::Counter(double(kArticles) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Relabe)->Unit(benchmark::kMillisecond)->Iterations(3);

// For each article reads the stock record and walks its rows away from the valuation day in both
// directions, only adding up what it finds.
void BM_BareReads(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnceInOneTransaction<BenchCompany>();
    TTopFile* articles = company.man_.Ctorzs();
    TTopFile* stocks = company.man_.Akeszl();
    company.man_.ForceNew = true;
    TTopFile* rows = company.man_.Biztet();
    double total = 0;
    for (auto _ : state) {
        schema::CTORZS_Record article{};
        // The key begins with the article's isz, 5 for every article of the fill, and zeros after
        // it, so the seek lands on the first such article; the walk ends when isz changes.
        uint8_t key[255] = {5};
        for (bool on = articles->btrv(op::kGetGreaterOrEqual, &article, 2, key) && article.isz == 5; on;
             on = articles->btrv(op::kGetNext, &article, 2, key) && article.isz == 5) {
            schema::AKESZL_Record stock{};
            uint8_t stockKey[255] = {};
            // Key 2 of AKESZL has the article first and the warehouse after it. Blanks sort before
            // RAKT1, so the greater-or-equal read arrives at the article's stock record without
            // knowing its warehouse.
            std::memcpy(stockKey, article.ckod, 8);
            std::memset(stockKey + 8, ' ', 6);
            if (stocks->btrv(op::kGetGreaterOrEqual, &stock, 2, stockKey))
                total += stock.menny;
            schema::BIZTET_Record row{};
            const auto same = [&] { return std::memcmp(row.ckod, article.ckod, 8) == 0; };
            uint8_t rowKey[255] = {};
            std::memcpy(rowKey, article.ckod, 8);
            // The day after kDay, written out separately, so it has to be changed along with it.
            // The forward walk starts at this date and the backward walk just before it.
            const PackedDate next{20, 7, 7, 1};
            std::memcpy(rowKey + 8, &next, 4);
            for (bool on2 = rows->btrv(op::kGetGreaterOrEqual, &row, 7, rowKey) && same(); on2;
                 on2 = rows->btrv(op::kGetNext, &row, 7, rowKey) && same())
                total += row.menny;
            // The forward walk has moved the key buffer on to other rows, so the article and the
            // date are put back before the backward seek.
            std::memcpy(rowKey, article.ckod, 8);
            std::memcpy(rowKey + 8, &next, 4);
            for (bool on2 = rows->btrv(op::kGetLess, &row, 7, rowKey) && same(); on2;
                 on2 = rows->btrv(op::kGetPrevious, &row, 7, rowKey) && same())
                total += row.ertek;
        }
    }
    benchmark::DoNotOptimize(total);
    // Articles per second, counted as in the valuation above, so the ratio of the two can be read
    // off directly.
    state.counters["articles/s"] = benchmark::Counter(double(kArticles) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
