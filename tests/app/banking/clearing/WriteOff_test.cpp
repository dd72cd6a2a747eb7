// Writing off small remainders over the demo company's records after a
// login: which invoices the threshold lists, the vouchers of marked rows
// with their sides and numbers, and a counter past its digits refused.
#include "app/banking/clearing/rules/WriteOff.h"
#include "base/core/Exceptions.h"
#include "engine/btrcall.h"
#include "tests/app/banking/clearing/ClearingFixture.h"
#include "tests/kit/OtherWorkstation.h"

namespace {

using namespace clearing;
using namespace clearing_test;

// Seeds four customer invoices and one supplier invoice with part payments, lists their remainders
// with CollectWriteOffRows and posts chosen rows with PostWriteOff. ListParams and PostingOf feed
// both the tests and the registered function that otherworkstation::Run starts, so both work with
// the same period, accounts and posting date. The tests pick rows by index, which ties them to the
// list order W1, W2, W4, S1: a change to the seed shifts what each index means.
TWriteOffParams ListParams(double threshold, const vouchers::TAccountList& customer,
                           const vouchers::TAccountList& supplier)
{
    TWriteOffParams params;
    params.from = QDate(2007, 1, 1);
    params.to = QDate(2007, 12, 31);
    params.threshold = threshold;
    params.customerAccounts = customer;
    params.supplierAccounts = supplier;
    return params;
}

// The order of the two accounts counts: 9111 comes out as the credit side of the gains and 8111 as
// the debit side of the loss in the vouchers the tests expect.
TWriteOffPosting PostingOf(const vouchers::TAccountList& customer, const vouchers::TAccountList& supplier)
{
    return {QDate(2007, 12, 31), "9111", "8111", customer, supplier};
}

// Another workstation lists the remainders and writes off W1's.
const bool kOtherWorkstationWritesOff = otherworkstation::Register("remainder-written-off", [] {
    TOtherClearingWorkstation other;
    TTopMan& man = other.man;
    const vouchers::TAccountList &customer = other.customer, &supplier = other.supplier;
    TPassedOver passedOver;
    // The threshold must be at least W1's remainder of 1, or the loop finds no W1 and ends in the
    // 2 below.
    for (const TWriteOffRow& row : CollectWriteOffRows(man, ListParams(5, customer, supplier)))
        if (QByteArray(row.invoice.bszam, 8).trimmed() == "W1")
            return PostWriteOff(man, row, row.Remainder(), 0, QString(), PostingOf(customer, supplier), passedOver)
                       ? 0
                       : 1;
    // 2 means W1 was not listed, 1 that its posting was turned down, 0 that it was posted.
    return 2;
});

class WriteOffTest : public ClearingTest {
protected:
    void SetUp() override
    {
        ClearingTest::SetUp();
        // Each invoice is for 100, so these payments leave 1, 1.01, 0.99 and -3.
        const struct {
            const char* number;
            double paid;
        } customers[] = {{"W1", 99}, {"W2", 98.99}, {"W3", 99.01}, {"W4", 103}};
        int day = 1;
        for (const auto& c : customers) {
            const THeader invoice = Voucher(1, c.number, "KP1", 3, day, "311", "911", 100);
            // The day moves on only here, so an invoice and its payment share it: W1 is of 1 March
            // and paid on 1 April, W4 of 4 March and paid on 4 April.
            Voucher(7, (QByteArray("P") + c.number).constData(), "KP1", 4, day++, "384", "311", c.paid, &invoice);
        }
        const THeader supplier = Voucher(2, "S1", "KP1", 3, 10, "811", "454", 100);
        Voucher(8, "PS1", "KP1", 4, 10, "454", "384", 98, &supplier);
    }

