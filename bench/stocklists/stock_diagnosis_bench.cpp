// The stock diagnosis (KESZ16) run against the bare engine reads it implies.
// 1 000 stocked articles, each with a stock row, over 90 days; 3 000 customer
// orders of one item each, spread over the days, a tenth of them of a
// product whose bill of materials needs two of the articles. The run
// (`stocklists::RunDiagnosis`: the articles, their free stock, the orders'
// requirement into the day rows, the explosion, the walk of the (empty)
// delivery schedule; no sheet), beside the walk of the stocked articles
// with the stock and reservation rows of each and the walk of the orders
// with their item, article and structure header.
// Run by hand (-DUGYV_BENCH=ON).
#include "app/stocklists/rules/DiagnosisRun.h"
#include "bench/StockBenchKit.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/FOGLAL.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTET.h"
#include "tests/kit/CompanyTables.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kArticles = 1000;
constexpr int kOrders = 3000;
constexpr int kDays = 90;
namespace op = engine::op;

// Day 0 of the horizon. With kDays = 90 the due dates run from 1 March to 29 May 2007.
const QDate kToday(2007, 3, 1);

struct BenchCompany : benchkit::TStockBenchCompany {
    void SetUp() override
    {
        TStockBenchCompany::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("AKESZL.BDT"), QStringLiteral("FOGLAL.BDT"), QStringLiteral("BIZGYU.BDT"),
                             QStringLiteral("DISZPO.BDT"), QStringLiteral("RENFUJ.BDT"), QStringLiteral("RENTUJ.BDT"),
                             QStringLiteral("CTKIEG.BDT"), QStringLiteral("FIELDEF.BDT")});
    }

    // "D" and seven digits make the eight characters of an article code, and the terminator fills
    // the ninth: article 42 gives D0000042. Taking the array by reference keeps sizeof at 9; a
    // pointer parameter would give the pointer's size.
    static void Code(char (&code)[9], int article) { std::snprintf(code, sizeof code, "D%07d", article); }

    void Fill()
    {
        BeginTransaction();
        for (int a = 0; a < kArticles; ++a) {
            char code[9];
            Code(code, a);
            StoreStockArticle(code);
            auto stock = Zero<schema::AKESZL_Record>();
            costtest::Put(stock.raktar, 6, "R1");
            costtest::Put(stock.cikk, 8, code);
            stock.menny = 100;
            InsertRecord(man_.Akeszl(), stock);
        }
        // The product gets no AKESZL row here, unlike the articles above.
        auto product = Zero<schema::CTORZS_Record>();
        costtest::Put(product.ckod, 8, "TERMEK");
        costtest::Put(product.cnev, 40, "TERMEK");
        product.stat = 1;
        product.isz = 5;
        InsertRecord(man_.Ctorzs(), product);
        auto structure = Zero<schema::STRFEJ_Record>();
        costtest::Put(structure.kod, 8, "TERMEK");
        structure.varia = 1;
        structure.db = 2;
        InsertRecord(man_.Strfej(), structure);
        // The line number doubles as the article number, so the components are D0000001 and
        // D0000002, both stored above.
        for (uint8_t line = 1; line <= 2; ++line) {
            char code[9];
            Code(code, line);
            auto component = Zero<schema::STRTET_Record>();
            costtest::Put(component.fkod, 8, "TERMEK");
            component.fvaria = 1;
            component.sor = line;
            costtest::Put(component.kod, 8, code);
            component.norma = 2;
            component.oszto = 1;
            InsertRecord(man_.Strtet(), component);
        }
        for (int o = 0; o < kOrders; ++o) {
            // 3 000 orders over 90 days are 33 full rounds and 30 more, so the first 30 days get
            // 34 orders each and the others 33.
            const QDate due = kToday.addDays(o % kDays);
            auto header = Zero<schema::BIZFEJ_Record>();
            header.btip = 10;
            char number[9];
            // The type and bdatum are the same for every order, so this number alone tells the
            // vouchers apart.
            std::snprintf(number, sizeof number, "V%07d", o);
            costtest::Put(header.bszam, 8, number);
            header.bdatum[0] = 7;
            header.bdatum[1] = 1;
            header.bdatum[2] = 1;
            // Century, year, month, day. The year is fixed, which holds while the due dates stay
            // in 2007: kDays above 306 would run into 2008.
            const uint8_t date[4] = {20, 7, uint8_t(due.month()), uint8_t(due.day())};
            std::memcpy(header.tdatum, date, 4);
            costtest::Put(header.ugyf, 6, "VEVO1");
            header.stat = 1;
            header.tetdb = 1;
            InsertRecord(man_.Bizfej(), header);
            auto item = Zero<schema::BIZTET_Record>();
            // The first 12 bytes of the header tie the item to it, and the bare reads find the
            // item by the same bytes. The copy has to come after btip, bszam and bdatum are set.
            std::memcpy(&item, &header, 12);
            item.sor = 1;
            std::memcpy(item.tdatum, date, 4);
            char code[9];
            Code(code, o % kArticles);
            // 300 orders name the product. As kArticles is a multiple of 10, articles whose number
            // ends in 0 are never ordered directly; each of the other 900 is ordered three times.
            costtest::Put(item.ckod, 8, o % 10 == 0 ? "TERMEK" : code);
            // The three orders of an article differ in quantity: D0000001 comes from orders 1,
            // 1001 and 2001 with 2, 3 and 1.
            item.menny = 1 + o % 3;
            item.stat = 1;
            InsertRecord(man_.Biztet(), item);
        }
        EndTransaction();
    }
};

