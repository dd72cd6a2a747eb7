// The item manager's two heavy pages against the bare engine reads they
// imply, on one company made once:
// - "&Forgalom" over an article of 100 000 rows (25 000 vouchers of four
//   rows of it: three in four customer invoices on an issuing code, one in
//   four supplier invoices on a receiving one, every header on the own
//   warehouse) under the variant ELIS0601.PAR and the page's default
//   filters ("Minden raktár típus", "Jog:" "Saját"): the page loaded as the
//   window loads it (the month table, the sheet, both charts), its collector
//   alone, and the bare reads: the key-7 walk of the article, per partner
//   met its record, per row its header and the header's warehouse, and what
//   its value takes (a receipt: the headers referring to it by key 5, its
//   cost links by BIZKAP key 1 and its supplier line; an issue: the headers
//   referring to it by key 5).
// - The collector view over a collector of 500 articles of 100 rows each
//   (12 500 vouchers of four rows, the same kinds, every fiftieth a storno
//   of the one before) on "Készlet" over the business year: the collector
//   selected on the page, its figures alone, and the bare reads: the
//   collector's articles by key 3, per article the filtered key-7 walk, per
//   voucher its header, per movement code its record, per storno row the
//   line it reverses and per row what its value takes (a supplier
//   invoice's header, the supplier line).
// The ratios by process CPU time at the end. Run by hand (-DUGYV_BENCH=ON,
// Release).
#include "app/costs/TKltg.h"
#include "app/managers/itemmanager/CollectorFigures.h"
#include "app/managers/itemmanager/CollectorPage.h"
#include "app/managers/itemmanager/ItemTurnover.h"
#include "app/managers/itemmanager/ItemTurnoverPage.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrfStdDates.h"
#include "base/records/TTopFile.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "bench/VoucherBenchKit.h"
#include "bench/itemmanager/ItemBenchCompany.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZKAP.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QHash>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

namespace op = engine::op;
using benchkit::Code;
using schema::BIZFEJ_Record;
using schema::BIZTET_Record;
using vouchers::SetText;

constexpr int kTurnoverVouchers = 25000;  // of four rows of the turnover article
constexpr int kLines = 4;
constexpr int kCollectorArticles = 500;
// 12 500 vouchers of four rows over 500 articles average 100 rows each. The average is not exact
// for every article: a storno repeats the articles of the voucher before it, so 20 articles get
// 150 rows and the 20 it passes over get 50.
constexpr int kCollectorVouchers = 12500;  // of four rows of four collector articles
constexpr const char* kTurnoverArticle = "FORG0001";
constexpr const char* kCollector = "GY01";
constexpr const char* kSupplier = "SZALL1";
constexpr const char* kCustomer = "VEVO01";
constexpr const char* kWarehouse = "RAKT01";
constexpr uint16_t kIssue = 20;    // out of stock
constexpr uint16_t kReceipt = 10;  // into stock
constexpr uint8_t kCustomerInvoice = 1, kSupplierInvoice = 2, kStorno = 9;
// One byte of voucher type, eight of number and three of date. Header and row records both begin
// with these bytes, which is why either can be passed directly as a voucher key.
constexpr int kVoucherKeyLength = 12;
// Every turnover row's quantity is 1 + its line: a voucher moves 14 pieces.
constexpr double kTurnoverQuantity = kTurnoverVouchers * (2 + 3 + 4 + 5);

// Gives C0000000 to C0000499. The eight characters fill the article code field exactly, as the key
// comparisons over 8 bytes expect.
QByteArray MemberCode(int n) { return QByteArray("C") + QByteArray::number(n).rightJustified(7, '0'); }

const PackedDate kYearStart{20, 7, 1, 1}, kYearEnd{20, 7, 12, 31};