    std::vector<TWriteOffRow> Rows(double threshold)
    {
        return CollectWriteOffRows(man_, ListParams(threshold, customer_, supplier_));
    }
    static QStringList Numbers(const std::vector<TWriteOffRow>& rows)
    {
        QStringList numbers;
        // QString::number prints six significant digits, so the binary residue of 100 - 98.99
        // cannot spoil the text "W2=1.01".
        for (const TWriteOffRow& row : rows)
            numbers << QString::fromLatin1(row.invoice.bszam, 8).trimmed() + u'=' + QString::number(row.Remainder());
        return numbers;
    }
    TWriteOffPosting Posting() { return PostingOf(customer_, supplier_); }
    TPassedOver passedOver_;
};

TEST_F(WriteOffTest, TheThresholdListsWhatIsOpenByNoMore)
{
    EXPECT_EQ(Numbers(Rows(1)), QStringList{"W1=1"}) << "1.01 is above it, 0.99 is not open at all";
    // The size of a remainder is measured, not its sign: W4's -3 is missing at 1 and listed at 5.
    EXPECT_EQ(Numbers(Rows(5)), (QStringList{"W1=1", "W2=1.01", "W4=-3", "S1=2"}));
}

TEST_F(WriteOffTest, MarkedRowsPostTheirRemainderToTheGainOrLoss)
{
    const std::vector<TWriteOffRow> rows = Rows(5);
    ASSERT_EQ(rows.size(), 4u);
    // Posting W4, S1 and W1 out of list order shows that the numbers follow the order of posting;
    // index 1, W2, is left out.
    for (const size_t n : {size_t(2), size_t(3), size_t(0)})
        ASSERT_TRUE(PostWriteOff(man_, rows[n], rows[n].Remainder(), 0, QString(), Posting(), passedOver_));
    // The remainder of -3 is booked as a positive 3; the sides carry the direction.
    EXPECT_EQ(PostedVoucher("KE000001"), QStringLiteral("3 W4 311/9111 3 99")) << "overpaid: the receivable against the gain";
    EXPECT_EQ(PostedVoucher("KE000002"), QStringLiteral("4 S1 454/9111 2 99")) << "owed to the supplier: the payable against the gain";
    EXPECT_EQ(PostedVoucher("KE000003"), QStringLiteral("3 W1 8111/311 1 99")) << "still owed by the customer: a loss";
    EXPECT_EQ(Numbers(Rows(5)), QStringList{"W2=1.01"}) << "the unmarked row stays";
}

TEST_F(WriteOffTest, ACounterPastItsDigitsIsRefused)
{
    EXPECT_EQ(NextWriteOffNumber(*man_.Bizfej()), QByteArray("KE000001"));
    // "KE" and six digits fill the eight bytes of the number, so nothing that fits can follow
    // 999999.
    Voucher(4, "KE999999", "KP1", 5, 1, "454", "9111", 1);
    EXPECT_THROW(NextWriteOffNumber(*man_.Bizfej()), EBorvikaException);
    const std::vector<TWriteOffRow> rows = Rows(5);
    EXPECT_THROW(PostWriteOff(man_, rows[0], rows[0].Remainder(), 0, QString(), Posting(), passedOver_), EBorvikaException);
}

TEST_F(WriteOffTest, ARemainderAnotherWorkstationWroteOffAfterTheListIsPassedOverAndNamed)
{
    // The list has to be read before the other workstation runs, so that rows[0] still shows W1 as
    // open when it is posted below.
    const std::vector<TWriteOffRow> rows = Rows(5);
    ASSERT_EQ(rows.size(), 4u);
    ASSERT_EQ(otherworkstation::Run("remainder-written-off"), 0);
    ASSERT_EQ(PostedVoucher("KE000001"), QStringLiteral("3 W1 8111/311 1 99"));

    EXPECT_FALSE(PostWriteOff(man_, rows[0], rows[0].Remainder(), 0, QString(), Posting(), passedOver_));
    EXPECT_EQ(PostedVoucher("KE000002"), QString()) << "W1 written off once";
    ASSERT_EQ(passedOver_.Items().size(), 1);
    EXPECT_EQ(QString(passedOver_.Items()[0]).remove(u' '), QStringLiteral("1-W1-07.03.01")) << "as the sheet names it";
    EXPECT_TRUE(PostWriteOff(man_, rows[3], rows[3].Remainder(), 0, QString(), Posting(), passedOver_))
        << "another invoice of the list still posts";
}

} // namespace
