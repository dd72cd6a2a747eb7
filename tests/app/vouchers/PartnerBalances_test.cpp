// What settles an invoice, a partner's balance on an account, the credit
// limit and an account's turnover between two posting dates.
#include "app/vouchers/PartnerBalances.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TSysr.h"
#include "base/settings/Tert.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vouchers;

namespace {

// Fills the voucher header, voucher row and partner tables with small cases worked out by hand and
// checks the amounts derived from them. Header and Referring only build records in memory; Store,
// Row and Partner write them. A settlement is tied to its invoice by the type, number and date
// that Referring copies from invoice_, so a test must set invoice_ before it calls Referring or
// Settled. Balances and turnovers per account come from the rows, and several tests therefore
// store rows without a header.
constexpr const char* kPartnerBalancesCustomer = "VEVO01";

// Every test starts with one stored customer invoice, SZ001 of 1 March over 1000, which has no
// rows.
class PartnerBalancesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("UGYFEL.BDT")});
        // The company record is shared between tests. It is saved here, given a business year from
        // 1 January to 31 December, and put back in TearDown.
        savedCompany_ = OwnCompanyRecord();
        OwnCompanyRecord().kezdho = 1;
        OwnCompanyRecord().kezdnap = 1;
        OwnCompanyRecord().vegho = 12;
        OwnCompanyRecord().vegnap = 31;
        invoice_ = Header(1, "SZ001", 3, 1, 1000);
        Store(invoice_);
    }
    void TearDown() override
    {
        OwnCompanyRecord() = savedCompany_;
        Ert() = Tert();
    }

    // Builds a live header (stat 1) and writes the date twice: bdatum as year, month, day and
    // kdatum with the century 20 in front. 1 March becomes 7, 3, 1 and 20, 7, 3, 1. A test that
    // needs a void voucher sets stat to 0 afterwards.
    static THeader Header(int btip, const char* number, int month, int day, double value,
                          const char* partner = kPartnerBalancesCustomer)
    {
        THeader header = ZeroHeader();
        header.btip = uint8_t(btip);
        SetText(header.bszam, number);
        const uint8_t date[3] = {7, uint8_t(month), uint8_t(day)};
        std::memcpy(header.bdatum, date, 3);
        header.kdatum[0] = 20;
        std::memcpy(header.kdatum + 1, date, 3);
        SetText(header.ugyf, partner);
        header.ertek = value;
        header.stat = 1;
        return header;
    }

    // Points the new voucher at invoice_ as it stands at the time of the call. The invoice's
    // bdatum has no century, so hdatum gets the 20 separately.
    THeader Referring(int btip, const char* number, int month, int day, double value) const
    {
        THeader header = Header(btip, number, month, day, value);
        header.htip = invoice_.btip;
        std::memcpy(header.hszam, invoice_.bszam, 8);
        header.hdatum[0] = 20;
        std::memcpy(header.hdatum + 1, invoice_.bdatum, 3);
        return header;
    }

    // Writes one row with the given debit account in fk1 and credit account in fk2, and leaves the
    // second pair blank.
    void Row(const THeader& header, int line, const char* debit, const char* credit, double amount,
             const char* article = "CIKK1")
    {
        auto row = Zero<schema::BIZTET_Record>();
        // Header and row records begin with the same key bytes, so one copy ties the row to its
        // voucher. This holds only as long as both layouts agree over kVoucherKeyLength.
        std::memcpy(&row, &header, kVoucherKeyLength);
        row.sor = uint8_t(line);
        std::memcpy(row.kdatum, header.kdatum, 4);
        std::memcpy(row.ugyf, header.ugyf, 6);
        SetText(row.fk1, debit);
        SetText(row.fk2, credit);
        SetText(row.fk3, "");
        SetText(row.fk4, "");
        SetText(row.ckod, article);
        row.ertek = amount;
        // A void header thus gives a void row, provided stat is changed before Row is called.
        row.stat = header.stat;
        InsertRecord(man_.Biztet(), row);
    }

    // The limit is a count of Sysr().creditunit, not an amount. The collector goes into gy1, the
    // first of the two links.
    void Partner(const char* code, uint16_t limit, const char* collector = "")
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        SetText(partner.kod, code);
        SetText(partner.gy1, collector);
        SetText(partner.gy2, "");
        partner.hlimit = limit;
        InsertRecord(man_.Ugyfel(), partner);
    }

    void Store(THeader header) { InsertRecord(man_.Bizfej(), header); }

    // Clears both results first, so that a value left by an earlier call in the same test cannot
    // pass for a new one.
    double Settled(bool& reversed, THeader& latest)
    {
        reversed = false;
        latest = ZeroHeader();
        return InvoiceSettledAmount(*man_.Bizfej(), *man_.Biztet(), invoice_, reversed, latest);
    }

    TTestInstallation installation_;
    TTopMan man_;
    // The invoice that Settled asks about and Referring points to; tests replace it to move on to
    // another voucher.
    THeader invoice_;
    TOwnCompanyRecord savedCompany_{};
};

