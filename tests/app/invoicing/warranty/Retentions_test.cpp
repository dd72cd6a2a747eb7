// The retention vouchers of a saved invoice, and the arithmetic of the
// retention rows that keeps them within the invoice's total.
#include "tests/app/invoicing/warranty/WarrantyFixture.h"

#include "app/invoicing/warranty/rules/Retentions.h"
#include "base/core/Exceptions.h"
#include "base/core/TSysr.h"

#include <cstring>

namespace warrantytest {
namespace {

using vouchers::THeader;
using warranty::TRetentionRow;

class RetentionsTest : public WarrantyTest {
protected:
    // A row as if typed in: SetDays works out the due date from the invoice's date. The amount is
    // written directly, because these rows belong to an invoice with a total of 0 and SetHome
    // would cut any amount down to what is left of it. Whether the article exists is not checked
    // here, which lets a test build a row that posting refuses.
    TRetentionRow Row(double home, int days, const char* article = "GAR")
    {
        warranty::TRetentionParameters parameters = Parameters();
        warranty::TRetentionRows rows(parameters, Invoice(0));
        TRetentionRow row = rows.NewRow(article, QString());
        rows.SetDays(row, days);
        row.home = home;
        return row;
    }

    // Posts as for an ordinary invoice, not a closing one. The total of 127000 is the gross of the
    // 100000 net at 27 % VAT that the tests save, and the account is padded to its eight
    // characters.
    bool Post(const THeader& invoice, const std::vector<TRetentionRow>& rows)
    {
        return warranty::PostRetentions(man_, Settings(), Parameters(), invoice, rows, Invoice(127000), false,
                                        "311     ");
    }

