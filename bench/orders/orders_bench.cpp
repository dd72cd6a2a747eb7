// The dangerous-goods summary of one freight summary of 1 000 delivery notes
// of 50 lines each (200 articles with UN user fields), beside the bare reads
// it implies: the headers by key 16, each note's rows by key 0, each row's
// article and its user-field record. And the minimum-stock reload of 50 000
// MINKESZL records (each record's article looked up), beside a bare walk of
// the same records with the same article reads. Run by hand
// (-DUGYV_BENCH=ON, Release).
#include "app/orders/minstock/TMinKeszlet.h"
#include "app/orders/transport/rules/TransportReports.h"
#include "bench/CpuRatioReporter.h"
#include "bench/MadeOnce.h"
#include "base/core/CodePage.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"
#include "schema/records/BIZGYU.h"
#include "schema/records/CTKIEG.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"
#include "tests/base/userfields/FieldDefKit.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

// Four notes of 50 lines go once round the 200 articles, so the 1 000 notes give each article 250
// rows. kLines must stay within 255, as the line number is stored in a uint8_t.
constexpr int kNotes = 1000;
constexpr int kLines = 50;
constexpr int kArticles = 200;
constexpr int kLimits = 50000;
// Four bytes wide because BM_AdrBareReads copies it raw into the front of key 16.
constexpr int32_t kSummary = 7;
namespace op = engine::op;

// Fills a fixed-width field with spaces behind the text and writes no terminator; longer text is
// cut at N bytes. A00007 in an eight-byte field ends in two spaces. Keys built by hand must be
// padded the same way to match the stored records.
template <size_t N>
void Put(char (&field)[N], const QByteArray& text)
{
    std::memset(field, ' ', N);
    std::memcpy(field, text.constData(), std::min<size_t>(N, size_t(text.size())));
}

QByteArray Code(const char* prefix, int n) { return QByteArray(prefix) + QByteArray::number(n).rightJustified(5, '0'); }

