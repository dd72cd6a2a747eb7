// The stock-taking workbook (LIV) and the physical-warehouse stock
// (STOCKLIS) against the bare engine reads they imply. LIV: 5 000 articles,
// 20 000 counts (two in the base warehouse, two on a box of the location
// warehouse L1 per article), each article with a current-stock row and a
// receipt after the stock-taking day; beside it the walk of LKESZL key 6
// per article, its AKESZL row and the walk of its BIZTET key-7 rows, those
// after the day with header and movement code. STOCKLIS: 200 000 item rows on boxes of P1 (40 per
// article); beside it the BIZTET key-7 walk with header, box and movement
// code of each row.
// Run by hand (-DUGYV_BENCH=ON).
#include "app/stock/StockCorrection.h"
#include "app/stock/TLocation.h"
#include "app/stocktaking/rules/CountSheets.h"
#include "app/stocktaking/rules/PhysicalStock.h"
#include "app/stocktaking/rules/PreparationWorkbook.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCIK.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

namespace op = engine::op;

constexpr int kArticles = 5000;
constexpr int kItemsPerArticle = 40;  // 200 000 item rows on boxes
// Article a lies on box a % kBoxes + 1, so with 5 000 articles each box holds five of them: box 1
// has articles 0, 1000, 2000, 3000 and 4000.
constexpr int kBoxes = 1000;
constexpr uint16_t kIn = 1;
// The stock-taking day stands here twice, as three bytes and in kDay4 as four with the century in
// front; the two must be changed together. The fill dates its rows August 1st and March 1st, so a
// new day has to stay between those for the split of the rows to hold.
constexpr Date3 kDay{7, 6, 30};
// The bytes run from century to day, so a plain memcmp with a tdatum orders dates: {20, 7, 3, 1}
// comes before it at the third byte, {20, 7, 8, 1} after it.
constexpr uint8_t kDay4[4] = {20, 7, 6, 30};

// Fills a fixed-width text field: blanks over the whole width, then the text without its
// terminating zero. An empty text leaves the field all blanks, a longer one is cut at N. N comes
// from the array type, so a plain pointer is not accepted.
template <size_t N>
void Put(char (&field)[N], const char* text)
{
    std::memset(field, ' ', N);
    std::memcpy(field, text, std::min(N, std::strlen(text)));
}

// The whole data set is made in the constructor. The installation is declared before the table
// manager, so it exists by the time the manager is constructed.
struct TCompany {
    TTestInstallation installation;
    TTopMan man;

