// Revaluation over the demo company's records after a login: which currency
// invoices are listed, the difference, the vouchers of marked rows and a
// missing exchange-difference account refused.
#include "app/banking/clearing/rules/Revaluation.h"
#include "base/core/Exceptions.h"
#include "engine/btrcall.h"
#include "tests/app/banking/clearing/ClearingFixture.h"
#include "tests/kit/OtherWorkstation.h"

namespace {

using namespace clearing;
using namespace clearing_test;

// Another workstation lists the currency invoices and revalues D1.
const bool kOtherWorkstationRevalues = otherworkstation::Register("invoice-revalued", [] {
    // The scenario's result tells the test how far it came: 0 when D1 was posted, 1 when
    // PostRevaluation passed it over, 2 when D1 was not listed at all.
    TOtherClearingWorkstation other;
    TTopMan& man = other.man;
    const vouchers::TAccountList &customer = other.customer, &supplier = other.supplier;
    TPassedOver passedOver;
    for (const TRevaluationRow& row : CollectRevaluationRows(man, {QDate(2007, 6, 30), 5, customer, supplier}))
        if (QByteArray(row.invoice.bszam, 8).trimmed() == "D1")
            return PostRevaluation(man, row, row.Difference(), QDate(2007, 6, 30), "3679", customer, supplier,
                                   passedOver)
                       ? 0
                       : 1;
    return 2;
});

// Each invoice stands for one case of the listing rule: D1 is half paid, D2 to D4 have home
// remainders of 0, 5.00 and 5.01, D5 is void and S1 is an unpaid supplier invoice. The tests
// collect rows, pass single rows to PostRevaluation and read the result back by voucher number
// with Posted. A row carries the state of its invoice at collection time, so it has to be
// collected again after that invoice was posted.
class RevaluationTest : public ClearingTest {
protected:
    void SetUp() override
    {
        ClearingTest::SetUp();
        // 1000 euros booked at 300 each; the payment below settles 500 of them for 150000.
        const THeader half = Voucher(1, "D1", "KP1", 3, 1, "311", "911", 300000, nullptr, "", "EUR", 1000);
        Voucher(7, "PD1", "KP1", 3, 20, "384", "311", 150000, &half, "", "EUR", 500);
        // Settled at home, a currency remainder left.
        const THeader home = Voucher(1, "D2", "KP1", 3, 2, "311", "911", 1000, nullptr, "", "EUR", 10);
        Voucher(7, "PD2", "KP1", 3, 21, "384", "311", 1000, &home, "", "EUR", 5);
        // D3 and D4 both keep 1 euro open and differ only in the home remainder, 5.00 and 5.01, to
        // test both sides of a limit of 5.
        const THeader five = Voucher(1, "D3", "KP1", 3, 3, "311", "911", 1005, nullptr, "", "EUR", 10);
        Voucher(7, "PD3", "KP1", 3, 22, "384", "311", 1000, &five, "", "EUR", 9);
        const THeader more = Voucher(1, "D4", "KP1", 3, 4, "311", "911", 1005.01, nullptr, "", "EUR", 10);
        Voucher(7, "PD4", "KP1", 3, 23, "384", "311", 1000, &more, "", "EUR", 9);
        THeader voided = Voucher(1, "D5", "KP1", 3, 5, "311", "911", 2000, nullptr, "", "EUR", 10);
        voided.stat = 0;
        // Voucher has already stored D5, so the changed status has to be written back.
        UpdateHeader(voided);
        Voucher(2, "S1", "KP1", 3, 6, "811", "454", 3100, nullptr, "", "EUR", 10);
    }
    void UpdateHeader(THeader& header)
    {
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, &header, vouchers::kVoucherKeyLength);
        THeader stored{};
        man_.Bizfej()->DataLen = sizeof stored;
        // The update replaces the record the file is positioned on. This read sets that position;
        // its content is not used.
        ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &stored, 0, key));
        man_.Bizfej()->DataLen = sizeof header;
        ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kUpdate, &header, 0, key));
    }
    // A home remainder up to and including zeroDiff counts as settled.
    std::vector<TRevaluationRow> Rows(double zeroDiff)
    {
        return CollectRevaluationRows(man_, {QDate(2007, 6, 30), zeroDiff, customer_, supplier_});
    }
    static QStringList Numbers(const std::vector<TRevaluationRow>& rows)
    {
        QStringList numbers;
        for (const TRevaluationRow& row : rows)
            numbers << QString::fromLatin1(row.invoice.bszam, 8).trimmed();
        return numbers;
    }
    // Returns type, invoice referred to, the first row's two accounts and its value, for example
    // "3 D1 3679/311 1234.5", or an empty string when no voucher has the number.
    QString Posted(const char* number)
    {
        THeader header = vouchers::ZeroHeader();
        uint8_t key[engine::kMaxKeyLength] = {};
        // Copies exactly eight characters, so the number passed in must have at least eight.
        std::memcpy(key, number, 8);
        man_.Bizfej()->DataLen = sizeof header;
        if (!man_.Bizfej()->btrv(engine::op::kGetEqual, &header, 1, key))
            return QString();
        vouchers::TRow row{};
        // The same buffer is filled again, now with the key of the voucher's row 1.
        vouchers::RowKeyOf(header, 1, reinterpret_cast<uint8_t(&)[vouchers::kRowKeyLength]>(key));
        man_.Biztet()->DataLen = sizeof row;
        man_.Biztet()->btrv(engine::op::kGetEqual, &row, 0, key);
        return QStringLiteral("%1 %2 %3/%4 %5")
            .arg(header.btip)
            .arg(QString::fromLatin1(header.hszam, 8).trimmed())
            .arg(QString::fromLatin1(row.fk1, 8).trimmed())
            .arg(QString::fromLatin1(row.fk2, 8).trimmed())
            .arg(row.ertek);
    }

    TPassedOver passedOver_;
};

