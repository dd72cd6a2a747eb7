// The reservation from orders (STOCKRES) and the sales table (ERTTABLE)
// against the bare reads they imply. Run by hand (-DUGYV_BENCH=ON, Release).
//
// STOCKRES: 5 000 reservable articles, each with a stock of 10 in the
// warehouse all held by a reservation, and 50 000 open order rows (10 an
// article, 50 partners). Nothing is free, so the run reads and writes no
// note: the measure is the walk, whose notes' saves are the voucher saver's
// own measure (voucher_bench). The bare reads: the articles, the rows of each
// by the type-article key, its stock and its reservations.
//
// ERTTABLE: 20 000 orders of 200 customers with one row each (1 000
// articles), every second row listing a reserving note of its own (10 000
// notes). The bare reads: the partners by group, their orders by partner,
// each row and its article, each listed note's header and line, and the
// notes' rows of the article by the type-article key.
#include "app/orders/sales/rules/SalesTable.h"
#include "app/vouchers/OrderFulfilment.h"
#include "app/vouchers/VoucherImage.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "bench/CpuRatioReporter.h"
#include "bench/MadeOnce.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/FOGLAL.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

namespace op = engine::op;
using vouchers::SetText;
using vouchers::THeader;
using vouchers::TRow;

// The sizes depend on each other: 50 000 rows in orders of 250 lines make 200 orders, and the rows
// go round the 5 000 articles exactly ten times. If a changed size no longer divides evenly, the
// integer division in Fill drops the remaining rows or the articles get unequal shares.
constexpr int kArticles = 5000;
constexpr int kOpenRows = 50000;
constexpr int kPartners = 50;
// Must stay at or below 255, since both the line count of the header and the line number of the
// row are cast to uint8_t.
constexpr int kLinesPerOrder = 250;
constexpr int kTableOrders = 20000;
constexpr int kTableCustomers = 200;
constexpr int kTableArticles = 1000;
// Key of the row file that begins with the voucher type in one byte and the article code in eight,
// as the walks below fill it. With the rest of the buffer zero, a greater-or-equal read lands on
// the first row of that type and article.
constexpr int kTypeArticleDateKey = 15;
// Exactly six characters, because the stock key copies six bytes from it.
const char* const kWarehouse = "RAKT01";

// Pads to five digits, so Code("C", 42) gives C00042 and the byte order of the codes is their
// numeric order. The returned QByteArray takes its own copy of the local buffer. The walks compare
// codes by fixed lengths, so a number above 99999 would not fit the six-byte partner code.
QByteArray Code(const char* prefix, int n)
{
    char text[12];
    std::snprintf(text, sizeof text, "%s%05d", prefix, n);
    return text;
}

// Starts from ZeroHeader, so a field not set here, such as etip, keeps what that gives until the
// caller changes it. The voucher date holds year, month and day, and the fulfilment date has the
// century in front: 1 and 10 March 2007, both within the range BM_SalesTable asks for.
THeader Header(uint8_t btip, const QByteArray& number, const QByteArray& partner, uint8_t lines)
{
    THeader header = vouchers::ZeroHeader();
    header.btip = btip;
    SetText(header.bszam, number.constData());
    const uint8_t date[3] = {7, 3, 1};
    std::memcpy(header.bdatum, date, 3);
    const uint8_t fulfilment[4] = {20, 7, 3, 10};
    std::memcpy(header.tdatum, fulfilment, 4);
    SetText(header.ugyf, partner.constData());
    header.stat = 1;
    header.tetdb = lines;
    return header;
}

// Takes the voucher key, partner, fulfilment date and etip from the header, so the header must be
// complete before this is called. The plain copy of kVoucherKeyLength bytes relies on header and
// row beginning with the same key fields; it is what ties the row to its voucher.
TRow RowOf(const THeader& header, int line, const QByteArray& article, float quantity, const char* text)
{
    auto row = Zero<TRow>();
    std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
    row.sor = uint8_t(line);
    SetText(row.ckod, article.constData());
    // A six-character code fills ugyf and leaves no room for a terminator. The sized QByteArray
    // supplies one, so that SetText does not read on into the next field.
    SetText(row.ugyf, QByteArray(header.ugyf, 6).constData());
    SetText(row.szoveg, text);
    std::memcpy(row.tdatum, header.tdatum, 4);
    row.menny = quantity;
    // A unit value of 100, so a quantity of 3 is worth 300.
    row.ertek = 100.0 * quantity;
    row.stat = 1;
    row.etip = header.etip;
    return row;
}