    TCompany()
    {
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"),
                            {QStringLiteral("UGYFEL.BDT"), QStringLiteral("CTORZS.BDT"), QStringLiteral("LKESZL.BDT"),
                             QStringLiteral("AKESZL.BDT"), QStringLiteral("LOKBOX.BDT"), QStringLiteral("LOKCIK.BDT"),
                             QStringLiteral("LOKCLS.BDT"), QStringLiteral("MENNYI.BDT"), QStringLiteral("BIZFEJ.BDT"),
                             QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZMIN.BDT"), QStringLiteral("MOZGAS.BDT"),
                             QStringLiteral("SPECAR.BDT"), QStringLiteral("SZALIT.BDT")});
        // One transaction spans the whole fill, some 436 000 inserts: 87 per article (article,
        // stock, box content, four counts, 40 headers, 40 rows) and 1 003 for the movement code,
        // the partners and the boxes.
        BeginTransaction();
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = kIn;
        // The sign with which a movement changes the stock; the bare reads multiply each quantity
        // by it, so every row here is a receipt.
        movement.keszlet = 1;
        InsertRecord(man.Mozgas(), movement);
        // P1 has only bit 5 set (32). L1 has bits 4 and 5 (48) and names P1 in its raktar field,
        // which ties the location warehouse to the physical one.
        for (const auto& [code, kind, physical] :
             {std::tuple{"P1", 1 << 5, ""}, std::tuple{"L1", (1 << 4) | (1 << 5), "P1"}}) {
            auto partner = Zero<schema::UGYFEL_Record>();
            Put(partner.kod, code);
            Put(partner.nev, code);
            Put(partner.raktar, physical);
            Put(partner.gy1, "");
            Put(partner.gy2, "");
            partner.kapcs = uint8_t(kind);
            partner.ervenyes = 1;
            InsertRecord(man.Ugyfel(), partner);
        }
        for (int b = 1; b <= kBoxes; ++b) {
            auto box = Zero<schema::LOKBOX_Record>();
            box.kod = b;
            char code[13];
            std::snprintf(code, sizeof code, "B%05d", b);
            Put(box.azon, code);
            Put(box.nev, code);
            Put(box.raktar, "P1");
            box.csoport = -1;
            InsertRecord(man.Lokbox(), box);
        }
        // Both counters run on across the articles, so no number comes twice: the vouchers end at
        // 200 000 and the tickets at 20 000, within their seven and five digits.
        int ticket = 0, voucher = 0;
        for (int a = 0; a < kArticles; ++a) {
            char code[9];
            // Always eight characters, A0000000 to A0004999, the width the bare reads copy into
            // their keys and compare. The leading zeros make the order of the codes the order of
            // a.
            std::snprintf(code, sizeof code, "A%07d", a);
            auto article = Zero<schema::CTORZS_Record>();
            Put(article.ckod, code);
            Put(article.cnev, code);
            Put(article.mee, "db");
            Put(article.rkod, "");
            article.isz = 5;
            article.kjel = 1;
            article.lokacio = 1;
            InsertRecord(man.Ctorzs(), article);
            auto stock = Zero<schema::AKESZL_Record>();
            Put(stock.raktar, "");
            Put(stock.cikk, code);
            stock.menny = 20;
            InsertRecord(man.Akeszl(), stock);
            // Box numbers begin at 1, matching the LOKBOX rows above; 0 is what the counts of the
            // base warehouse carry in lokazon.
            const int32_t box = a % kBoxes + 1;
            auto content = Zero<schema::LOKCIK_Record>();
            content.box = box;
            Put(content.ckod, code);
            content.menny = 10;
            InsertRecord(man.Lokcik(), content);
            for (int n = 0; n < 4; ++n) {
                stocktaking::TCount count = stocktaking::EmptyCount(1, kDay, 1, ' ');
                count.stat = stocktaking::kCountRecorded;
                Put(count.cikk, code);
                // Counts 0 and 1 go to the base warehouse, whose code is blank, without a box;
                // counts 2 and 3 go to L1 on the article's box.
                Put(count.raktar, n < 2 ? "" : "L1");
                count.lokazon = n < 2 ? 0 : box;
                count.menny = 4;
                char number[9];
                // Eight characters from #0100001 to #0120000. The remainder keeps the running part
                // within five digits, and the copy below takes the eight characters without the
                // terminating zero.
                std::snprintf(number, sizeof number, "#01%05d", ++ticket % 100000);
                std::memcpy(count.lbszam, number, 8);
                InsertRecord(man.Lkeszl(), count);
            }
            for (int n = 0; n < kItemsPerArticle; ++n) {
                // The first after the stock-taking day, the others before it.
                const uint8_t month = n == 0 ? 8 : 3;
                auto header = Zero<schema::BIZFEJ_Record>();
                header.btip = 2;
                char number[9];
                std::snprintf(number, sizeof number, "V%07d", ++voucher);
                Put(header.bszam, number);
                // The same date goes into the header in two widths: bdatum takes the last three
                // bytes, tdatum all four. Per article one row falls on August 1st and 39 on March
                // 1st, 5 000 and 195 000 rows in all.
                const uint8_t date[4] = {20, 7, month, 1};
                std::memcpy(header.bdatum, date + 1, 3);
                std::memcpy(header.tdatum, date, 4);
                Put(header.ugyf, "");
                Put(header.hszam, "");
                Put(header.kulso_rakt, "L1");
                header.TelepKod = ' ';
                header.stat = 1;
                header.tetdb = 1;
                InsertRecord(man.Bizfej(), header);
                auto row = Zero<schema::BIZTET_Record>();
                // An item row begins with the 12 bytes that form its header's key 0, and the bare
                // reads find the header by them. The copy therefore has to come after the header's
                // type and number are filled in.
                std::memcpy(&row, &header, 12);
                row.sor = 1;
                std::memcpy(row.tdatum, date, 4);
                row.kod = kIn;
                Put(row.ckod, code);
                Put(row.me, "db");
                row.menny = 1;
                row.stat = 1;
                row.lokazon = box;
                InsertRecord(man.Biztet(), row);
            }
        }
        EndTransaction();
    }
};

