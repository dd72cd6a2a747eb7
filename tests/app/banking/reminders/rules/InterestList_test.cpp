/*
 * Feeds payment history lines to InterestListRows and compares the spreadsheet cells it gives back
 * as text: start and end dates, base, days and interest. The first sheet row is an argument, and
 * the expected formulas count on from it, so both that number and the line order decide the cell
 * names. Lines of one invoice must stand together, since a later settlement takes its base from
 * the row above.
 */
#include "app/banking/reminders/rules/InterestList.h"

#include <gtest/gtest.h>

namespace reminders {
namespace {

// An unpaid line is made by passing empty by and paid with settled 0; the row then ends at the
// period end given to InterestListRows.
vouchers::TPaymentHistoryLine Line(const char* invoice, const char* due, const char* by, const char* paid,
                                   double value, double settled)
{
    vouchers::TPaymentHistoryLine line;
    line.invoice = QString::fromLatin1(invoice);
    line.dueDate = QString::fromLatin1(due);
    line.settledBy = QString::fromLatin1(by);
    line.paidDate = QString::fromLatin1(paid);
    line.value = value;
    line.settled = settled;
    return line;
}

TEST(InterestList, ASecondSettlementStartsTheDayAfterTheFirstOnTheBaseLeft)
{
    const auto rows = InterestListRows({Line("SZ1-26.03.01", "2026.03.31", "3-B1", "2026.04.30", 1000, 400),
                                        Line("SZ1-26.03.01", "2026.03.31", "3-B2", "2026.05.31", 600, 600),
                                        Line("SZ2-26.03.02", "2026.04.01", "", "", 250, 0)},
                                       9, QStringLiteral("2026.06.30"), QStringLiteral("5,5"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].start, QStringLiteral("2026.03.31"));
    EXPECT_EQ(rows[0].end, QStringLiteral("2026.04.30"));
    EXPECT_FALSE(rows[0].baseIsFormula);
    EXPECT_EQ(rows[0].base, QStringLiteral("1000.00"));
    EXPECT_EQ(rows[0].days, QStringLiteral("=D9-B9"));
    // The rate is typed as 5,5 but stands in the formula with a point, whatever the typed
    // separator.
    EXPECT_EQ(rows[0].interest, QStringLiteral("=I9/365*E9*5.5/100"));

    // The first settlement ended on 2026.04.30, so this one starts a day later and no day is
    // charged twice. Its base reads row 9, the row above, while its interest reads its own row 10.
    EXPECT_EQ(rows[1].start, QStringLiteral("2026.05.01"));
    EXPECT_TRUE(rows[1].baseIsFormula);
    EXPECT_EQ(rows[1].base, QStringLiteral("=I9-H9"));
    EXPECT_EQ(rows[1].end, QStringLiteral("2026.05.31"));
    EXPECT_EQ(rows[1].interest, QStringLiteral("=I10/365*E10*5.5/100"));

    EXPECT_EQ(rows[2].start, QStringLiteral("2026.04.01")) << "a new invoice starts at its due date";
    EXPECT_EQ(rows[2].end, QStringLiteral("2026.06.30")) << "unpaid: the period end";
    EXPECT_FALSE(rows[2].baseIsFormula);
    EXPECT_EQ(InterestListTotal(9, int(rows.size())), QStringLiteral("=SUM(F9:F11)"));
}

TEST(InterestList, TheRateAsTheSheetReadsIt)
{
    struct Case {
        const char* typed;
        const char* rate;
    } cases[] = {{"5,5", "5.5"}, {"5.5", "5.5"}, {" 12 ", "12"}, {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(SheetRate(QString::fromLatin1(c.typed)), QString::fromLatin1(c.rate)) << c.typed;
    const auto rows = InterestListRows({Line("SZ1-26.03.01", "2026.03.31", "", "", 100, 0)},
                                       9, QStringLiteral("2026.06.30"), QString());
    // Asserted, not expected, because rows[0] on an empty result would read out of range.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].interest.isEmpty()) << "no rate: column 6 stays empty";
}

TEST(InterestList, TheNextDayCrossesMonthAndYearAndALaterPageNamesItsRows)
{
    // Both ends turn at once: the day after 2025.12.31 is 2026.01.01. With 40 as the first row,
    // the second line lands on row 41.
    const auto rows = InterestListRows({Line("SZ1-25.12.01", "2025.12.15", "3-B1", "2025.12.31", 100, 50),
                                        Line("SZ1-25.12.01", "2025.12.15", "3-B2", "2026.01.10", 50, 50)},
                                       40, QStringLiteral("2026.06.30"), QStringLiteral("10"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].start, QStringLiteral("2026.01.01"));
    EXPECT_EQ(rows[1].base, QStringLiteral("=I40-H40")) << "a later page names its own rows";
    EXPECT_EQ(rows[1].days, QStringLiteral("=D41-B41"));
    EXPECT_EQ(InterestListTotal(40, 2), QStringLiteral("=SUM(F40:F41)"));
}

} // namespace
} // namespace reminders
