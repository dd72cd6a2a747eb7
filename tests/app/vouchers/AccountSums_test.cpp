// Account lists of the PARAM file and the sums of what one voucher booked
// on them, by side, by kind and with the currency amounts.
#include "app/vouchers/AccountSums.h"

#include "base/core/CodePage.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZTET.h"
#include "schema/records/DEVIZA.h"
#include "schema/records/SZAMLA.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vouchers;

namespace {

// Fills the whole field with blanks, then lays the text over its start without a terminating zero,
// as the fixed-width record fields hold it. The copy goes by the text's own length, so the text
// must be no longer than width.
void AccountSumsPut(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

// One item row to be booked: a debit and a credit account with the amount in home currency. A
// currency code adds a second record that holds the foreign amount.
struct TRowSpec {
    const char* debit;
    const char* credit;
    double home;
    const char* currency = nullptr;  // none: no BIZDEV record
    double foreign = 0;
};

// Each test gets empty company tables and a list with the single account 311, so the expected sums
// depend on nothing but the vouchers it books itself.
class AccountSumsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZDEV.BDT"), QStringLiteral("SZAMLA.BDT"),
                             QStringLiteral("DEVIZA.BDT")});
        list_ = {};
        list_[0] = "311";
    }
    // Ert() is a global that the tax currency test fills; without the reset its codes would carry
    // over into tests that run later.
    void TearDown() override { Ert() = Tert(); }

    // A voucher of the type with these rows; line 2 of three rows is left
    // out of the file when gap is set.
    THeader Voucher(int btip, const std::vector<TRowSpec>& rows, bool gap = false)
    {
        THeader header = ZeroHeader();
        header.btip = uint8_t(btip);
        // The running number gives each voucher a key of its own, so several vouchers in one test
        // share the table without adding to each other's sums.
        AccountSumsPut(header.bszam, 8, QByteArray::number(++number_).constData());
        header.bdatum[0] = 7;
        header.bdatum[1] = 3;
        header.bdatum[2] = 1;
        header.tetdb = uint8_t(rows.size() + (gap ? 1 : 0));
        int line = 0;
        for (const TRowSpec& spec : rows) {
            if (gap && line == 1)
                ++line;
            auto row = Zero<schema::BIZTET_Record>();
            // The row starts with the same key fields as the header, so copying that many bytes
            // ties it to its voucher; the line number then completes the key.
            std::memcpy(&row, &header, kVoucherKeyLength);
            row.sor = uint8_t(++line);
            AccountSumsPut(row.fk1, 8, spec.debit);
            AccountSumsPut(row.fk2, 8, spec.credit);
            row.ertek = spec.home;
            row.stat = 1;
            InsertRecord(man_.Biztet(), row);
            if (!spec.currency)
                continue;
            auto currency = Zero<schema::BIZDEV_Record>();
            // This copy takes the longer row key, line number included, which is how a currency
            // record belongs to one row and not to the whole voucher. It must come after row.sor
            // is set.
            std::memcpy(&currency, &row, kRowKeyLength);
            currency.devertek = spec.foreign;
            AccountSumsPut(currency.dev, 3, spec.currency);
            InsertRecord(man_.Bizdev(), currency);
        }
        return header;
    }

    TTestInstallation installation_;
    TTopMan man_;
    TAccountList list_;
    int number_ = 0;
};

