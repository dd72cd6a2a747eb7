// The special-price grid filled over 100 000 sellable articles, every second
// one with its SPECAR record, beside the bare walk of the article key and
// the SPECAR reads the fill makes. Run by hand (-DUGYV_BENCH=ON).
#include "app/masterdata/specialprices/TSpecarForm.h"
#include "app/masterdata/specialprices/SpecialPrices.h"
#include "base/grids/TCustomSuperGrid.h"
#include "bench/PricedArticlesKit.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SPECAR.h"
#include "tests/base/lists/kit/ListFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"
#include "engine/btrcall.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr int kArticles = 100000;

// The members are built before the constructor's body runs, so the installation already exists
// when the dictionary, the tables and then the articles are put into it.
struct Company {
    Company()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"),
                            {QStringLiteral("CTORZS.BDT"), QStringLiteral("SPECAR.BDT")});
        QFile headers(QStringLiteral(UGYV_INSTALLATION_DATA "ertv11.HUN"));
        headers.open(QIODevice::ReadOnly);
        installation.WriteFile(installation.ProgramDir() + QStringLiteral("ertv11.HUN"), headers.readAll());
        InsertPricedArticles(kArticles, 8);
    }
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;
};

// The first benchmark that asks builds the company, before its timed loop starts; the later ones
// get the same data. Nothing here writes to it afterwards.
Company& SharedCompany()
{
    static Company company;
    return company;
}

// Only Fill is timed: the form is made and deleted with the clock stopped, and each iteration
// fills a new form. The two table files are opened once and outlive every form that is given their
// addresses.
void BM_FillSpecialPriceGrid(benchmark::State& state)
{
    SharedCompany();
    TTopFile ctorzs(QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), 0, nullptr);
    TTopFile specar(QStringLiteral("adat"), QStringLiteral("SPECAR.BDT"), 0, nullptr);
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* form = new TSpecarForm(nullptr, &ctorzs, &specar, 0, true);
        state.ResumeTiming();
        form->Fill();
        state.PauseTiming();
        // Read before the form goes, as the grid goes with it. The counter shows the last fill and
        // can be held against the count of the listing without the grid.
        rows = form->Grid->rowCount();
        delete form;
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

// The article key walk and one SPECAR read per article, each record only read.
void BM_BareKeyWalkAndPriceReads(benchmark::State& state)
{
    SharedCompany();
    TTopFile ctorzs(QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), 0, nullptr);
    TTopFile specar(QStringLiteral("adat"), QStringLiteral("SPECAR.BDT"), 0, nullptr);
    schema::CTORZS_Record article{};
    schema::SPECAR_Record prices{};
    int found = 0;
    for (auto _ : state) {
        uint8_t key[255] = {};
        found = 0;
        ctorzs.DataLen = sizeof article;
        // The first pass reads with kGetFirst, and the loop then switches to kGetNext, which goes
        // on from the last article in key 0. The walk ends when a read fails.
        for (uint16_t op = engine::op::kGetFirst; ctorzs.btrv(op, &article, 0, key); op = engine::op::kGetNext) {
            uint8_t priceKey[255] = {};
            std::memcpy(priceKey, article.ckod, 8);
            // Both files get their DataLen again before each read, because a read can leave the
            // length of the record it returned there.
            specar.DataLen = sizeof prices;
            // An article with no SPECAR record still costs a lookup, so the misses are in the time
            // but not in the count.
            found += specar.btrv(engine::op::kGetEqual, &prices, 0, priceKey) ? 1 : 0;
            ctorzs.DataLen = sizeof article;
        }
        benchmark::DoNotOptimize(prices);
    }
    state.counters["prices"] = found;
}

// The same rows read without the grid: what the fill costs above them is
// the grid's.
void BM_ListedArticlesWithoutGrid(benchmark::State& state)
{
    SharedCompany();
    TTopFile ctorzs(QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), 0, nullptr);
    TTopFile specar(QStringLiteral("adat"), QStringLiteral("SPECAR.BDT"), 0, nullptr);
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        // The 0 and true are the values the form is built with in the grid benchmark, so both
        // sides list by the same settings; the callback only counts.
        specialprices::ForEachListedArticle(ctorzs, specar, 0, true,
                                            [&rows](const specialprices::TArticleRow&) { ++rows; });
    }
    state.counters["rows"] = rows;
}

// No iteration count is fixed here, so the library repeats each benchmark until its timing is long
// enough.
BENCHMARK(BM_FillSpecialPriceGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListedArticlesWithoutGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareKeyWalkAndPriceReads)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
