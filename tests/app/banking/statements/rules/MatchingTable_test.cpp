// The matching table of a partner's open currency invoices: which invoices
// it lists and with what amounts, the edit of an invoice's currency amount
// and when the table may be taken over.
#include "tests/app/banking/statements/rules/StatementFixture.h"

#include "app/banking/statements/rules/MatchingTable.h"
#include "base/helpers/VoucherTexts.h"

#include <cmath>
#include <cstring>

namespace bankingtest {
namespace {

using vouchers::SetText;

class MatchingTableTest : public StatementTest {
protected:
    // The base set-up runs first because it fills man_ and makes a saver; that saver is then
    // replaced by one built from settings with foreign currency switched on.
    void SetUp() override
    {
        StatementTest::SetUp();
        // The invoices' currency rows are written only with currencies in use.
        vouchers::TVoucherSettings settings = Settings();
        settings.foreignCurrency = true;
        saver_ = std::make_unique<vouchers::TTetelSave>(settings);
        saver_->BindTables(&man_);
        // The account is padded to eight characters, the form in which the listed rows carry it: a
        // later check compares row.debit with this value directly.
        setup_.statementAccount = QByteArray(kBank).leftJustified(8, ' ');
        setup_.statementCurrency = "EUR";
        setup_.homeCurrency = "HUF";
        // The rate differs on purpose from the invoices' own 400, so a result shows which of the
        // two was used: 100 000 is 250 at 400 but 263.16 at 380.
        setup_.buyingRate = 380;
        setup_.customerAccounts[0] = vouchertest::kDebit;
    }
    // A customer invoice of 100 000, in euro (250) unless currency is empty.
    THeader CurrencyInvoice(const char* number, const char* currency, const char* partner = vouchertest::kCustomer)
    {
        vouchers::TItems items;
        THeader header = Invoice(number, {{100000, 1}}, items);
        SetText(header.ugyf, partner);
        if (*currency != 0) {
            SetText(items[0].deviza, currency);
            // 250 at the rate 400 makes the row's 100 000, so the home and currency amounts of the
            // invoice agree.
            items[0].devertek = 250;
            items[0].arfolyam = 400;
        }
        EXPECT_TRUE(SaveNew(*saver_, header, items, 1));
        return Stored(header);
    }
    // A type-3 voucher paying the invoice on the customer account.
    void Pay(const THeader& invoice, const char* number, double amount)
    {
        vouchers::TItems items;
        THeader header = Invoice(number, {{amount, 1}}, items);
        header.btip = 3;
        // The voucher names the invoice it pays by type, number and date. hdatum has the century
        // in front of the three bytes of bdatum, hence the 20 and the copy from the second byte
        // on.
        header.htip = invoice.btip;
        std::memcpy(header.hszam, invoice.bszam, 8);
        header.hdatum[0] = 20;
        std::memcpy(header.hdatum + 1, invoice.bdatum, 3);
        SetText(items[0].fk1, kBank);
        SetText(items[0].fk2, vouchertest::kDebit);
        SetText(items[0].ckod, kBankArticle);
        items[0].kod = kBankCode;
        EXPECT_TRUE(SaveNew(*saver_, header, items, 1));
    }
    // setup_ is read at the moment of the call, so a test that wants another statement currency
    // changes setup_ first and loads again.
    std::vector<banking::TMatchRow> Load() { return banking::LoadOpenInvoices(man_, vouchertest::kCustomer, setup_); }

