// The item manager's "&Elábé/Anyagfelhasználás" against the same FIFO
// matching run by the cost engine directly, on one company made once: an
// article of 50 000 rows (12 500 vouchers of four rows of it, one in four a
// supplier invoice of 4 × 10 pieces at 100 on the receiving code, the others
// customer invoices of 4 × 3 pieces on the issuing one, their dates rising
// over the year; every hundredth customer invoice reversed by a storno
// header), up to the year's end:
// - the page loaded as the window loads it (the walk, both lists, totals),
// - its figures alone (ComputePurchaseValue),
// - the engine's own FIFO run (TKltg::CalcFifoCost), which tests each row
//   the same way and consumes the same layers without listing them.
// The ratios by process CPU time at the end. Run by hand (-DUGYV_BENCH=ON,
// Release).
#include "app/costs/TKltg.h"
#include "app/managers/itemmanager/ItemPurchaseValue.h"
#include "app/managers/itemmanager/ItemPurchaseValuePage.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrfStdDates.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "bench/VoucherBenchKit.h"
#include "bench/itemmanager/ItemBenchCompany.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QDate>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

namespace op = engine::op;
using benchkit::Code;
using schema::BIZFEJ_Record;
using schema::BIZTET_Record;
using vouchers::SetText;

constexpr int kVouchers = 12500;  // of four rows of the article
constexpr int kLines = 4;
constexpr const char* kArticle = "ELABE001";
constexpr const char* kSupplier = "SZALL1";
constexpr const char* kCustomer = "VEVO01";
// These two codes are also written as text in the kontener.ini made by SetUp (kontirki=20,
// kontirbe=10), so a change here needs the same change there.
constexpr uint16_t kIssue = 20, kReceipt = 10;
constexpr uint8_t kCustomerInvoice = 1, kSupplierInvoice = 2, kStorno = 9;
constexpr float kReceivedPerLine = 10, kIssuedPerLine = 3;
// BIZTET and BIZFEJ records start with the same 12 bytes of voucher key, which InsertRows copies
// from the header in one go.
constexpr int kVoucherKeyLength = 12;
const QString kYearEnd = QStringLiteral("2007.12.31");

bool IsReceipt(int n) { return n % 4 == 0; }
// Reverses vouchers 1, 101, 201 and so on. As 100 is a multiple of 4, such an n leaves 1 when
// divided by 4 and is never a receipt, so 125 of the 9375 customer invoices are reversed.
bool IsReversed(int n) { return !IsReceipt(n) && n % 100 == 1; }

// The issues the FIFO prices: every issue row not reversed.
constexpr int IssuedRows()
{
    // The tests repeat IsReceipt and IsReversed, which are not constexpr and cannot be called in a
    // constant expression; keep them in step. The result is (9375 - 125) x 4 = 37000 rows.
    int rows = 0;
    for (int n = 0; n < kVouchers; ++n)
        if (n % 4 != 0 && n % 100 != 1)
            rows += kLines;
    return rows;
}

struct BenchCompany : benchkit::TItemBenchCompany {
    void SetUp()
    {
        SetUpYear(QStringLiteral("kontener.ini"), "[DEFAULT ELABE]\r\nkontirbe=10\r\nkontirki=20\r\n[END]\r\n");
        Kesz().elabemod = 0;
    }

