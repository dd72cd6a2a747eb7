// The partner manager's two heavy pages against the bare engine reads they
// imply, on one company made once:
// - "&Bizonylatok" over a partner of 20 000 vouchers (12 000 customer
//   invoices of two goods rows and a VAT row, 2 000 credits and 2 000
//   stornos referring to them, 2 000 supplier invoices and 2 000 delivery
//   notes of two rows): the page loaded as the window loads it (its loader
//   thread and the list's 20 000 rows), the loader's walk alone, and the
//   bare reads: the headers by key 2, per invoice the vouchers referring to
//   it by key 5 (without any, those of its number by key 0), per voucher
//   its rows by key 0 and its filing.
// - "Cikk forgalom &2" over another partner's 100 000 item rows (25 000
//   vouchers of four rows on 500 articles: three in four customer invoices,
//   one in four supplier invoices, every fiftieth a storno of the one
//   before) for the business year: the page, its collector alone, and the
//   bare reads: the filtered key-10 walk, per voucher the storno test by
//   key 5, per movement code its record, per row the reads of its value
//   (outgoing: the header and the vouchers referring to it; incoming: the
//   article, the header and the supplier line) and per article and side
//   its name.
// The ratios by process CPU time at the end (the loader is a thread of its
// own). Run by hand (-DUGYV_BENCH=ON, Release).
#include "app/costs/TKltg.h"
#include "app/managers/partnermanager/ArticleTurnover.h"
#include "app/managers/partnermanager/PartnerVouchers.h"
#include "app/managers/partnermanager/PartnerVouchersPage.h"
#include "app/managers/partnermanager/TBizonylatokThread.h"
#include "app/managers/partnermanager/TCikkForgalom2Page.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "bench/VoucherBenchKit.h"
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
#include <QSet>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

namespace op = engine::op;
using benchkit::Code;
using vouchers::SetText;
using vouchers::THeader;
using vouchers::TRow;

constexpr int kVouchers = 20000;          // of the voucher page's partner
constexpr int kTurnoverVouchers = 25000;  // of four rows, of the article page's partner
constexpr int kTurnoverLines = 4;
constexpr int kArticles = 500;
constexpr const char* kVoucherPartner = "VEVO01";
constexpr const char* kTurnoverPartner = "VEVO02";
constexpr uint16_t kIssue = 10;    // out of stock
constexpr uint16_t kReceipt = 20;  // into stock
constexpr uint8_t kGoodsRow = 2, kVatRow = 3;

QByteArray ArticleCode(int n) { return QByteArray("A") + QByteArray::number(n).rightJustified(5, '0'); }

struct BenchCompany {
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;
    bool filed = false;  // the company keeps filings: the page reads each voucher's

