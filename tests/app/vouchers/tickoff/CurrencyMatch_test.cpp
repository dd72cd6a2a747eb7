// The blocks of the currency matching over vouchers written by the voucher
// save: what settles an invoice (by reference, else by its number), the
// conversion of another currency by the invoice's or the bank's rate, the
// settlements of no listed invoice and the two tolerances.
#include "app/vouchers/tickoff/CurrencyMatch.h"

#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherNumbering.h"
#include "schema/records/DEVIZA.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace vouchers::tickoff;
using vouchers::SetText;
using vouchertest::kCustomer;
using vouchertest::kPlainPartner;

constexpr const char* kAccount = "311";

// One item of a saved voucher, from fk1 to fk2; foreign amounts in currency.
struct TMatchItem {
    const char* fk1;
    const char* fk2;
    double home;
    double foreign = 0;
    const char* currency = "EUR";
};

struct TMatchVoucher {
    uint8_t type;
    const char* number;
    int month;
    int day;
    std::vector<TMatchItem> items;
    const char* partner = kCustomer;
    // The invoice it refers to (type 0: none), dated the day of the month.
    uint8_t referencedType = 0;
    const char* referencedNumber = "";
    int referencedMonth = 0;
    int referencedDay = 0;
};

struct TMatchCase {
    const char* name;
    std::vector<TMatchVoucher> vouchers;
    std::function<void(TCurrencyMatchParams&)> asked;
    // Each block: its partner and sums, its rows, its totals by currency;
    // then the run's sums and totals.
    std::vector<std::string> blocks;
    std::vector<std::string> missing = {};
};

// A failing case is named by its name, not its bytes.
void PrintTo(const TMatchCase& c, std::ostream* out) { *out << c.name; }

void NoChange(TCurrencyMatchParams&) {}

std::string Money(double value) { return QString::number(value, 'f', 2).toStdString(); }

std::string Code(const QByteArray& bytes) { return bytes.trimmed().toStdString(); }

std::string Totals(const std::string& lead, const TCurrencyTotals& totals)
{
    std::string text;
    for (const auto& [code, sums] : totals)
        text += lead + ' ' + Code(code) + ' ' + Money(sums.invoiced) + " / " + Money(sums.settled) + '\n';
    return text;
}

// invoice: number, currency, foreign = home @ rate; settlement: number,
// home, then each currency with its conversion; total: invoiced / settled.
std::string Describe(const std::vector<TMatchBlock>& blocks, const TCurrencyMatchRun& run)
{
    std::string text;
    for (const TMatchBlock& block : blocks) {
        text += Code(block.partner) + ' ' + Money(block.invoiced) + " / " + Money(block.settled) + '\n';
        for (const TMatchRow& row : block.rows) {
            switch (row.kind) {
            case TMatchRowKind::Invoice:
                text += "  invoice " + Code(row.number) + ' ' + Code(row.currency) + ' ' + Money(row.invoicedForeign)
                        + " = " + Money(row.invoicedHome) + " @" + QString::number(row.rate, 'f', 4).toStdString();
                break;
            case TMatchRowKind::Settlement:
                text += "  settles " + Code(row.number) + ' ' + Money(row.settledHome) + ':';
                for (const TCurrencySlot& slot : row.amounts) {
                    text += ' ' + Code(slot.currency) + ' ' + Money(slot.foreign);
                    if (slot.converted)
                        text += " -> " + Money(*slot.converted);
                }
                break;
            case TMatchRowKind::Total:
                text += "  total " + Money(row.invoicedHome) + " / " + Money(row.settledHome);
                break;
            }
            text += '\n';
        }
        text += Totals(" ", block.totals);
    }
    text += "run " + Money(run.invoiced) + " / " + Money(run.settled) + '\n';
    return text + Totals("run", run.totals);
}