TEST_F(PartnerBalancesTest, CreditNotesAndCashVouchersSettleByTheirValue)
{
    // Types 3 and 7 add and type 8 takes away: 300 + 200 - 50 = 450. The type 1 voucher refers to
    // the invoice too, but its 999 is not counted.
    for (const THeader& v : {Referring(3, "JV1", 3, 5, 300), Referring(7, "PB1", 3, 9, 200),
                             Referring(8, "PK1", 3, 7, 50), Referring(1, "SZ2", 3, 10, 999)})
        Store(v);
    // With the latest date of all, the void voucher would show up both in the sum and in latest if
    // stat were ignored.
    THeader voided = Referring(7, "PB2", 3, 20, 400);
    voided.stat = 0;
    Store(voided);
    bool reversed = false;
    THeader latest;
    EXPECT_DOUBLE_EQ(Settled(reversed, latest), 450);
    EXPECT_FALSE(reversed);
    // The date decides, not the order of storing: PB1 of 9 March beats PK1 of 7 March, which was
    // stored after it.
    EXPECT_EQ(QByteArray(latest.bszam, 3), "PB1");

    // A supplier invoice counts the other way round.
    invoice_ = Header(2, "BE001", 3, 1, 1000);
    Store(invoice_);
    Store(Referring(4, "JV2", 3, 5, 300));
    Store(Referring(7, "PB3", 3, 5, 100));
    EXPECT_DOUBLE_EQ(Settled(reversed, latest), 200);

    // Other types settle nothing.
    invoice_ = Header(12, "SL001", 3, 1, 1000);
    Store(Referring(3, "JV3", 3, 5, 300));
    EXPECT_DOUBLE_EQ(Settled(reversed, latest), 0);
}

TEST_F(PartnerBalancesTest, TheFirstOfTwoSettlementsOfADayIsTheLatest)
{
    Store(Referring(3, "JV1", 3, 5, 100));
    Store(Referring(3, "JV2", 3, 5, 100));
    bool reversed = false;
    THeader latest;
    EXPECT_DOUBLE_EQ(Settled(reversed, latest), 200);
    // Both amounts are summed, but only a later date replaces latest; on a tie the first voucher
    // stays.
    EXPECT_EQ(QByteArray(latest.bszam, 3), "JV1");
}

TEST_F(PartnerBalancesTest, AStornoOfTheInvoiceSettlesItWhole)
{
    Store(Referring(9, "SZ001", 3, 2, 1000));
    Store(Referring(3, "JV1", 3, 5, 300));
    bool reversed = false;
    THeader latest;
    // The result is the invoice's own 1000, not 1300: once a storno is found, the 300 of the
    // credit note no longer adds to it.
    EXPECT_DOUBLE_EQ(Settled(reversed, latest), 1000);
    EXPECT_TRUE(reversed);
}