TEST_F(AccountSumsTest, ListsAppendTheirSectionsAndMatchByPrefix)
{
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"),
                            ToCp1250(QStringLiteral("[Vevő előleg]\r\n1=453\r\n\r\n"
                                                    "[Vevő folyószámla]\r\n1=311\r\n2= 3110 \r\n3=\r\n4=3119123456\r\n"
                                                    "[Szállító folyószámla]\r\n1=454\r\n")));
    TAccountList list{};
    // Section 0 gives 311, 3110 with its blanks trimmed, nothing for the empty entry 3, and
    // 3119123456 cut to eight characters. Section 2 then appends 453 behind them although it
    // stands first in the file. The supplier account 454 is not asked for and stays out.
    LoadAccountList(list, 0);
    LoadAccountList(list, 2);
    LoadAccountList(list, 9);  // no such section
    EXPECT_EQ(list[0], QByteArray("311"));
    EXPECT_EQ(list[1], QByteArray("3110"));
    EXPECT_EQ(list[2], QByteArray("31191234"));
    EXPECT_EQ(list[3], QByteArray("453"));
    EXPECT_TRUE(list[4].isEmpty());

    TAccountList prefixes{};
    prefixes[0] = "11";
    prefixes[1] = "311";
    struct TCase {
        const char* account;
        bool listed;
    };
    // A listed entry has to match from the first character: 31105 begins with 311 and 1134 with
    // 11. 4311 holds 311 further in, and 31 is shorter than the entry, so neither is listed.
    for (const TCase& c : {TCase{"311", true}, TCase{"31105", true}, TCase{"1134", true}, TCase{"4311", false},
                           TCase{"31", false}, TCase{"", false}})
        EXPECT_EQ(AccountInList(prefixes, c.account), c.listed) << c.account;
    // 311 is still at index 1, but the search stops at index 0 and does not reach it. Lists must
    // therefore be filled without holes.
    prefixes[0] = "";  // the first empty entry ends the list
    EXPECT_FALSE(AccountInList(prefixes, "311"));
}

TEST_F(AccountSumsTest, AFullListTakesNoMore)
{
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"),
                            ToCp1250(QStringLiteral("[Vevő folyószámla]\r\n1=311\r\n")));
    TAccountList list{};
    // All hundred places are taken, so the account 311 read from the file has nowhere to go; the
    // last place must keep its value.
    list.fill("9");
    LoadAccountList(list, 0);
    EXPECT_EQ(list[99], QByteArray("9"));
}

TEST_F(AccountSumsTest, SidesAddTheirOwnAccountAndSubtractTheOther)
{
    // debit 311 / credit 466 of 1 000 on a customer credit note
    const THeader credit = Voucher(3, {{"311", "466", 1000}, {"466", "3115", 300}, {"911", "466", 50}}, true);
    // Side 0 is debit less credit: 1000 on 311 minus 300 on 3115, which matches by prefix, gives
    // 700. The third row touches no listed account. Side 1 takes the same rows with the opposite
    // sign.
    EXPECT_DOUBLE_EQ(SumVoucherAccountAmount(list_, credit, man_.Biztet(), 0), 700);
    EXPECT_DOUBLE_EQ(SumVoucherAccountAmount(list_, credit, man_.Biztet(), 1), -700);
    // The sums by kind turn the sign round for this voucher type: side 0 gives -700 where the
    // plain sum gave 700, and side 1 gives 700.
    EXPECT_DOUBLE_EQ(SumVoucherAccountAmountByKind(list_, credit, man_.Biztet(), 0, 1), -700);
    EXPECT_DOUBLE_EQ(SumVoucherAccountAmountByKind(list_, credit, man_.Biztet(), 1, 2), 700);
}

// Which voucher types the sums by kind count, for every kind and side: each
// counted type once, the invoice never.
TEST_F(AccountSumsTest, TheSumsByKindCountEachTypeOnce)
{
    struct TCase {
        int btip;
        int side;
        int kind;
        double sum;  // of a row crediting 311 with 100
    };
    // A credit of 100 on side 0 would be -100 in the plain sum, so a counted type shows as 100
    // here and as -100 on side 1. Type 3 counts on side 0 for kind 1 but not for kind 2, while
    // type 4 counts on side 1 for kind 2 but not for kind 1. Type 9 counts for both kinds on side
    // 0.
    const TCase cases[] = {
        {1, 0, 1, 0},   {1, 1, 2, 0},   {2, 0, 1, 0},   {9, 0, 1, 100}, {9, 0, 2, 100}, {9, 1, 2, -100},
        {3, 0, 1, 100}, {7, 0, 1, 100}, {4, 0, 1, 100}, {8, 0, 1, 100}, {3, 1, 2, -100}, {4, 1, 2, -100},
        {4, 0, 2, 100}, {8, 0, 2, 100}, {3, 1, 1, -100}, {7, 1, 1, -100}, {3, 0, 2, 0}, {4, 1, 1, 0},
    };
    for (const TCase& c : cases) {
        const THeader voucher = Voucher(c.btip, {{"466", "311", 100}});
        EXPECT_DOUBLE_EQ(SumVoucherAccountAmountByKind(list_, voucher, man_.Biztet(), c.side, c.kind), c.sum)
            << "type " << c.btip << " side " << c.side << " kind " << c.kind;
    }
}