struct BenchCompany : benchkit::TItemBenchCompany {
    // The codes under [BE] and [KI] are the values of kReceipt and kIssue written out as text; if
    // they drift apart, rows drop out of the turnover and CheckTurnover reports it. SetUp creates
    // the tables, so it must run before Fill.
    void SetUp() { SetUpYear(QStringLiteral("ELIS0601.PAR"), "Alap\r\n[BE]\r\n10\r\n[KI]\r\n20\r\n"); }

    void Fill()
    {
        TTopMan man;
        // The warehouse is a UGYFEL record like the two partners and differs from them only in
        // code and kapcs. That is why the bare reads look up kulso_rakt in the partner file.
        for (auto [code, kapcs] : {std::pair{kSupplier, 16}, std::pair{kCustomer, 16}, std::pair{kWarehouse, 48}}) {
            auto partner = Zero<schema::UGYFEL_Record>();
            SetText(partner.kod, code);
            SetText(partner.nev, code);
            partner.kapcs = uint8_t(kapcs);
            partner.ervenyes = 1;
            InsertRecord(man.Ugyfel(), partner);
        }
        for (auto [code, direction] : {std::pair{kIssue, -1}, std::pair{kReceipt, 1}}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            SetText(movement.nev, direction > 0 ? "Beszerzes" : "Eladas");
            // The sign, -1 for the issue and 1 for the receipt, is what BM_CollectorBareReads
            // multiplies quantities by.
            movement.keszlet = int8_t(direction);
            movement.ervenyes = 1;
            InsertRecord(man.Mozgas(), movement);
        }
        InsertArticle(man, kTurnoverArticle, "");
        InsertArticle(man, kCollector, "");
        // Only these 500 carry the collector's code in csop1. The turnover article and the
        // collector itself get an empty group, so they are not among its members.
        for (int a = 0; a < kCollectorArticles; ++a)
            InsertArticle(man, MemberCode(a).constData(), kCollector);
        // The only supplier line stored belongs to the turnover article. For collector articles
        // ReadSupplierLine finds no record, but the lookup is still made and still costs time.
        auto supplier = Zero<schema::SZALIT_Record>();
        SetText(supplier.cikk, kTurnoverArticle);
        SetText(supplier.szallito, kSupplier);
        InsertRecord(man.Szalit(), supplier);

        for (int n = 0; n < kTurnoverVouchers; ++n) {
            // The remainder 3 makes 6 250 supplier invoices and leaves 18 750 customer invoices.
            // The prefixes F, G and U keep the numbers of the three groups of vouchers apart.
            BIZFEJ_Record header = Header(n % 4 == 3 ? kSupplierInvoice : kCustomerInvoice, "F", n);
            InsertRows(man, header, [](int) { return QByteArray(kTurnoverArticle); });
        }
        BIZFEJ_Record previous{};
        for (int n = 0; n < kCollectorVouchers; ++n) {
            // Four consecutive articles per voucher: voucher 0 takes 0 to 3, voucher 124 takes 496
            // to 499 and voucher 125 starts again at 0. Lines count from 1, hence the - 1.
            const auto member = [n](int line) { return MemberCode((n * kLines + line - 1) % kCollectorArticles); };
            // The first storno is n = 49, so previous has been filled by then. The voucher before
            // a storno has an even n and therefore is a customer invoice, never a supplier one,
            // which agrees with the issuing code InsertRows gives storno rows.
            if (n % 50 == 49) {
                BIZFEJ_Record storno = Header(kStorno, "U", n);
                storno.htip = previous.btip;
                std::memcpy(storno.hszam, previous.bszam, sizeof storno.hszam);
                // hdatum has four bytes with the century first, while bdatum has three without it.
                // The century is set separately and the rest copied in behind it; readers that
                // need the three-byte form start at hdatum + 1.
                storno.hdatum[0] = 20;
                std::memcpy(storno.hdatum + 1, previous.bdatum, 3);
                // Stornos of n - 1: the same articles.
                InsertRows(man, storno, [n](int line) { return MemberCode(((n - 1) * kLines + line - 1) % kCollectorArticles); });
                continue;
            }
            previous = Header(n % 4 == 3 ? kSupplierInvoice : kCustomerInvoice, "G", n);
            InsertRows(man, previous, member);
        }
    }

