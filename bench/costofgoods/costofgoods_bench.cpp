// The cost of goods sold listing (KESZ05) and the item cost prices (KLTG01)
// against the bare engine reads they imply. KESZ05: 1 000 articles of 100
// movements each (100 000 rows: a receipt of 10 to 19 pieces, then three
// issues of 1 to 3), valued first in, first out, beside the article walk
// and, per article, the two cursors' filtered walks over key 7 with the
// header of each row. KLTG01: a month of 50 000 issue items of 1 000
// articles (two receipts each on the first), beside the day walk over key
// 12, the read and rewrite of each item and, per article and day, the two
// key-7 walks the day's unit cost takes (up to the day before and up to the
// day). The ratio of each pair is the cost of the program's own work. Run by
// hand (-DUGYV_BENCH=ON); the figures are in docs/performance.md.
#include "app/costofgoods/rules/CostOfGoods.h"
#include "app/costofgoods/rules/ItemCost.h"
#include "app/costs/TKltg.h"
#include "base/records/TTopFile.h"
#include "bench/CpuRatioReporter.h"
#include "engine/btrcall.h"
#include "tests/app/costs/CostFixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <set>

namespace {

// Builds two separate companies on demand, one with a year of movements and one with a single
// month, and times a program calculation and a plain read loop on each. The read loops share Walk
// and the two filtered cursors; the calculations go through a fresh TKltg each pass. The month's
// pair works on the same records and the bare loop rewrites them, so whatever it changes stays for
// later passes. main pairs the results by benchmark name.
constexpr int kArticles = 1000;
constexpr int kRowsPerArticle = 100;
constexpr int kMonthItems = 50000;
namespace op = engine::op;

// The text sits in one static buffer, so a result holds only until the next call. Article 42 gives
// "C0042".
const char* ArticleCode(int a)
{
    static char code[9];
    std::snprintf(code, sizeof code, "C%04d", a);
    return code;
}

// The test fixture serves here outside a test run: the empty TestBody makes it a class that can be
// created, and the using lines make man_ and SetUp public for the functions below.
struct BenchCompany : costtest::CostTest {
    void TestBody() override {}
    using CostTest::man_;
    using CostTest::SetUp;

    void MakeTables()
    {
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("UTKALK.BDT"), QStringLiteral("MUSZAM.BDT")});
    }
    void Product(const char* code)
    {
        auto article = AddArticle(code);
        article.isz = 5;
        article.kjel = 1;
        uint8_t key[255] = {};
        std::memcpy(key, article.ckod, 8);
        schema::CTORZS_Record stored{};
        // An update acts on the current record, so the article is first read by its key to set the
        // position. What was read is dropped; the changed copy from AddArticle is written over it.
        man_.Ctorzs()->btrv(op::kGetEqual, &stored, 0, key);
        man_.Ctorzs()->btrv(op::kUpdate, &article, 0, key);
    }
    // KESZ05: the year's movements of every article.
    void FillYear()
    {
        // Runs on across the articles, so no voucher number comes twice.
        int voucher = 0;
        for (int a = 0; a < kArticles; ++a) {
            Product(ArticleCode(a));
            article_ = ArticleCode(a);
            for (int n = 0; n < kRowsPerArticle; ++n) {
                char number[12];
                std::snprintf(number, sizeof number, "%07d", ++voucher);
                // The months rise with n, from 1 at n = 0 to 12 at n = 99, while the day wraps
                // after 28, which keeps every date valid in February too. Date order is therefore
                // not quite number order: n = 27 is 28 April and n = 28 is 1 April.
                const costtest::Day day{1 + n * 12 / kRowsPerArticle, 1 + n % 28};
                // The three issues after a receipt take 1, 2 and 3 pieces in some order, 6 in all,
                // against at least 10 received, so stock is left over from each group of four. The
                // amount over the pieces varies: 1000 for 10 at n = 0, 1404 for 14 at n = 4.
                if (n % 4 == 0)
                    Receipt(number, day, float(10 + n % 10), 100.0 * (10 + n % 10) + n);
                else
                    Issue(number, day, float(1 + n % 3));
            }
        }
    }
    // KLTG01: March's issues.
    void FillMonth()
    {
        int voucher = 0;
        for (int a = 0; a < kArticles; ++a) {
            Product(ArticleCode(a));
            article_ = ArticleCode(a);
            char number[12];
            // 1 000 pieces per article cover its 50 issues of at most 3 pieces each.
            for (int r = 0; r < 2; ++r) {
                std::snprintf(number, sizeof number, "B%06d", ++voucher);
                Receipt(number, {3, 1}, 500, 50000.0 + r * 1000);
            }
        }
        for (int n = 0; n < kMonthItems; ++n) {
            article_ = ArticleCode(n % kArticles);
            char number[12];
            std::snprintf(number, sizeof number, "K%06d", n);
            // Spreads the items evenly, about 1 613 a day. As the article changes with every n,
            // each of the 1 000 articles has an issue on each day of the month.
            Issue(number, {3, 1 + n * 31 / kMonthItems}, float(1 + n % 3));
        }
    }
};

