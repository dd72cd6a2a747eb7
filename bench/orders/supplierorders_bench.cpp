// The supplier-order window's two heavy steps beside the bare work they
// imply. Run by hand (-DUGYV_BENCH=ON, Release).
//
// Workbook: 300 articles of the demand, each with two suppliers in SZALIT
// and, over 50 partners, 200 000 purchase rows (supplier invoices) in all.
// The run collects the candidates of every article (the suppliers at their
// price, the latest purchase of each partner) and lays out the workbook:
// "SUM" and a sheet per supplier with its links. The bare reads: each
// article's SZALIT records with their partners and every one of its rows by
// the article-date key.
//
// "Ren&delés": 2 000 marked rows on 8 supplier sheets of 250 rows, made into
// 8 orders (a header, a line and a disposition a row) in one transaction.
// The bare work: each row's article read, each supplier read, and the same
// number of headers, lines and dispositions inserted in one transaction.
#include "app/orders/supplier/rules/OrderBook.h"
#include "app/orders/supplier/rules/OrderRecords.h"
#include "app/orders/supplier/rules/OrderRun.h"
#include "app/orders/supplier/rules/Workbook.h"
#include "app/vouchers/VoucherImage.h"
#include "base/memory/TImemFile.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "bench/CpuRatioReporter.h"
#include "bench/MadeOnce.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/DISZPO.h"
#include "schema/records/RENFUJ.h"
#include "schema/records/RENTUJ.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

namespace op = engine::op;
using namespace supplierorders;
using vouchers::SetText;
using vouchers::THeader;
using vouchers::TRow;

constexpr int kArticles = 300;
constexpr int kPartners = 50;
constexpr int kPurchaseRows = 200000;
// Row numbers and row counts are stored in uint8_t fields, so this must not exceed 255. It should
// also divide kPurchaseRows evenly: 200 000 / 250 gives 800 invoices, and a remainder would be
// dropped by the integer division.
constexpr int kRowsPerInvoice = 250;
constexpr int kSheets = 8;
// Bounded by 255 as well, since BM_MakeOrdersBareWork numbers a sheet's rows in a uint8_t.
constexpr int kRowsPerSheet = 250;
constexpr int kArticleDateKey = 7;

// One prefix letter and five digits give six characters, then two blanks: Code("C", 7) is "C00007
// ". Partner keys copy the first 6 bytes and article keys all 8, so a longer prefix would break
// the partner lookups.
QByteArray Code(const char* prefix, int n)
{
    char text[12];
    std::snprintf(text, sizeof text, "%s%05d", prefix, n);
    return QByteArray(text).leftJustified(8, ' ');  // as an 8-byte key field holds it
}

TRenv02Texts Texts()
{
    QStringList lines;
    for (int slot = 1; slot <= 43; ++slot)
        lines.append(QStringLiteral("szöveg %1").arg(slot));
    // The indexes count from 0 while the filler texts count from 1, so this replaces "szöveg 7".
    lines[6] = QStringLiteral("Nem");
    lines[7] = QStringLiteral("Igen");
    lines[25] = QStringLiteral("Rendelve");
    lines[26] = QStringLiteral("Nincs");
    return ParseRenv02(lines);
}