    static void InsertArticle(TTopMan& man, const char* code, const char* group)
    {
        auto article = Zero<schema::CTORZS_Record>();
        SetText(article.ckod, code);
        SetText(article.cnev, code);
        SetText(article.csop1, group);
        SetText(article.csop2, "");
        SetText(article.csop3, "");
        SetText(article.mee, "db");
        article.isz = 5;
        article.stat = 1;
        InsertRecord(man.Ctorzs(), article);
    }

    static BIZFEJ_Record Header(uint8_t btip, const char* prefix, int n)
    {
        auto header = Zero<BIZFEJ_Record>();
        header.btip = btip;
        Code(header.bszam, 8, prefix, n);
        // Days stop at 28, so each month and day pair is a real date of 2007 and lies inside the
        // collector query's year. For n = 30 the result is month 7, day 3.
        const uint8_t month = uint8_t(1 + n % 12), day = uint8_t(1 + n % 28);
        header.bdatum[0] = 7, header.bdatum[1] = month, header.bdatum[2] = day;
        const uint8_t date4[4] = {20, 7, month, day};
        for (uint8_t* field : {header.tdatum, header.kdatum, header.fdatum})
            std::memcpy(field, date4, 4);
        // A storno is not a supplier invoice, so it gets the customer, the same partner as the
        // invoice it reverses.
        SetText(header.ugyf, btip == kSupplierInvoice ? kSupplier : kCustomer);
        SetText(header.kulso_rakt, kWarehouse);
        header.stat = 1;
        header.tetdb = kLines;
        return header;
    }

    // Writes the kLines rows of a voucher and then its header. articleOf receives the line number,
    // from 1, and returns the article code, so the same code serves the single turnover article
    // and the changing collector members.
    template <typename ArticleOfLine>
    static void InsertRows(TTopMan& man, BIZFEJ_Record& header, ArticleOfLine articleOf)
    {
        const bool receipt = header.btip == kSupplierInvoice;
        for (int line = 1; line <= kLines; ++line) {
            auto row = Zero<BIZTET_Record>();
            // Copies the voucher key, which ties the row to its header; the line number set next
            // tells the four rows apart.
            std::memcpy(&row, &header, kVoucherKeyLength);
            row.sor = uint8_t(line);
            std::memcpy(row.ugyf, header.ugyf, sizeof row.ugyf);
            // The row repeats the header's partner and date because rows are filtered by tdatum
            // and matched to supplier lines by ugyf without the header being read.
            std::memcpy(row.tdatum, header.tdatum, sizeof row.tdatum);
            row.kod = receipt ? kReceipt : kIssue;
            SetText(row.ckod, articleOf(line).constData());
            SetText(row.me, "db");
            row.menny = float(1 + line);
            row.ertek = 100.0 * row.menny;
            row.stat = 1;
            row.tettip = 2;
            InsertRecord(man.Biztet(), row);
        }
        InsertRecord(man.Bizfej(), header);
    }
};

BenchCompany& Company() { return benchkit::MadeOnceInOneTransaction<BenchCompany>(); }

template <typename Record>
bool GetEqual(TTopFile& file, int keyNumber, const void* key, int length, Record& record)
{
    // The key is copied first because the engine may write to its key buffer, and because the
    // caller's key may lie inside the record being read, as in StoredArticle. DataLen is set
    // before each call since the engine returns the length read in it. The key must fit 255 bytes.
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key, size_t(length));
    file.DataLen = sizeof record;
    return file.btrv(op::kGetEqual, &record, uint8_t(keyNumber), buffer);
}