TEST_F(RevaluationTest, WhatIsListed)
{
    EXPECT_EQ(Numbers(Rows(0)), (QStringList{"D1", "D3", "D4", "S1"}))
        << "D2 is settled at home, the void D5 has nothing to revalue";
    EXPECT_EQ(Numbers(Rows(5)), (QStringList{"D1", "D4", "S1"})) << "5.00 is taken as nothing, 5.01 is not";
    const TRevaluationRow d1 = Rows(0).front();
    // 1000 euros less the 500 paid.
    EXPECT_DOUBLE_EQ(d1.foreign - d1.foreignSettled, 500);
    // The open 500 euros at the booked 300 less the same euros at the listed rate: at 310 that is
    // 150000 - 155000 = -5000.
    EXPECT_DOUBLE_EQ(d1.Difference(), 500 * 300 - 500 * d1.rate);
}

TEST_F(RevaluationTest, MarkedRowsPostTheirDifferenceWithItsSign)
{
    const std::vector<TRevaluationRow> rows = Rows(5);
    ASSERT_EQ(rows.size(), 3u);
    // The amount posted is the one passed in, which need not be the row's own Difference().
    ASSERT_TRUE(PostRevaluation(man_, rows[0], 1234.5, QDate(2007, 6, 30), "3679", customer_, supplier_, passedOver_));
    // A second revaluation of the invoice from a list made after the first.
    ASSERT_TRUE(PostRevaluation(man_, Rows(5)[0], -200, QDate(2007, 6, 30), "3679", customer_, supplier_, passedOver_));
    // S1's row from the first list still holds, since the postings so far touched only D1.
    ASSERT_TRUE(PostRevaluation(man_, rows[2], 50, QDate(2007, 6, 30), "3679", customer_, supplier_, passedOver_));
    EXPECT_EQ(Posted("DEV00001"), QStringLiteral("3 D1 3679/311 1234.5"));
    EXPECT_EQ(Posted("DEV00002"), QStringLiteral("3 D1 3679/311 -200")) << "negative on the same accounts";
    // A supplier invoice gives type 4, with the exchange-difference account in second place
    // instead of first.
    EXPECT_EQ(Posted("DEV00003"), QStringLiteral("4 S1 454/3679 50"));
}

// A revaluation is no settlement: the invoice stays as open as it was, and
// what was revalued is not revalued again.
TEST_F(RevaluationTest, ARevaluedInvoiceIsNotRevaluedAgain)
{
    TRevaluationRow d1 = Rows(0).front();
    const double settled = d1.homeSettled;
    ASSERT_TRUE(
        PostRevaluation(man_, d1, d1.Difference(), QDate(2007, 6, 30), "3679", customer_, supplier_, passedOver_));
    const TRevaluationRow again = Rows(0).front();
    EXPECT_EQ(QByteArray(again.invoice.bszam, 2), "D1");
    // The posted difference is kept in revalued and leaves homeSettled alone. D1 therefore stays
    // on the list, and Difference() comes to nothing because it takes off what was already
    // revalued.
    EXPECT_DOUBLE_EQ(again.homeSettled, settled);
    EXPECT_NEAR(again.revalued, d1.Difference(), 0.005);
    EXPECT_NEAR(again.Difference(), 0, 0.005);
}

TEST_F(RevaluationTest, AnInvoiceAnotherWorkstationRevaluedAfterTheListIsPassedOverAndNamed)
{
    // Collected before the other workstation posts, so rows[0] is out of date by the time it is
    // used.
    const std::vector<TRevaluationRow> rows = Rows(5);
    ASSERT_EQ(Numbers(rows), (QStringList{"D1", "D4", "S1"}));
    ASSERT_EQ(otherworkstation::Run("invoice-revalued"), 0);
    ASSERT_FALSE(Posted("DEV00001").isEmpty());

    // A stale row gives false and adds the invoice's caption to passedOver_ instead of throwing,
    // so the remaining rows can still be posted, as S1 is below.
    EXPECT_FALSE(PostRevaluation(man_, rows[0], rows[0].Difference(), QDate(2007, 6, 30), "3679", customer_, supplier_,
                                 passedOver_));
    EXPECT_EQ(Posted("DEV00002"), QString()) << "D1 revalued once";
    EXPECT_EQ(passedOver_.Items(), QStringList{QStringLiteral("1-D1-07.03.01")});
    EXPECT_TRUE(PostRevaluation(man_, rows[2], 50, QDate(2007, 6, 30), "3679", customer_, supplier_, passedOver_));
}

TEST_F(RevaluationTest, AMissingAccountOrAFullCounterIsRefused)
{
    EXPECT_THROW(CheckRevaluationAccount(man_, "NINCS"), EBorvikaException);
    EXPECT_THROW(CheckRevaluationAccount(man_, ""), EBorvikaException);
    EXPECT_NO_THROW(CheckRevaluationAccount(man_, "3679"));
    try {
        CheckRevaluationAccount(man_, "NINCS");
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("A számlaszám hiányzik, így azt nem lehet rögzíteni. (NINCS)"));
    }
    // The number is "DEV" and five digits, eight characters in all; after 99999 there is no
    // further number.
    Voucher(3, "DEV99999", "KP1", 5, 1, "3679", "311", 1);
    EXPECT_THROW(NextRevaluationNumber(*man_.Bizfej()), EBorvikaException);
}

} // namespace