// Built on the first call and shared by all four benchmarks, which only read it. Each of them
// calls this before its timing loop, so the fill is not part of any measured time. The object is
// never deleted, so nothing is torn down at exit.
TCompany& Company()
{
    static TCompany* company = new TCompany;
    return *company;
}

// Times the complete job. The location, the costs and the book are made anew in every iteration,
// so none of these objects carries results over from the one before, and their construction and
// destruction count in the time.
void BM_PreparationWorkbook(benchmark::State& state)
{
    TCompany& company = Company();
    size_t rows = 0;
    for (auto _ : state) {
        stock::TLocation location(company.man, 0);
        // The box stock and the pending items are collected before the location is handed to the
        // workbook builder, and both are part of the time; the bare reads answer them with their
        // pass over every row of the article.
        location.BuildBoxStock();
        location.AddPendingItems();
        stock::TKltgSzamol costs(company.man);
        stocktaking::TPreparationInput input;
        input.StockTaking = 1;
        input.Date = kDay;
        TF1Book6 book;
        const auto result = stocktaking::BuildPreparationWorkbook(book, company.man, location, costs, input);
        // A workbook that lacks a warehouse would be quicker to build, so the run is reported as
        // an error instead of giving a misleading time.
        if (!result.MissingWarehouses.isEmpty())
            state.SkipWithError("warehouses without a sheet");
        rows += size_t(book.SheetData(1).LastRow);
    }
    benchmark::DoNotOptimize(rows);
}
// Three fixed iterations take the place of the library's own search for an iteration count.
BENCHMARK(BM_PreparationWorkbook)->Unit(benchmark::kMillisecond)->Iterations(3);