schema::CTORZS_Record StoredArticle(TTopMan& man, const char* code)
{
    auto article = Zero<schema::CTORZS_Record>();
    SetText(article.ckod, code);
    GetEqual(*man.Ctorzs(), 0, article.ckod, sizeof article.ckod, article);
    return article;
}

// The headers referring to the voucher of the key (12 bytes) by key 5.
void WalkReferring(TTopFile& headers, const void* voucherKey)
{
    const auto* voucher = static_cast<const uint8_t*>(voucherKey);
    uint8_t key[255] = {};
    std::memcpy(key, voucher, kVoucherKeyLength);
    BIZFEJ_Record header{};
    // A greater-or-equal read lands on the next entry when no header refers to the voucher, so the
    // record read has to be compared with it. The F vouchers have no storno, so in the turnover
    // benchmark this walk ends after its first read.
    auto refers = [&] {
        return header.htip == voucher[0] && std::memcmp(header.hszam, voucher + 1, 8) == 0
               && std::memcmp(header.hdatum + 1, voucher + 9, 3) == 0;
    };
    headers.DataLen = sizeof header;
    for (bool more = headers.btrv(op::kGetGreaterOrEqual, &header, 5, key) && refers(); more;
         more = headers.btrv(op::kGetNext, &header, 5, key) && refers())
        headers.DataLen = sizeof header;
}

// The cost links of the voucher by BIZKAP key 1.
void WalkCostLinks(TTopFile& links, const void* voucherKey)
{
    uint8_t key[255] = {};
    std::memcpy(key, voucherKey, kVoucherKeyLength);
    schema::BIZKAP_Record link{};
    links.DataLen = sizeof link;
    // The same walk as in WalkReferring: position at or after the key, then go on while the link
    // still names this voucher. Fill stores no cost links, so here it costs one read for each
    // receipt row.
    for (bool more = links.btrv(op::kGetGreaterOrEqual, &link, 1, key)
                     && std::memcmp(link.cel, voucherKey, kVoucherKeyLength) == 0;
         more; more = links.btrv(op::kGetNext, &link, 1, key) && std::memcmp(link.cel, voucherKey, kVoucherKeyLength) == 0)
        links.DataLen = sizeof link;
}

void ReadSupplierLine(TTopFile& suppliers, const BIZTET_Record& row)
{
    // Key 4 is the article code in 8 bytes followed by the partner code in 6. The record found is
    // dropped, as only the cost of reading it matters.
    uint8_t key[14];
    std::memcpy(key, row.ckod, 8);
    std::memcpy(key + 8, row.ugyf, 6);
    schema::SZALIT_Record supplier{};
    GetEqual(suppliers, 4, key, sizeof key, supplier);
}

// --- "&Forgalom" ---

double TotalQuantity(const itemmanager::TTurnoverTable& table)
{
    // Incoming and outgoing quantities are added, not netted: 87 500 received and 262 500 issued
    // give the expected 350 000.
    double total = 0;
    for (const itemmanager::TTurnoverMonth& month : table)
        total += month.quantityIn + month.quantityOut;
    return total;
}

// Guards the ratio: a run that missed rows would look fast. The exact comparison of doubles holds
// because the sum is made of small whole numbers.
void CheckTurnover(benchmark::State& state, double quantity)
{
    state.counters["quantity"] = quantity;
    if (quantity != kTurnoverQuantity)
        state.SkipWithError("not every row counted");
}

void BM_ItemTurnoverPage(benchmark::State& state)
{
    Company();
    TTopMan man;
    costs::TKltg costs;
    costs.SetTopMan(&man);
    // The manager, the cost object and the page are made once before the loop, so the timed part
    // is LoadArticle alone, run three times on the same page.
    TItemTurnoverPage page({&man, nullptr, u'A'}, costs, nullptr);
    const schema::CTORZS_Record article = StoredArticle(man, kTurnoverArticle);
    TProcessCpu cpu(state, "ItemTurnoverPage");
    for (auto _ : state)
        page.LoadArticle(article);
    CheckTurnover(state, TotalQuantity(page.Table()));
}

