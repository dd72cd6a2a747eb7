// The box stock and the box check against the bare engine reads they imply,
// over one company: the location warehouse LOGB keeping its stock in the
// 20 000 boxes of FIZB; 50 000 articles, each with its book stock in LOGB
// and four box records (200 000); 100 000 pending voucher rows (stat 1,
// etip 1, 250 a voucher) each naming its box.
// - The box stock (BuildBoxStock then AddPendingItems) beside the walk of
//   the boxes with each box's records and each record's article, then the
//   filtered key-7 walk of the rows with each row's article, header and
//   movement code.
// - The check list (RunBoxCheck) beside the walk of the articles with the
//   article's book stock (AKESZL key 2) and box records (LOKCIK key 1) with
//   each record's box, then the walk of every box record.
// Run by hand (-DUGYV_BENCH=ON).
#include "app/stock/TLocation.h"
#include "app/stock/boxwork/rules/BoxCheck.h"
#include "base/records/TTopFile.h"
#include "bench/MadeOnce.h"
#include "engine/btrcall.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCIK.h"
#include "tests/app/stock/StockFixture.h"
#include "tests/kit/CompanyTables.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

// The sizes depend on each other: 50 000 articles with four records each put ten records in each
// of the 20 000 boxes, and 100 000 rows at 250 a voucher make 400 vouchers. The rows of a voucher
// are numbered in one byte, so kRowsPerVoucher must not pass 255.
constexpr int kArticles = 50000;
constexpr int kBoxes = 20000;
constexpr int kRecordsPerArticle = 4;
constexpr int kPendingRows = 100000;
constexpr int kRowsPerVoucher = 250;
namespace op = engine::op;

// A test fixture used outside the test runner: the empty TestBody is there because the class could
// not be instantiated without it, and man_ is made public for the benchmark functions.
struct BenchCompany : stocktest::StockTest {
    void TestBody() override {}
    using StockTest::man_;

    void SetUp() override
    {
        StockTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("LOKBOX.BDT"), QStringLiteral("LOKCIK.BDT"), QStringLiteral("LOKCLS.BDT")});
        Sysr().rakthely = true;
    }

    // Makes the eight-byte codes of the records, a letter and seven digits: Code('C', 42) gives
    // C0000042. The leading zeros keep key order the same as number order; the ninth byte of the
    // buffer is for the terminator.
    static QByteArray Code(char letter, int n)
    {
        char code[9];
        std::snprintf(code, sizeof code, "%c%07d", letter, n);
        return QByteArray(code, 8);
    }

    void Fill()
    {
        AddPartner("FIZB", 32);
        auto logical = Zero<schema::UGYFEL_Record>();
        stocktest::Put(logical.kod, 6, "LOGB");
        stocktest::Put(logical.nev, 40, "Lokációs raktár");
        // This field ties LOGB to FIZB, the warehouse the boxes below belong to.
        stocktest::Put(logical.raktar, 6, "FIZB");
        logical.kapcs = 48;
        logical.ervenyes = 1;
        InsertRecord(man_.Ugyfel(), logical);
        for (int b = 1; b <= kBoxes; ++b) {
            auto box = Zero<schema::LOKBOX_Record>();
            // Numbered from 1 without gaps, so the box numbers worked out below as 1 + n % kBoxes
            // always meet an existing box.
            box.kod = b;
            stocktest::Put(box.azon, 12, Code('B', b).constData());
            stocktest::Put(box.nev, 40, Code('B', b).constData());
            stocktest::Put(box.raktar, 6, "FIZB");
            box.csoport = -1;
            InsertRecord(man_.Lokbox(), box);
        }
        for (int a = 0; a < kArticles; ++a) {
            const QByteArray code = Code('C', a);
            AddArticle(code.constData(), "LOGB");
            // The book stock is 16, the sum of four box records of 4 pieces, so the two sides
            // agree for an ordinary article. The 4 here and the quantity given to the box records
            // have to change together.
            AddStock("LOGB", code.constData(), 4 * kRecordsPerArticle);
            for (int r = 0; r < kRecordsPerArticle; ++r) {
                auto content = Zero<schema::LOKCIK_Record>();
                // Article 0 goes into boxes 1 to 4, article 1 into 5 to 8, and article 5000 starts
                // again at box 1. The articles with negative records (0, 1000, 2000 and so on)
                // therefore meet in the same 20 boxes.
                content.box = 1 + (a * kRecordsPerArticle + r) % kBoxes;
                std::memcpy(content.ckod, code.constData(), 8);
                content.menny = a % 1000 == 0 ? -1 : 4;  // a few below zero for the second sheet
                content.datum = 46000;
                InsertRecord(man_.Lokcik(), content);
            }
        }
        // Kept outside the loop because one header serves the 250 rows that follow it: row 0 opens
        // voucher P0000000 and row 250 opens P0000001.
        schema::BIZFEJ_Record header{};
        for (int n = 0; n < kPendingRows; ++n) {
            if (n % kRowsPerVoucher == 0) {
                header = AddHeader(1, Code('P', n / kRowsPerVoucher).constData(), {6, 1}, "SZALL1", "LOGB", {},
                                   kRowsPerVoucher);
                header.etip = 1;
                uint8_t key[255] = {};
                std::memcpy(key, &header, 12);
                schema::BIZFEJ_Record stored{};
                // An update changes the record the file stands on, so the stored header is first
                // found by its 12 key bytes. The copy read back, with etip set, is then the one
                // the rows are made from.
                man_.Bizfej()->btrv(op::kGetEqual, &stored, 0, key);
                stored.etip = 1;
                man_.Bizfej()->btrv(op::kUpdate, &stored, 0, key);
                header = stored;
            }
            auto row = AddRow(header, uint8_t(1 + n % kRowsPerVoucher), Code('C', n % kArticles).constData(),
                              stocktest::kOut, 1);
            uint8_t key[255] = {};
            // The row's key is the voucher's 12 bytes and the line number after them.
            std::memcpy(key, &row, 13);
            schema::BIZTET_Record stored{};
            man_.Biztet()->btrv(op::kGetEqual, &stored, 0, key);
            // Five rows name each box, and each article has two rows. The box need not hold the
            // article already: row 1 names box 2 for article 1, whose records lie in boxes 5 to 8.
            stored.lokazon = 1 + n % kBoxes;
            man_.Biztet()->btrv(op::kUpdate, &stored, 0, key);
        }
    }
};