    // Writes the partners, movement codes and article that the vouchers refer to, then the
    // vouchers in rising date order. Each four vouchers bring in 40 pieces and issue at most 36,
    // so the stock never runs short as n rises.
    void Fill()
    {
        TTopMan man;
        for (const char* code : {kSupplier, kCustomer}) {
            auto partner = Zero<schema::UGYFEL_Record>();
            SetText(partner.kod, code);
            SetText(partner.nev, code);
            partner.kapcs = 16;
            partner.ervenyes = 1;
            InsertRecord(man.Ugyfel(), partner);
        }
        // The sign becomes the movement's effect on stock: code 20 takes goods out, code 10 brings
        // them in.
        for (auto [code, direction] : {std::pair{kIssue, -1}, std::pair{kReceipt, 1}}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            SetText(movement.nev, direction > 0 ? "Beszerzes" : "Eladas");
            movement.keszlet = int8_t(direction);
            movement.ervenyes = 1;
            InsertRecord(man.Mozgas(), movement);
        }
        auto article = Zero<schema::CTORZS_Record>();
        SetText(article.ckod, kArticle);
        SetText(article.cnev, kArticle);
        SetText(article.mee, "db");
        article.isz = 5;
        article.stat = 1;
        InsertRecord(man.Ctorzs(), article);
        for (int n = 0; n < kVouchers; ++n) {
            BIZFEJ_Record header = Header(IsReceipt(n) ? kSupplierInvoice : kCustomerInvoice, "E", n);
            InsertRows(man, header);
            if (IsReversed(n)) {
                // The storno is built from the same n, so it shares the invoice's date and
                // partner; only the prefix S keeps its number apart from the invoice's E number.
                BIZFEJ_Record storno = Header(kStorno, "S", n);
                storno.htip = header.btip;
                std::memcpy(storno.hszam, header.bszam, sizeof storno.hszam);
                // hdatum is four bytes with the century first, while bdatum has three without it,
                // so 20 is put in front of the copied year, month and day.
                storno.hdatum[0] = 20;
                std::memcpy(storno.hdatum + 1, header.bdatum, 3);
                // Header presets four rows, but no row is written for the storno: it reverses the
                // invoice by reference alone.
                storno.tetdb = 0;
                InsertRecord(man.Bizfej(), storno);
            }
        }
    }

    static BIZFEJ_Record Header(uint8_t btip, const char* prefix, int n)
    {
        auto header = Zero<BIZFEJ_Record>();
        header.btip = btip;
        Code(header.bszam, 8, prefix, n);
        // Spreads the vouchers evenly over 2007: n = 6250 gives day 182, 2 July, and the last, n =
        // 12499, gives day 363, 30 December. All dates thus fall within kYearEnd.
        const QDate day = QDate(2007, 1, 1).addDays(n * 364 / kVouchers);
        header.bdatum[0] = 7, header.bdatum[1] = uint8_t(day.month()), header.bdatum[2] = uint8_t(day.day());
        const uint8_t date4[4] = {20, 7, uint8_t(day.month()), uint8_t(day.day())};
        for (uint8_t* field : {header.tdatum, header.kdatum, header.fdatum})
            std::memcpy(field, date4, 4);
        SetText(header.ugyf, btip == kSupplierInvoice ? kSupplier : kCustomer);
        SetText(header.kulso_rakt, "");
        SetText(header.hszam, "");
        header.TelepKod = ' ';
        header.stat = 1;
        // Must equal the number of rows InsertRows writes for the voucher.
        header.tetdb = kLines;
        return header;
    }

    static void InsertRows(TTopMan& man, BIZFEJ_Record& header)
    {
        const bool receipt = header.btip == kSupplierInvoice;
        for (int line = 1; line <= kLines; ++line) {
            auto row = Zero<BIZTET_Record>();
            // Needs the header's type, number and date already filled in, since the row takes its
            // link to the voucher from these bytes.
            std::memcpy(&row, &header, kVoucherKeyLength);
            row.sor = uint8_t(line);
            std::memcpy(row.ugyf, header.ugyf, sizeof row.ugyf);
            std::memcpy(row.tdatum, header.tdatum, sizeof row.tdatum);
            row.kod = receipt ? kReceipt : kIssue;
            SetText(row.ckod, kArticle);
            SetText(row.me, "db");
            SetText(row.muszam, "");
            row.menny = receipt ? kReceivedPerLine : kIssuedPerLine;
            // A receipt row is worth 1000 for 10 pieces, an issue row 750 for 3. The sale price of
            // 250 differs from the cost of 100, so a run that summed the issues' own values would
            // fail Check.
            row.ertek = receipt ? 100.0 * row.menny : 250.0 * row.menny;
            row.stat = 1;
            row.tettip = 2;
            InsertRecord(man.Biztet(), row);
        }
        InsertRecord(man.Bizfej(), header);
    }
};