void AddPartner(TTopMan& man, const QByteArray& code)
{
    auto partner = Zero<schema::UGYFEL_Record>();
    SetText(partner.kod, code.constData());
    SetText(partner.nev, code.constData());
    SetText(partner.gy1, "");
    SetText(partner.gy2, "");
    partner.kapcs = 0x10;
    partner.ervenyes = 1;
    InsertRecord(man.Ugyfel(), partner);
}

// The article names kWarehouse as its own in rkod. It is the same warehouse that
// TReservationCompany puts the stock and reservations in and that BM_ReservationFromOrders hands
// over, so the three have to change together.
void AddArticle(TTopMan& man, const QByteArray& code)
{
    auto article = Zero<schema::CTORZS_Record>();
    SetText(article.ckod, code.constData());
    SetText(article.cnev, code.constData());
    SetText(article.rkod, kWarehouse);
    SetText(article.csop1, "");
    SetText(article.csop2, "");
    SetText(article.csop3, "");
    article.isz = 5;
    article.stat = 1;
    article.kjel = 1;
    article.foglal = 1;
    InsertRecord(man.Ctorzs(), article);
}

// SetUp must run before the Fill of a derived company, which inserts into the tables made here.
// The installation is declared before man and so is destroyed after it.
struct TCompany {
    void SetUp()
    {
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"));
    }
    TTestInstallation installation;
    TTopMan man;
};

struct TReservationCompany : TCompany {
    void Fill()
    {
        for (int p = 0; p < kPartners; ++p)
            AddPartner(man, Code("V", p));
        for (int a = 0; a < kArticles; ++a) {
            const QByteArray code = Code("C", a);
            AddArticle(man, code);
            // Stock and reservation are both 10 in the same warehouse, which leaves 10 - 10 = 0
            // free. Changing one without the other would leave stock to distribute, and the run
            // would then measure the writing of notes too.
            auto stock = Zero<schema::AKESZL_Record>();
            SetText(stock.raktar, kWarehouse);
            SetText(stock.cikk, code.constData());
            stock.menny = 10;
            InsertRecord(man.Akeszl(), stock);
            auto reservation = Zero<schema::FOGLAL_Record>();
            SetText(reservation.raktar, kWarehouse);
            SetText(reservation.cikk, code.constData());
            // A voucher number that no order of this company has, as theirs are R00000 to R00199.
            // The held stock therefore belongs to none of the open rows.
            SetText(reservation.bszam, "MASIK");
            reservation.menny = 10;
            InsertRecord(man.Foglal(), reservation);
        }
        for (int o = 0; o < kOpenRows / kLinesPerOrder; ++o) {
            THeader order = Header(10, Code("R", o), Code("V", o % kPartners), uint8_t(kLinesPerOrder));
            InsertRecord(man.Bizfej(), order);
            for (int line = 1; line <= kLinesPerOrder; ++line) {
                // Order 0 covers C00001 to C00250, and the last line of order 19 gives 5000 %
                // 5000, which is C00000. Order 20 starts the round again, so no order lists an
                // article twice.
                TRow row = RowOf(order, line, Code("C", (o * kLinesPerOrder + line) % kArticles), 1, "");
                InsertRecord(man.Biztet(), row);
            }
        }
    }
};

// The company is made before the timed loop. Since the run writes no note, each pass finds the
// same data as the one before, which repeated passes need to be comparable.
void BM_ReservationFromOrders(benchmark::State& state)
{
    TReservationCompany& company = benchkit::MadeOnceInOneTransaction<TReservationCompany>();
    vouchers::TOrderFulfilment fulfilment(company.man, vouchers::kDeliverFromArticleWarehouse);
    int walked = 0;
    for (auto _ : state)
        fulfilment.DistributeFreeStock(kWarehouse, [&](int done, int) { walked = done; });
    // walked holds the last progress value reported, so this tests that the final pass got to the
    // last article.
    if (walked != kArticles)
        state.SkipWithError("not every article walked");
}
BENCHMARK(BM_ReservationFromOrders)->Unit(benchmark::kMillisecond);

