/*
 * Follows a reminder from the choice of what to remind to the finished mail merge file: the
 * threshold and the invoice filter, then the grouping into documents with totals by currency, then
 * the tab-separated file in code page 1250. Most tests draw their rows from one helper with fixed
 * amounts, so expected totals are simply multiples of the row count.
 */
#include "app/banking/reminders/rules/ReminderLetters.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "tests/kit/TestInstallation.h"

#include <gtest/gtest.h>

namespace reminders {
namespace {

TEST(ReminderLetters, TheThresholdIsExceededEitherWay)
{
    // The size of the balance counts, not its sign, and the limit itself is not enough: 100 and
    // -100 stay out, 100.01 and -150 are in.
    struct Case {
        double open;
        bool reminded;
    } cases[] = {{100, false}, {100.01, true}, {-150, true}, {-100, false}, {0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsReminded(c.open, 100), c.reminded) << c.open;
}

TEST(ReminderLetters, SavedHandlingTakesOnlyTheInvoicesOfThePreviousReminder)
{
    // With the first argument true, reminder 2 takes just the invoices standing at 1; those at 0
    // or already at 2 are left out. With false the invoice's own number doesn't matter.
    EXPECT_TRUE(TakesInvoice(true, 2, 1));
    EXPECT_FALSE(TakesInvoice(true, 2, 0));
    EXPECT_FALSE(TakesInvoice(true, 2, 2));
    EXPECT_TRUE(TakesInvoice(false, 2, 0));
    EXPECT_TRUE(TakesInvoice(false, 2, 5));
}

// Numbers run from SZ0001 in each call, so two calls joined together repeat them. Each invoice has
// 100 as its amount and 60 open; the currency amount is 1, or 0 without a currency.
std::vector<TReminderInvoice> Invoices(const QString& partner, int count, const QString& currency = {})
{
    std::vector<TReminderInvoice> invoices(count);
    for (int i = 0; i < count; ++i) {
        invoices[i].partner = partner;
        invoices[i].number = QStringLiteral("SZ%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        invoices[i].currency = currency;
        invoices[i].amount = 100;
        invoices[i].open = 60;
        invoices[i].currencyAmount = currency.isEmpty() ? 0 : 1;
    }
    return invoices;
}

TEST(ReminderLetters, DocumentsSplitByPartnerAndAfter251Rows)
{
    struct Case {
        int count;
        // A full document is closed only when another row follows: 251 rows stay one document, 252
        // give 251 and 1.
        std::vector<size_t> rows;
    } cases[] = {{1, {1}}, {251, {251}}, {252, {251, 1}}, {503, {251, 251, 1}}};
    for (const Case& c : cases) {
        const auto documents = GroupReminderDocuments(Invoices(QStringLiteral("V00001"), c.count));
        ASSERT_EQ(documents.size(), c.rows.size()) << c.count;
        for (size_t i = 0; i < documents.size(); ++i)
            EXPECT_EQ(documents[i].invoices.size(), c.rows[i]) << c.count;
    }
    // Three rows are far below the limit, so only the change of partner can split them.
    auto both = Invoices(QStringLiteral("V00001"), 2);
    for (const auto& invoice : Invoices(QStringLiteral("V00002"), 1))
        both.push_back(invoice);
    const auto documents = GroupReminderDocuments(both);
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[1].partner, QStringLiteral("V00002"));
}

TEST(ReminderLetters, TwoCurrenciesGiveTwoTotals)
{
    auto invoices = Invoices(QStringLiteral("V00001"), 2, QStringLiteral("EUR"));
    for (const auto& invoice : Invoices(QStringLiteral("V00001"), 3))
        invoices.push_back(invoice);
    // The currency doesn't split the document, only its totals. Home currency invoices are summed
    // under the empty key: 3 x 60 = 180 open, beside 2 x 100 = 200 for the euro ones.
    const auto documents = GroupReminderDocuments(invoices);
    ASSERT_EQ(documents.size(), 1u);
    ASSERT_EQ(documents[0].totals.size(), 2u);
    EXPECT_DOUBLE_EQ(documents[0].totals.at(QStringLiteral("EUR")).amount, 200);
    EXPECT_DOUBLE_EQ(documents[0].totals.at(QStringLiteral("EUR")).currencyAmount, 2);
    EXPECT_DOUBLE_EQ(documents[0].totals.at(QString()).open, 180);
}

TEST(ReminderLetters, TheMailMergeFileHasFortyGroupsAtLeast)
{
    TTestInstallation installation;
    const TLetterAddress from{QStringLiteral("Cég Kft."), QStringLiteral("1011"), QStringLiteral("Budapest"),
                              QStringLiteral("Fő u. 1.")};
    std::vector<TLetterLine> lines;
    // The counts lie on both sides of the 40 named groups: 39 and 1 must be filled up with empty
    // groups, 41 must run past them without losing an invoice.
    for (int count : {39, 1, 41}) {
        // The name ends in a null character and a blank, and both must be gone from the file, as
        // first[4] shows.
        TLetterLine line{{QStringLiteral("Ügyfél\u0000 "), QStringLiteral("6720"), QStringLiteral("Szeged"),
                          QStringLiteral("Híd u. 2.")},
                         Invoices(QStringLiteral("V1"), count)};
        line.invoices[0].voucherDate = QDate(2026, 3, 5);
        line.invoices[0].due = QDate(2026, 4, 4);
        lines.push_back(line);
    }
    const QByteArray bytes = MailMergeFile(from, lines);
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    const QStringList rows = FromCp1250(bytes).split(QStringLiteral("\r\n"));
    ASSERT_EQ(rows.size(), 5); // header, three partners, nothing after the last CR LF
    const QStringList header = rows[0].split(u'\t');
    // The header has 249 fields and a filled-up partner row 248: 8 address fields, 40 groups of 6,
    // and in the header one more field after the last name.
    EXPECT_EQ(header.size(), 8 + 40 * 6 + 1);
    EXPECT_EQ(header[8], QStringLiteral("NoOfInvoice1"));
    EXPECT_EQ(header[8 + 39 * 6 + 5], QStringLiteral("Debit40"));

    const QStringList first = rows[1].split(u'\t');
    EXPECT_EQ(first.size(), 8 + 40 * 6); // 39 groups, one empty group
    EXPECT_EQ(first[0], QStringLiteral("Cég Kft."));
    EXPECT_EQ(first[4], QStringLiteral("Ügyfél"));
    EXPECT_EQ(first[8], QStringLiteral("SZ0001"));
    EXPECT_EQ(first[9], QStringLiteral("26.03.05"));
    EXPECT_EQ(first[10], QStringLiteral("26.04.04"));
    EXPECT_EQ(first[11], TPrfStd::MoneyToStr(100, 2));
    // The settled part is not stored in the invoice but follows from it: 100 less the 60 open.
    EXPECT_EQ(first[12], TPrfStd::MoneyToStr(40, 2));
    EXPECT_EQ(first[13], TPrfStd::MoneyToStr(60, 2));
    EXPECT_EQ(first[8 + 38 * 6], QStringLiteral("SZ0039"));
    // Fields 242 to 247 are the fortieth group, which 39 invoices leave empty.
    for (int i = 8 + 39 * 6; i < first.size(); ++i)
        EXPECT_TRUE(first[i].isEmpty()) << i;
    EXPECT_EQ(rows[2].split(u'\t').size(), 8 + 40 * 6);  // one group, 39 empty ones
    EXPECT_EQ(rows[3].split(u'\t').size(), 8 + 41 * 6); // beyond the named groups
    EXPECT_TRUE(bytes.contains(ToCp1250(u"Ügyfél")));
}

} // namespace
} // namespace reminders