// SetUp makes the tables and field definitions that Fill needs, so it has to come first. No
// TTopMan is kept here: Fill and the benchmarks that read through one each make their own.
struct BenchCompany {
    void SetUp()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"));
        // The indexes 0, 1 and 2 are the numbers under which Fill sets the values, and the codes
        // are those BM_AdrSummary passes to CollectAdrSummary. All three places must agree.
        InsertFieldDefs({{.Table = "CTORZS", .Index = 0, .Code = "UNS", .Type = 's', .Max = 10},
                         {.Table = "CTORZS", .Index = 1, .Code = "UNM", .Type = 's', .Max = 60},
                         {.Table = "CTORZS", .Index = 2, .Code = "UPG", .Type = 's', .Max = 10}});
    }

    void Fill()
    {
        TTopMan man;
        // These 50 codes serve twice, as the partners of the delivery notes and as the warehouses
        // of the minimum-stock records.
        for (int w = 0; w < 50; ++w) {
            auto partner = Zero<schema::UGYFEL_Record>();
            Put(partner.kod, Code("R", w));
            Put(partner.nev, "Raktár");
            partner.kapcs = 32;
            partner.ervenyes = 1;
            InsertRecord(man.Ugyfel(), partner);
        }
        TCtkiegx fields(man.Ctkieg(), nullptr);
        for (int a = 0; a < kArticles; ++a) {
            auto article = Zero<schema::CTORZS_Record>();
            Put(article.ckod, Code("A", a));
            Put(article.cnev, "Veszélyes áru");
            Put(article.mee, "kg");
            article.isz = 5;
            article.stat = 1;
            article.netto = 1;
            article.brutto = 1.2f;
            InsertRecord(man.Ctorzs(), article);
            char key[8];
            Put(key, Code("A", a));
            fields.ReadRecord(key);
            // The article code is put at the front of the buffer after ReadRecord, so that Post
            // stores the values under this article.
            std::memcpy(fields.Buffer(), key, 8);
            int field = 0;
            // Each value is stored with its length in the first byte, so "1005" becomes the byte 4
            // and then the four digits. The numbers run from 1000 to 1019; as a % 20 is odd
            // exactly when a is, a number always comes with the same third value, 1000 with III
            // and 1001 with II.
            for (const QByteArray& text : {QByteArray::number(1000 + a % 20), QByteArray("Gyúlékony folyadék"),
                                           QByteArray(a % 2 ? "II" : "III")})
                fields.SetFieldValue(char(text.size()) + text, field++);
            fields.Post();
        }
        for (int n = 0; n < kNotes; ++n) {
            auto header = Zero<schema::BIZFEJ_Record>();
            header.btip = transport::kDeliveryNote;
            Put(header.bszam, Code("SL", n));
            const uint8_t date[3] = {7, 3, 15};
            std::memcpy(header.bdatum, date, 3);
            Put(header.ugyf, Code("R", n % 50));
            header.fuvarossz = kSummary;
            header.tetdb = kLines;
            InsertRecord(man.Bizfej(), header);
            for (int line = 1; line <= kLines; ++line) {
                auto row = Zero<schema::BIZTET_Record>();
                // The first 12 bytes of header and row are the shared voucher key, so the header
                // must be filled before this copy. BM_AdrBareReads compares the same 12 bytes to
                // see where a note's rows end.
                std::memcpy(&row, &header, 12);
                row.sor = uint8_t(line);
                Put(row.ckod, Code("A", (n * kLines + line) % kArticles));
                Put(row.me, "kg");
                row.menny = 2;
                InsertRecord(man.Biztet(), row);
            }
        }
        // The warehouse changes fastest, then the article, then the start date, which gives 50 x
        // 200 x 5 different combinations. Record 10 000 is back at the first warehouse and
        // article, but with dateFrom 62 instead of 61.
        for (int r = 0; r < kLimits; ++r) {
            auto limit = Zero<schema::MINKESZL_Record>();
            Put(limit.warehouse, Code("R", r % 50));
            Put(limit.article, Code("A", (r / 50) % kArticles));
            limit.dateFrom = 61 + r / (50 * kArticles);
            limit.minQty = 1;
            limit.maxQty = 2;
            InsertRecord(man.Minkeszl(), limit);
        }
    }

    TTestInstallation installation;
};

BenchCompany& Company() { return benchkit::MadeOnceInOneTransaction<BenchCompany>(); }

void BM_AdrSummary(benchmark::State& state)
{
    Company();
    TTopMan man;
    // The key matches the first and third user fields of articles 0, 20, 40 and so on up to 180,
    // ten of the 200.
    const transport::TUnLimits limits{{QStringLiteral("1000;III"), transport::TUnLimit{1000, 3}}};
    size_t rows = 0;
    for (auto _ : state)
        rows = transport::CollectAdrSummary(man, kSummary, {"UNS", "UNM", "UPG"}, limits, {}).Articles.size();
    // Every article occurs on some note of the summary, so the result must list all 200.
    if (rows != size_t(kArticles))
        state.SkipWithError("wrong count of articles");
}

