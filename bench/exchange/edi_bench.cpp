// The EDI messages of 1 000 invoices of 50 items each by one mask of a
// header, a partner line and an item group of three lines, beside the bare
// reads the messages need: each voucher's partner, and for every item the
// item itself, its article and the article's supplier and customer records
// of the partner. Run by hand (Release, -DUGYV_BENCH=ON).
#include "app/exchange/edi/TEdi.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "bench/CpuRatioReporter.h"
#include "bench/MadeOnce.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/EDIMSK.h"
#include "schema/records/EDIUSE.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/VEVOKX.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

namespace op = engine::op;

// Each voucher takes 50 consecutive article codes, so ten vouchers go once round the 500 articles
// and the 50 000 items name each article 100 times.
constexpr int kVouchers = 1000, kItems = 50, kArticles = 500;

// Record fields are blank-padded and carry no terminating zero: the field is filled with spaces
// first, then at most N bytes of the text go over it. Longer text is cut, and an empty text leaves
// the field all spaces.
template <size_t N>
void Put(char (&field)[N], const char* text)
{
    std::memset(field, ' ', N);
    std::memcpy(field, text, std::min(N, std::strlen(text)));
}

// SetUp has to run before Fill, which inserts into the tables SetUp creates. The headers stay in
// memory, so neither benchmark spends time reading BIZFEJ for its outer loop.
struct Company {
    void SetUp()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"),
                            {QStringLiteral("UGYFEL.BDT"), QStringLiteral("CTORZS.BDT"), QStringLiteral("BIZFEJ.BDT"),
                             QStringLiteral("BIZTET.BDT"), QStringLiteral("SZALIT.BDT"), QStringLiteral("VEVOKX.BDT"),
                             QStringLiteral("PROTET.BDT"), QStringLiteral("UTKIEG.BDT"), QStringLiteral("FIELDEF.BDT"),
                             QStringLiteral("EDIMSK.BDT"), QStringLiteral("EDIUSE.BDT")});
        // The same year as the tables above were created for; the files man opens have to be
        // those.
        PrgIni().YearText = QStringLiteral("07");
    }

    void Fill()
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, "V00001");
        Put(partner.nev, "Vevo Kft.");
        partner.ervenyes = 1;
        InsertRecord(man.Ugyfel(), partner);
        // Ties the partner to the mask: ugyf and btip repeat the values of the voucher headers
        // below, maszk that of the mask records.
        TTopFile uses(QStringLiteral("adat"), QStringLiteral("EDIUSE.BDT"), 0, nullptr);
        auto use = Zero<schema::EDIUSE_Record>();
        Put(use.ugyf, "V00001");
        use.btip = 1;
        use.fajta = 1;
        use.maszk = 1;
        InsertRecord(&uses, use);
        TTopFile masks(QStringLiteral("program"), QStringLiteral("EDIMSK.BDT"), 0, nullptr);
        // One row for each field of a message line. Rows of one line must stand together, because
        // the loop below numbers them by comparing a row only with the one before it.
        const struct {
            uint16_t line;
            const char* tag;
            const char* expression;
            uint8_t width, decimals;
        } fields[] = {{1, "UNH", "@num", 0, 0},         {1, "UNH", "INVOIC", 0, 0},        {2, "BGM", "BIZFEJ(bszam)", 0, 0},
                      {2, "BGM", "BIZFEJ(bdatum)", 0, 0}, {3, "NAD", "UGYFEL(nev)", 0, 0},   {5, "LIN", "@num", 0, 0},
                      {5, "LIN", "BIZTET(meny)", 10, 2}, {5, "LIN", "BIZTET(mee)", 0, 0},   {6, "PRI", "@ar", 12, 2},
                      {6, "PRI", "VEVOKX(vkod)", 0, 0},  {7, "MOA", "BIZTET(ertek)", 14, 2}, {7, "MOA", "SZALIT(szkod)", 0, 0}};
        uint8_t position = 0;
        uint16_t line = 0;
        for (const auto& f : fields) {
            position = f.line == line ? uint8_t(position + 1) : 0;
            line = f.line;
            auto r = Zero<schema::EDIMSK_Record>();
            r.maszk = 1;
            r.sor = f.line;
            r.poz = position;
            Put(r.szegmens, f.tag);
            Put(r.fajlnev, "SZAMLA.INV");
            Put(r.kifejezes, f.expression);
            r.hossz = f.width;
            r.elvalaszto = 1;
            r.tizedes = f.decimals;
            InsertRecord(&masks, r);
        }
        // Every article gets one supplier and one customer record under the same partner, so the
        // reads by article and partner have a record to find for each item.
        for (int a = 0; a < kArticles; ++a) {
            char code[9];
            std::snprintf(code, sizeof code, "A%07d", a);
            auto article = Zero<schema::CTORZS_Record>();
            Put(article.ckod, code);
            Put(article.cnev, "Cikk");
            article.stat = 1;
            InsertRecord(man.Ctorzs(), article);
            auto supplier = Zero<schema::SZALIT_Record>();
            Put(supplier.cikk, code);
            Put(supplier.szallito, "V00001");
            Put(supplier.szkod, "SZ");
            InsertRecord(man.Szalit(), supplier);
            auto customer = Zero<schema::VEVOKX_Record>();
            Put(customer.cikk, code);
            Put(customer.vevo, "V00001");
            Put(customer.szkod, "VK");
            Put(customer.sznev, "");
            InsertRecord(man.Vevokx(), customer);
        }
        for (int v = 0; v < kVouchers; ++v) {
            auto header = Zero<schema::BIZFEJ_Record>();
            header.btip = 1;
            char number[9];
            std::snprintf(number, sizeof number, "E%07d", v);
            Put(header.bszam, number);
            // Three bytes: year, month, day. The day stays within 1 to 28, so it exists in every
            // month; voucher 13 is dated month 2, day 14.
            header.bdatum[0] = 7, header.bdatum[1] = uint8_t(1 + v % 12), header.bdatum[2] = uint8_t(1 + v % 28);
            Put(header.ugyf, "V00001");
            Put(header.hszam, "");
            // BM_BareReads takes its number of item reads from this field, so it must equal the
            // number of items inserted below.
            header.tetdb = kItems;
            InsertRecord(man.Bizfej(), header);
            headers.push_back(header);
            for (int i = 1; i <= kItems; ++i) {
                auto item = Zero<schema::BIZTET_Record>();
                // Header and item begin with the same 12 bytes, which identify the voucher. With
                // the line number as the 13th byte they form the key by which BM_BareReads finds
                // the item.
                std::memcpy(&item, &header, 12);
                item.sor = uint8_t(i);
                char code[9];
                // The remainder keeps the code among those inserted above: the last item of
                // voucher 9 gives 9 * 50 + 50 = 500, which wraps to A0000000.
                std::snprintf(code, sizeof code, "A%07d", (v * kItems + i) % kArticles);
                Put(item.ckod, code);
                Put(item.me, "db");
                item.menny = float(i);
                item.ertek = 100.0 * i;
                InsertRecord(man.Biztet(), item);
            }
        }
    }

    TTestInstallation installation;
    TTopMan man;
    std::vector<schema::BIZFEJ_Record> headers;
};