void BM_ItemTurnoverCollect(benchmark::State& state)
{
    Company();
    TTopMan man;
    costs::TKltg costs;
    costs.SetTopMan(&man);
    const schema::CTORZS_Record article = StoredArticle(man, kTurnoverArticle);
    // The variant is read and turned into codes before the loop, so the timing covers the
    // collecting and not the parsing of the file.
    const itemmanager::TTurnoverFilter filter{
        itemmanager::ReadTurnoverVariant(QStringLiteral("ELIS0601.PAR"), *man.Mozgas()).codes,
        itemmanager::TWarehouseKinds::All, itemmanager::TOwnership::Own};
    double quantity = 0;
    TProcessCpu cpu(state, "ItemTurnoverCollect");
    for (auto _ : state)
        quantity = TotalQuantity(itemmanager::CollectItemTurnover(man, costs, article, filter));
    CheckTurnover(state, quantity);
}

void BM_ItemTurnoverBareReads(benchmark::State& state)
{
    Company();
    double quantity = 0;
    TProcessCpu cpu(state, "ItemTurnoverBareReads");
    for (auto _ : state) {
        // A new TTopMan in each iteration puts its construction and destruction into the time of
        // the bare reads.
        TTopMan man;
        TTopFile& items = *man.Biztet();
        TTopFile& headers = *man.Bizfej();
        TTopFile& partners = *man.Ugyfel();
        // Quantity and the last partner met start afresh each time, so the check after the loop
        // sees one full walk and not three added up.
        quantity = 0;
        QByteArray partnerMet;
        uint8_t key[255] = {};
        std::memcpy(key, kTurnoverArticle, 8);
        BIZTET_Record row{};
        items.DataLen = sizeof row;
        // Key 7 keeps an article's rows together, so the walk starts at the first row at or after
        // the code and stops at the first row of another article or at a failed read.
        for (bool more = items.btrv(op::kGetGreaterOrEqual, &row, 7, key)
                         && std::memcmp(row.ckod, kTurnoverArticle, 8) == 0;
             more; more = items.btrv(op::kGetNext, &row, 7, key) && std::memcmp(row.ckod, kTurnoverArticle, 8) == 0) {
            // Set before the stat test, because continue goes straight to the next read, which
            // needs the full length again.
            items.DataLen = sizeof row;
            if (row.stat == 0)
                continue;
            schema::UGYFEL_Record partner{};
            // The partner is read only when it differs from that of the row before. Only the last
            // one is remembered, so a partner that comes back later is read again.
            if (partnerMet != QByteArrayView(row.ugyf, 6)) {
                partnerMet = QByteArray(row.ugyf, 6);
                GetEqual(partners, 0, row.ugyf, 6, partner);
            }
            BIZFEJ_Record header{};
            // The row itself serves as the key, since its first 12 bytes are the voucher key. The
            // header is read for each row, four times per voucher, with no cache.
            GetEqual(headers, 0, &row, kVoucherKeyLength, header);
            schema::UGYFEL_Record warehouse{};
            GetEqual(partners, 0, header.kulso_rakt, 6, warehouse);
            WalkReferring(headers, &row);
            // 25 000 of the 100 000 rows are receipts and take these two extra lookups; the issues
            // are done after WalkReferring.
            if (row.kod == kReceipt) {
                WalkCostLinks(*man.Bizkap(), &row);
                ReadSupplierLine(*man.Szalit(), row);
            }
            quantity += row.menny;
        }
    }
    CheckTurnover(state, quantity);
}

// --- The collector view ---

collectors::TCollectorQuery CollectorQuery()
{
    // Level 1 goes with csop1, the field in which Fill puts the collector's code, and the dates
    // span the year in which all its vouchers fall.
    collectors::TCollectorQuery query;
    query.Collector = kCollector;
    query.Level = 1;
    query.From = kYearStart;
    query.To = kYearEnd;
    return query;
}