BenchCompany& Company() { return benchkit::MadeOnceInOneTransaction<BenchCompany>(); }

// Reads the article back by its code through index 0, so that the benchmarks pass on the record as
// stored, not one built by hand. Fill must have run first.
schema::CTORZS_Record StoredArticle(TTopMan& man)
{
    auto article = Zero<schema::CTORZS_Record>();
    SetText(article.ckod, kArticle);
    uint8_t key[255] = {};
    std::memcpy(key, article.ckod, 8);
    // The call takes the size of the record buffer from DataLen, so it is set before the read.
    man.Ctorzs()->DataLen = sizeof article;
    man.Ctorzs()->btrv(op::kGetEqual, &article, 0, key);
    return article;
}

// Every issue at 100 a piece: the receipts always run ahead of the issues.
constexpr double kIssuedValue = IssuedRows() * kIssuedPerLine * 100.0;

void Check(benchmark::State& state, double soldValue)
{
    state.counters["sold"] = soldValue;
    // Exact comparison works because the quantities and the unit cost are whole numbers: 37000 x 3
    // x 100 = 11100000, which a double holds exactly. Prices that do not divide evenly would need
    // a tolerance.
    if (soldValue != kIssuedValue)
        state.SkipWithError("not every issue priced");
}

void BM_PurchaseValuePage(benchmark::State& state)
{
    // Called for its effect: the company has to exist before TTopMan and the cost engine work on
    // its tables.
    Company();
    TTopMan man;
    costs::TKltg costs;
    costs.SetTopMan(&man);
    TItemPurchaseValuePage page({&man, nullptr, u'A'}, costs, nullptr);
    const schema::CTORZS_Record article = StoredArticle(man);
    // Started only once the page and the article are ready, which keeps their setup out of the
    // measured time. The label is the one main passes to PrintRatio.
    TProcessCpu cpu(state, "PurchaseValuePage");
    for (auto _ : state)
        page.LoadArticle(article);
    state.counters["issues"] = page.Kiszallitas->topLevelItemCount();
    Check(state, page.Figures().SoldValue);
}

void BM_PurchaseValueFigures(benchmark::State& state)
{
    Company();
    TTopMan man;
    costs::TKltg costs;
    costs.SetTopMan(&man);
    const schema::CTORZS_Record article = StoredArticle(man);
    double sold = 0;
    TProcessCpu cpu(state, "PurchaseValueFigures");
    for (auto _ : state)
        sold = itemmanager::ComputePurchaseValue(costs, article, {QString(), QString(), kYearEnd}).SoldValue;
    Check(state, sold);
}

void BM_PurchaseValueEngineFifo(benchmark::State& state)
{
    Company();
    TTopMan man;
    costs::TKltg costs;
    costs.SetTopMan(&man);
    const schema::CTORZS_Record article = StoredArticle(man);
    double cost = 0, quantity = 0, stockValue = 0, stockQuantity = 0;
    TProcessCpu cpu(state, "PurchaseValueEngineFifo");
    for (auto _ : state)
        costs.CalcFifoCost(cost, quantity, stockValue, stockQuantity, article, costs.Kinds(), kYearEnd, QString(),
                           QString(), QStringLiteral("2007.01.01"));
    Check(state, cost);
}

// The fixed count gives all three benchmarks the same number of runs, in place of a count the
// library would choose for each.
BENCHMARK(BM_PurchaseValuePage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PurchaseValueFigures)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PurchaseValueEngineFifo)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when the application object is created, so this comes before any
    // benchmark runs; the page's widgets then need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const char* target = " (target at most 3)";
    // Both ratios divide by the same engine run, so they can be compared: the gap between them is
    // what the page costs beyond its figures.
    benchkit::PrintRatio("\"Elábé\" page / the engine's FIFO run", "PurchaseValuePage", "PurchaseValueEngineFifo",
                         target);
    benchkit::PrintRatio("\"Elábé\" figures / the engine's FIFO run", "PurchaseValueFigures",
                         "PurchaseValueEngineFifo", target);
    return 0;
}
