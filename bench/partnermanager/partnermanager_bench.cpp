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
// - "Árbevétel szerint" of the window's "Toplista" over 2 000 more partners
//   of 100 item rows each (200 000 rows, on the two revenue accounts of
//   "[PTOPLISTA 1]" and on others), beside the bare reads: the partners by
//   key 0, per partner and account its record and the key-10 and key-11
//   walks from the account on.
// - "Á&rlista" of "Ár" over the company's 5 000 articles (the 500 above and
//   4 500 priced ones, every tenth with quantity and value breaks in the
//   discount rules of the pricing partner) at the breaks 1, 10 and 100,
//   beside CalcItemPrice called for the same articles and breaks.
// The ratios by process CPU time at the end (the loader is a thread of its
// own). Run by hand (-DUGYV_BENCH=ON, Release).
#include "app/costs/TKltg.h"
#include "app/managers/partnermanager/ArticleTurnover.h"
#include "app/managers/partnermanager/PartnerPricePage.h"
#include "app/managers/partnermanager/PartnerTopListMenu.h"
#include "app/managers/partnermanager/PartnerVouchers.h"
#include "app/managers/partnermanager/PartnerVouchersPage.h"
#include "app/managers/partnermanager/TBizonylatokThread.h"
#include "app/managers/partnermanager/TCikkForgalom2Page.h"
#include "app/managers/partnermanager/TPM.h"
#include "app/picklists/common/TTopLista.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/VoucherNumbering.h"
#include "app/vouchers/procedures/TWUgystd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/grids/TXListView.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "bench/VoucherBenchKit.h"
#include "schema/records/CTORZS.h"
#include "schema/records/ENGTIP.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZALIT.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/UGYFEN.h"
#include "tests/base/lists/kit/ListFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QHash>
#include <QMenu>
#include <QSet>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

namespace {

namespace op = engine::op;
using benchkit::Code;
using vouchers::SetText;
using vouchers::THeader;
using vouchers::TRow;

constexpr int kVouchers = 20000;          // of the voucher page's partner
constexpr int kTurnoverVouchers = 25000;  // of four rows, of the article page's partner
// The rows of 25 000 vouchers give the 100 000 item rows of the article page.
constexpr int kTurnoverLines = 4;
constexpr int kArticles = 500;
constexpr const char* kVoucherPartner = "VEVO01";
constexpr const char* kTurnoverPartner = "VEVO02";
constexpr uint16_t kIssue = 10;    // out of stock
// The two movement codes differ by the sign Fill stores in their records, and the bare reads
// choose between incoming and outgoing by that sign.
constexpr uint16_t kReceipt = 20;  // into stock
constexpr uint8_t kGoodsRow = 2, kVatRow = 3;
// The top list's partners and their rows.
constexpr int kTopPartners = 2000;
constexpr int kTopRowsPerPartner = 100;
// Divides kTopRowsPerPartner evenly, 20 vouchers a partner. Otherwise a voucher number would be
// shared by two partners.
constexpr int kTopRowsPerVoucher = 5;
// Used in three places that must agree: the "[PTOPLISTA 1]" section, the account records and the
// walks of the bare reads.
constexpr const char* kRevenueAccounts[] = {"913", "923"};
// A partner's rows by ten (debit, credit): five on the first revenue account,
// two on the second, a credit note debiting the first, a VAT row, a cost row.
constexpr std::pair<const char*, const char*> kTopRowAccounts[10] = {
    {"311", "913"}, {"311", "913"}, {"311", "913"}, {"311", "913"}, {"311", "913"},
    {"311", "923"}, {"311", "923"}, {"913", "311"}, {"311", "467"}, {"52", "454"}};
// The price sheet's articles beside the 500 above, and its partner.
constexpr int kPricedArticles = 4500;
constexpr const char* kPricePartner = "VEVO03";
constexpr double kPriceBreaks[] = {1, 10, 100};

// Six characters, ArticleCode(42) being "A00042". The letters A, T and P keep these articles, the
// top list's partners and the priced articles apart.
QByteArray ArticleCode(int n) { return QByteArray("A") + QByteArray::number(n).rightJustified(5, '0'); }
QByteArray TopPartnerCode(int n) { return QByteArray("T") + QByteArray::number(n).rightJustified(5, '0'); }
// One letter and seven digits fill the 8-byte article key completely: "P0000042".
QByteArray PricedArticleCode(int n) { return QByteArray("P") + QByteArray::number(n).rightJustified(7, '0'); }

// Holds the installation but no table manager: Fill uses a local one, and each case opens its own.
// What Fill stores is shared by the cases, which only read it.
struct BenchCompany {
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;
    bool filed = false;  // the company keeps filings: the page reads each voucher's