// Compares the number of articles only; the quantities of the collector runs are not checked.
void CheckCollector(benchmark::State& state, int articles)
{
    state.counters["articles"] = articles;
    if (articles != kCollectorArticles)
        state.SkipWithError("not every article listed");
}

void BM_CollectorPage(benchmark::State& state)
{
    Company();
    TTopMan man;
    costs::TKltg costs;
    costs.SetTopMan(&man);
    TCollectorPage page({&man, nullptr, u'A'}, &costs, nullptr);
    page.LoadCollectors();
    // LoadCollectors has to fill the tree first. Item 0 is the collector wanted because Fill uses
    // only one code as a group. The tree owns the item, so the pointer holds only while the list
    // is not reloaded.
    QTreeWidgetItem* collector = page.Gyujtok->topLevelItem(0);
    TProcessCpu cpu(state, "CollectorPage");
    for (auto _ : state)
        page.SelectCollector(collector);
    CheckCollector(state, page.GyujtoCikkek->topLevelItemCount() - 1);  // without the total
}

void BM_CollectorCollect(benchmark::State& state)
{
    Company();
    TTopMan man;
    costs::TKltg costs;
    costs.SetTopMan(&man);
    const collectors::TCollectorQuery query = CollectorQuery();
    const collectors::TMovementLists lists = collectors::TMovementLists::FromTert();
    int articles = 0;
    TProcessCpu cpu(state, "CollectorCollect");
    for (auto _ : state)
        articles = int(collectors::CollectCollector(man, costs, lists, query).Articles.size());
    CheckCollector(state, articles);
}