    banking::TMatchSetup setup_;
};

TEST_F(MatchingTableTest, OnlyThePartnersOpenCurrencyInvoicesAreListed)
{
    // One invoice for each reason to be left out or kept: HOME has no currency, PAID is settled in
    // full, OTHER belongs to another partner, HALF keeps 100 000 - 40 000 = 60 000 open, and OPEN
    // is untouched.
    CurrencyInvoice("HOME", "");
    Pay(CurrencyInvoice("PAID", "EUR"), "FIZ1", 100000);
    Pay(CurrencyInvoice("HALF", "EUR"), "FIZ2", 40000);
    CurrencyInvoice("OPEN", "EUR");
    CurrencyInvoice("OTHER", "EUR", vouchertest::kPlainPartner);
    const std::vector<banking::TMatchRow> rows = Load();
    ASSERT_EQ(rows.size(), 2u);
    // The id is built from the invoice's type, number and date, joined by hyphens.
    EXPECT_EQ(rows[0].id, QStringLiteral("1-HALF-07.03.10"));
    EXPECT_DOUBLE_EQ(rows[0].homeOpen, 60000);
    EXPECT_EQ(rows[1].id, QStringLiteral("1-OPEN-07.03.10"));
    EXPECT_DOUBLE_EQ(rows[1].homeOpen, 100000);
    EXPECT_DOUBLE_EQ(rows[1].currencyOpen, 250);
    for (const banking::TMatchRow& row : rows) {
        EXPECT_EQ(row.invoiceCurrency, "EUR");
        EXPECT_EQ(row.debit, setup_.statementAccount);
    }
}

TEST_F(MatchingTableTest, TheStatementsCurrencyDecidesTheTypeAndTheValue)
{
    CurrencyInvoice("OPEN", "EUR");
    struct Case {
        const char* statementCurrency;
        char type;
        double value;
    };
    // For the USD statement 100 000 / 380 is 263.157..., rounded to 263.16; the euro amount of the
    // invoice plays no part there. The type character changes together with the way the value is
    // found.
    const std::vector<Case> cases = {
        {"EUR", '3', 250},                              // the invoice's own currency amount
        {"USD", '5', std::round(100000.0 / 380 * 100) / 100},  // the home amount at the buying rate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statementCurrency);
        setup_.statementCurrency = c.statementCurrency;
        const std::vector<banking::TMatchRow> rows = Load();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].type, c.type);
        EXPECT_DOUBLE_EQ(rows[0].value, c.value);
        EXPECT_EQ(rows[0].statementCurrency, c.statementCurrency);
    }
}

TEST_F(MatchingTableTest, EditingTheCurrencyAmountKeepsTheRowsRateAlsoFromZero)
{
    CurrencyInvoice("OPEN", "EUR");
    std::vector<banking::TMatchRow> rows = Load();
    ASSERT_EQ(rows.size(), 1u);
    banking::TMatchRow& row = rows[0];
    // The arguments after the row are the old and the new currency amount. The three edits run on
    // the same row, so each starts from what the one before left.
    banking::CurrencyAmountChanged(row, 250, 0, setup_);
    EXPECT_DOUBLE_EQ(row.homeOpen, 0);
    banking::CurrencyAmountChanged(row, 0, 100, setup_);
    EXPECT_DOUBLE_EQ(row.homeOpen, 40000) << "the rate the row was listed at, never 0 / 0";
    EXPECT_DOUBLE_EQ(row.value, 100);
    // At the listed rate of 400, 50 gives 20 000, so passing through zero has not disturbed the
    // rate for later edits.
    banking::CurrencyAmountChanged(row, 100, 50, setup_);
    EXPECT_DOUBLE_EQ(row.homeOpen, 20000);
}

TEST_F(MatchingTableTest, TheTableIsTakenOverWhenCompleteAndItsSumAgrees)
{
    banking::TMatchRow coded;
    coded.code = "50";
    coded.debit = "384";
    coded.credit = "311";
    banking::TMatchRow uncoded = coded;
    uncoded.code = "";
    // The base row is taken by value, so coded and uncoded stay unchanged and can be used again in
    // several cases.
    const auto row = [](banking::TMatchRow base, double value, double home) {
        base.value = value;
        base.currencyOpen = value;
        base.homeOpen = home;
        return base;
    };
    struct Case {
        const char* name;
        std::vector<banking::TMatchRow> rows;
        bool currencyMode;
        double amount;
        bool complete;
    };
    // In binary floating point 0.1 + 0.2 is not exactly 0.3, so the first case passes only if the
    // comparison allows for rounding. The uncoded row of 20 000 brings the home sum to the wanted
    // 60 000, so that case fails for the missing code alone; with zero amounts the same missing
    // code does no harm.
    const std::vector<Case> cases = {
        {"currency sum agrees", {row(coded, 0.1, 40), row(coded, 0.2, 80)}, true, 0.3, true},
        {"currency sum differs", {row(coded, 100, 40000)}, true, 99, false},
        {"home sum agrees", {row(coded, 100, 40000), row(coded, 50, 20000)}, false, 60000, true},
        {"last row without its code", {row(coded, 100, 40000), row(uncoded, 50, 20000)}, false, 60000, false},
        {"an empty row is complete", {row(coded, 100, 40000), row(uncoded, 0, 0)}, false, 40000, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(banking::MatchingTableComplete(c.rows, c.currencyMode, c.amount), c.complete) << c.name;
}

} // namespace
} // namespace bankingtest