void BM_ReservationBareReads(benchmark::State& state)
{
    TReservationCompany& company = benchkit::MadeOnceInOneTransaction<TReservationCompany>();
    TTopMan& man = company.man;
    double total = 0;
    for (auto _ : state) {
        uint8_t key[255] = {};
        schema::CTORZS_Record article{};
        for (bool more = man.Ctorzs()->btrv(op::kGetFirst, &article, 0, key); more;
             more = man.Ctorzs()->btrv(op::kGetNext, &article, 0, key)) {
            // Made anew for each article, because a read overwrites the key buffer with the key it
            // found. For C00042 it holds the byte 10, then the code, then zeros.
            uint8_t rowKey[255] = {10};
            std::memcpy(rowKey + 1, article.ckod, 8);
            TRow row{};
            for (bool in = man.Biztet()->btrv(op::kGetGreaterOrEqual, &row, kTypeArticleDateKey, rowKey);
                 in && row.btip == 10 && std::memcmp(row.ckod, article.ckod, 8) == 0;
                 in = man.Biztet()->btrv(op::kGetNext, &row, kTypeArticleDateKey, rowKey))
                total += row.menny;
            // The stock key is the warehouse in six bytes followed by the article in eight. The
            // walk stops at the first record of another article.
            uint8_t stockKey[255] = {};
            std::memcpy(stockKey, kWarehouse, 6);
            std::memcpy(stockKey + 6, article.ckod, 8);
            schema::AKESZL_Record stock{};
            for (bool in = man.Akeszl()->btrv(op::kGetGreaterOrEqual, &stock, 0, stockKey);
                 in && std::memcmp(stock.cikk, article.ckod, 8) == 0;
                 in = man.Akeszl()->btrv(op::kGetNext, &stock, 0, stockKey))
                total += stock.menny;
            schema::FOGLAL_Record reservation{};
            for (bool in = man.Foglal()->btrv(op::kGetGreaterOrEqual, &reservation, 0, stockKey);
                 in && std::memcmp(reservation.cikk, article.ckod, 8) == 0;
                 in = man.Foglal()->btrv(op::kGetNext, &reservation, 0, stockKey))
                total += reservation.menny;
        }
    }
    // Using the sum keeps the compiler from dropping the additions. It runs on over the passes and
    // its value is not checked.
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_ReservationBareReads)->Unit(benchmark::kMillisecond);

// Order number o gives customer o % 200 and article o % 1000, so a customer has 100 orders and an
// article 20 order rows. Notes go with even orders only, hence only with even articles, which get
// 20 notes each.
struct TSalesCompany : TCompany {
    void Fill()
    {
        for (int p = 0; p < kTableCustomers; ++p)
            AddPartner(man, Code("V", p));
        for (int a = 0; a < kTableArticles; ++a)
            AddArticle(man, Code("C", a));
        for (int o = 0; o < kTableOrders; ++o) {
            const QByteArray partner = Code("V", o % kTableCustomers);
            const QByteArray article = Code("C", o % kTableArticles);
            QByteArray text;
            if (o % 2 == 0) {
                THeader note = Header(12, Code("S", o / 2), partner, 1);
                // Set before the insert and before RowOf, which copies etip into the row.
                note.etip = 1;
                InsertRecord(man.Bizfej(), note);
                TRow noteRow = RowOf(note, 1, article, 2, "");
                InsertRecord(man.Biztet(), noteRow);
                // For order 6 this is ",S00003(1)": a comma, the number of the note just stored
                // and its one line in brackets.
                text = "," + Code("S", o / 2) + "(1)";
            }
            THeader order = Header(10, Code("R", o), partner, 1);
            InsertRecord(man.Bizfej(), order);
            TRow row = RowOf(order, 1, article, 3, text.constData());
            InsertRecord(man.Biztet(), row);
        }
    }
};