TEST_F(PartnerBalancesTest, AVoucherOfAnAdvanceArticleSettlesNothing)
{
    // An advance is recognised by the article code in the voucher's rows, so both receipts need a
    // row here. PB1 carries ELOLEG and its 300 drops out; PB2 keeps its 200.
    Ert().AdvanceItems = {QByteArray("ELOLEG  ")};
    const THeader advance = Referring(7, "PB1", 3, 5, 300);
    Store(advance);
    Row(advance, 1, "381", "311", 300, "ELOLEG");
    const THeader receipt = Referring(7, "PB2", 3, 6, 200);
    Store(receipt);
    Row(receipt, 1, "381", "311", 200);
    bool reversed = false;
    THeader latest;
    EXPECT_DOUBLE_EQ(Settled(reversed, latest), 200);
}

TEST_F(PartnerBalancesTest, ABalanceCountsTheRowsOfTheYearUpToTheEndDate)
{
    struct TCase {
        int month, day;
        const char* debit;
        const char* credit;
        double amount;
    };
    // 1 January and the end date count; the other partner's and other
    // account's rows do not.
    const TCase rows[] = {{1, 1, "311", "911", 100}, {3, 1, "311", "911", 50}, {3, 2, "381", "311", 30},
                          {3, 3, "311", "911", 1000}, {2, 1, "312", "911", 7}};
    // Numbers the vouchers so that every row gets a key of its own.
    int n = 0;
    for (const TCase& c : rows) {
        const THeader header = Header(1, QByteArray::number(++n).constData(), c.month, c.day, c.amount);
        Row(header, 1, c.debit, c.credit, c.amount);
    }
    Row(Header(1, "X", 1, 5, 9, "VEVO02"), 1, "311", "911", 9, "CIKK1");
    // Debits add and credits subtract: 100 + 50 - 30 = 120. The row of 3 March lies past the end
    // date.
    EXPECT_DOUBLE_EQ(PartnerAccountBalance(kPartnerBalancesCustomer, PackedDate{20, 7, 3, 2}, *man_.Biztet(), "311"), 120);
    // With the end date at 31 December the 1000 of 3 March joins in: 1120.
    EXPECT_DOUBLE_EQ(PartnerAccountBalance(kPartnerBalancesCustomer, PackedDate{20, 7, 12, 31}, *man_.Biztet(), "311"), 1120);
}

TEST_F(PartnerBalancesTest, TheCreditLimitMustBeGreaterThanTheBalance)
{
    // The section lists the customer accounts, and the balance held against the limit is the sum
    // over both of them.
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"),
                            ToCp1250(QStringLiteral("[Vevő folyószámla]\r\n1=311\r\n2=312\r\n")));
    // Makes a limit of 5 stand for 5000.
    Sysr().creditunit = 1000;
    struct TCase {
        const char* partner;
        uint16_t limit;
        double onFirst, onSecond;
        bool within;
    };
    // Limit 0 means no limit, so P0 passes with 900000. P1 owes 3000 + 2000 = 5000, which equals
    // its limit and is refused; P2 with 4999 passes. A negative balance, as for P4, is within the
    // limit.
    const TCase cases[] = {{"P0", 0, 900000, 0, true},   {"P1", 5, 3000, 2000, false},
                           {"P2", 5, 3000, 1999, true},  {"P3", 5, 0, 0, true},
                           {"P4", 1, -5000, 0, true}};
    for (const TCase& c : cases) {
        Partner(c.partner, c.limit);
        const THeader first = Header(1, c.partner, 3, 1, c.onFirst, c.partner);
        Row(first, 1, "311", "911", c.onFirst);
        // The added "b" gives the second voucher its own number; otherwise its row 1 would have
        // the same key as row 1 of the first.
        const THeader second = Header(1, (QByteArray(c.partner) + "b").constData(), 3, 1, c.onSecond, c.partner);
        Row(second, 1, "312", "911", c.onSecond);
        // For a known partner both functions must give the same answer.
        EXPECT_EQ(CheckPartnerCreditLimit(*man_.Ugyfel(), *man_.Biztet(), c.partner), c.within) << c.partner;
        EXPECT_EQ(PartnerWithinCreditLimit(*man_.Ugyfel(), *man_.Biztet(), c.partner), c.within) << c.partner;
    }
}

