/*
 * Checks the way from a typed rate table to the interest charged: ParseInterestRates turns text
 * into dated rates, InterestPeriods cuts a date range at the rate changes, and PaidPartInterest
 * and UnpaidPartInterest apply that to the parts of an invoice. The rate charged is twice the
 * table's rate, over a year of 365 days. Both end dates of a period count, and charging begins the
 * day after the due date.
 */
#include "app/banking/reminders/rules/InterestRates.h"

#include "base/core/TPrfStdNumbers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace reminders {
namespace {

QDate D(int y, int m, int d) { return QDate(y, m, d); }

// The expected sums are written in cents while the calculation keeps its fractions, so totals are
// rounded before they are compared.
double Round2(double value) { return std::round(value * 100) / 100; }

TEST(InterestRates, TheTableIsReadSortedAndBadLinesAreSkipped)
{
    // The input mixes CR LF with LF, a decimal comma, blanks around the equals sign, an empty
    // line, one without an equals sign, and dates out of order. 2026.07.01 stands twice, so two
    // entries remain of three.
    const auto rates = ParseInterestRates(QStringLiteral("2026.07.01=6,5\r\n\r\nno rate here\n2026.01.01 = 5\n"
                                                         "2026.07.01=7\n"));
    ASSERT_EQ(rates.size(), 2u);
    EXPECT_EQ(rates[0].from, D(2026, 1, 1));
    EXPECT_DOUBLE_EQ(rates[0].rate, 5);
    EXPECT_EQ(rates[1].from, D(2026, 7, 1));
    EXPECT_DOUBLE_EQ(rates[1].rate, 7); // the later line of the same day
}

TEST(InterestRates, AWrongDateIsRefusedByName)
{
    // The second date has the right form but is no calendar day. Unlike a line without an equals
    // sign, both must throw, and one such line refuses the table although the line before it is
    // good.
    for (const char* line : {"nonsense=3", "2026.02.30=3"}) {
        try {
            ParseInterestRates(QStringLiteral("2026.01.01=5\n") + QString::fromLatin1(line));
            ADD_FAILURE() << line;
        } catch (const EConvertError& error) {
            // The message must carry the text before the equals sign, so that the user can find
            // the line.
            EXPECT_TRUE(error.Message().contains(QString::fromLatin1(line).section(u'=', 0, 0))) << line;
        }
    }
}

TEST(InterestRates, ThirtyOneDaysAtFivePerCentChargeTwiceTheRate)
{
    const std::vector<TInterestRate> rates{{D(2026, 1, 1), 5}};
    const QDate due = D(2026, 3, 1);
    // 100000 x 31 / 365 x 10 % is 849.315, which rounds to 849.32. The due date itself isn't
    // counted: the days run from due + 1 to due + 31.
    const TInvoiceInterest interest = PaidPartInterest(rates, due, {{due.addDays(31), 100000}});
    ASSERT_EQ(interest.periods.size(), 1u);
    EXPECT_EQ(interest.periods[0].days, 31);
    EXPECT_DOUBLE_EQ(interest.periods[0].rate, 10.0);
    EXPECT_DOUBLE_EQ(Round2(interest.total), 849.32);
    EXPECT_EQ(interest.lastSettlement, due.addDays(31));
}

TEST(InterestRates, ARateAppliesFromItsOwnDate)
{
    const std::vector<TInterestRate> rates{{D(2026, 1, 1), 5}, {D(2026, 3, 10), 6}};
    // A base of 36500 gives 100 a day before the rate, so the sums are easy to follow. The 20 days
    // split into 9 at 10 % and 11 at 12 %, with March 10 already in the second part.
    const auto periods = InterestPeriods(rates, D(2026, 3, 1), D(2026, 3, 20), 36500);
    ASSERT_EQ(periods.size(), 2u);
    EXPECT_EQ(periods[0].from, D(2026, 3, 1));
    EXPECT_EQ(periods[0].to, D(2026, 3, 9));
    EXPECT_EQ(periods[0].days, 9);
    EXPECT_DOUBLE_EQ(periods[0].rate, 10);
    EXPECT_EQ(periods[1].from, D(2026, 3, 10));
    EXPECT_EQ(periods[1].to, D(2026, 3, 20));
    EXPECT_EQ(periods[1].days, 11);
    EXPECT_DOUBLE_EQ(periods[1].rate, 12);
    EXPECT_DOUBLE_EQ(Round2(periods[1].interest), 132.00); // 11 days x 36500 / 365 x 12 %
}

TEST(InterestRates, EdgesOfThePeriod)
{
    // Days before the first entry have no rate and are dropped, not charged at the first one: a
    // range from January 20 to February 2 keeps only February 1 and 2.
    const std::vector<TInterestRate> rates{{D(2026, 2, 1), 5}, {D(2026, 3, 1), 6}};
    struct Case {
        const char* name;
        QDate from, to;
        std::vector<std::pair<QDate, QDate>> periods;
    } cases[] = {
        {"one day", D(2026, 2, 5), D(2026, 2, 5), {{D(2026, 2, 5), D(2026, 2, 5)}}},
        {"empty range", D(2026, 2, 6), D(2026, 2, 5), {}},
        {"starts on an entry", D(2026, 3, 1), D(2026, 3, 3), {{D(2026, 3, 1), D(2026, 3, 3)}}},
        {"ends on an entry", D(2026, 2, 27), D(2026, 3, 1),
         {{D(2026, 2, 27), D(2026, 2, 28)}, {D(2026, 3, 1), D(2026, 3, 1)}}},
        {"before the table", D(2026, 1, 20), D(2026, 2, 2), {{D(2026, 2, 1), D(2026, 2, 2)}}},
        {"wholly before the table", D(2025, 1, 1), D(2025, 12, 31), {}},
    };
    for (const Case& c : cases) {
        const auto periods = InterestPeriods(rates, c.from, c.to, 1000);
        ASSERT_EQ(periods.size(), c.periods.size()) << c.name;
        for (size_t i = 0; i < periods.size(); ++i) {
            EXPECT_EQ(periods[i].from, c.periods[i].first) << c.name;
            EXPECT_EQ(periods[i].to, c.periods[i].second) << c.name;
            EXPECT_GT(periods[i].interest, 0) << c.name;
        }
    }
}

TEST(InterestRates, EachSettlementRunsFromTheDayAfterTheDueDateAndNoneEarlierChargesAnything)
{
    const std::vector<TInterestRate> rates{{D(2026, 1, 1), 5}};
    const QDate due = D(2026, 4, 30);
    // The settlements are out of date order, and two fall on or before the due date. Those two
    // give no period but still count in settledSum: 1000 + 5000 + 700 + 2000 = 8700. The two
    // periods overlap from May 1 because each charges only its own amount.
    const TInvoiceInterest interest = PaidPartInterest(
        rates, due, {{D(2026, 5, 10), 1000}, {D(2026, 4, 20), 5000}, {due, 700}, {D(2026, 5, 31), 2000}});
    ASSERT_EQ(interest.periods.size(), 2u);
    EXPECT_EQ(interest.periods[0].from, D(2026, 5, 1));
    EXPECT_EQ(interest.periods[0].to, D(2026, 5, 10));
    EXPECT_EQ(interest.periods[1].from, D(2026, 5, 1));
    EXPECT_EQ(interest.periods[1].to, D(2026, 5, 31));
    for (const TInterestPeriod& period : interest.periods)
        EXPECT_GT(period.interest, 0);
    EXPECT_DOUBLE_EQ(interest.settledSum, 8700);
    EXPECT_EQ(interest.lastSettlement, D(2026, 5, 31));
}

TEST(InterestRates, TheUnpaidPartCountsOnlyMoreThanACent)
{
    const std::vector<TInterestRate> rates{{D(2026, 1, 1), 5}};
    // The limit is exclusive: 0.01 open gives no period, 0.02 gives one.
    EXPECT_TRUE(UnpaidPartInterest(rates, D(2026, 5, 1), 0.01, D(2026, 6, 1)).periods.empty());
    const TInvoiceInterest unpaid = UnpaidPartInterest(rates, D(2026, 5, 1), 0.02, D(2026, 6, 1));
    ASSERT_EQ(unpaid.periods.size(), 1u);
    EXPECT_EQ(unpaid.periods[0].from, D(2026, 5, 2));
    EXPECT_EQ(unpaid.periods[0].to, D(2026, 6, 1));
}

} // namespace
} // namespace reminders