void BM_CollectorBareReads(benchmark::State& state)
{
    Company();
    // The engine applies this condition while walking, so the loop below does not test stat or
    // date itself. It works on the rows alone because they carry their own copy of tdatum.
    const QString filter = QStringLiteral("(stat<>0) and (tdatum>='") + TPrfStdDates::DatumToStr(kYearStart)
                           + QStringLiteral("') and (tdatum<='") + TPrfStdDates::DatumToStr(kYearEnd)
                           + QStringLiteral("')");
    int listed = 0;
    TProcessCpu cpu(state, "CollectorBareReads");
    for (auto _ : state) {
        TTopMan man;
        TTopFile& articles = *man.Ctorzs();
        TTopFile& items = *man.Biztet();
        TTopFile& headers = *man.Bizfej();
        std::vector<schema::CTORZS_Record> members;
        // SetText brings the four-character code to the form in which csop1 was stored, so all 8
        // bytes can be compared.
        char collector[8];
        SetText(collector, kCollector);
        uint8_t key[255] = {};
        std::memcpy(key, collector, sizeof collector);
        schema::CTORZS_Record article{};
        articles.DataLen = sizeof article;
        for (bool more = articles.btrv(op::kGetGreaterOrEqual, &article, 3, key)
                         && std::memcmp(article.csop1, collector, 8) == 0;
             more; more = articles.btrv(op::kGetNext, &article, 3, key) && std::memcmp(article.csop1, collector, 8) == 0) {
            articles.DataLen = sizeof article;
            members.push_back(article);
        }
        // Both caches live for the whole iteration, across articles. A voucher's four rows belong
        // to four different articles, so a cache per article would never be hit; this way 12 500
        // headers are read for 50 000 rows.
        QHash<QByteArray, BIZFEJ_Record> vouchersRead;
        QHash<uint16_t, int> signs;
        double total = 0;
        for (const schema::CTORZS_Record& member : members) {
            // The rows are collected before they are worked on, because the storno lookup below
            // reads the same file and would move its position in the middle of the walk. The
            // filter is taken off for that lookup as well.
            std::vector<BIZTET_Record> rows;
            items.SetWhere(filter);
            uint8_t rowKey[255] = {};
            std::memcpy(rowKey, member.ckod, 8);
            BIZTET_Record row{};
            items.DataLen = sizeof row;
            for (bool more = items.btrv(filtered_op::kGetGreaterOrEqual, &row, 7, rowKey)
                             && std::memcmp(row.ckod, member.ckod, 8) == 0;
                 more; more = items.btrv(op::kGetNextExtended, &row, 7, rowKey) && std::memcmp(row.ckod, member.ckod, 8) == 0) {
                items.DataLen = sizeof row;
                rows.push_back(row);
            }
            items.SetWhere(QString());
            for (const BIZTET_Record& counted : rows) {
                const QByteArray voucher(reinterpret_cast<const char*>(&counted), kVoucherKeyLength);
                auto header = vouchersRead.constFind(voucher);
                if (header == vouchersRead.constEnd()) {
                    BIZFEJ_Record read{};
                    GetEqual(headers, 0, &counted, kVoucherKeyLength, read);
                    header = vouchersRead.insert(voucher, read);
                }
                uint16_t kod = counted.kod;
                // A storno takes its direction from the line it reverses, found by the voucher
                // named in its header plus the same line number, 13 bytes in all. If that line is
                // not found, the storno's own code stays.
                if (counted.btip == kStorno) {
                    uint8_t reversedKey[kVoucherKeyLength + 1];
                    reversedKey[0] = header->htip;
                    std::memcpy(reversedKey + 1, header->hszam, 8);
                    std::memcpy(reversedKey + 9, header->hdatum + 1, 3);
                    reversedKey[kVoucherKeyLength] = counted.sor;
                    BIZTET_Record reversed{};
                    if (GetEqual(items, 0, reversedKey, sizeof reversedKey, reversed))
                        kod = reversed.kod;
                }
                auto sign = signs.constFind(kod);
                if (sign == signs.constEnd()) {
                    schema::MOZGAS_Record movement{};
                    // A code without a movement record gets sign 0, so its rows add nothing. With
                    // two codes in use, only two reads are made.
                    sign = signs.insert(kod, GetEqual(*man.Mozgas(), 0, &kod, sizeof kod, movement) ? movement.keszlet : 0);
                }
                // Read again although vouchersRead already holds it, so that valuing the row costs
                // a read of its own: 12 000 in all, for the four rows of 3 000 supplier invoices.
                if (counted.btip == kSupplierInvoice) {
                    BIZFEJ_Record valued{};
                    GetEqual(headers, 0, &counted, kVoucherKeyLength, valued);
                }
                ReadSupplierLine(*man.Szalit(), counted);
                // An issue of 2 pieces counts as -2. Its storno has the same sign and a positive
                // quantity, so the second factor turns it into +2 and the two cancel out.
                total += *sign * (counted.btip == kStorno ? -1 : 1) * counted.menny;
            }
        }
        // No check uses the total, so without this the compiler would be free to drop the
        // arithmetic.
        benchmark::DoNotOptimize(total);
        listed = int(members.size());
    }
    CheckCollector(state, listed);
}

BENCHMARK(BM_ItemTurnoverPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ItemTurnoverCollect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ItemTurnoverBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CollectorPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CollectorCollect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CollectorBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the application object exists. That is created by SetUpYear when the
    // first benchmark asks for the company, and the pages then work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const char* target = " (target at most 3)";
    // The two names must match those given to TProcessCpu in the benchmarks. The target is only
    // printed: main returns 0 whatever the ratios are.
    benchkit::PrintRatio("\"Forgalom\" page / its bare reads", "ItemTurnoverPage", "ItemTurnoverBareReads", target);
    benchkit::PrintRatio("\"Forgalom\" collector / its bare reads", "ItemTurnoverCollect", "ItemTurnoverBareReads",
                         target);
    benchkit::PrintRatio("collector view / its bare reads", "CollectorPage", "CollectorBareReads", target);
    benchkit::PrintRatio("collector figures / their bare reads", "CollectorCollect", "CollectorBareReads", target);
    return 0;
}