    void SetUp()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"));
        for (const char* file : {"ERT.INI", "PARAM.INI"})
            installation.WriteFile(installation.CompanyDir() + QString::fromLatin1(file), "");
        TPrfStdDates::Today3 = Date3{7, 12, 31};
        TPrfStdDates::Today = PackedDate{20, 7, 12, 31};
        TOwnCompanyRecord& own = OwnCompanyRecord();
        own.kezdho = own.kezdnap = 1;
        own.vegho = 12;
        own.vegnap = 31;
        // No supplier invoice is gross-priced: the net takes no article read.
        Sysr().nlofkv = 0;
    }

    void Fill()
    {
        TTopMan man;
        for (const char* code : {kVoucherPartner, kTurnoverPartner}) {
            auto partner = Zero<schema::UGYFEL_Record>();
            SetText(partner.kod, code);
            SetText(partner.nev, code);
            partner.ervenyes = 1;
            InsertRecord(man.Ugyfel(), partner);
        }
        for (int a = 0; a < kArticles; ++a) {
            auto article = Zero<schema::CTORZS_Record>();
            SetText(article.ckod, ArticleCode(a).constData());
            SetText(article.cnev, (ArticleCode(a) + " neve").constData());
            SetText(article.mee, "db");
            SetText(article.rkod, "RAKT01");
            article.isz = 5;
            article.stat = 1;
            InsertRecord(man.Ctorzs(), article);
        }
        for (auto [code, direction] : {std::pair{kIssue, -1}, std::pair{kReceipt, 1}}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            SetText(movement.fk1, "311");
            SetText(movement.fk2, "911");
            movement.keszlet = int8_t(direction);
            movement.ervenyes = 1;
            InsertRecord(man.Mozgas(), movement);
        }
        FillVoucherPartner(man);
        FillTurnoverPartner(man);
        TDMFkw32 data;
        filed = partnermanager::VoucherFilings(data) != nullptr;
    }

    static THeader Header(uint8_t btip, const char* prefix, int n, const char* partner)
    {
        THeader header = vouchers::ZeroHeader();
        header.btip = btip;
        Code(header.bszam, 8, prefix, n);
        const uint8_t month = uint8_t(1 + n % 12), day = uint8_t(1 + n % 28);
        header.bdatum[0] = 7, header.bdatum[1] = month, header.bdatum[2] = day;
        const uint8_t date4[4] = {20, 7, month, day};
        for (uint8_t* field : {header.tdatum, header.kdatum, header.fdatum})
            std::memcpy(field, date4, 4);
        SetText(header.ugyf, partner);
        SetText(header.kulso_rakt, "RAKT01");
        header.stat = 1;
        return header;
    }

    static void Refer(THeader& header, const THeader& invoice)
    {
        header.htip = invoice.btip;
        std::memcpy(header.hszam, invoice.bszam, sizeof header.hszam);
        header.hdatum[0] = 20;
        std::memcpy(header.hdatum + 1, invoice.bdatum, 3);
    }

    static void InsertRows(TTopMan& man, THeader& header, uint16_t kod, int goodsRows, bool vatRow, int article)
    {
        header.tetdb = uint8_t(goodsRows + (vatRow ? 1 : 0));
        header.ertek = 0;
        double goods = 0;
        for (int line = 1; line <= header.tetdb; ++line) {
            auto row = Zero<TRow>();
            std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
            row.sor = uint8_t(line);
            std::memcpy(row.ugyf, header.ugyf, sizeof row.ugyf);
            std::memcpy(row.tdatum, header.tdatum, sizeof row.tdatum);
            row.kod = kod;
            SetText(row.fk1, "311");
            SetText(row.fk2, "911");
            SetText(row.fk3, "");
            SetText(row.fk4, "");
            SetText(row.muszam, "");
            SetText(row.me, "db");
            row.stat = 1;
            const bool vat = vatRow && line == header.tetdb;
            row.tettip = vat ? kVatRow : kGoodsRow;
            SetText(row.ckod, vat ? "AFA" : ArticleCode((article + line) % kArticles).constData());
            row.menny = vat ? 0 : float(1 + line);
            row.ertek = vat ? goods * 0.27 : 100.0 * row.menny;
            row.afa = 27;
            if (!vat)
                goods += row.ertek;
            header.ertek += row.ertek;
            InsertRecord(man.Biztet(), row);
        }
        InsertRecord(man.Bizfej(), header);
    }

    // By ten: six invoices, a credit for the first, a storno of the second,
    // a supplier invoice and a delivery note.
    void FillVoucherPartner(TTopMan& man)
    {
        THeader invoices[2];
        for (int n = 0; n < kVouchers; ++n) {
            const int place = n % 10;
            if (place < 6) {
                THeader invoice = Header(1, "B", n, kVoucherPartner);
                InsertRows(man, invoice, kIssue, 2, true, n);
                if (place < 2)
                    invoices[place] = invoice;
            } else if (place < 8) {
                THeader settling = Header(place == 6 ? 3 : 9, place == 6 ? "J" : "T", n, kVoucherPartner);
                Refer(settling, invoices[place - 6]);
                InsertRows(man, settling, kIssue, 1, false, n);
            } else {
                THeader other = Header(place == 8 ? 2 : 12, place == 8 ? "S" : "L", n, kVoucherPartner);
                InsertRows(man, other, place == 8 ? kReceipt : kIssue, 2, false, n);
            }
        }
    }

    void FillTurnoverPartner(TTopMan& man)
    {
        THeader previous{};
        for (int n = 0; n < kTurnoverVouchers; ++n) {
            if (n % 50 == 49) {
                THeader storno = Header(9, "U", n, kTurnoverPartner);
                Refer(storno, previous);
                InsertRows(man, storno, kIssue, kTurnoverLines, false, n);
                continue;
            }
            const bool incoming = n % 4 == 3;
            previous = Header(incoming ? 2 : 1, "C", n, kTurnoverPartner);
            InsertRows(man, previous, incoming ? kReceipt : kIssue, kTurnoverLines, false, n);
        }
    }
};