void BM_AdrBareReads(benchmark::State& state)
{
    Company();
    TTopMan man;
    int lines = 0;
    for (auto _ : state) {
        lines = 0;
        schema::BIZFEJ_Record header{};
        uint8_t key[engine::kMaxKeyLength] = {};
        // Key 16 starts with the summary number in four bytes, followed by the voucher type. The
        // walk ends when the summary number changes.
        std::memcpy(key, &kSummary, 4);
        key[4] = transport::kDeliveryNote;
        TTopFile* headers = man.Bizfej();
        // In a Btrieve-style read the data length goes in as the buffer size and comes back as the
        // record length, so it is set again before every read.
        headers->DataLen = sizeof header;
        for (bool found = headers->btrv(op::kGetGreaterOrEqual, &header, 16, key); found && header.fuvarossz == kSummary;
             found = headers->btrv(op::kGetNext, &header, 16, key)) {
            schema::BIZTET_Record row{};
            uint8_t itemKey[engine::kMaxKeyLength] = {};
            std::memcpy(itemKey, &header, 12);
            man.Biztet()->DataLen = sizeof row;
            for (bool item = man.Biztet()->btrv(op::kGetGreaterOrEqual, &row, 0, itemKey);
                 item && std::memcmp(&row, &header, 12) == 0; item = man.Biztet()->btrv(op::kGetNext, &row, 0, itemKey)) {
                schema::CTORZS_Record article{};
                uint8_t articleKey[engine::kMaxKeyLength] = {};
                std::memcpy(articleKey, row.ckod, 8);
                man.Ctorzs()->DataLen = sizeof article;
                man.Ctorzs()->btrv(op::kGetEqual, &article, 0, articleKey);
                uint8_t extension[TCtkiegx::BufferSize];
                man.Ctkieg()->DataLen = sizeof extension;
                // The article key serves here again, as both files are read by the eight-byte
                // article code; an equal read that succeeds leaves the same key in the buffer.
                man.Ctkieg()->btrv(op::kGetEqual, extension, 0, articleKey);
                ++lines;
                man.Biztet()->DataLen = sizeof row;
            }
            headers->DataLen = sizeof header;
        }
    }
    if (lines != kNotes * kLines)
        state.SkipWithError("wrong count of lines");
}

// The count is taken after the last pass and must still be 50 000, so a Reload that added to the
// earlier load instead of replacing it would be reported. The local name engine hides the
// namespace engine inside this function.
void BM_MinStockReload(benchmark::State& state)
{
    Company();
    minstock::TMinKeszlet engine;
    for (auto _ : state)
        engine.Reload();
    if (engine.LoadedCount() != kLimits)
        state.SkipWithError("wrong count of records");
}

void BM_MinStockBareWalk(benchmark::State& state)
{
    Company();
    TTopMan man;
    int records = 0;
    for (auto _ : state) {
        records = 0;
        schema::MINKESZL_Record record{};
        uint8_t key[engine::kMaxKeyLength] = {};
        TTopFile* file = man.Minkeszl();
        file->DataLen = sizeof record;
        for (bool found = file->btrv(op::kGetFirst, &record, 0, key); found;
             found = file->btrv(op::kGetNext, &record, 0, key)) {
            // The article is read afresh for each record, though there are only 200 of them, so
            // the same article is fetched 250 times in a pass.
            schema::CTORZS_Record article{};
            uint8_t articleKey[engine::kMaxKeyLength] = {};
            std::memcpy(articleKey, record.article, 8);
            man.Ctorzs()->DataLen = sizeof article;
            man.Ctorzs()->btrv(op::kGetEqual, &article, 0, articleKey);
            ++records;
            file->DataLen = sizeof record;
        }
    }
    if (records != kLimits)
        state.SkipWithError("wrong count of records");
}

} // namespace

// The number of passes is fixed at three, so the library does not search for one by trial runs.
BENCHMARK(BM_AdrSummary)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AdrBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MinStockReload)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MinStockBareWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TCpuRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each pair is a benchmark and its bare reads, named as registered below the namespace. A pair
    // prints only if both mean times are above zero, which also keeps the division from having a
    // zero divisor.
    for (const auto& [name, bare] : {std::pair{"BM_AdrSummary", "BM_AdrBareReads"},
                                     std::pair{"BM_MinStockReload", "BM_MinStockBareWalk"}}) {
        const double measured = reporter.MeanCpu(name);
        const double base = reporter.MeanCpu(bare);
        if (measured > 0 && base > 0)
            std::printf("%s / %s (mean CPU time, this run): %.2f\n", name, bare, measured / base);
    }
    benchmark::Shutdown();
    return 0;
}