// Each data set is made at its first request and kept until the program ends. made refers to the
// chosen static pointer, so assigning it is what stores the company. SetUp has to come before the
// tables and records.
BenchCompany& Company(bool month)
{
    static BenchCompany* year = nullptr;
    static BenchCompany* march = nullptr;
    BenchCompany*& made = month ? march : year;
    if (!made) {
        made = new BenchCompany;
        made->SetUp();
        made->MakeTables();
        // One transaction: a commit per record would sync 100 000 times.
        BeginTransaction();
        month ? made->FillMonth() : made->FillYear();
        EndTransaction();
    }
    return *made;
}

// A filtered walk of the article's rows over key 7, reading each row's
// header; with a last day, up to that day.
double Walk(TTopFile* rows, TTopFile* headers, const QByteArray& article, const uint8_t* lastDay = nullptr)
{
    double sum = 0;
    uint8_t key[255] = {};
    std::memcpy(key, article.constData(), 8);
    schema::BIZTET_Record row;
    schema::BIZFEJ_Record header;
    // Looks at row, so it may run only after a successful read, which the && in the loop sees to.
    // The date bytes go from century down to day, so memcmp compares them in time order. Stopping
    // at the first mismatch relies on key 7 being ordered by article, then date.
    const auto same = [&] {
        return std::memcmp(row.ckod, article.constData(), 8) == 0
               && (!lastDay || std::memcmp(row.tdatum, lastDay, 4) <= 0);
    };
    for (bool on = rows->btrv(filtered_op::kGetGreaterOrEqual, &row, 7, key) && same(); on;
         on = rows->btrv(op::kGetNextExtended, &row, 7, key) && same()) {
        uint8_t headerKey[255] = {};
        // The first 12 bytes of an item row are the key of its voucher's header.
        std::memcpy(headerKey, &row, 12);
        headers->btrv(op::kGetEqual, &header, 0, headerKey);
        sum += row.ertek + header.etip;
    }
    return sum;
}

struct TCursors {
    TTopFile* in;
    TTopFile* out;
};
// Receipts and issues need a file object each, as each carries its own filter and its own position
// in the walk.
TCursors Cursors(BenchCompany& company)
{
    company.man_.ForceNew = true;
    TTopFile* in = company.man_.Biztet();
    company.man_.ForceNew = true;
    TTopFile* out = company.man_.Biztet();
    in->SetWhere(QStringLiteral("(kod=1) or (kod=10) or (kod=12)"));
    out->SetWhere(QStringLiteral("(kod=20)"));
    return {in, out};
}