    void SetUp()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"));
        installation.WriteFile(installation.CompanyDir() + QStringLiteral("ERT.INI"), "");
        // The section becomes the heading followed by one account a line, "913" and "923".
        QByteArray param = "[PTOPLISTA 1]\n";
        for (const char* account : kRevenueAccounts)
            param += QByteArray(account) + '\n';
        installation.WriteFile(installation.CompanyDir() + QStringLiteral("PARAM.INI"), param);
        // The partner manager's texts (the column widths of two of its
        // pages in lines 2 and 26) and its partner list's description.
        QStringList texts;
        for (int i = 0; i < 40; ++i)
            texts << QStringLiteral("Sor %1").arg(i);
        texts[2] = QStringLiteral("10,14,14,14,14,14,14");
        texts[26] = QStringLiteral("6,10,10,30,12,14,20");
        installation.WriteFile(installation.ProgramDir() + QStringLiteral("FKV501.") + Sysr().nyelv,
                               texts.join(u'\n').toUtf8());
        WriteStandardFiles(installation);
        // Fixes today at the last day of 2007 in both date forms, so the figures do not depend on
        // the day of the run and the vouchers of the year do not lie in the future.
        TPrfStdDates::Today3 = Date3{7, 12, 31};
        TPrfStdDates::Today = PackedDate{20, 7, 12, 31};
        TOwnCompanyRecord& own = OwnCompanyRecord();
        // The business year runs from 1 January to 31 December, the same range as kYear.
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
            // One of the two values of isz that the price sheet's bare reads accept, so these 500
            // articles count among its 5 000.
            article.isz = 5;
            article.stat = 1;
            InsertRecord(man.Ctorzs(), article);
        }
        // Only the sign of keszlet matters to the walks here: -1 for issues and 1 for receipts.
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
        FillTopListPartners(man);
        FillPricedArticles(man);
        // Asked through a data module opened after the tables have been filled, and kept so that
        // the bare reads do the same filing reads as the page.
        TDMFkw32 data;
        filed = partnermanager::VoucherFilings(data) != nullptr;
    }

    static THeader Header(uint8_t btip, const char* prefix, int n, const char* partner)
    {
        THeader header = vouchers::ZeroHeader();
        header.btip = btip;
        Code(header.bszam, 8, prefix, n);
        // Number 30 gives 3 July. A day of at most 28 exists in each month.
        const uint8_t month = uint8_t(1 + n % 12), day = uint8_t(1 + n % 28);
        header.bdatum[0] = 7, header.bdatum[1] = month, header.bdatum[2] = day;
        // These dates carry the century in front, {20, 7, month, day}, whereas the voucher date in
        // the key has three bytes without it.
        const uint8_t date4[4] = {20, 7, month, day};
        for (uint8_t* field : {header.tdatum, header.kdatum, header.fdatum})
            std::memcpy(field, date4, 4);
        SetText(header.ugyf, partner);
        SetText(header.kulso_rakt, "RAKT01");
        header.stat = 1;
        return header;
    }

    // Makes header refer to invoice by type, number and date, the fields key 5 is searched by. The
    // invoice's own key must be complete before the call.
    static void Refer(THeader& header, const THeader& invoice)
    {
        header.htip = invoice.btip;
        std::memcpy(header.hszam, invoice.bszam, sizeof header.hszam);
        // The reference date has four bytes: the century first, then the three bytes of the
        // invoice's date. WalkReferring compares from the second byte on for this reason.
        header.hdatum[0] = 20;
        std::memcpy(header.hdatum + 1, invoice.bdatum, 3);
    }

    // Writes the rows and then the header, filling in the header's row count and value on the way.
    // With two goods rows and a VAT row the goods are 2 x 100 and 3 x 100, the VAT is 135 and the
    // header's value is 635. The header is changed in place, so a caller that copies it afterwards
    // gets these totals too.
    static void InsertRows(TTopMan& man, THeader& header, uint16_t kod, int goodsRows, bool vatRow, int article)
    {
        header.tetdb = uint8_t(goodsRows + (vatRow ? 1 : 0));
        header.ertek = 0;
        double goods = 0;
        for (int line = 1; line <= header.tetdb; ++line) {
            auto row = Zero<TRow>();
            // The key fields come over from the header, which must have them set. The row number
            // completes the row's key.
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
            // The VAT row has to be the last one, as its value is 27 % of the goods summed before
            // it.
            const bool vat = vatRow && line == header.tetdb;
            row.tettip = vat ? kVatRow : kGoodsRow;
            // Consecutive articles, wrapping at 500, so the few rows of one voucher never share an
            // article.
            SetText(row.ckod, vat ? "AFA" : ArticleCode((article + line) % kArticles).constData());
            row.menny = vat ? 0 : float(1 + line);
            row.ertek = vat ? goods * 0.27 : 100.0 * row.menny;
            row.afa = 27;
            if (!vat)
                goods += row.ertek;
            header.ertek += row.ertek;
            InsertRecord(man.Biztet(), row);
        }
        // Inserted after the rows because the value is not complete until the last of them.
        InsertRecord(man.Bizfej(), header);
    }

    // By ten: six invoices, a credit for the first, a storno of the second,
    // a supplier invoice and a delivery note.
    void FillVoucherPartner(TTopMan& man)
    {
        // The first two invoices of the current ten. Places 6 and 7 refer back to them, and the
        // next ten overwrites them.
        THeader invoices[2];
        for (int n = 0; n < kVouchers; ++n) {
            const int place = n % 10;
            if (place < 6) {
                THeader invoice = Header(1, "B", n, kVoucherPartner);
                InsertRows(man, invoice, kIssue, 2, true, n);
                if (place < 2)
                    invoices[place] = invoice;
            } else if (place < 8) {
                // Voucher 16 becomes a credit (type 3) for invoice 10, and voucher 17 a storno
                // (type 9) of invoice 11. The distinct number prefixes keep the kinds apart.
                THeader settling = Header(place == 6 ? 3 : 9, place == 6 ? "J" : "T", n, kVoucherPartner);
                Refer(settling, invoices[place - 6]);
                InsertRows(man, settling, kIssue, 1, false, n);
            } else {
                // Place 8 is a supplier invoice with receipts, place 9 a delivery note with
                // issues. Nothing refers to either.
                THeader other = Header(place == 8 ? 2 : 12, place == 8 ? "S" : "L", n, kVoucherPartner);
                InsertRows(man, other, place == 8 ? kReceipt : kIssue, 2, false, n);
            }
        }
    }

    void FillTurnoverPartner(TTopMan& man)
    {
        THeader previous{};
        for (int n = 0; n < kTurnoverVouchers; ++n) {
            // The voucher before a storno is always a customer invoice: 48, 98, 148 and so on
            // leave 0 or 2 when divided by 4, never 3. previous is therefore set before its first
            // use at 49.
            if (n % 50 == 49) {
                THeader storno = Header(9, "U", n, kTurnoverPartner);
                Refer(storno, previous);
                InsertRows(man, storno, kIssue, kTurnoverLines, false, n);
                continue;
            }
            // The stornos are taken out first, so 99, which would be a supplier invoice by this
            // rule, is a storno. That leaves 6 000 supplier invoices of the 25 000 vouchers.
            const bool incoming = n % 4 == 3;
            previous = Header(incoming ? 2 : 1, "C", n, kTurnoverPartner);
            InsertRows(man, previous, incoming ? kReceipt : kIssue, kTurnoverLines, false, n);
        }
    }

    // The rows of a partner by kTopRowAccounts; every twentieth row void,
    // every 25th dated in the year before.
    void FillTopListPartners(TTopMan& man)
    {
        for (const char* code : kRevenueAccounts) {
            auto account = Zero<schema::SZAMLA_Record>();
            SetText(account.kod, code);
            SetText(account.nev, code);
            account.egyjel = 'E';
            InsertRecord(man.Szamla(), account);
        }
        // Runs on across the partners, so the voucher numbers stay unique: each five rows share
        // number / 5, and number % 5 gives the row's place in the voucher.
        int number = 0;
        for (int p = 0; p < kTopPartners; ++p) {
            const QByteArray code = TopPartnerCode(p);
            auto partner = Zero<schema::UGYFEL_Record>();
            SetText(partner.kod, code.constData());
            SetText(partner.nev, (code + " neve").constData());
            partner.ervenyes = 1;
            InsertRecord(man.Ugyfel(), partner);
            for (int r = 0; r < kTopRowsPerPartner; ++r, ++number) {
                auto row = Zero<TRow>();
                row.btip = 1;
                Code(row.bszam, 8, "R", number / kTopRowsPerVoucher);
                // Evaluated from left to right, as (number / 5) % 12: row 37 belongs to voucher 7
                // and falls in August.
                const uint8_t month = uint8_t(1 + number / kTopRowsPerVoucher % 12);
                // Rows 24, 49, 74 and 99 of a partner fall in 2006. Of these, 24 and 74 are on the
                // first revenue account, so the date test has something to leave out.
                const uint8_t year = r % 25 == 24 ? 6 : 7;
                row.bdatum[0] = year, row.bdatum[1] = month, row.bdatum[2] = 1;
                const uint8_t date4[4] = {20, year, month, 1};
                std::memcpy(row.kdatum, date4, 4);
                std::memcpy(row.tdatum, date4, 4);
                row.sor = uint8_t(1 + number % kTopRowsPerVoucher);
                SetText(row.ugyf, code.constData());
                const auto [debit, credit] = kTopRowAccounts[r % 10];
                // Padded with blanks to the full width of the field. The copy takes sizeof bytes,
                // so the short literal must not be copied directly.
                std::memcpy(row.fk1, QByteArray(debit).leftJustified(sizeof row.fk1).constData(), sizeof row.fk1);
                std::memcpy(row.fk2, QByteArray(credit).leftJustified(sizeof row.fk2).constData(), sizeof row.fk2);
                SetText(row.fk3, "");
                SetText(row.fk4, "");
                SetText(row.ckod, ArticleCode(r % kArticles).constData());
                row.kod = kIssue;
                row.ertek = 100.0 + r;
                // The void rows 19, 39, 59, 79 and 99 are all cost rows by kTopRowAccounts, so
                // they do not change a partner's revenue.
                row.stat = r % 20 == 19 ? 0 : 1;
                InsertRecord(man.Biztet(), row);
            }
        }
    }

    // The pricing partner's discount head with, for every tenth article, a
    // quantity break (10 pieces: 5 %) and a value break (5 000: 10 %).
    void FillPricedArticles(TTopMan& man)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        SetText(partner.kod, kPricePartner);
        SetText(partner.nev, kPricePartner);
        SetText(partner.fizkozp, "");
        partner.ervenyes = 1;
        InsertRecord(man.Ugyfel(), partner);
        auto head = Zero<schema::UGYFEN_Record>();
        SetText(head.ugyf, kPricePartner);
        // The two bits are the kinds of the rules written below, 2 for the quantity break and 16
        // for the value break. A kind added there needs its bit here.
        head.engjel = 2 | 16;
        head.stat = 6;
        InsertRecord(man.Ugyfen(), head);
        for (int a = 0; a < kPricedArticles; ++a) {
            const QByteArray code = PricedArticleCode(a);
            auto article = Zero<schema::CTORZS_Record>();
            SetText(article.ckod, code.constData());
            SetText(article.cnev, (code + " neve").constData());
            SetText(article.itj, "");
            SetText(article.csop1, "");
            SetText(article.csop2, "");
            SetText(article.csop3, "");
            SetText(article.mee, "db");
            SetText(article.rkod, "RAKT01");
            // Four articles in five get 5 and the fifth gets 6. The bare reads take both, so none
            // of the 4 500 is left out.
            article.isz = a % 5 == 4 ? 6 : 5;
            article.stat = 1;
            // List prices run from 100 to 999. They are never zero, so a discounted price can be
            // told from the list price.
            article.ar = float(100 + a % 900);
            article.afa = 27;
            article.alap = 1;
            InsertRecord(man.Ctorzs(), article);
            if (a % 10 != 0)
                continue;
            // At the break 1 an article priced 100 reaches neither threshold, at 10 it reaches the
            // quantity one, and at 100 its value of 10 000 reaches both.
            for (auto [kind, threshold, percent] : {std::tuple{uint16_t(2), 10.0f, 5.0f}, {uint16_t(16), 5000.0f, 10.0f}}) {
                auto rule = Zero<schema::ENGTIP_Record>();
                SetText(rule.ugyf, kPricePartner);
                SetText(rule.cikk, code.constData());
                SetText(rule.deviza, "");
                rule.engtip = kind;
                rule.sor = 1;
                rule.hatar = threshold;
                rule.engedm = percent;
                rule.stat = 1;
                InsertRecord(man.Engtip(), rule);
            }
        }
    }
};