void BM_BoxStock(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnceInOneTransaction<BenchCompany>();
    // Made once outside the timed loop, so only the building of the box stock and the adding of
    // the pending rows are measured.
    stock::TLocation location(company.man_, 2);
    double total = 0;
    for (auto _ : state) {
        location.BuildBoxStock();
        location.AddPendingItems();
        total += double(location.BoxStock().size());
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_BoxStock)->Unit(benchmark::kMillisecond)->Iterations(3);

// Stands for the article read that goes with a box record or a row; returning a field of the
// record lets the caller add it to its total, so the result is used.
double ArticleFlag(TTopMan& man, const char* code)
{
    uint8_t key[255] = {};
    std::memcpy(key, code, 8);
    schema::CTORZS_Record article{};
    man.Ctorzs()->btrv(op::kGetEqual, &article, 0, key);
    return article.charge;
}

void BM_BoxStockBareReads(benchmark::State& state)
{
    TTopMan& man = benchkit::MadeOnceInOneTransaction<BenchCompany>().man_;
    double total = 0;
    for (auto _ : state) {
        uint8_t boxKey[255] = {};
        schema::LOKBOX_Record box{};
        for (bool more = man.Lokbox()->btrv(op::kGetFirst, &box, 0, boxKey); more;
             more = man.Lokbox()->btrv(op::kGetNext, &box, 0, boxKey)) {
            uint8_t key[255] = {};
            // Key 0 of LOKCIK begins with the box number. With zeros after it the first read lands
            // on the box's first record, and the walk stops at the first record of another box:
            // about eleven reads for ten records.
            std::memcpy(key, &box.kod, 4);
            schema::LOKCIK_Record content{};
            for (bool in = man.Lokcik()->btrv(op::kGetGreaterOrEqual, &content, 0, key); in && content.box == box.kod;
                 in = man.Lokcik()->btrv(op::kGetNext, &content, 0, key))
                total += content.menny + ArticleFlag(man, content.ckod);
        }
        TTopFile* items = man.Biztet();
        // The filter has to be set before the walk's first read. The lookups inside the loop go to
        // other tables, so they do not disturb the position of this walk.
        items->SetWhere(QStringLiteral("(stat>0) and (etip=1)"));
        uint8_t key[255] = {};
        schema::BIZTET_Record item{};
        for (bool more = items->btrv(filtered_op::kGetFirst, &item, 7, key); more;
             more = items->btrv(op::kGetNextExtended, &item, 7, key)) {
            uint8_t headerKey[255] = {};
            std::memcpy(headerKey, &item, 12);
            schema::BIZFEJ_Record header{};
            man.Bizfej()->btrv(op::kGetEqual, &header, 0, headerKey);
            uint8_t movementKey[255] = {};
            std::memcpy(movementKey, &item.kod, 2);
            schema::MOZGAS_Record movement{};
            man.Mozgas()->btrv(op::kGetEqual, &movement, 0, movementKey);
            total += item.menny + ArticleFlag(man, item.ckod) + header.stat + movement.keszlet;
        }
        // The table object belongs to the company all the benchmarks share, so the filter is taken
        // off before anything else reads the rows.
        items->SetWhere(QString());
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_BoxStockBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BoxCheck(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnceInOneTransaction<BenchCompany>();
    stock::TLocation location(company.man_, 2);
    size_t blocks = 0;
    for (auto _ : state)
        blocks += stock::RunBoxCheck(location, 2).negatives.size();
    benchmark::DoNotOptimize(blocks);
}
BENCHMARK(BM_BoxCheck)->Unit(benchmark::kMillisecond)->Iterations(3);

double BoxOf(TTopMan& man, int32_t id)
{
    uint8_t key[255] = {};
    std::memcpy(key, &id, 4);
    schema::LOKBOX_Record box{};
    man.Lokbox()->btrv(op::kGetEqual, &box, 0, key);
    return box.kod;
}

void BM_BoxCheckBareReads(benchmark::State& state)
{
    TTopMan& man = benchkit::MadeOnceInOneTransaction<BenchCompany>().man_;
    double total = 0;
    for (auto _ : state) {
        uint8_t key[255] = {};
        schema::CTORZS_Record article{};
        for (bool more = man.Ctorzs()->btrv(op::kGetFirst, &article, 0, key); more;
             more = man.Ctorzs()->btrv(op::kGetNext, &article, 0, key)) {
            uint8_t stockKey[255] = {};
            std::memcpy(stockKey, article.ckod, 8);
            schema::AKESZL_Record stock{};
            // Key 2 of AKESZL begins with the article code; the walk ends at the first record of
            // another article or at the end of the table.
            for (bool in = man.Akeszl()->btrv(op::kGetGreaterOrEqual, &stock, 2, stockKey);
                 in && std::memcmp(stock.cikk, article.ckod, 8) == 0;
                 in = man.Akeszl()->btrv(op::kGetNext, &stock, 2, stockKey))
                total += stock.menny;
            uint8_t contentKey[255] = {};
            std::memcpy(contentKey, article.ckod, 8);
            schema::LOKCIK_Record content{};
            // The same walk over LOKCIK by key 1: four records for an article, then one more read
            // that finds the next article. The box lookup inside goes to another table and leaves
            // this position alone.
            for (bool in = man.Lokcik()->btrv(op::kGetGreaterOrEqual, &content, 1, contentKey);
                 in && std::memcmp(content.ckod, article.ckod, 8) == 0;
                 in = man.Lokcik()->btrv(op::kGetNext, &content, 1, contentKey))
                total += content.menny + BoxOf(man, content.box);
        }
        uint8_t boxKey[255] = {};
        schema::LOKCIK_Record content{};
        // This pass uses the same LOKCIK file as the article walk, so it has to come after that
        // walk and not inside it; it starts from the first record of key 0 and reads all 200 000.
        for (bool more = man.Lokcik()->btrv(op::kGetFirst, &content, 0, boxKey); more;
             more = man.Lokcik()->btrv(op::kGetNext, &content, 0, boxKey))
            total += content.menny;
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_BoxCheckBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// There is no setup in main: the company is made by whichever benchmark asks for it first, also
// when a filter leaves some of them out.
BENCHMARK_MAIN();