void BM_Kesz05(benchmark::State& state)
{
    BenchCompany& company = Company(false);
    costofgoods::TCostOfGoodsParams params;
    params.fromArticle = QByteArray(ArticleCode(0)).leftJustified(8, ' ');
    params.fromDate = QStringLiteral("2007.01.01");
    params.toDate = QStringLiteral("2007.12.31");
    size_t rows = 0;
    for (auto _ : state) {
        // Made anew in each pass, so nothing the engine keeps from one pass can shorten the next.
        costs::TKltg engine;
        engine.SetTopMan(&company.man_);
        rows += costofgoods::CalcCostOfGoods(company.man_, engine, params, [](const QByteArray&) { return false; })
                    .rows.size();
    }
    benchmark::DoNotOptimize(rows);
}
BENCHMARK(BM_Kesz05)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Kesz05BareReads(benchmark::State& state)
{
    BenchCompany& company = Company(false);
    const TCursors cursors = Cursors(company);
    double total = 0;
    for (auto _ : state) {
        uint8_t key[255] = {};
        schema::CTORZS_Record article;
        // The walks inside the loop use other files, so the position in the article file holds for
        // the next kGetNext.
        for (bool on = company.man_.Ctorzs()->btrv(op::kGetFirst, &article, 0, key); on;
             on = company.man_.Ctorzs()->btrv(op::kGetNext, &article, 0, key)) {
            const QByteArray code(article.ckod, 8);
            total += Walk(cursors.in, company.man_.Bizfej(), code) + Walk(cursors.out, company.man_.Bizfej(), code);
        }
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_Kesz05BareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

// Code 20 is also what the issue cursor filters on and what the bare loop tests, so the three have
// to change together.
costofgoods::TItemCostParams MonthParams()
{
    costofgoods::TItemCostParams params;
    params.from = {20, 7, 3, 1};
    params.to = {20, 7, 3, 31};
    params.codes = {20};
    return params;
}

void BM_Kltg01(benchmark::State& state)
{
    BenchCompany& company = Company(true);
    size_t rows = 0;
    for (auto _ : state) {
        costs::TKltg engine;
        engine.SetTopMan(&company.man_);
        rows += costofgoods::RecomputeItemCosts(company.man_, engine, MonthParams(), [](const QString&) {
                    return false;
                }).rows.size();
    }
    benchmark::DoNotOptimize(rows);
}
BENCHMARK(BM_Kltg01)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Kltg01BareReads(benchmark::State& state)
{
    BenchCompany& company = Company(true);
    const TCursors cursors = Cursors(company);
    TTopFile* items = company.man_.Biztet();
    double total = 0;
    for (auto _ : state) {
        for (int day = 1; day <= 31; ++day) {
            const uint8_t date[4] = {20, 7, 3, uint8_t(day)};
            uint8_t key[255] = {};
            std::memcpy(key, date, 4);
            schema::BIZTET_Record row;
            // The day's keys are gathered before any item is handled: the reads by key 0 below
            // move the position of the same file object, and the walk by key 12 could not go on
            // from there.
            std::vector<std::array<uint8_t, 13>> keys;
            std::set<QByteArray> articles;
            for (bool on = items->btrv(op::kGetGreaterOrEqual, &row, 12, key) && std::memcmp(row.tdatum, date, 4) == 0;
                 on; on = items->btrv(op::kGetNext, &row, 12, key) && std::memcmp(row.tdatum, date, 4) == 0) {
                std::array<uint8_t, 13> rowKey;
                std::memcpy(rowKey.data(), &row, 13);
                keys.push_back(rowKey);
            }
            for (const auto& rowKey : keys) {
                uint8_t itemKey[255] = {};
                std::memcpy(itemKey, rowKey.data(), 13);
                items->btrv(op::kGetEqual, &row, 0, itemKey);
                uint8_t articleKey[255] = {};
                std::memcpy(articleKey, row.ckod, 8);
                schema::CTORZS_Record article;
                company.man_.Ctorzs()->btrv(op::kGetEqual, &article, 0, articleKey);
                // insert reports true only for an article not yet met that day, so its walks run
                // once a day however many issues it has.
                if (row.kod == 20 && articles.insert(QByteArray(row.ckod, 8)).second) {
                    // On the first this gives day 0, which sorts before every date in March, so
                    // that walk stops at once: the month's data has nothing earlier.
                    const uint8_t dayBefore[4] = {20, 7, 3, uint8_t(day - 1)};
                    for (const uint8_t* last : {dayBefore, date})
                        total += Walk(cursors.in, company.man_.Bizfej(), QByteArray(row.ckod, 8), last)
                                 + Walk(cursors.out, company.man_.Bizfej(), QByteArray(row.ckod, 8), last);
                }
                row.ertar += 1;
                // Rewrites the row read by kGetEqual above. That is still the current record,
                // because Walk moves only the cursors and the header file, not items.
                items->btrv(op::kUpdate, &row, 0, itemKey);
            }
        }
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_Kltg01BareReads)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TCpuRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The first element spells out std::pair so that the plain braces of the second can take its
    // type. A pair whose bare half has no CPU time is skipped, which also avoids a division by
    // zero.
    for (const auto& [name, bare] : {std::pair{"BM_Kesz05", "BM_Kesz05BareReads"}, {"BM_Kltg01", "BM_Kltg01BareReads"}})
        if (reporter.MeanCpu(bare) > 0)
            std::printf("%s / %s: %.2f (target at most 3)\n", name, bare, reporter.MeanCpu(name) / reporter.MeanCpu(bare));
    benchmark::Shutdown();
    return 0;
}