void BM_StockDiagnosisRun(benchmark::State& state)
{
    // Fetched ahead of the timed loop, so filling the tables is not measured.
    BenchCompany& company = benchkit::MadeOnce<BenchCompany>();
    stocklists::TDiagnosisParams params;
    params.Past = QDate(2007, 1, 1);
    params.Today = kToday;
    // The last day counts too: 89 days on is the due date of the latest orders.
    params.Until = kToday.addDays(kDays - 1);
    params.RequirementTypes = {1, 0};
    double total = 0;
    for (auto _ : state) {
        QStringList messages;
        for (const stocklists::TDiagnosisArticle& article : stocklists::RunDiagnosis(company.man_, params, messages))
            for (const stocklists::TDayFigures& day : article.Days)
                total += day.Requirement + article.FreeStock;
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_StockDiagnosisRun)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StockDiagnosisBareReads(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnce<BenchCompany>();
    TTopMan& man = company.man_;
    double total = 0;
    for (auto _ : state) {
        // This buffer goes from one GetNext to the next, so the reads inside the loop use a key of
        // their own.
        uint8_t articleKey[255] = {};
        schema::CTORZS_Record article;
        for (bool a = man.Ctorzs()->btrv(op::kGetFirst, &article, 0, articleKey); a;
             a = man.Ctorzs()->btrv(op::kGetNext, &article, 0, articleKey)) {
            uint8_t key[255] = {};
            std::memcpy(key, article.ckod, 8);
            schema::AKESZL_Record stock;
            // The seek may land on another article's row, as it can for the product, so the code
            // is compared after each read. The read has to come first in the condition: stock
            // holds nothing until one succeeds.
            for (bool on = man.Akeszl()->btrv(op::kGetGreaterOrEqual, &stock, 2, key)
                           && !std::memcmp(stock.cikk, article.ckod, 8);
                 on; on = man.Akeszl()->btrv(op::kGetNext, &stock, 2, key) && !std::memcmp(stock.cikk, article.ckod, 8))
                total += stock.menny;
            std::memset(key, 0, sizeof key);
            std::memcpy(key, article.ckod, 8);
            schema::FOGLAL_Record reservation;
            if (man.Foglal()->btrv(op::kGetGreaterOrEqual, &reservation, 5, key))
                total += 1;
        }
        // The voucher type leads the key and zeros follow, so the seek starts at the first voucher
        // of type 10; the walk stops at the first header of another type.
        uint8_t headerKey[255] = {10};
        schema::BIZFEJ_Record header;
        for (bool on = man.Bizfej()->btrv(op::kGetGreaterOrEqual, &header, 0, headerKey) && header.btip == 10; on;
             on = man.Bizfej()->btrv(op::kGetNext, &header, 0, headerKey) && header.btip == 10) {
            uint8_t key[255] = {};
            std::memcpy(key, &header, 12);
            key[12] = 1;
            schema::BIZTET_Record item;
            if (!man.Biztet()->btrv(op::kGetEqual, &item, 0, key))
                continue;
            std::memset(key, 0, sizeof key);
            std::memcpy(key, item.ckod, 8);
            schema::CTORZS_Record ordered;
            man.Ctorzs()->btrv(op::kGetEqual, &ordered, 0, key);
            // The article code still stands in the first eight bytes; the variant follows it, 1 as
            // stored in Fill. The seek is made for every order, though only the product has a
            // structure, so a miss is expected and the record is not used.
            key[8] = 1;
            schema::STRFEJ_Record structure;
            man.Strfej()->btrv(op::kGetEqual, &structure, 0, key);
            total += item.menny + ordered.kjel;
        }
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_StockDiagnosisBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