class CurrencyMatchTest : public vouchertest::VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("DEVIZA.BDT")});
        AddAccount("381");
        // The bank's buying rates of the year: EUR 310, USD 200; no CHF.
        AddRate("EUR", "978", 310);
        AddRate("USD", "840", 200);
    }

    void AddRate(const char* currency, const char* series, double buying)
    {
        auto record = Zero<schema::DEVIZA_Record>();
        SetText(record.bank, "MNB");
        SetText(record.iso, currency);
        std::memcpy(record.szam, series, 3);
        const uint8_t date[4] = {20, 7, 1, 1};
        std::memcpy(record.datum, date, 4);
        record.vetel = buying;
        record.eladas = buying + 10;
        InsertRecord(man_.Deviza(), record);
    }

    void Save(const TMatchVoucher& voucher)
    {
        vouchers::TVoucherSettings settings = Settings();
        settings.foreignCurrency = true;
        vouchers::TTetelSave saver(settings);
        saver.BindTables(&man_);
        vouchers::TItems items;
        vouchers::ClearItems(items);
        vouchers::THeader header = vouchers::ZeroHeader();
        vouchers::InitVoucherHeader(settings, header, true);
        header.btip = voucher.type;
        SetText(header.bszam, voucher.number);
        header.htip = voucher.referencedType;
        SetText(header.hszam, voucher.referencedNumber);
        if (voucher.referencedMonth != 0) {
            const uint8_t referenced[4] = {20, 7, uint8_t(voucher.referencedMonth), uint8_t(voucher.referencedDay)};
            std::memcpy(header.hdatum, referenced, 4);
        }
        const uint8_t date[3] = {7, uint8_t(voucher.month), uint8_t(voucher.day)};
        std::memcpy(header.bdatum, date, 3);
        std::memcpy(header.tdatum + 1, date, 3);
        std::memcpy(header.kdatum + 1, date, 3);
        SetText(header.ugyf, voucher.partner);
        for (size_t i = 0; i < voucher.items.size(); ++i) {
            const TMatchItem& line = voucher.items[i];
            vouchers::TItemImage& item = items[i];
            item.kod = vouchertest::kIssue;
            SetText(item.fk1, line.fk1);
            SetText(item.fk2, line.fk2);
            SetText(item.fk3, "");
            SetText(item.fk4, "");
            SetText(item.ckod, vouchertest::kArticle);
            SetText(item.me, "db");
            SetText(item.muszam, "");
            SetText(item.szoveg, "tétel");
            SetText(item.deviza, line.foreign != 0 ? line.currency : "");
            item.devertek = line.foreign;
            item.menny = 1;
            item.ertek = line.home;
            item.tettip = 2;
        }
        ASSERT_TRUE(SaveNew(saver, header, items, int(voucher.items.size()))) << voucher.number;
    }

    static TCurrencyMatchParams Params()
    {
        TCurrencyMatchParams p;
        p.account = QByteArray(kAccount).leftJustified(8, ' ');
        p.fromPartner = QByteArray(6, ' ');
        p.toPartner = QByteArray(6, ' ');
        p.job = QByteArray(12, ' ');
        p.from = PackedDate{20, 7, 1, 1};
        p.to = PackedDate{20, 7, 12, 31};
        p.defaultBank = QByteArray("MNB").leftJustified(8, ' ');
        p.today = PackedDate{20, 7, 3, 15};
        return p;
    }

    struct TMatched {
        std::vector<TMatchBlock> blocks;
        std::vector<std::string> missing;
        TCurrencyMatchRun run;
    };
    // The run over the partners RAKT01, VEVO01 and VEVO02, told to stop
    // when it asks the stopAt-th time (0: never).
    TMatched Match(const TCurrencyMatchParams& params, int stopAt = 0)
    {
        TMatched matched;
        int asked = 0;
        TCurrencyMatchHooks hooks;
        hooks.stopped = [&asked, stopAt] { return ++asked == stopAt; };
        hooks.progress = [](const QByteArray&) {};
        hooks.block = [&matched](const TMatchBlock& block) { matched.blocks.push_back(block); };
        hooks.missingRate = [&matched](const QByteArray& currency) { matched.missing.push_back(Code(currency)); };
        matched.run = MatchCurrencies(man_, params, hooks);
        return matched;
    }
};

class CurrencyMatchCasesTest : public CurrencyMatchTest, public ::testing::WithParamInterface<TMatchCase> {};

TEST_P(CurrencyMatchCasesTest, EachPartnersBlockHoldsItsInvoicesWithWhatSettledThem)
{
    const TMatchCase& c = GetParam();
    for (const TMatchVoucher& voucher : c.vouchers)
        ASSERT_NO_FATAL_FAILURE(Save(voucher));
    TCurrencyMatchParams params = Params();
    c.asked(params);
    const TMatched matched = Match(params);
    EXPECT_FALSE(matched.run.stopped);
    std::string expected;
    for (const std::string& line : c.blocks)
        expected += line + '\n';
    EXPECT_EQ(Describe(matched.blocks, matched.run), expected);
    EXPECT_EQ(matched.missing, c.missing);
}

const TMatchItem kInvoice1000{kAccount, "911", 300000, 1000};

