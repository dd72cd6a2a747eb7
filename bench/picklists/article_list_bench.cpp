// The article list over 100 000 articles, each with a stock record and
// special prices: the first page and ten pages down on the stock tab with a
// special price type (a stock and a price read per shown row), beside the
// same paging on the plain tab and the bare record reads of the same rows.
// Run by hand (-DUGYV_BENCH=ON).
#include "app/picklists/articles/TCikkLista.h"
#include "base/tables/TTopMan.h"
#include "schema/records/AKESZL.h"
#include "schema/records/SPECAR.h"
#include "tests/base/lists/kit/ListFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QTabBar>

#include <cstring>

namespace {

constexpr int kArticles = 100000;
constexpr int kPages = 10;

using Article = schema::CTORZS_Record;

struct Company {
    Company()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"),
                            {QStringLiteral("CTORZS.BDT"), QStringLiteral("SPECAR.BDT"), QStringLiteral("FOGLAL.BDT"),
                             QStringLiteral("SZALIT.BDT"), QStringLiteral("UGYFEL.BDT"),
                             QStringLiteral("AKESZL.BDT"), QStringLiteral("CTKIEG.BDT"), QStringLiteral("VEVOKX.BDT"),
                             QStringLiteral("CINDEX.BDT"), QStringLiteral("FIELDEF.BDT"), QStringLiteral("ENGTIP.BDT"),
                             QStringLiteral("DEVIZA.BDT")});
        const int stock = static_cast<int>(sizeof(Article)) + 1;
        WriteRecLeir(installation, QStringLiteral("Tétel törzs lista"),
                     {{1, QStringLiteral("Kód"), 1, 8, 'c'},
                      {2, QStringLiteral("Név"), 10, 40, 'c'},
                      {3, QStringLiteral("Készlet"), stock, 1, 'n', 2, false, 2, 70},
                      {4, QStringLiteral("Foglalt"), stock + 4, 1, 'n', 2, false, 2, 60},
                      {5, QStringLiteral("Ár"), static_cast<int>(offsetof(Article, ar)) + 1, 1, 'n', 2}});
        TTopFile articles(QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), 0, nullptr);
        TTopFile stocks(QStringLiteral("adat"), QStringLiteral("AKESZL07.BDT"), 0, nullptr);
        TTopFile prices(QStringLiteral("adat"), QStringLiteral("SPECAR.BDT"), 0, nullptr);
        BeginTransaction();
        for (int i = 1; i <= kArticles; ++i) {
            const QByteArray code = QByteArray::number(i).rightJustified(8, '0');
            Article a;
            std::memset(&a, ' ', sizeof a);
            std::memcpy(a.ckod, code.constData(), 8);
            std::memcpy(a.cnev, "Cikk ", 5);
            std::memcpy(a.cnev + 5, code.constData(), 8);
            a.tip = 0;
            a.isz = 5;
            a.stat = 1;
            a.modosito = 0;
            a.torlendo = 0;
            a.afa = 27;
            a.ar = 100;
            std::memcpy(a.rkod, "R1    ", 6);
            uint8_t key[255] = {};
            articles.DataLen = sizeof a;
            articles.btrv(2, &a, 0, key);
            schema::AKESZL_Record s{};
            std::memcpy(s.raktar, "R1    ", 6);
            std::memcpy(s.cikk, code.constData(), 8);
            s.menny = static_cast<float>(i % 50);
            stocks.DataLen = sizeof s;
            stocks.btrv(2, &s, 0, key);
            schema::SPECAR_Record p{};
            std::memcpy(p.cikk, code.constData(), 8);
            for (float& price : p.ar)
                price = 50;
            prices.DataLen = sizeof p;
            prices.btrv(2, &p, 0, key);
        }
        EndTransaction();
    }
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;
};

Company& SharedCompany()
{
    static Company company;
    return company;
}

int g_rows = 0;

// Argument 1: the stock tab with special prices; 0: the plain tab.
void BM_ArticleListFirstAndTenPagesDown(benchmark::State& state)
{
    SharedCompany();
    TTopMan topMan;
    QWidget owner;
    auto* form = new TCikkLista(&owner, topMan);
    form->resize(640, 480);
    Article caller{};
    form->Execute(&caller);
    form->KeszletTab->setCurrentIndex(state.range(0) == 1 ? ctKeszletes : ctNormal);
    form->artipus->setCurrentIndex(state.range(0) == 1 ? atEgyedi1 : atBazis);
    g_rows = form->lista->RowCount();
    for (auto _ : state) {
        form->lista->FirstPage();
        for (int page = 0; page < kPages; ++page)
            form->lista->PageDown();
    }
    state.counters["rows"] = g_rows;
}

void BM_BareReadsOfTheSameRows(benchmark::State& state)
{
    SharedCompany();
    TTopFile file(QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), 0, nullptr);
    Article record{};
    uint8_t key[255] = {};
    const int rows = std::max(g_rows, 1) * (kPages + 1);
    for (auto _ : state) {
        file.DataLen = sizeof record;
        file.btrv(12, &record, 0, key);
        for (int i = 1; i < rows; ++i)
            file.btrv(6, &record, 0, key);
        benchmark::DoNotOptimize(record);
    }
    state.counters["reads"] = rows;
}

// The same reads with the row logic of the stock tab and a special price
// type on every row: what the stock and price columns add to each row.
void BM_ReadsWithStockAndPrice(benchmark::State& state)
{
    SharedCompany();
    TTopMan topMan;
    TCikkListaFiles files;
    files.Akeszl = topMan.Akeszl();
    files.Specar = topMan.Specar();
    files.Foglal = topMan.Foglal();
    TCikkListaParams params;
    params.TabIndex = ctKeszletes;
    params.PriceType = atEgyedi1;
    // As the list gives it: its stock and price reads follow it a page at a time.
    params.PageRows = g_rows;
    TTopFile file(QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), 0, nullptr);
    TCikkSor row{};
    uint8_t key[255] = {};
    const int rows = std::max(g_rows, 1) * (kPages + 1);
    for (auto _ : state) {
        file.DataLen = sizeof row.Cikk;
        file.btrv(12, &row, 0, key);
        FilterCikkListaRow(TLstd::lsData, params, files, row);
        for (int i = 1; i < rows; ++i) {
            file.btrv(6, &row, 0, key);
            FilterCikkListaRow(TLstd::lsData, params, files, row);
        }
        benchmark::DoNotOptimize(row);
    }
    state.counters["reads"] = rows;
}

BENCHMARK(BM_ArticleListFirstAndTenPagesDown)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArticleListFirstAndTenPagesDown)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareReadsOfTheSameRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadsWithStockAndPrice)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
