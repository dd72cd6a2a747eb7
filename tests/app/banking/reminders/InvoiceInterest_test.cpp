// The interest of invoices of the demo company after a login, over a rate
// file found in the data folder, and the rate files offered.
#include "app/banking/reminders/rules/InvoiceInterest.h"
#include "base/core/TPrgIni.h"
#include "tests/app/banking/receivables/ReceivablesFixture.h"

#include <cmath>

namespace {

using namespace reminders;
using namespace receivables_test;

class InvoiceInterestTest : public ReceivablesTest {
protected:
    void SetUp() override
    {
        LoggedIn();
        Partner("C1", "Kamatos Vevő", 0x10);
        QFile file(PrgIni().DataDir + QStringLiteral("kamat.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("2007.01.01=5\r\n");
        // Closed here because the same file is read again before this QFile is destroyed;
        // otherwise the bytes could still be in its buffer.
        file.close();
        const QStringList files = InterestRateFiles(PrgIni().DataDir, PrgIni().ProgramDir);
        ASSERT_FALSE(files.isEmpty());
        ASSERT_TRUE(files.front().endsWith(QStringLiteral("kamat.ini")));
        ASSERT_TRUE(ReadInterestRateFile(files.front(), rates_));
    }
    std::vector<TInterestRate> rates_;
};

// The rate of 10 is twice the table's 5, and 100000 * 10 / 100 * 31 / 365 = 849.315, which the
// test rounds itself as the total comes unrounded.
TEST_F(InvoiceInterestTest, ThirtyOneDaysLateOnAHundredThousand)
{
    const THeader invoice = Voucher(1, "K1", "C1", 2, 1, "311", "911", 100000, nullptr, "", nullptr, 0, 4, 3, 1);
    Voucher(7, "P1", "C1", 4, 1, "384", "311", 100000, &invoice);
    ASSERT_TRUE(IsChargeable(invoice));
    const TInvoiceInterest interest = PaidInvoiceInterest(man_, rates_, invoice);
    ASSERT_EQ(interest.periods.size(), 1u);
    EXPECT_EQ(interest.periods[0].days, 31);
    EXPECT_DOUBLE_EQ(interest.periods[0].rate, 10);
    EXPECT_DOUBLE_EQ(std::round(interest.total * 100) / 100, 849.32);
    // Fully settled, so there is nothing to charge up to June 30; open is written by the call and
    // compared with a tolerance.
    double open = 0;
    EXPECT_TRUE(UnpaidInvoiceInterest(man_, rates_, invoice, QDate(2007, 6, 30), open).periods.empty());
    EXPECT_NEAR(open, 0, 0.01);
}

// E1 is paid on February 20, before the due date of March 1, and gives no period. P2 is 10 days
// late and P3 20; both count from the due date, not from the settlement before them. What stays
// open is 3000 - 1000 - 1000 - 500 = 500, 30 days late on March 31.
TEST_F(InvoiceInterestTest, TwoSettlementsTwoSeriesAndAnEarlyOneChargesNothing)
{
    const THeader invoice = Voucher(1, "K2", "C1", 2, 1, "311", "911", 3000, nullptr, "", nullptr, 0, 4, 3, 1);
    Voucher(7, "E1", "C1", 2, 20, "384", "311", 1000, &invoice);
    Voucher(7, "P2", "C1", 3, 11, "384", "311", 1000, &invoice);
    Voucher(7, "P3", "C1", 3, 21, "384", "311", 500, &invoice);
    const TInvoiceInterest interest = PaidInvoiceInterest(man_, rates_, invoice);
    ASSERT_EQ(interest.periods.size(), 2u);
    for (const TInterestPeriod& period : interest.periods) {
        EXPECT_EQ(period.from, QDate(2007, 3, 2)) << "each from the day after the due date";
        EXPECT_GT(period.interest, 0);
    }
    EXPECT_EQ(interest.lastSettlement, QDate(2007, 3, 21));
    double open = 0;
    const TInvoiceInterest unpaid = UnpaidInvoiceInterest(man_, rates_, invoice, QDate(2007, 3, 31), open);
    EXPECT_DOUBLE_EQ(open, 500);
    ASSERT_EQ(unpaid.periods.size(), 1u);
    EXPECT_EQ(unpaid.periods[0].days, 30);
}

TEST_F(InvoiceInterestTest, WhatIsNotCharged)
{
    THeader invoice = Voucher(1, "K3", "C1", 2, 1, "311", "911", 1000, nullptr, "", nullptr, 0, 4, 3, 1);
    EXPECT_TRUE(IsChargeable(invoice));
    // Only copies in memory are changed, each in one property; the stored invoice stays as it was.
    THeader charged = invoice;
    charged.fejjel |= 0x01;
    EXPECT_FALSE(IsChargeable(charged)) << "charged once already";
    THeader noDue = invoice;
    // A due date is century, year, month and day in a byte each; with only the century left it
    // names no day and counts as missing.
    std::memset(noDue.fdatum, 0, 4);
    noDue.fdatum[0] = 20;
    EXPECT_FALSE(IsChargeable(noDue));
    THeader voided = invoice;
    voided.stat = 0;
    EXPECT_FALSE(IsChargeable(voided));
}

} // namespace