    // The vouchers of the type referring to the invoice's number.
    std::vector<THeader> Referring(int btip, const THeader& invoice)
    {
        // Compares the number alone, not the year or type of the reference, so invoices within one
        // test need different numbers.
        std::vector<THeader> found;
        for (const THeader& header : Vouchers(btip))
            if (std::memcmp(header.hszam, invoice.bszam, 8) == 0)
                found.push_back(header);
        return found;
    }
};

TEST_F(RetentionsTest, AQualifyingRowOfAnInvoiceWithVatBecomesARetentionInvoiceAndACreditNote)
{
    struct TCase {
        const char* name;
        const char* number;
        double home;
        const char* article;
        bool withVatRow;
        bool makesVouchers;
    };
    const TCase cases[] = {
        {"10 000 of 100 000 for 365 days", "INV1", 10000, "GAR", true, true},
        {"an amount of 0", "INV2", 0, "GAR", true, false},
        {"no article", "INV3", 10000, "", true, false},
        {"an invoice without VAT row", "INV4", 10000, "GAR", false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, so each has its own invoice number; otherwise Referring would
        // also find the vouchers of the case before.
        const THeader invoice = SaveInvoice(c.number, {{100000}}, c.withVatRow);
        // A row that does not qualify is passed over and is no error: posting returns true in all
        // four cases, and just the first one leaves vouchers.
        ASSERT_TRUE(Post(invoice, {Row(c.home, 365, c.article)})) << c.name;
        const std::vector<THeader> retentions = Referring(1, invoice);
        const std::vector<THeader> credits = Referring(3, invoice);
        if (!c.makesVouchers) {
            EXPECT_TRUE(retentions.empty());
            EXPECT_TRUE(credits.empty());
            continue;
        }
        ASSERT_EQ(retentions.size(), 1u);
        ASSERT_EQ(credits.size(), 1u);
        const THeader& retention = retentions[0];
        EXPECT_EQ(retention.etip, warranty::kRetentionQualification);
        EXPECT_DOUBLE_EQ(retention.ertek, 10000);
        EXPECT_EQ(retention.fizmo, 4) << "Átutalási megbízás";
        // The 29th and not the 30th, because the 365 days run across 29 February 2008.
        const uint8_t due[4] = {20, 8, 11, 29};  // 2007.11.30 + 365 days
        EXPECT_EQ(std::memcmp(retention.fdatum, due, 4), 0);
        EXPECT_EQ(retention.htip, 1);
        // The comparison starts behind the century byte. Month and day must be zero here, while
        // the credit note below has to carry 7, 11, 30.
        const uint8_t yearOnly[3] = {7, 0, 0};
        EXPECT_EQ(std::memcmp(retention.hdatum + 1, yearOnly, 3), 0) << "the invoice by its year";
        EXPECT_EQ(Text(retention.bszam, 2), QStringLiteral("GV")) << "numbered by the retention mask";
        const std::vector<vouchers::TRow> retentionRows = RowsOf(retention);
        ASSERT_EQ(retentionRows.size(), 1u);
        // The fixture stores this movement code with blank accounts, so the 311 and 3679 checked
        // next were put into the row by the posting itself.
        EXPECT_EQ(retentionRows[0].kod, kRetentionMovement);
        EXPECT_EQ(Text(retentionRows[0].fk1, 8), QStringLiteral("311"));
        EXPECT_EQ(Text(retentionRows[0].fk2, 8), QStringLiteral("3679"));
        EXPECT_EQ(Text(retentionRows[0].ckod, 8), QStringLiteral("GAR"));

        const THeader& credit = credits[0];
        EXPECT_EQ(credit.etip, 0);
        EXPECT_DOUBLE_EQ(credit.ertek, 10000);
        EXPECT_EQ(std::memcmp(credit.hdatum + 1, invoice.bdatum, 3), 0) << "the invoice by its full date";
        EXPECT_EQ(Text(credit.bszam, 2), QStringLiteral("JV")) << "the company's own credit-note numbers";
        const std::vector<vouchers::TRow> creditRows = RowsOf(credit);
        ASSERT_EQ(creditRows.size(), 1u);
        // The retention invoice's accounts the other way round, with the same amount, so the two
        // vouchers cancel out on both accounts.
        EXPECT_EQ(Text(creditRows[0].fk1, 8), QStringLiteral("3679"));
        EXPECT_EQ(Text(creditRows[0].fk2, 8), QStringLiteral("311"));
    }
}

TEST_F(RetentionsTest, AClosingInvoicesRetentionIsQualifiedTwenty)
{
    const THeader invoice = SaveInvoice("ZARO1", {{100000}});
    ASSERT_TRUE(warranty::PostRetentions(man_, Settings(), Parameters(), invoice, {Row(5000, 30)}, Invoice(127000),
                                         true, "311     "));
    const std::vector<THeader> retentions = Referring(1, invoice);
    ASSERT_EQ(retentions.size(), 1u);
    EXPECT_EQ(retentions[0].etip, warranty::kClosingRetentionQualification);
}

// Every row's vouchers or none: a row whose article is gone refuses them all,
// and the store is as it was before, byte for byte.
TEST_F(RetentionsTest, ARefusedRowLeavesEveryTableAsItWas)
{
    // Copied after the invoice is saved, so the invoice itself does not count as a change.
    const THeader invoice = SaveInvoice("INV5", {{100000}});
    const TStoreCopy before = Store();
    // The good row stands first on purpose: its vouchers are due before the missing article NINCS
    // is met, and have to be gone again after the exception. With the rows swapped the test would
    // not show that.
    EXPECT_THROW(Post(invoice, {Row(10000, 365), Row(5000, 30, "NINCS")}), EBorvikaException);
    EXPECT_EQ(ChangedFiles(before, Store()), QString());
    EXPECT_TRUE(Referring(1, invoice).empty());
}

// The mask numbers the retention invoices only: the program's settings keep
// the company's prefix, also after a refused run.
TEST_F(RetentionsTest, TheRetentionMaskNeverReachesTheProgramsSettings)
{
    const THeader invoice = SaveInvoice("INV6", {{100000}});
    ASSERT_TRUE(Post(invoice, {Row(10000, 365)}));
    EXPECT_THROW(Post(invoice, {Row(10000, 365, "NINCS")}), EBorvikaException);
    EXPECT_EQ(Sysr().bizazon[1], QByteArray("SZ      "));
    EXPECT_EQ(Settings().bizazon[1], QByteArray("SZ      "));
    // Returns changed settings and leaves its argument as it was. Index 1 holds the prefix of
    // invoices and index 3 that of credit notes; the mask is padded to eight characters and
    // replaces the first alone.
    const vouchers::TVoucherSettings numbering = warranty::RetentionNumbering(Settings(), "GV");
    EXPECT_EQ(numbering.bizazon[1], QByteArray("GV      "));
    EXPECT_TRUE(numbering.bizazonmod) << "the mask numbers whatever the company's mode";
    EXPECT_EQ(numbering.bizazon[3], QByteArray("JV      "));
    EXPECT_EQ(warranty::RetentionNumbering(Settings(), "        ").bizazon[1], QByteArray("SZ      "))
        << "a blank mask keeps the company's";
}

TEST_F(RetentionsTest, AVoucherThatIsNotStoredIsRefused)
{
    // Number, type and date are all filled in properly, so the one thing wrong with this header is
    // that no such voucher is stored.
    THeader missing = vouchers::ZeroHeader();
    missing.btip = 1;
    std::memcpy(missing.bszam, "NINCS   ", 8);
    missing.bdatum[0] = 7;
    missing.bdatum[1] = 11;
    missing.bdatum[2] = 30;
    try {
        Post(missing, {Row(1000, 30)});
        FAIL() << "no error";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Bizonylat fej olvasás hiba"));
    }
}

TEST_F(RetentionsTest, TheRowsStayWithinTheTotal)
{
    const warranty::TRetentionParameters parameters = Parameters();
    struct TCase {
        const char* name;
        const char* currency;
        double rate;
        std::vector<double> earlier;  // home amounts of the rows before
        bool typedForeign;
        double typed;
        double home;
        double foreign;
    };
    // A typed amount is cut to what the total of 100000 still allows. After an earlier 60000, a
    // typed 50000 becomes 40000. In EUR at 400, a typed 300 would be 120000 at home, so home
    // becomes 100000 and the currency amount 250. Typing 20000 at home sets 50 EUR, while on a
    // home invoice the currency amount stays 0.
    const TCase cases[] = {
        {"within the total", "", 1, {}, false, 10000, 10000, 0},
        {"above the total", "", 1, {}, false, 120000, 100000, 0},
        {"above what the rows before left", "", 1, {60000}, false, 50000, 40000, 0},
        {"in the currency, within", "EUR", 400, {}, true, 100, 40000, 100},
        {"in the currency, above", "EUR", 400, {}, true, 300, 100000, 250},
        {"at home on a currency invoice", "EUR", 400, {}, false, 20000, 20000, 50},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        warranty::TRetentionInvoice invoice = Invoice(100000);
        invoice.currency = QByteArray(c.currency).leftJustified(3, ' ');
        invoice.rate = c.rate;
        warranty::TRetentionRows rows(parameters, invoice);
        for (double home : c.earlier) {
            rows.rows.push_back(rows.NewRow("GAR", QString()));
            rows.rows.back().home = home;
        }
        // The row has to be in the list before its amount is set, since SetHome and SetForeign
        // take an index and weigh the row against the others.
        rows.rows.push_back(rows.NewRow("GAR", QString()));
        const int last = int(rows.rows.size()) - 1;
        if (c.typedForeign)
            rows.SetForeign(last, c.typed);
        else
            rows.SetHome(last, c.typed);
        EXPECT_DOUBLE_EQ(rows.rows[size_t(last)].home, c.home);
        EXPECT_DOUBLE_EQ(rows.rows[size_t(last)].foreign, c.foreign);
        EXPECT_GE(rows.Deductible(), 0);
    }
}

TEST_F(RetentionsTest, ARowFollowsOnlyAQualifyingRowWhileSomethingIsLeft)
{
    const warranty::TRetentionParameters parameters = Parameters();
    struct TCase {
        const char* name;
        const char* article;
        double home;
        bool canAdd;
    };
    // Each refused case lacks one condition: an amount, an article, or a remainder, as 100000 of
    // 100000 leaves nothing for another row.
    const TCase cases[] = {
        {"an article and an amount", "GAR", 1000, true},
        {"no amount", "GAR", 0, false},
        {"no article", "", 1000, false},
        {"the whole total", "GAR", 100000, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        warranty::TRetentionRows rows(parameters, Invoice(100000));
        rows.rows.push_back(rows.NewRow(c.article, QString()));
        rows.SetHome(0, c.home);
        EXPECT_EQ(rows.CanAddRow(), c.canAdd);
    }
}

TEST_F(RetentionsTest, TheDueDateAndTheDaysFollowEachOther)
{
    const warranty::TRetentionParameters parameters = Parameters();
    warranty::TRetentionRows rows(parameters, Invoice(100000));
    TRetentionRow row = rows.NewRow("GAR", QString());
    EXPECT_EQ(row.days, 30) << "the invoice's term";
    EXPECT_EQ(TPrfStdDates::DatumToStr(row.due), QStringLiteral("2007.12.30"));
    rows.SetDays(row, 365);
    EXPECT_EQ(TPrfStdDates::DatumToStr(row.due), QStringLiteral("2008.11.29"));
    // Setting the date works back to the days: 31 days lead from 2007.11.30 to the end of December
    // and 29 more to 29 January, which makes 60.
    rows.SetDue(row, Day(2008, 1, 29));
    EXPECT_EQ(row.days, 60);
}

} // namespace
} // namespace warrantytest
