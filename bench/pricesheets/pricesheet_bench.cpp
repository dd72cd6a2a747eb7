// The price sheet of the article prices over 50 000 sellable articles,
// every second one with its special prices: the load beside the bare walk
// of the article key with one SPECAR read an article, and the save of every
// base price changed beside the same reads. Run by hand (-DUGYV_BENCH=ON).
#include "app/masterdata/pricesheets/rules/PriceSheet.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "bench/CpuRatioReporter.h"
#include "bench/PricedArticlesKit.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SPECAR.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kArticles = 50000;

struct Company {
    Company()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"),
                            {QStringLiteral("CTORZS.BDT"), QStringLiteral("SPECAR.BDT"), QStringLiteral("VEVOKX.BDT"),
                             QStringLiteral("SZALIT.BDT"), QStringLiteral("ENGTIP.BDT"), QStringLiteral("UGYFEL.BDT")});
        InsertPricedArticles(kArticles, 3);
    }
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;
};

Company& SharedCompany()
{
    static Company company;
    return company;
}

struct Files {
    TTopFile ctorzs{QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), 0, nullptr};
    TTopFile specar{QStringLiteral("adat"), QStringLiteral("SPECAR.BDT"), 0, nullptr};
    TTopFile vevokx{QStringLiteral("adat"), QStringLiteral("VEVOKX07.BDT"), 0, nullptr};
    TTopFile szalit{QStringLiteral("adat"), QStringLiteral("SZALIT07.BDT"), 0, nullptr};
    TTopFile engtip{QStringLiteral("adat"), QStringLiteral("ENGTIP07.BDT"), 0, nullptr};
    TTopFile ugyfel{QStringLiteral("adat"), QStringLiteral("UGYFEL07.BDT"), 0, nullptr};
    pricesheet::TPriceSheetFiles Of() { return {&ctorzs, &specar, &vevokx, &szalit, &engtip, &ugyfel}; }
};

void BM_LoadArticlePrices(benchmark::State& state)
{
    SharedCompany();
    Files files;
    TF1Book6 book;
    int rows = 0;
    for (auto _ : state)
        rows = pricesheet::LoadSheet(book, files.Of(), pricesheet::TSheetChoice{});
    state.counters["rows"] = rows;
}

// The article key walk and one SPECAR read per article, each record only read.
void BM_BareReads(benchmark::State& state)
{
    SharedCompany();
    Files files;
    schema::CTORZS_Record article{};
    schema::SPECAR_Record prices{};
    int found = 0;
    for (auto _ : state) {
        uint8_t key[255] = {};
        found = 0;
        files.ctorzs.DataLen = sizeof article;
        for (uint16_t op = engine::op::kGetFirst; files.ctorzs.btrv(op, &article, 0, key);
             op = engine::op::kGetNext) {
            uint8_t priceKey[255] = {};
            std::memcpy(priceKey, article.ckod, 8);
            files.specar.DataLen = sizeof prices;
            found += files.specar.btrv(engine::op::kGetEqual, &prices, 0, priceKey) ? 1 : 0;
            files.ctorzs.DataLen = sizeof article;
        }
        benchmark::DoNotOptimize(prices);
    }
    state.counters["prices"] = found;
}

// Every base price changed, then the sheet saved: 50 000 article updates.
void BM_SaveArticlePrices(benchmark::State& state)
{
    SharedCompany();
    Files files;
    TF1Book6 book;
    const int rows = pricesheet::LoadSheet(book, files.Of(), pricesheet::TSheetChoice{});
    int written = 0;
    double price = 100;
    for (auto _ : state) {
        state.PauseTiming();
        price += 1;
        for (int row = 2; row <= rows + 1; ++row)
            book.SetNumber(row, pricesheet::kFirstPriceCol, price);
        state.ResumeTiming();
        written = pricesheet::SaveSheet(book, files.Of(), pricesheet::TSheetChoice{}, 1, 1, 1, {7, 3, 10}).Written;
    }
    state.counters["written"] = written;
}

BENCHMARK(BM_LoadArticlePrices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareReads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveArticlePrices)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TCpuRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double bare = reporter.MeanCpu("BM_BareReads");
    if (bare > 0) {
        std::printf("\nload / bare reads (mean CPU time, this run): %.2f\n", reporter.MeanCpu("BM_LoadArticlePrices") / bare);
        std::printf("save / bare reads (mean CPU time, this run): %.2f\n", reporter.MeanCpu("BM_SaveArticlePrices") / bare);
    }
    benchmark::Shutdown();
    return 0;
}