// A new book is made in each pass, so making and destroying it is part of the measured time. The
// customer count is reset with it, and the check after the loop concerns the last pass.
void BM_SalesTable(benchmark::State& state)
{
    TSalesCompany& company = benchkit::MadeOnceInOneTransaction<TSalesCompany>();
    orders::TSalesTableParams params;
    params.from = QDate(2007, 1, 1);
    params.to = QDate(2007, 12, 31);
    int partners = 0;
    for (auto _ : state) {
        TF1Book6 book;
        partners = 0;
        orders::WriteSalesTable(book, company.man, params, [&](const QString&) { ++partners; });
    }
    if (partners != kTableCustomers)
        state.SkipWithError("not every customer listed");
}
BENCHMARK(BM_SalesTable)->Unit(benchmark::kMillisecond);

void BM_SalesTableBareReads(benchmark::State& state)
{
    TSalesCompany& company = benchkit::MadeOnceInOneTransaction<TSalesCompany>();
    TTopMan& man = company.man;
    man.ForceNew = true;
    // The order walk below goes on with kGetNext in the same table, by key 2, and needs its
    // position left alone by the note lookups, which use key 0. Those lookups go through this
    // reference, taken once before the loop.
    TTopFile& notes = *man.Bizfej();
    double total = 0;
    for (auto _ : state) {
        uint8_t key[255] = {};
        schema::UGYFEL_Record partner{};
        for (bool more = man.Ugyfel()->btrv(op::kGetFirst, &partner, 5, key); more;
             more = man.Ugyfel()->btrv(op::kGetNext, &partner, 5, key)) {
            // Type and customer code: for V00007 the byte 10 and then the code, which leads to
            // that customer's 100 orders.
            uint8_t orderKey[255] = {10};
            std::memcpy(orderKey + 1, partner.kod, 6);
            THeader order{};
            for (bool in = man.Bizfej()->btrv(op::kGetGreaterOrEqual, &order, 2, orderKey);
                 in && order.btip == 10 && std::memcmp(order.ugyf, partner.kod, 6) == 0;
                 in = man.Bizfej()->btrv(op::kGetNext, &order, 2, orderKey)) {
                uint8_t rowKey[255] = {};
                vouchers::RowKeyOf(order, 1, *reinterpret_cast<uint8_t(*)[vouchers::kRowKeyLength]>(rowKey));
                TRow row{};
                if (!man.Biztet()->btrv(op::kGetEqual, &row, 0, rowKey))
                    continue;
                uint8_t articleKey[255] = {};
                std::memcpy(articleKey, row.ckod, 8);
                schema::CTORZS_Record article{};
                man.Ctorzs()->btrv(op::kGetEqual, &article, 0, articleKey);
                const QByteArray listed = QByteArray(row.szoveg, 40).trimmed();
                if (!listed.isEmpty()) {
                    uint8_t noteKey[255] = {12};
                    std::memcpy(noteKey + 1, listed.constData() + 1, 8);
                    THeader note{};
                    if (notes.btrv(op::kGetGreaterOrEqual, &note, 0, noteKey)) {
                        uint8_t noteRowKey[255] = {};
                        vouchers::RowKeyOf(note, 1, *reinterpret_cast<uint8_t(*)[vouchers::kRowKeyLength]>(noteRowKey));
                        TRow noteRow{};
                        if (man.Biztet()->btrv(op::kGetEqual, &noteRow, 0, noteRowKey))
                            total += noteRow.menny;
                    }
                }
                // The rows of type 12 for the ordered article: 20 of them for an even article,
                // none for an odd one. These reads may move the position in the row file freely,
                // because the enclosing loops walk the partners and the orders.
                uint8_t heldKey[255] = {12};
                std::memcpy(heldKey + 1, row.ckod, 8);
                TRow held{};
                for (bool on = man.Biztet()->btrv(op::kGetGreaterOrEqual, &held, kTypeArticleDateKey, heldKey);
                     on && held.btip == 12 && std::memcmp(held.ckod, row.ckod, 8) == 0;
                     on = man.Biztet()->btrv(op::kGetNext, &held, kTypeArticleDateKey, heldKey))
                    total += held.menny;
                total += row.menny + article.afa;
            }
        }
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_SalesTableBareReads)->Unit(benchmark::kMillisecond);

} // namespace

// The ratios can be printed only after the run has filled the reporter. The names are plain
// strings that must match the registered functions, so renaming a benchmark means changing them
// here too.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TCpuRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_ReservationFromOrders", "BM_ReservationBareReads");
    reporter.PrintRatio("BM_SalesTable", "BM_SalesTableBareReads");
    benchmark::Shutdown();
    return 0;
}