// Walks the articles by key 0 and makes for each the reads the workbook needs, with no work on the
// data but a sum. The sum uses something from every kind of record and goes to DoNotOptimize, so
// the compiler cannot drop the work.
void BM_PreparationBareReads(benchmark::State& state)
{
    TTopMan& man = Company().man;
    double total = 0;
    for (auto _ : state) {
        uint8_t articleKey[255] = {};
        schema::CTORZS_Record article{};
        for (bool more = man.Ctorzs()->btrv(op::kGetFirst, &article, 0, articleKey); more;
             more = man.Ctorzs()->btrv(op::kGetNext, &article, 0, articleKey)) {
            // Key 6 is sought with two bytes of 1 followed by the article code. The rest of the
            // buffer is zero, so the first read lands on the article's first count, and the walk
            // ends at the first count of another article or at the end of the table.
            uint8_t countKey[255] = {1, 1};
            std::memcpy(countKey + 2, article.ckod, 8);
            schema::LKESZL_Record count{};
            for (bool in = man.Lkeszl()->btrv(op::kGetGreaterOrEqual, &count, 6, countKey);
                 in && std::memcmp(count.cikk, article.ckod, 8) == 0;
                 in = man.Lkeszl()->btrv(op::kGetNext, &count, 6, countKey))
                total += count.menny;
            uint8_t stockKey[255] = {};
            // The warehouse part has to be six blanks, as the fill writes the base warehouse; an
            // equal read with zeros there would not find the row.
            std::memset(stockKey, ' ', 6);
            std::memcpy(stockKey + 6, article.ckod, 8);
            schema::AKESZL_Record stock{};
            total += man.Akeszl()->btrv(op::kGetEqual, &stock, 0, stockKey) ? stock.menny : 0;
            // Every row of the article (the pending items' pass); those
            // after the day with their header and movement code.
            uint8_t rowKey[255] = {};
            std::memcpy(rowKey, article.ckod, 8);
            schema::BIZTET_Record row{};
            for (bool in = man.Biztet()->btrv(op::kGetGreaterOrEqual, &row, 7, rowKey);
                 in && std::memcmp(row.ckod, article.ckod, 8) == 0;
                 in = man.Biztet()->btrv(op::kGetNext, &row, 7, rowKey)) {
                total += row.stat;
                // Rows of the day itself count as before it. With this data 39 of an article's 40
                // rows stop here, and only the August row goes on to the header and movement
                // reads.
                if (std::memcmp(row.tdatum, kDay4, 4) <= 0)
                    continue;
                uint8_t headerKey[255] = {};
                std::memcpy(headerKey, &row, 12);
                schema::BIZFEJ_Record header{};
                man.Bizfej()->btrv(op::kGetEqual, &header, 0, headerKey);
                uint8_t movementKey[255] = {};
                // The two bytes of the row's movement code are the whole key of MOZGAS.
                std::memcpy(movementKey, &row.kod, 2);
                schema::MOZGAS_Record movement{};
                man.Mozgas()->btrv(op::kGetEqual, &movement, 0, movementKey);
                total += row.menny * movement.keszlet + header.stat;
            }
        }
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_PreparationBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

// Collects the stock of P1 up to the day from nothing in every iteration. The number of entries is
// summed only to give the result a use.
void BM_PhysicalStock(benchmark::State& state)
{
    TCompany& company = Company();
    size_t rows = 0;
    for (auto _ : state) {
        const stocktaking::TPhysicalStock stock = stocktaking::CollectPhysicalStock(company.man, {"P1"}, kDay4);
        rows += stock.size();
    }
    benchmark::DoNotOptimize(rows);
}
BENCHMARK(BM_PhysicalStock)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same article walk as in the other bare reads, but here the rows up to the day are the ones
// that matter, and each costs three further reads: 195 000 rows make 585 000 of them per
// iteration.
void BM_PhysicalStockBareReads(benchmark::State& state)
{
    TTopMan& man = Company().man;
    double total = 0;
    for (auto _ : state) {
        uint8_t articleKey[255] = {};
        schema::CTORZS_Record article{};
        for (bool more = man.Ctorzs()->btrv(op::kGetFirst, &article, 0, articleKey); more;
             more = man.Ctorzs()->btrv(op::kGetNext, &article, 0, articleKey)) {
            uint8_t rowKey[255] = {};
            std::memcpy(rowKey, article.ckod, 8);
            schema::BIZTET_Record row{};
            // Key 7 holds an article's rows in date order, so the walk can end at the first row
            // after the day instead of skipping it. For each article 39 rows are used, and the
            // 40th is read only to end the walk.
            for (bool in = man.Biztet()->btrv(op::kGetGreaterOrEqual, &row, 7, rowKey);
                 in && std::memcmp(row.ckod, article.ckod, 8) == 0 && std::memcmp(row.tdatum, kDay4, 4) <= 0;
                 in = man.Biztet()->btrv(op::kGetNext, &row, 7, rowKey)) {
                uint8_t headerKey[255] = {};
                std::memcpy(headerKey, &row, 12);
                schema::BIZFEJ_Record header{};
                man.Bizfej()->btrv(op::kGetEqual, &header, 0, headerKey);
                uint8_t boxKey[255] = {};
                // The row's lokazon, four bytes, is the box number that LOKBOX has as its key 0.
                std::memcpy(boxKey, &row.lokazon, 4);
                schema::LOKBOX_Record box{};
                man.Lokbox()->btrv(op::kGetEqual, &box, 0, boxKey);
                uint8_t movementKey[255] = {};
                std::memcpy(movementKey, &row.kod, 2);
                schema::MOZGAS_Record movement{};
                man.Mozgas()->btrv(op::kGetEqual, &movement, 0, movementKey);
                total += row.menny * movement.keszlet + header.stat + box.kod;
            }
        }
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_PhysicalStockBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