INSTANTIATE_TEST_SUITE_P(
    Cases, CurrencyMatchCasesTest,
    ::testing::Values(
        // Two vouchers refer to V1 (a reversal of type 9 among them); the
        // cash voucher that carries only V1's number is then no settlement
        // of it but one of no invoice.
        TMatchCase{"ByReference",
                   {{1, "V1", 3, 1, {kInvoice1000}},
                    {7, "P1", 3, 10, {{"381", kAccount, 152500, 500}}, kCustomer, 1, "V1", 3, 1},
                    {9, "R1", 3, 11, {{"381", kAccount, 30000, 100}}, kCustomer, 1, "V1", 3, 1},
                    {7, "V1", 3, 12, {{"381", kAccount, 1000, 3}}}},
                   NoChange,
                   {"VEVO01 300000.00 / 183500.00", "  invoice V1 EUR 1000.00 = 300000.00 @300.0000",
                    "  settles P1 152500.00: EUR 500.00", "  settles R1 30000.00: EUR 100.00",
                    "  total 300000.00 / 182500.00", "  settles V1 1000.00: EUR 3.00", "  total 0.00 / 1000.00",
                    "  EUR 1000.00 / 603.00", "run 300000.00 / 183500.00", "run EUR 1000.00 / 603.00"}},
        // Nothing refers to V2: the cash and bank vouchers numbered V2 settle it.
        TMatchCase{"ByInvoiceNumber",
                   {{1, "V2", 3, 2, {{kAccount, "911", 60000, 200}}},
                    {7, "V2", 3, 13, {{"381", kAccount, 30000, 100}}},
                    {3, "V2", 3, 14, {{"381", kAccount, 15000, 50}}}},
                   NoChange,
                   {"VEVO01 60000.00 / 45000.00", "  invoice V2 EUR 200.00 = 60000.00 @300.0000",
                    "  settles V2 15000.00: EUR 50.00", "  settles V2 30000.00: EUR 100.00",
                    "  total 60000.00 / 45000.00", "  EUR 200.00 / 150.00", "run 60000.00 / 45000.00",
                    "run EUR 200.00 / 150.00"}},
        // Dollars against a euro invoice go back into euro by the invoice's
        // rate (300) or the bank's (310), euros stay; a forint item counts in
        // the home value alone.
        TMatchCase{"AnotherCurrencyByTheInvoicesRate",
                   {{1, "V1", 3, 1, {kInvoice1000}},
                    {7, "U1", 3, 10, {{"381", kAccount, 150000, 750, "USD"}, {"381", kAccount, 500}}, kCustomer, 1,
                     "V1", 3, 1}},
                   NoChange,
                   {"VEVO01 300000.00 / 150500.00", "  invoice V1 EUR 1000.00 = 300000.00 @300.0000",
                    "  settles U1 150500.00: USD 750.00 -> 500.00", "  total 300000.00 / 150500.00",
                    "  EUR 1000.00 / 750.00", "run 300000.00 / 150500.00", "run EUR 1000.00 / 750.00"}},
        TMatchCase{"AnotherCurrencyByTheBanksRate",
                   {{1, "V1", 3, 1, {kInvoice1000}},
                    {7, "U1", 3, 10, {{"381", kAccount, 150000, 750, "USD"}, {"381", kAccount, 31000, 100}},
                     kCustomer, 1, "V1", 3, 1}},
                   [](TCurrencyMatchParams& p) { p.bankRate = true; },
                   {"VEVO01 300000.00 / 181000.00", "  invoice V1 EUR 1000.00 = 300000.00 @300.0000",
                    "  settles U1 181000.00: USD 750.00 -> 483.87 EUR 100.00", "  total 300000.00 / 181000.00",
                    "  EUR 1000.00 / 850.00", "run 300000.00 / 181000.00", "run EUR 1000.00 / 850.00"}},
        // The bank quotes no franc: told once for both dollar settlements, neither converted.
        TMatchCase{"NoBankRate",
                   {{1, "W1", 3, 1, {{kAccount, "911", 300000, 1000, "CHF"}}},
                    {7, "U1", 3, 10, {{"381", kAccount, 150000, 750, "USD"}}, kCustomer, 1, "W1", 3, 1},
                    {7, "U2", 3, 11, {{"381", kAccount, 15000, 75, "USD"}}, kCustomer, 1, "W1", 3, 1}},
                   [](TCurrencyMatchParams& p) { p.bankRate = true; },
                   {"VEVO01 300000.00 / 165000.00", "  invoice W1 CHF 1000.00 = 300000.00 @300.0000",
                    "  settles U1 150000.00: USD 750.00", "  settles U2 15000.00: USD 75.00",
                    "  total 300000.00 / 165000.00", "  CHF 1000.00 / 825.00", "run 300000.00 / 165000.00",
                    "run CHF 1000.00 / 825.00"},
                   {"CHF"}},
        // A partner with settling vouchers only: each with its first item's
        // currency, counted in its own.
        TMatchCase{"NoListedInvoice",
                   {{3, "X1", 5, 1, {{"381", kAccount, 20000, 100, "USD"}}, kPlainPartner},
                    {7, "X2", 5, 2, {{"381", kAccount, 3100, 10}}, kPlainPartner}},
                   NoChange,
                   {"VEVO02 0.00 / 23100.00", "  settles X1 20000.00: USD 100.00", "  total 0.00 / 20000.00",
                    "  settles X2 3100.00: EUR 10.00", "  total 0.00 / 3100.00", "  EUR 0.00 / 10.00",
                    "  USD 0.00 / 100.00", "run 0.00 / 23100.00", "run EUR 0.00 / 10.00", "run USD 0.00 / 100.00"}},
        // Half a forint open: within the invoice tolerance neither the
        // invoice nor its settlement is listed, within the partner's the
        // partner is not; with both off, or tolerances below, it is.
        TMatchCase{"WithinTheInvoiceTolerance",
                   {{1, "V3", 3, 3, {{kAccount, "911", 30000, 100}}},
                    {7, "P3", 3, 14, {{"381", kAccount, 29999.5, 100}}, kCustomer, 1, "V3", 3, 3}},
                   NoChange,
                   {"run 0.00 / 0.00"}},
        TMatchCase{"WithinThePartnerTolerance",
                   {{1, "V3", 3, 3, {{kAccount, "911", 30000, 100}}},
                    {7, "P3", 3, 14, {{"381", kAccount, 29999.5, 100}}, kCustomer, 1, "V3", 3, 3}},
                   [](TCurrencyMatchParams& p) { p.allInvoices = true; },
                   {"run 0.00 / 0.00"}},
        TMatchCase{"EveryInvoiceAndPartner",
                   {{1, "V3", 3, 3, {{kAccount, "911", 30000, 100}}},
                    {7, "P3", 3, 14, {{"381", kAccount, 29999.5, 100}}, kCustomer, 1, "V3", 3, 3}},
                   [](TCurrencyMatchParams& p) { p.allInvoices = p.allPartners = true; },
                   {"VEVO01 30000.00 / 29999.50", "  invoice V3 EUR 100.00 = 30000.00 @300.0000",
                    "  settles P3 29999.50: EUR 100.00", "  total 30000.00 / 29999.50", "  EUR 100.00 / 100.00",
                    "run 30000.00 / 29999.50", "run EUR 100.00 / 100.00"}},
        TMatchCase{"BelowTheTolerances",
                   {{1, "V3", 3, 3, {{kAccount, "911", 30000, 100}}},
                    {7, "P3", 3, 14, {{"381", kAccount, 29999.5, 100}}, kCustomer, 1, "V3", 3, 3}},
                   [](TCurrencyMatchParams& p) { p.invoiceTolerance = p.partnerTolerance = 0.4; },
                   {"VEVO01 30000.00 / 29999.50", "  invoice V3 EUR 100.00 = 30000.00 @300.0000",
                    "  settles P3 29999.50: EUR 100.00", "  total 30000.00 / 29999.50", "  EUR 100.00 / 100.00",
                    "run 30000.00 / 29999.50", "run EUR 100.00 / 100.00"}}),
    [](const ::testing::TestParamInfo<TMatchCase>& info) { return std::string(info.param.name); });

// A stop asked before VEVO02 leaves VEVO01's block handed over and VEVO02's not.
TEST_F(CurrencyMatchTest, AStopEndsTheWalkBeforeTheNextPartner)
{
    ASSERT_NO_FATAL_FAILURE(Save({1, "V1", 3, 1, {kInvoice1000}}));
    ASSERT_NO_FATAL_FAILURE(Save({1, "W1", 3, 1, {kInvoice1000}, kPlainPartner}));
    const TMatched whole = Match(Params());
    ASSERT_EQ(whole.blocks.size(), 2u);
    const TMatched stopped = Match(Params(), 3);
    EXPECT_TRUE(stopped.run.stopped);
    ASSERT_EQ(stopped.blocks.size(), 1u);
    EXPECT_EQ(Code(stopped.blocks[0].partner), kCustomer);
}

} // namespace