// Both benchmarks take their company from here, so they work on the same records and their times
// can be compared.
Company& Shared() { return benchkit::MadeOnceInOneTransaction<Company>(); }

// Reads one record by an equal key and tells whether it was found. The key is copied into a zeroed
// buffer of 255 bytes, so the call has room to write a key back and the caller's bytes stay as
// they were. The length must not exceed 255.
template <typename Record>
bool ReadEqual(TTopFile* file, uint8_t keyNum, const void* key, size_t length, Record& record)
{
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key, length);
    // Set before each call, because the file object also reports the length of the record read in
    // this field.
    file->DataLen = sizeof record;
    return file->btrv(op::kGetEqual, &record, keyNum, buffer);
}

void BM_EdiMessages(benchmark::State& state)
{
    // Taken before the loop, so that building the company on first use is not timed.
    Company& company = Shared();
    exchange::TEdi edi(company.man);
    qsizetype bytes = 0;
    for (auto _ : state) {
        // Reset in each pass, so the counter shows the bytes of one pass however many passes the
        // library runs.
        bytes = 0;
        for (const schema::BIZFEJ_Record& header : company.headers) {
            QList<QByteArray> lines;
            QString extension;
            edi.BuildMessage(header, lines, extension);
            // Two bytes are added to the length of each line for a line end.
            for (const QByteArray& line : lines)
                bytes += line.size() + 2;
        }
    }
    state.counters["bytes"] = double(bytes);
}

// The same records read by their keys, nothing written out.
void BM_BareReads(benchmark::State& state)
{
    Company& company = Shared();
    TTopMan& man = company.man;
    // Counts the hits on partner, supplier and customer but not those on item and article. With
    // every read finding its record a pass gives 1 000 + 2 * 50 000 = 101 000.
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const schema::BIZFEJ_Record& header : company.headers) {
            schema::UGYFEL_Record partner{};
            found += ReadEqual(man.Ugyfel(), 0, header.ugyf, 6, partner);
            for (int i = 1; i <= header.tetdb; ++i) {
                // The 12 bytes of the voucher and the line number, counted from 1 as in Fill.
                uint8_t key[13];
                std::memcpy(key, &header, 12);
                key[12] = uint8_t(i);
                schema::BIZTET_Record item{};
                schema::CTORZS_Record article{};
                // The order matters: the article is looked up by the code in the item just read.
                // If either is missing, the supplier and customer reads are left out too.
                if (!ReadEqual(man.Biztet(), 0, key, sizeof key, item)
                    || !ReadEqual(man.Ctorzs(), 0, item.ckod, 8, article))
                    continue;
                // Article code (8 bytes) and partner code (6 bytes) together; key 4 of both SZALIT
                // and VEVOKX is searched with the same 14 bytes.
                uint8_t articlePartner[14];
                std::memcpy(articlePartner, item.ckod, 8);
                std::memcpy(articlePartner + 8, header.ugyf, 6);
                schema::SZALIT_Record supplier{};
                schema::VEVOKX_Record customer{};
                found += ReadEqual(man.Szalit(), 4, articlePartner, 14, supplier);
                found += ReadEqual(man.Vevokx(), 4, articlePartner, 14, customer);
            }
        }
    }
    state.counters["found"] = found;
}

// No iteration count is given, so the library chooses one for each benchmark by itself.
BENCHMARK(BM_EdiMessages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareReads)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Takes the library's own options out of the command line, so it comes before the run.
    benchmark::Initialize(&argc, argv);
    TCpuRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names have to match the registered functions, and the ratio can be printed only after
    // the run has handed its results to the reporter.
    reporter.PrintRatio("BM_EdiMessages", "BM_BareReads");
    benchmark::Shutdown();
    return 0;
}