struct TCompany {
    void SetUp()
    {
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"));
    }
    void Fill()
    {
        for (int p = 0; p < kPartners; ++p) {
            auto partner = Zero<schema::UGYFEL_Record>();
            SetText(partner.kod, Code("S", p).constData());
            SetText(partner.nev, Code("S", p).constData());
            partner.ervenyes = 1;
            InsertRecord(man.Ugyfel(), partner);
        }
        // Articles name their suppliers by the partner codes made above, so kPartners bounds the
        // codes used here.
        for (int a = 0; a < kArticles; ++a) {
            auto article = Zero<schema::CTORZS_Record>();
            SetText(article.ckod, Code("C", a).constData());
            SetText(article.cnev, Code("C", a).constData());
            article.stat = 1;
            InsertRecord(man.Ctorzs(), article);
            for (int s = 0; s < 2; ++s) {
                auto line = Zero<schema::SZALIT_Record>();
                SetText(line.cikk, Code("C", a).constData());
                line.fo = uint8_t(s);
                // The two suppliers lie 7 codes apart and therefore always differ: article 0 gets
                // S00000 and S00007, article 45 gets S00045 and S00002. Over 300 articles each
                // partner turns up 12 times, so no partner is left without a candidate.
                SetText(line.szallito, Code("S", (a + s * 7) % kPartners).constData());
                line.katalog = float(100 + a);
                InsertRecord(man.Szalit(), line);
            }
        }
        for (int i = 0; i < kPurchaseRows / kRowsPerInvoice; ++i) {
            THeader invoice = vouchers::ZeroHeader();
            invoice.btip = 2;
            SetText(invoice.bszam, Code("B", i).constData());
            invoice.bdatum[0] = 7;
            invoice.bdatum[1] = uint8_t(1 + i % 12);
            // The day stays within 1 to 28 and is valid in any month: invoice 30 is dated 3 July.
            invoice.bdatum[2] = uint8_t(1 + i % 28);
            SetText(invoice.ugyf, Code("S", i % kPartners).constData());
            invoice.stat = 1;
            invoice.tetdb = kRowsPerInvoice;
            InsertRecord(man.Bizfej(), invoice);
            for (int line = 1; line <= kRowsPerInvoice; ++line) {
                auto row = Zero<TRow>();
                // A row starts with the same bytes as its header (type, number and date), so
                // copying the key length ties the row to its invoice. The header's key fields must
                // be set before this.
                std::memcpy(&row, &invoice, vouchers::kVoucherKeyLength);
                row.sor = uint8_t(line);
                // The running number goes on from invoice to invoice, so the articles are dealt
                // out in turn: invoice 0 ends with C00250 and invoice 1 starts with C00251. Each
                // article ends up with 666 or 667 rows.
                SetText(row.ckod, Code("C", (i * kRowsPerInvoice + line) % kArticles).constData());
                // The field is taken with its length of 6, and the QByteArray supplies the
                // terminating zero that SetText's text argument needs.
                SetText(row.ugyf, QByteArray(invoice.ugyf, 6).constData());
                const uint8_t date[4] = {20, 7, invoice.bdatum[1], invoice.bdatum[2]};
                std::memcpy(row.tdatum, date, 4);
                row.menny = 2;
                row.ertek = 200.0 + line;
                row.stat = 1;
                InsertRecord(man.Biztet(), row);
            }
        }
    }
    // Declared before man, so it is constructed first and destroyed after man.
    TTestInstallation installation;
    TTopMan man;
};

TCompany& Company() { return benchkit::MadeOnceInOneTransaction<TCompany>(); }

void BM_Workbook(benchmark::State& state)
{
    // Fetched ahead of the timed loop, so the building of the company on the first call is not
    // measured.
    TCompany& company = Company();
    const TRenv02Texts texts = Texts();
    TDemandByArticle demand;
    // The demand is keyed by the code without its blanks, "C00007", whereas AddCandidates below is
    // given the full 8 bytes.
    for (int a = 0; a < kArticles; ++a)
        demand[Code("C", a).trimmed()] = {10, 0};
    int sheets = 0;
    for (auto _ : state) {
        // A new table each round, so the candidates of one round do not pile up in the next.
        TImemFile rgyujt;
        CreateCandidateTable(rgyujt);
        for (int a = 0; a < kArticles; ++a)
            AddCandidates(company.man, Code("C", a), 10, rgyujt);
        TF1Book6 book;
        BuildOrderBook(book, company.man, Candidates(rgyujt), texts, {}, demand);
        sheets = book.NumSheets();
    }
    // 50 supplier sheets and "SUM" make 51. The count is that of the last round.
    if (sheets != kPartners + 1)
        state.SkipWithError("not every supplier got a sheet");
}
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond);

void BM_WorkbookBareReads(benchmark::State& state)
{
    TCompany& company = Company();
    TTopMan& man = company.man;
    double total = 0;
    int64_t rows = 0;
    for (auto _ : state) {
        for (int a = 0; a < kArticles; ++a) {
            const QByteArray code = Code("C", a);
            uint8_t key[255] = {};
            // The bytes behind the article code stay zero, so the search lands on the article's
            // first record. The walk then ends at the first record with another code.
            std::memcpy(key, code.constData(), 8);
            schema::SZALIT_Record line{};
            for (bool in = man.Szalit()->btrv(op::kGetGreaterOrEqual, &line, 0, key);
                 in && std::memcmp(line.cikk, code.constData(), 8) == 0; in = man.Szalit()->btrv(op::kGetNext, &line, 0, key)) {
                uint8_t partnerKey[255] = {};
                std::memcpy(partnerKey, line.szallito, 6);
                schema::UGYFEL_Record partner{};
                if (man.Ugyfel()->btrv(op::kGetEqual, &partner, 0, partnerKey))
                    total += line.katalog;
            }
            // The engine has left the key of the last record found in the buffer. Without clearing
            // it, the leftover bytes would follow the article code and the next search could start
            // past the first dates.
            std::memset(key, 0, sizeof key);
            std::memcpy(key, code.constData(), 8);
            TRow row{};
            for (bool in = man.Biztet()->btrv(op::kGetGreaterOrEqual, &row, kArticleDateKey, key);
                 in && std::memcmp(row.ckod, code.constData(), 8) == 0;
                 in = man.Biztet()->btrv(op::kGetNext, &row, kArticleDateKey, key)) {
                // The division relies on Fill, which gives each purchase row a quantity of 2.
                total += row.ertek / row.menny;
                ++rows;
            }
        }
    }
    benchmark::DoNotOptimize(total);
    // rows adds up over the rounds and kAvgIterations divides it by their number, so the counter
    // shows the rows of one round.
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WorkbookBareReads)->Unit(benchmark::kMillisecond);