TEST_F(PartnerBalancesTest, AnUnknownPartnerOrCollectorIsRefused)
{
    // Turns a refusal into its text. An empty string means that the check went through without
    // throwing.
    const auto message = [&](const char* code) {
        try {
            CheckPartnerCreditLimit(*man_.Ugyfel(), *man_.Biztet(), code);
        } catch (const EBorvikaException& e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(message("X"), QStringLiteral("Nemlétező ügyfélkód: X!"));
    // GYUJT is not stored yet, so the link of TAG1 leads nowhere until the record is added below.
    Partner("TAG1", 0, "GYUJT");
    EXPECT_EQ(message("TAG1"), QString());  // the link is not asked
    // With ugyfcsop at 1 the check follows gy1, and the message names the missing collector, not
    // the partner asked about.
    Ert().ugyfcsop = 1;
    EXPECT_EQ(message("TAG1"), QStringLiteral("Nemlétező ügyfélkód: GYUJT!"));
    Partner("GYUJT", 0);
    EXPECT_EQ(message("TAG1"), QString());
}

TEST_F(PartnerBalancesTest, ATurnoverSumsBothSidesOfTheAccountBetweenTwoDates)
{
    struct TCase {
        int btip;
        const char* number;
        int month, day;
        const char* debit;
        const char* credit;
        double amount;
    };
    const TCase rows[] = {
        {1, "A1", 3, 1, "311", "911", 100},     // debit
        {1, "A2", 3, 31, "911", "311", 40},     // credit, on the last day
        {3, "A3", 3, 10, "311", "381", -25},    // a negative debit is a credit
        {3, "A4", 3, 11, "381", "311", -5},     // a negative credit is a debit
        {1, "A5", 2, 28, "311", "911", 1000},   // before
        {1, "A6", 4, 1, "311", "911", 1000},    // after
        {14, "T1", 3, 5, "311", "911", 7000},   // a type the manager leaves out
        {0, "ezaro1", 3, 6, "311", "491", 300}, // result closing
        {0, "zaras1", 3, 7, "491", "311", 600}, // balance closing
    };
    for (const TCase& c : rows) {
        const THeader header = Header(c.btip, c.number, c.month, c.day, c.amount);
        Row(header, 1, c.debit, c.credit, c.amount);
    }
    // Lies between the two dates, so only its stat keeps the 50 out of the debit.
    THeader voided = Header(1, "V1", 3, 15, 50);
    voided.stat = 0;
    Row(voided, 1, "311", "911", 50);

    // The caller decides by type which vouchers count; refusing 14 keeps the 7000 of T1 out.
    const auto noPlanning = [](int btip) { return btip != 14; };
    // The starting -1 would shift both sums if the function added to its outputs without setting
    // them first.
    double debit = -1, credit = -1;
    // The same row table is passed for both table parameters, and each row still counts once.
    AccountTurnover(PackedDate{20, 7, 3, 1}, PackedDate{20, 7, 3, 31}, *man_.Biztet(), *man_.Biztet(), "311", {},
                    noPlanning, debit, credit);
    // 100 from A1, 5 from the negative credit of A4, and 300 from the result closing.
    EXPECT_DOUBLE_EQ(debit, 100 + 5 + 300);
    // 40 from A2, 25 from the negative debit of A3, and 600 from the balance closing.
    EXPECT_DOUBLE_EQ(credit, 40 + 25 + 600);
    // With both options set the closing vouchers drop out: the debit loses the 300 of ezaro1, the
    // credit the 600 of zaras1.
    AccountTurnover(PackedDate{20, 7, 3, 1}, PackedDate{20, 7, 3, 31}, *man_.Biztet(), *man_.Biztet(), "311",
                    TTurnoverOptions{true, true}, noPlanning, debit, credit);
    EXPECT_DOUBLE_EQ(debit, 105);
    EXPECT_DOUBLE_EQ(credit, 65);
}

TEST_F(PartnerBalancesTest, ResultAccountsAreReadOnTheSecondPairOfAccounts)
{
    THeader header = Header(1, "R1", 3, 1, 80);
    // Built by hand because Row leaves fk3 and fk4 blank, and this case needs 611 in fk4.
    auto row = Zero<schema::BIZTET_Record>();
    std::memcpy(&row, &header, kVoucherKeyLength);
    row.sor = 1;
    std::memcpy(row.kdatum, header.kdatum, 4);
    SetText(row.fk1, "311");
    SetText(row.fk2, "911");
    SetText(row.fk3, "");
    SetText(row.fk4, "611");
    row.ertek = 80;
    row.stat = 1;
    InsertRecord(man_.Biztet(), row);
    const auto all = [](int) { return true; };
    double debit = 0, credit = 0;
    AccountTurnover(PackedDate{20, 7, 1, 1}, PackedDate{20, 7, 12, 31}, *man_.Biztet(), *man_.Biztet(), "611", {},
                    all, debit, credit);
    EXPECT_DOUBLE_EQ(credit, 80);
    // The same row also answers for 911 through its first pair, again with the full 80.
    AccountTurnover(PackedDate{20, 7, 1, 1}, PackedDate{20, 7, 12, 31}, *man_.Biztet(), *man_.Biztet(), "911", {},
                    all, debit, credit);
    EXPECT_DOUBLE_EQ(credit, 80);
}

// An invoice with one row on the customer account, due on the day given.
THeader DueInvoice(const char* number, int dueMonth, int dueDay, double amount)
{
    THeader header = ZeroHeader();
    header.btip = 1;
    SetText(header.bszam, number);
    // The voucher date is 15 January whatever the due date, so the bands can only follow from
    // fdatum.
    const uint8_t date[3] = {7, 1, 15};
    std::memcpy(header.bdatum, date, 3);
    header.kdatum[0] = 20;
    std::memcpy(header.kdatum + 1, date, 3);
    const uint8_t due[4] = {20, 7, uint8_t(dueMonth), uint8_t(dueDay)};
    std::memcpy(header.fdatum, due, 4);
    SetText(header.ugyf, kPartnerBalancesCustomer);
    header.ertek = amount;
    header.stat = 1;
    // Must agree with the number of rows the test stores for the voucher.
    header.tetdb = 1;
    return header;
}

TEST_F(PartnerBalancesTest, OpenInvoicesByBandsOfDaysOverdue)
{
    struct TCase {
        const char* number;
        int dueMonth, dueDay;
        double amount, paid;
        bool reversed;
    };
    const TCase cases[] = {
        {"DUE0331", 3, 31, 100, 0, false},   // due today: 1 day overdue, band 1
        {"DUE0301", 3, 1, 200, 50, false},   // 31 days: band 2, 150 open
        {"DUE0405", 4, 5, 400, 0, false},    // not yet due: band 0
        {"DUE0101", 1, 1, 800, 0, false},    // past the last band: left out
        {"STORNO", 3, 31, 1600, 0, true},    // reversed: not aged
        {"PAID", 3, 31, 3200, 3200, false},  // settled: nothing open
    };
    for (const TCase& c : cases) {
        THeader invoice = DueInvoice(c.number, c.dueMonth, c.dueDay, c.amount);
        Store(invoice);
        Row(invoice, 1, "311", "911", c.amount);
        // Has to come before Referring, which ties the receipt or the storno to this invoice.
        invoice_ = invoice;
        if (c.paid != 0) {
            // The number field holds eight characters, so the prefixed number is cut to fit.
            THeader receipt = Referring(7, (QByteArray("P") + c.number).left(8).constData(), 3, 10, c.paid);
            receipt.tetdb = 1;
            Store(receipt);
            Row(receipt, 1, "381", "311", c.paid);
        }
        if (c.reversed)
            Store(Referring(9, c.number, 3, 20, c.amount));
    }
    TAgeList ages(*man_.Bizfej(), *man_.Bizfej(), *man_.Biztet());
    // Result counts the bands from 1 and uses 0 for what is not yet due. Both end days count: from
    // 1 March to 31 March is 31 days, hence band 2, while 1 January gives 90 and lies past 60.
    ages.Bands = {{1, 30}, {31, 60}};
    TAccountList accounts{};
    accounts[0] = "311";
    ages.Collect("", "ZZZZZZ", PackedDate{20, 7, 3, 31}, false, 0, accounts, 1);
    // Result is keyed by the partner code padded to six characters.
    const QByteArray partner = QByteArray(kPartnerBalancesCustomer).leftJustified(6, ' ');
    const std::map<std::pair<QByteArray, int>, double> expected = {
        {{partner, 0}, 400}, {{partner, 1}, 100}, {{partner, 2}, 150}};
    // The whole map is compared, so invoices that are reversed, settled or too old must leave no
    // entry behind. The fixture's SZ001, which has no rows, adds nothing either.
    EXPECT_EQ(ages.Result, expected);

    // A partner the caller leaves out adds nothing.
    TAgeList none(*man_.Bizfej(), *man_.Bizfej(), *man_.Biztet());
    none.Bands = ages.Bands;
    // Left unset, as in ages above, the filter lets the partner through.
    none.IncludePartner = [](const QByteArray&) { return false; };
    none.Collect("", "ZZZZZZ", PackedDate{20, 7, 3, 31}, false, 0, accounts, 1);
    EXPECT_TRUE(none.Result.empty());
}

TEST_F(PartnerBalancesTest, ThePartnersBalancesAndLatestEvents)
{
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"),
                            ToCp1250(QStringLiteral("[Vevő folyószámla]\r\n1=311\r\n")));
    THeader invoice = invoice_;
    invoice.tetdb = 1;
    Row(invoice, 1, "311", "911", 1000);
    // the fixture's invoice was stored with no rows; store the row count
    THeader stored = invoice;
    uint8_t key[255] = {};
    std::memcpy(key, &invoice, kVoucherKeyLength);
    THeader current{};
    // The update rewrites the record that the last read positioned on, so the header must first be
    // found by its key.
    ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &current, 0, key));
    ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kUpdate, &stored, 0, key));
    Store(Referring(3, "JV1", 3, 5, 300));

    const THeader reversed = Header(1, "SZ002", 3, 2, 5000);
    Store(reversed);
    // Moved to SZ002 so that the storno below refers to it. The 5000 then appears on neither side
    // of the balance.
    invoice_ = reversed;
    Store(Referring(9, "ST002", 3, 3, 5000));

    // Refers to no invoice, so it counts as invoiced and settled at once and leaves the open
    // amount unchanged.
    THeader cash = Header(7, "PB1", 3, 8, 50);
    Store(cash);
    THeader qualified = Header(7, "PB2", 3, 9, 70);
    qualified.etip = 1;  // qualification 1 does not count
    Store(qualified);

    TPartnerBalances balances;
    std::vector<TPartnerBalanceRow> rows;
    CalcPartnerBalances(kPartnerBalancesCustomer, balances, *man_.Bizfej(), &rows, *man_.Biztet(), *man_.Bizfej());
    // 1000 of SZ001 and 50 of PB1. The 70 of PB2 would make it 1120.
    EXPECT_DOUBLE_EQ(balances.customer.invoiced, 1050);
    EXPECT_DOUBLE_EQ(balances.customer.settled, 350);
    EXPECT_DOUBLE_EQ(balances.customer.open, 700);
    EXPECT_EQ(QByteArray(balances.customer.latestInvoiceNumber, 3), "PB1");
    // PB1 is later, but the latest settlement is the voucher that settles an invoice, here JV1.
    EXPECT_EQ(QByteArray(balances.customer.latestSettlementNumber, 3), "JV1");
    EXPECT_DOUBLE_EQ(balances.customer.latestSettlementAmount, 300);
    // Only SZ001 still has something open: 1000 - 300 = 700.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].open, 700);
    EXPECT_DOUBLE_EQ(balances.supplier.invoiced, 0);
}

} // namespace