TEST_F(AccountSumsTest, CurrencySumsTakeTheRowsOfTheCurrency)
{
    const THeader voucher = Voucher(3, {{"311", "466", 30000, "EUR", 100},
                                        {"311", "466", 8000, "USD", 30},
                                        {"466", "311", 3000, "EUR", 10},
                                        {"311", "466", 500}});
    double foreign = -1;
    // The EUR rows give 30000 - 3000 = 27000 at home and 100 - 10 = 90 abroad. The USD row and the
    // row without a currency record are left out.
    EXPECT_DOUBLE_EQ(SumVoucherAccountCurrency(list_, voucher, man_.Biztet(), foreign, "EUR", man_.Bizdev(), 0), 27000);
    EXPECT_DOUBLE_EQ(foreign, 90);
    // Without the currency table no row can be matched, so both results are 0; foreign still holds
    // 90 from the call before and has to be overwritten.
    EXPECT_DOUBLE_EQ(SumVoucherAccountCurrency(list_, voucher, man_.Biztet(), foreign, "EUR", nullptr, 0), 0);
    EXPECT_DOUBLE_EQ(foreign, 0);

    // By kind: a row without a currency record counts with 0 in any
    // currency, a blank currency takes every row.
    EXPECT_DOUBLE_EQ(
        SumVoucherAccountCurrencyByKind(list_, voucher, man_.Biztet(), foreign, "EUR", man_.Bizdev(), 0, 1), -27500);
    EXPECT_DOUBLE_EQ(foreign, -90);
    EXPECT_DOUBLE_EQ(
        SumVoucherAccountCurrencyByKind(list_, voucher, man_.Biztet(), foreign, "   ", man_.Bizdev(), 0, 1), -35500);
    EXPECT_DOUBLE_EQ(foreign, -120);
    const THeader invoice = Voucher(1, {{"311", "911", 500, "EUR", 2}});
    // A voucher type that is not counted must also clear foreign, which still holds -120 here.
    EXPECT_DOUBLE_EQ(
        SumVoucherAccountCurrencyByKind(list_, invoice, man_.Biztet(), foreign, "EUR", man_.Bizdev(), 0, 1), 0);
    EXPECT_DOUBLE_EQ(foreign, 0);
}

TEST_F(AccountSumsTest, ACurrencyAccountNamesARateSeries)
{
    auto rate = Zero<schema::DEVIZA_Record>();
    AccountSumsPut(rate.bank, 8, "BANK1");
    AccountSumsPut(rate.iso, 3, "EUR");
    AccountSumsPut(rate.szam, 3, "001");
    InsertRecord(man_.Deviza(), rate);
    // 3841 names a series that has a rate record, 3842 names one that has none, and 3843 names no
    // series at all. 3849, asked for below, has no account record.
    for (const auto& [code, series] : {std::pair{"3841", "001"}, std::pair{"3842", "002"}, std::pair{"3843", ""}}) {
        auto account = Zero<schema::SZAMLA_Record>();
        AccountSumsPut(account.kod, 8, code);
        if (*series)
            std::memcpy(account.deviza, series, 3);
        InsertRecord(man_.Szamla(), account);
    }
    EXPECT_TRUE(IsCurrencyAccount(man_.Szamla(), man_.Deviza(), "3841"));
    EXPECT_FALSE(IsCurrencyAccount(man_.Szamla(), man_.Deviza(), "3842"));
    EXPECT_FALSE(IsCurrencyAccount(man_.Szamla(), man_.Deviza(), "3843"));
    EXPECT_FALSE(IsCurrencyAccount(man_.Szamla(), man_.Deviza(), "3849"));
}

TEST_F(AccountSumsTest, TaxCurrencyCodesEndAtTheFirstBlank)
{
    // The blank third entry ends the list, so CHF behind it is not found. A code matches with or
    // without its padding, as EUR and the padded USD show.
    Ert().TaxCurrencies = {"EUR     ", "USD     ", "        ", "CHF     "};
    EXPECT_TRUE(IsListedTertAccount("EUR"));
    EXPECT_TRUE(IsListedTertAccount("USD     "));
    EXPECT_FALSE(IsListedTertAccount("CHF"));
    EXPECT_FALSE(IsListedTertAccount("HUF"));
}

} // namespace