BenchCompany& Company() { return benchkit::MadeOnceInOneTransaction<BenchCompany>(); }

schema::UGYFEL_Record Partner(const char* code)
{
    auto partner = Zero<schema::UGYFEL_Record>();
    SetText(partner.kod, code);
    return partner;
}

// --- "&Bizonylatok" ---

void BM_VoucherPage(benchmark::State& state)
{
    Company();
    TDMFkw32 data;
    TPartnerManagerContext context{&data, &data.TopMan, nullptr};
    TPartnerVouchersPage page(context, nullptr);
    const schema::UGYFEL_Record partner = Partner(kVoucherPartner);
    TProcessCpu cpu(state, "VoucherPage");
    for (auto _ : state) {
        page.LoadPartner(partner);
        while (page.Loading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    state.counters["rows"] = double(page.Biz->topLevelItemCount());
    if (page.Biz->topLevelItemCount() != kVouchers)
        state.SkipWithError("not every voucher listed");
}

void BM_VoucherLoader(benchmark::State& state)
{
    Company();
    TDMFkw32 window;
    const partnermanager::TVoucherPageSettings settings =
        partnermanager::TVoucherPageSettings::Current(window.Mozgas());
    int rows = 0;
    TProcessCpu cpu(state, "VoucherLoader");
    for (auto _ : state) {
        // The loader's own module, as the thread opens it.
        TDMFkw32 data;
        rows = 0;
        partnermanager::WalkPartnerVouchers(
            data, kVoucherPartner, settings, [] { return false; },
            [&](partnermanager::TVoucherRow&& row) {
                benchmark::DoNotOptimize(row);
                ++rows;
            });
    }
    state.counters["rows"] = rows;
}

void BM_VoucherBareReads(benchmark::State& state)
{
    BenchCompany& company = Company();
    int rows = 0;
    TProcessCpu cpu(state, "VoucherBareReads");
    for (auto _ : state) {
        TTopMan man;
        benchkit::TVoucherFiles files(man);
        TTopFile* filings = company.filed ? man.Protet() : nullptr;
        rows = 0;
        for (uint8_t btip = 0; btip <= partnermanager::LastListedType; ++btip) {
            uint8_t key[255] = {btip};
            std::memcpy(key + 1, kVoucherPartner, 6);
            std::memset(key + 7, ' ', 8);
            THeader header{};
            files.walk.DataLen = sizeof header;
            for (bool more = files.walk.btrv(op::kGetGreaterOrEqual, &header, 2, key);
                 more && header.btip == btip && std::memcmp(header.ugyf, kVoucherPartner, 6) == 0;
                 more = files.walk.btrv(op::kGetNext, &header, 2, key)) {
                files.walk.DataLen = sizeof header;
                if (btip == 1 || btip == 2) {
                    if (!benchkit::ReadReferring(*files.lookup, {}, header))
                        benchkit::ReadSameNumber(*files.lookup, header,
                                                 btip == 1 ? std::initializer_list<uint8_t>{3, 7}
                                                           : std::initializer_list<uint8_t>{4, 8});
                }
                for (int line = 1; line <= header.tetdb; ++line) {
                    uint8_t rowKey[255] = {};
                    std::memcpy(rowKey, &header, vouchers::kVoucherKeyLength);
                    rowKey[vouchers::kVoucherKeyLength] = uint8_t(line);
                    TRow row{};
                    files.items->DataLen = sizeof row;
                    files.items->btrv(op::kGetEqual, &row, 0, rowKey);
                    benchmark::DoNotOptimize(row);
                }
                if (filings) {
                    uint8_t filingKey[255] = {};
                    std::memcpy(filingKey, &header, vouchers::kVoucherKeyLength);
                    uint8_t filing[512];
                    filings->DataLen = sizeof filing;
                    filings->btrv(op::kGetEqual, filing, 1, filingKey);
                }
                ++rows;
            }
        }
    }
    state.counters["rows"] = rows;
}

// --- "Cikk forgalom &2" ---

constexpr articleturnover::TDateRange kYear{PackedDate{20, 7, 1, 1}, PackedDate{20, 7, 12, 31}};

void BM_ArticleTurnoverPage(benchmark::State& state)
{
    Company();
    TDMFkw32 data;
    costs::TKltg costs;
    costs.SetTopMan(&data.TopMan);
    TPartnerManagerContext context{&data, &data.TopMan, nullptr};
    TCikkForgalom2Page page(context, &costs, nullptr);
    page.SetDateRange(kYear.From, kYear.To);
    const schema::UGYFEL_Record partner = Partner(kTurnoverPartner);
    TProcessCpu cpu(state, "ArticleTurnoverPage");
    for (auto _ : state)
        page.LoadPartner(partner);
    state.counters["articles"] = double(page.XLVCbe->topLevelItemCount() + page.XLVCki->topLevelItemCount() - 2);
}

void BM_ArticleTurnoverCollect(benchmark::State& state)
{
    Company();
    TDMFkw32 data;
    costs::TKltg costs;
    costs.SetTopMan(&data.TopMan);
    double quantity = 0;
    TProcessCpu cpu(state, "ArticleTurnoverCollect");
    for (auto _ : state) {
        const articleturnover::TArticleTurnover turnover =
            articleturnover::CollectArticleTurnover(data, costs, kTurnoverPartner, kYear);
        quantity = turnover.In.Quantity + turnover.Out.Quantity;
    }
    state.counters["quantity"] = quantity;
}

// The collector's filter of the range.
QString RangeFilter()
{
    return QStringLiteral("(stat<>0) and (tdatum>='") + TPrfStdDates::DatumToStr(kYear.From)
           + QStringLiteral("') and (tdatum<='") + TPrfStdDates::DatumToStr(kYear.To)
           + QStringLiteral("') and (etip<>1)");
}

// The headers referring to the voucher of the key (12 bytes) by key 5.
void WalkReferring(TTopFile& headers, const void* voucherKey)
{
    const auto* voucher = static_cast<const uint8_t*>(voucherKey);
    uint8_t key[255] = {};
    std::memcpy(key, voucher, vouchers::kVoucherKeyLength);
    THeader header{};
    // Against the voucher's key: the engine leaves the found record's key in key.
    auto refers = [&] {
        return header.htip == voucher[0] && std::memcmp(header.hszam, voucher + 1, 8) == 0
               && std::memcmp(header.hdatum + 1, voucher + 9, 3) == 0;
    };
    headers.DataLen = sizeof header;
    for (bool more = headers.btrv(op::kGetGreaterOrEqual, &header, 5, key) && refers(); more;
         more = headers.btrv(op::kGetNext, &header, 5, key) && refers())
        headers.DataLen = sizeof header;
}

template <typename Record>
bool GetEqual(TTopFile& file, int keyNumber, const void* key, int length, Record& record)
{
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key, size_t(length));
    file.DataLen = sizeof record;
    return file.btrv(op::kGetEqual, &record, uint8_t(keyNumber), buffer);
}

void BM_ArticleTurnoverBareReads(benchmark::State& state)
{
    Company();
    const QString filter = RangeFilter();
    int rows = 0;
    TProcessCpu cpu(state, "ArticleTurnoverBareReads");
    for (auto _ : state) {
        TTopMan man;
        TTopFile& items = *man.Biztet();
        TTopFile& headers = *man.Bizfej();
        man.ForceNew = true;
        TTopFile& stornoTests = *man.Bizfej();
        items.SetWhere(filter);
        QSet<QByteArray> vouchersMet, articlesIn, articlesOut;
        QHash<uint16_t, int> directions;
        rows = 0;
        uint8_t key[255] = {};
        std::memcpy(key, kTurnoverPartner, 6);
        TRow item{};
        items.DataLen = sizeof item;
        for (bool more = items.btrv(filtered_op::kGetGreaterOrEqual, &item, 10, key);
             more && std::memcmp(item.ugyf, kTurnoverPartner, 6) == 0;
             more = items.btrv(op::kGetNextExtended, &item, 10, key)) {
            items.DataLen = sizeof item;
            ++rows;
            if (item.btip == 9)
                continue;
            const QByteArray voucher(reinterpret_cast<const char*>(&item), vouchers::kVoucherKeyLength);
            if (!vouchersMet.contains(voucher)) {
                vouchersMet.insert(voucher);
                WalkReferring(stornoTests, &item);
            }
            auto direction = directions.constFind(item.kod);
            if (direction == directions.constEnd()) {
                schema::MOZGAS_Record movement{};
                const int sign = GetEqual(*man.Mozgas(), 0, &item.kod, sizeof item.kod, movement) ? movement.keszlet : 0;
                direction = directions.insert(item.kod, sign);
            }
            THeader header{};
            schema::CTORZS_Record article{};
            if (*direction > 0) {
                GetEqual(*man.Ctorzs(), 0, item.ckod, 8, article);
                GetEqual(headers, 0, &item, vouchers::kVoucherKeyLength, header);
                uint8_t supplierKey[14];
                std::memcpy(supplierKey, item.ckod, 8);
                std::memcpy(supplierKey + 8, item.ugyf, 6);
                schema::SZALIT_Record supplier{};
                GetEqual(*man.Szalit(), 4, supplierKey, sizeof supplierKey, supplier);
            } else {
                GetEqual(headers, 0, &item, vouchers::kVoucherKeyLength, header);
                WalkReferring(headers, &item);
            }
            QSet<QByteArray>& named = *direction > 0 ? articlesIn : articlesOut;
            const QByteArray code(item.ckod, 8);
            if (!named.contains(code)) {
                named.insert(code);
                GetEqual(*man.Ctorzs(), 0, item.ckod, 8, article);
            }
        }
        items.SetWhere(QString());
    }
    state.counters["rows"] = rows;
}

BENCHMARK(BM_VoucherPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VoucherLoader)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VoucherBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ArticleTurnoverPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ArticleTurnoverCollect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ArticleTurnoverBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const char* target = " (target at most 3)";
    benchkit::PrintRatio("voucher page / its bare reads", "VoucherPage", "VoucherBareReads", target);
    benchkit::PrintRatio("voucher loader / its bare reads", "VoucherLoader", "VoucherBareReads", target);
    benchkit::PrintRatio("\"Cikk forgalom 2\" page / its bare reads", "ArticleTurnoverPage", "ArticleTurnoverBareReads",
                         target);
    benchkit::PrintRatio("\"Cikk forgalom 2\" collector / its bare reads", "ArticleTurnoverCollect",
                         "ArticleTurnoverBareReads", target);
    return 0;
}