BenchCompany& Company() { return benchkit::MadeOnceInOneTransaction<BenchCompany>(); }

// A partner record with nothing but its code, enough for the pages that walk the vouchers by
// partner. Pricing takes the record from the table through StoredPartner instead.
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
    // Placed after the page has been built, so its construction is not counted. The name is the
    // one main's ratios look the figure up by.
    TProcessCpu cpu(state, "VoucherPage");
    for (auto _ : state) {
        page.LoadPartner(partner);
        // The loader is a thread of its own, so this thread has to handle events until the page
        // reports the end. WaitForMoreEvents sleeps between them. Polling would burn processor
        // time that the measurement counts.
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
    // The settings are taken once from a separate module and stay outside the measured loop.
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
                // The rows are dropped at once. This keeps the compiler from removing the work of
                // filling them.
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
        // Stays null when the company keeps no filings, and the filing reads below are then
        // skipped just as the page has none to make.
        TTopFile* filings = company.filed ? man.Protet() : nullptr;
        rows = 0;
        for (uint8_t btip = 0; btip <= partnermanager::LastListedType; ++btip) {
            uint8_t key[255] = {btip};
            std::memcpy(key + 1, kVoucherPartner, 6);
            // Key 2 goes on with the voucher number behind type and partner. Blanks sort before
            // letters and digits, so the search lands on the partner's first voucher of the type.
            std::memset(key + 7, ' ', 8);
            THeader header{};
            // The data length is both input and output of a call, so it is set again before each
            // read. Left as returned, it could be too short for the next record.
            files.walk.DataLen = sizeof header;
            for (bool more = files.walk.btrv(op::kGetGreaterOrEqual, &header, 2, key);
                 more && header.btip == btip && std::memcmp(header.ugyf, kVoucherPartner, 6) == 0;
                 more = files.walk.btrv(op::kGetNext, &header, 2, key)) {
                files.walk.DataLen = sizeof header;
                if (btip == 1 || btip == 2) {
                    // The references are read through a second file object, because a read on walk
                    // would move the position its next kGetNext goes on from. Of ten vouchers two
                    // customer invoices are referred to. The other four and the supplier invoice
                    // go on to the search by number.
                    if (!benchkit::ReadReferring(*files.lookup, {}, header))
                        benchkit::ReadSameNumber(*files.lookup, header,
                                                 btip == 1 ? std::initializer_list<uint8_t>{3, 7}
                                                           : std::initializer_list<uint8_t>{4, 8});
                }
                for (int line = 1; line <= header.tetdb; ++line) {
                    uint8_t rowKey[255] = {};
                    std::memcpy(rowKey, &header, vouchers::kVoucherKeyLength);
                    // The row number follows the 12 bytes of the voucher key, so row 3 of a
                    // voucher has 3 at index 12. The rows are numbered from 1 to the header's
                    // tetdb.
                    rowKey[vouchers::kVoucherKeyLength] = uint8_t(line);
                    TRow row{};
                    files.items->DataLen = sizeof row;
                    files.items->btrv(op::kGetEqual, &row, 0, rowKey);
                    benchmark::DoNotOptimize(row);
                }
                if (filings) {
                    uint8_t filingKey[255] = {};
                    std::memcpy(filingKey, &header, vouchers::kVoucherKeyLength);
                    // A raw buffer, since the filing is read for its cost and its fields are not
                    // used.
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
    // LoadPartner does its work before it returns, so unlike the voucher page no events need
    // handling here.
    for (auto _ : state)
        page.LoadPartner(partner);
    // Two lists, incoming and outgoing, with one item of each left out of the count. An article
    // found on both sides counts twice.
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
        // The collector alone, without the page's lists, over the same partner and year as the
        // page, so the two figures differ by the cost of the display.
        const articleturnover::TArticleTurnover turnover =
            articleturnover::CollectArticleTurnover(data, costs, kTurnoverPartner, kYear);
        quantity = turnover.In.Quantity + turnover.Out.Quantity;
    }
    state.counters["quantity"] = quantity;
}

// The collector's filter of the range.
QString RangeFilter()
{
    // Both ends of the range belong to it, and void rows (stat 0) are left out by the engine
    // before they reach the caller.
    return QStringLiteral("(stat<>0) and (tdatum>='") + TPrfStdDates::DatumToStr(kYear.From)
           + QStringLiteral("') and (tdatum<='") + TPrfStdDates::DatumToStr(kYear.To)
           + QStringLiteral("') and (etip<>1)");
}

// The headers referring to the voucher of the key (12 bytes) by key 5.
void WalkReferring(TTopFile& headers, const void* voucherKey)
{
    // Any record that starts with type, number and date will do, a header as well as an item row.
    // It must not be the buffer the walk reads into.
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
    // The test follows a successful read only, so header is never compared after a failed one. The
    // body has nothing to do but restore the data length for the next read.
    for (bool more = headers.btrv(op::kGetGreaterOrEqual, &header, 5, key) && refers(); more;
         more = headers.btrv(op::kGetNext, &header, 5, key) && refers())
        headers.DataLen = sizeof header;
}

template <typename Record>
bool GetEqual(TTopFile& file, int keyNumber, const void* key, int length, Record& record)
{
    // The key is copied before the read, so it may point into record itself, as it does for the
    // accounts and in StoredPartner. length may be at most 255, and the rest of the buffer stays
    // zero.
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
        // Asks for another header file object. The storno tests then keep a position of their own,
        // apart from the reads through headers.
        man.ForceNew = true;
        TTopFile& stornoTests = *man.Bizfej();
        // Set before the first read of the walk and cleared at the end of the round, so the filter
        // does not outlive it.
        items.SetWhere(filter);
        QSet<QByteArray> vouchersMet, articlesIn, articlesOut;
        QHash<uint16_t, int> directions;
        rows = 0;
        // Nothing behind the partner code, so the walk starts at the partner's first row by key
        // 10, whatever its account.
        uint8_t key[255] = {};
        std::memcpy(key, kTurnoverPartner, 6);
        TRow item{};
        items.DataLen = sizeof item;
        // The first read goes through the filtered operation, and kGetNextExtended carries on from
        // it under the same filter. The partner test is made here because the filter does not
        // contain it.
        for (bool more = items.btrv(filtered_op::kGetGreaterOrEqual, &item, 10, key);
             more && std::memcmp(item.ugyf, kTurnoverPartner, 6) == 0;
             more = items.btrv(op::kGetNextExtended, &item, 10, key)) {
            items.DataLen = sizeof item;
            ++rows;
            // Storno rows count as walked but need no further reads, since the voucher they refer
            // to is found from its own side.
            if (item.btip == 9)
                continue;
            const QByteArray voucher(reinterpret_cast<const char*>(&item), vouchers::kVoucherKeyLength);
            // The rows come in the order of key 10, not voucher by voucher, so a set is kept
            // instead of the last voucher. Four rows of one voucher lead to a single storno test.
            if (!vouchersMet.contains(voucher)) {
                vouchersMet.insert(voucher);
                WalkReferring(stornoTests, &item);
            }
            auto direction = directions.constFind(item.kod);
            // One record read per movement code, two in this company. A code without a record gets
            // 0 and is then treated as outgoing.
            if (direction == directions.constEnd()) {
                schema::MOZGAS_Record movement{};
                const int sign = GetEqual(*man.Mozgas(), 0, &item.kod, sizeof item.kod, movement) ? movement.keszlet : 0;
                direction = directions.insert(item.kod, sign);
            }
            THeader header{};
            schema::CTORZS_Record article{};
            // Incoming rows read article, header and supplier line. Outgoing rows read the header
            // and the vouchers referring to it.
            if (*direction > 0) {
                GetEqual(*man.Ctorzs(), 0, item.ckod, 8, article);
                GetEqual(headers, 0, &item, vouchers::kVoucherKeyLength, header);
                // Key 4 of SZALIT takes 8 bytes of article and 6 of partner, 14 together, with no
                // separator between them.
                uint8_t supplierKey[14];
                std::memcpy(supplierKey, item.ckod, 8);
                std::memcpy(supplierKey + 8, item.ugyf, 6);
                schema::SZALIT_Record supplier{};
                GetEqual(*man.Szalit(), 4, supplierKey, sizeof supplierKey, supplier);
            } else {
                GetEqual(headers, 0, &item, vouchers::kVoucherKeyLength, header);
                WalkReferring(headers, &item);
            }
            // One set for each side, so an article both bought and sold has its name read twice,
            // once for each list.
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

// --- "Toplista" "Árbevétel szerint" ---

void BM_TopListRevenue(benchmark::State& state)
{
    Company();
    TPM window;
    QMenu menu;
    auto* topList = new TPartnerTopListMenu(window, menu);  // owned by the menu
    TProcessCpu cpu(state, "TopListRevenue");
    for (auto _ : state)
        topList->MnuTopArbevetClick();
    const int listed = window.TopLista->XLVTop1->ItemCount();
    state.counters["partners"] = listed;
    if (listed != kTopPartners)
        state.SkipWithError("not every partner listed");
}

void BM_TopListBareReads(benchmark::State& state)
{
    Company();
    // Century, year, month and day, most significant byte first, so memcmp compares two such dates
    // in calendar order.
    constexpr uint8_t from[4] = {20, 7, 1, 1}, to[4] = {20, 7, 12, 31};
    int listed = 0, walked = 0;
    TProcessCpu cpu(state, "TopListBareReads");
    for (auto _ : state) {
        TTopMan man;
        TTopFile& partners = *man.Ugyfel();
        TTopFile& accounts = *man.Szamla();
        TTopFile& rows = *man.Biztet();
        // Started again in each round, so the counters show one round and not the sum of three.
        listed = walked = 0;
        schema::UGYFEL_Record partner{};
        uint8_t partnerKey[255] = {};
        partners.DataLen = sizeof partner;
        // Goes through the whole partner table, the three VEVO partners included. They have no
        // rows on the revenue accounts and end with a total of zero.
        for (bool found = partners.btrv(op::kGetFirst, &partner, 0, partnerKey); found;
             found = partners.btrv(op::kGetNext, &partner, 0, partnerKey)) {
            partners.DataLen = sizeof partner;
            double total = 0;
            for (const char* prefix : kRevenueAccounts) {
                schema::SZAMLA_Record account{};
                SetText(account.kod, prefix);
                if (!GetEqual(accounts, 0, account.kod, sizeof account.kod, account))
                    continue;
                const size_t prefixLength = std::strlen(prefix);
                // Key 10 finds the rows debiting the account and key 11 those crediting it. Debits
                // add and credits subtract, so ordinary revenue comes out negative.
                for (auto [keyNumber, factor] : {std::pair{uint8_t(10), 1.0}, std::pair{uint8_t(11), -1.0}}) {
                    uint8_t key[255] = {};
                    std::memcpy(key, partner.kod, sizeof partner.kod);
                    std::memcpy(key + sizeof partner.kod, account.kod, sizeof account.kod);
                    TRow row{};
                    rows.DataLen = sizeof row;
                    // Compares only the length of the prefix, so accounts below "913" would be
                    // walked as well. The walk ends at the first row of another partner or
                    // account.
                    for (bool more = rows.btrv(op::kGetGreaterOrEqual, &row, keyNumber, key);
                         more && std::memcmp(row.ugyf, partner.kod, sizeof partner.kod) == 0
                         && std::memcmp(keyNumber == 10 ? row.fk1 : row.fk2, prefix, prefixLength) == 0;
                         more = rows.btrv(op::kGetNext, &row, keyNumber, key)) {
                        rows.DataLen = sizeof row;
                        ++walked;
                        // Void rows and those of other years have been read and counted by now,
                        // and are left out of the total alone. A partner has 80 rows on the two
                        // accounts: 50 and 20 credits and 10 debits.
                        if (row.stat != 0 && std::memcmp(row.kdatum, from, 4) >= 0 && std::memcmp(row.kdatum, to, 4) <= 0)
                            total += factor * row.ertek;
                    }
                }
            }
            // Each partner of the top list comes to 1 520 - 7 052 - 3 010 = -8 542: the debits of
            // 913, its credits without the two rows of 2006, and the credits of 923. The test is
            // for not zero, as a test for a positive total would list nobody.
            if (total != 0)
                ++listed;
        }
    }
    state.counters["partners"] = listed;
    state.counters["rows"] = walked;
}

// --- "Ár" "Á&rlista" ---

schema::UGYFEL_Record StoredPartner(TDMFkw32& data, const char* code)
{
    schema::UGYFEL_Record partner = Partner(code);
    GetEqual(data.Ugyfel(), 0, partner.kod, sizeof partner.kod, partner);
    return partner;
}

void BM_PriceListPage(benchmark::State& state)
{
    Company();
    TDMFkw32 data;
    TPartnerManagerContext context{&data, &data.TopMan, nullptr};
    TPartnerPricePage page(context, nullptr);
    page.LoadPartner(StoredPartner(data, kPricePartner));
    // The breaks go into one row of the book, ColumnsPerBreak columns apart, and have to be there
    // before the click that builds the list. They are set once, outside the measured loop.
    int col = TPartnerPricePage::FirstBreakCol;
    for (const double quantity : kPriceBreaks) {
        page.Book().SetNumber(TPartnerPricePage::BreakRow, col, quantity);
        col += TPartnerPricePage::ColumnsPerBreak;
    }
    TProcessCpu cpu(state, "PriceListPage");
    for (auto _ : state)
        page.BtnArListaClick();
    // First and last row both count, hence the + 1. A full list has 500 + 4 500 = 5 000 articles.
    const int rows = page.Book().LastRow() - TPartnerPricePage::FirstPriceRow + 1;
    state.counters["articles"] = rows;
    if (rows != kArticles + kPricedArticles)
        state.SkipWithError("not every article listed");
}

void BM_PriceListBareReads(benchmark::State& state)
{
    Company();
    TDMFkw32 data;
    const schema::UGYFEL_Record partner = StoredPartner(data, kPricePartner);
    int priced = 0, discounted = 0;
    TProcessCpu cpu(state, "PriceListBareReads");
    for (auto _ : state) {
        // Prepared once a round and copied for each price, as the header is the same for all
        // articles.
        vouchers::THeader invoice = vouchers::ZeroHeader();
        vouchers::InitVoucherHeader(vouchers::TVoucherSettings::Current(), invoice, true);
        invoice.btip = 1;
        const vouchers::TPriceFiles files = vouchers::TPriceFiles::Of(data.TopMan);
        // Gathered first: the price reads share the article file.
        std::vector<schema::CTORZS_Record> articles;
        TTopFile& file = data.Ctorzs();
        uint8_t key[255] = {};
        schema::CTORZS_Record article{};
        file.DataLen = sizeof article;
        for (bool found = file.btrv(op::kGetFirst, &article, 0, key); found;
             found = file.btrv(op::kGetNext, &article, 0, key)) {
            file.DataLen = sizeof article;
            // The two kinds of article Fill creates, so the whole 5 000 are gathered.
            if (article.isz == 5 || article.isz == 6)
                articles.push_back(article);
        }
        priced = discounted = 0;
        for (const schema::CTORZS_Record& listed : articles) {
            for (const double quantity : kPriceBreaks) {
                // Article, header and discount entries are fresh for each call, so nothing a
                // calculation changes can carry over to the next break or article.
                schema::CTORZS_Record copy = listed;
                vouchers::THeader header = invoice;
                vouchers::TDiscountEntries bonus;
                const float price =
                    vouchers::WUgystd().CalcItemPrice(copy, header, partner, schema::MOZGAS_Record{}, float(quantity),
                                                      double(listed.ar) * quantity, files, nullptr, bonus);
                // Counts prices, not articles: an article cheaper at two breaks adds 2. The 500
                // articles of the turnover page have a list price of zero and cannot add to it.
                discounted += price < listed.ar ? 1 : 0;
            }
            ++priced;
        }
    }
    state.counters["articles"] = priced;
    state.counters["discounted"] = discounted;  // break prices below the list price
}

// The fixed count of 3 spares the library its search for an iteration count, which would repeat
// these long cases. They run in the order registered here, and the first to run builds the
// company, before its own measurement begins.
BENCHMARK(BM_VoucherPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VoucherLoader)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VoucherBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ArticleTurnoverPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ArticleTurnoverCollect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ArticleTurnoverBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TopListRevenue)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TopListBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PriceListPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PriceListBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the application object exists, because Qt chooses its platform when that
    // is constructed. SetUp does this within the first case, so the pages can run without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Only text behind each ratio. A ratio above 3 does not change the exit code.
    const char* target = " (target at most 3)";
    // The two keys are the names given to TProcessCpu in the cases, not the names of the
    // functions, and must be changed together with them.
    benchkit::PrintRatio("voucher page / its bare reads", "VoucherPage", "VoucherBareReads", target);
    benchkit::PrintRatio("voucher loader / its bare reads", "VoucherLoader", "VoucherBareReads", target);
    benchkit::PrintRatio("\"Cikk forgalom 2\" page / its bare reads", "ArticleTurnoverPage", "ArticleTurnoverBareReads",
                         target);
    benchkit::PrintRatio("\"Cikk forgalom 2\" collector / its bare reads", "ArticleTurnoverCollect",
                         "ArticleTurnoverBareReads", target);
    benchkit::PrintRatio("\"Árbevétel szerint\" / its bare reads", "TopListRevenue", "TopListBareReads", target);
    benchkit::PrintRatio("\"Árlista\" / CalcItemPrice alone", "PriceListPage", "PriceListBareReads", target);
    return 0;
}