std::vector<TSupplierSheet> MarkedSheets()
{
    std::vector<TSupplierSheet> sheets;
    for (int s = 0; s < kSheets; ++s) {
        TSupplierSheet sheet;
        sheet.supplier = Code("S", s);
        for (int r = 0; r < kRowsPerSheet; ++r) {
            TBookRow row;
            // The articles continue from sheet to sheet and wrap at 300: sheet 1 runs from C00250
            // to C00299 and then from C00000 to C00199. As a sheet has fewer rows than there are
            // articles, no article repeats within it.
            row.article = Code("C", (s * kRowsPerSheet + r) % kArticles);
            row.quantity = 3;
            row.price = 100;
            row.mark = QStringLiteral("Igen");
            sheet.rows.push_back(row);
        }
        sheets.push_back(sheet);
    }
    return sheets;
}

void BM_MakeOrders(benchmark::State& state)
{
    TCompany& company = Company();
    TOrderRunSettings settings;
    settings.today = Date3{7, 3, 15};
    settings.user = 1;
    settings.group = 1;
    // Must be the word MarkedSheets puts into the rows' mark.
    settings.toOrder = QStringLiteral("Igen");
    settings.ordered = QStringLiteral("Rendelve");
    settings.missingArticle = QStringLiteral("Nincs");
    const std::vector<TSupplierSheet> marked = MarkedSheets();
    for (auto _ : state) {
        state.PauseTiming();
        // Each round gets its own copy, so whatever a run does to its sheets cannot reach the next
        // round. The timer is stopped so that the copying is not charged to the orders.
        std::vector<TSupplierSheet> sheets = marked;
        state.ResumeTiming();
        const TOrderRunResult result = MakeSupplierOrders(company.man, settings, sheets);
        if (!result.done || result.orders.size() != kSheets)
            state.SkipWithError("the orders were not made");
    }
}
BENCHMARK(BM_MakeOrders)->Unit(benchmark::kMillisecond);

void BM_MakeOrdersBareWork(benchmark::State& state)
{
    TCompany& company = Company();
    TTopMan& man = company.man;
    const std::vector<TSupplierSheet> marked = MarkedSheets();
    // The library may call the function several times while it looks for an iteration count. A
    // plain local would start again at the same number and repeat order numbers already inserted.
    static int32_t next = 90000000;  // every call of the case makes new orders
    for (auto _ : state) {
        BeginTransaction();
        for (const TSupplierSheet& sheet : marked) {
            uint8_t partnerKey[255] = {};
            std::memcpy(partnerKey, sheet.supplier.constData(), 6);
            schema::UGYFEL_Record partner{};
            man.Ugyfel()->btrv(op::kGetEqual, &partner, 0, partnerKey);
            // The number must have exactly 8 digits, as 8 bytes are copied from it below. Starting
            // at 90000000 with 8 orders a round leaves ten million numbers before a ninth digit.
            const QByteArray number = QByteArray::number(next++);
            uint8_t line = 0;
            for (const TBookRow& row : sheet.rows) {
                uint8_t key[255] = {};
                std::memcpy(key, row.article.constData(), 8);
                schema::CTORZS_Record article{};
                man.Ctorzs()->btrv(op::kGetEqual, &article, 0, key);
                auto item = Zero<schema::RENTUJ_Record>();
                std::memcpy(item.rszam, number.constData(), 8);
                item.sorsz = ++line;
                std::memcpy(item.cikk, row.article.constData(), 8);
                item.menny = float(row.quantity);
                InsertRecord(man.Rentuj(), item);
                auto disposition = Zero<schema::DISZPO_Record>();
                std::memcpy(disposition.rszam, number.constData(), 8);
                disposition.sorsz = line;
                disposition.dszam = 1;
                disposition.dmenny = row.quantity;
                InsertRecord(man.Diszpo(), disposition);
            }
            // The header comes after the rows because line then holds their count, 250 for a full
            // sheet.
            auto header = Zero<schema::RENFUJ_Record>();
            std::memcpy(header.rszam, number.constData(), 8);
            header.tetdb = line;
            InsertRecord(man.Renfuj(), header);
        }
        EndTransaction();
    }
}
BENCHMARK(BM_MakeOrdersBareWork)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TCpuRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names are those of the registered functions, and the figures exist only once the cases
    // have run through this reporter.
    reporter.PrintRatio("BM_Workbook", "BM_WorkbookBareReads");
    reporter.PrintRatio("BM_MakeOrders", "BM_MakeOrdersBareWork");
    benchmark::Shutdown();
    return 0;
}
