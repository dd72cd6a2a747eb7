// Compensation over the demo company's records after a login: which
// invoices are open on which side, the rule that allows a run, the numbers
// of a compensation, the run's vouchers and a run that fails writing
// nothing; the open-items list sees what was compensated.
#include "app/banking/clearing/rules/Compensation.h"
#include "app/banking/receivables/TNyitott.h"
#include "base/controls/TSuperIO.h"
#include "base/core/Exceptions.h"
#include "engine/btrcall.h"
#include "tests/app/banking/clearing/ClearingFixture.h"
#include "tests/kit/OtherWorkstation.h"

namespace {

using namespace clearing;
using namespace clearing_test;

// Gives each run the same partner, date, mark and account, so that callers differ only in their
// rows and account lists. The mark M becomes the second character of the voucher numbers, which is
// why Written looks for "!M".
TCompensationRun RunOf(std::vector<TCompensationRow> rows, const vouchers::TAccountList& customer,
                       const vouchers::TAccountList& supplier)
{
    TCompensationRun run;
    run.partner = QStringLiteral("KP1");
    run.date = QDate(2007, 4, 30);
    run.mark = 'M';
    run.account = "3679";
    run.customerAccounts = customer;
    run.supplierAccounts = supplier;
    run.rows = std::move(rows);
    return run;
}

// Another workstation lists the partner's open items and compensates K2.
const bool kOtherWorkstationCompensates = otherworkstation::Register("invoice-compensated", [] {
    // Works through a TTopMan of its own, apart from the test's. The result reaches the test
    // through Run: 0 when posted, 1 when PostCompensation returned false, 2 when the list was not
    // the expected one.
    TOtherClearingWorkstation other;
    TTopMan& man = other.man;
    const vouchers::TAccountList &customer = other.customer, &supplier = other.supplier;
    const TOpenItems items = CollectOpenItems(man, QStringLiteral("KP1"), customer, supplier);
    // K1 and K2 have to be the only left items, otherwise index 1 below need not be K2.
    if (items.left.size() != 2)
        return 2;
    // K2 is posted alone for its full 30, with no selected row on either side (-1, -1).
    // CompensationAllowed is not asked, so 30 against 0 goes through.
    return PostCompensation(man, RunOf(CompensationRows({items.left[1]}, {}, -1, -1), customer, supplier)) ? 0 : 1;
});

// Joins all records in the order of index 0. Comparing a dump from before with one from after
// shows an added, removed or changed record alike.
QByteArray Dump(TTopFile& file, int length)
{
    QByteArray all, record(length, 0);
    uint8_t key[engine::kMaxKeyLength] = {};
    file.DataLen = uint16_t(length);
    for (bool more = file.btrv(engine::op::kGetFirst, record.data(), 0, key); more;
         more = file.btrv(engine::op::kGetNext, record.data(), 0, key)) {
        all += record;
        file.DataLen = uint16_t(length);
    }
    return all;
}

// KP1 gets one invoice for each case the open-items list has to tell apart: plainly open ones on
// both sides (K1, K2, S1), one settled through its number (K3) and one settled beyond its value
// (K4). The tests pass the lists of CollectOpenItems through CompensationRows to PostCompensation,
// then read the vouchers back with Written or collect the items again. Collected items are a
// snapshot, so a test must call Items again to see what a run changed.
class CompensationTest : public ClearingTest {
protected:
    void SetUp() override
    {
        ClearingTest::SetUp();
        Voucher(1, "K1", "KP1", 3, 1, "311", "911", 70);
        Voucher(1, "K2", "KP1", 3, 2, "311", "911", 30);
        Voucher(2, "S1", "KP1", 3, 3, "811", "454", 60);
        // Paid by a voucher that carries its number, without a reference.
        Voucher(1, "K3", "KP1", 3, 4, "311", "911", 100);
        Voucher(7, "K3", "KP1", 3, 20, "384", "311", 100);
        // Over-settled by 50.
        const THeader over = Voucher(1, "K4", "KP1", 3, 5, "311", "911", 100);
        // P4 has a number of its own and reaches K4 only through the header passed as reference:
        // 100 - 150 leaves -50.
        Voucher(7, "P4", "KP1", 3, 21, "384", "311", 150, &over);
    }

    TOpenItems Items() { return CollectOpenItems(man_, QStringLiteral("KP1"), customer_, supplier_); }
    // Caption and value without the padding of the number, for example "1-K1-07.03.01=70" for
    // type, number, date and open value.
    static QStringList Captions(const std::vector<TOpenItem>& items)
    {
        QStringList captions;
        for (const TOpenItem& item : items)
            captions << QString(item.caption).remove(u' ') + u'=' + QString::number(item.value);
        return captions;
    }
    TCompensationRun MakeRun(std::vector<TCompensationRow> rows) { return RunOf(std::move(rows), customer_, supplier_); }
    // The compensation vouchers: number, type, the invoice referred to, value.
    QStringList Written()
    {
        QStringList found;
        THeader header = vouchers::ZeroHeader();
        uint8_t key[engine::kMaxKeyLength] = {};
        // Index 1 is ordered by voucher number. "!M" followed by zeros comes before every number
        // with that mark, and the loop stops at the first other prefix.
        std::memcpy(key, "!M", 2);
        man_.Bizfej()->DataLen = sizeof header;
        for (bool more = man_.Bizfej()->btrv(engine::op::kGetGreaterOrEqual, &header, 1, key);
             more && QByteArray(header.bszam, 2) == "!M"; more = man_.Bizfej()->btrv(engine::op::kGetNext, &header, 1, key)) {
            found << QStringLiteral("%1 %2 %3 %4")
                         .arg(QString::fromLatin1(header.bszam, 8))
                         .arg(header.btip)
                         .arg(QString::fromLatin1(header.hszam, 8).trimmed())
                         .arg(header.ertek);
            man_.Bizfej()->DataLen = sizeof header;
        }
        return found;
    }

};

TEST_F(CompensationTest, TheOpenItemsOfBothSides)
{
    const TOpenItems items = Items();
    EXPECT_EQ(Captions(items.left), (QStringList{"1-K1-07.03.01=70", "1-K2-07.03.02=30"}))
        << "K3 is settled by the voucher of its number";
    // K4's -50 appears as 50 on the opposite side. It stands before S1, so the other tests take S1
    // as right[1].
    EXPECT_EQ(Captions(items.right), (QStringList{"1-K4-07.03.05=50", "2-S1-07.03.03=60"}))
        << "the over-settled customer invoice goes right";
}

TEST_F(CompensationTest, WhenARunIsAllowed)
{
    const struct {
        double left, right;
        // The selected row is given as side (0 left, 1 right), value and whether it is ticked. It
        // must be ticked, lie on the side with the larger total and exceed the difference, which
        // is 40 in all the unequal cases.
        std::optional<TPartRow> selected;
        bool allowed;
    } cases[] = {
        {0, 0, std::nullopt, true},
        {100, 100, std::nullopt, true},
        {100, 60, TPartRow{0, 70, true}, true},
        {100, 60, TPartRow{0, 40, true}, false},   // must exceed the difference
        {100, 60, TPartRow{0, 40.01, true}, true},
        {100, 60, TPartRow{0, 70, false}, false},  // not ticked
        {100, 60, TPartRow{1, 60, true}, false},   // the other side's row
        {100, 60, std::nullopt, false},
        {60, 100, TPartRow{1, 50, true}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompensationAllowed(c.left, c.right, c.selected), c.allowed)
            << c.left << " " << c.right << " " << (c.selected ? c.selected->value : -1);
}

TEST_F(CompensationTest, TheSelectedRowTakesTheDifferenceAndTheNumbersRunOn)
{
    TOpenItems items = Items();
    // K4 is left out, so that the totals are 100 and 60.
    const std::vector<TOpenItem> right{items.right[1]}; // S1, 60
    // The last two arguments are the selected row's index on the left and on the right, -1 for
    // none. Here K1 takes the difference.
    const std::vector<TCompensationRow> rows = CompensationRows(items.left, right, 0, -1);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_DOUBLE_EQ(rows[0].amount, 30) << "70 less the difference of 100 and 60";
    EXPECT_DOUBLE_EQ(rows[1].amount, 30);
    EXPECT_DOUBLE_EQ(rows[2].amount, 60);
    ASSERT_TRUE(PostCompensation(man_, MakeRun(rows)));
    // The first three digits count the run, the last three the vouchers within it. Left rows are
    // written as type 3, right rows as type 4.
    EXPECT_EQ(Written(), (QStringList{"!M001001 3 K1 30", "!M001002 3 K2 30", "!M001003 4 S1 60"}));
    items = Items();
    EXPECT_EQ(Captions(items.left), QStringList{"1-K1-07.03.01=40"});
    EXPECT_EQ(Captions(items.right), QStringList{"1-K4-07.03.05=50"});

    // The second compensation: the over-settled customer invoice by type 4.
    ASSERT_TRUE(PostCompensation(man_, MakeRun(CompensationRows(items.left, items.right, -1, 0))));
    // K4's 50 is now the selected right row and takes the difference to K1's 40, giving 40 on both
    // sides. The run counter moves to 002 and the voucher digits start again at 001. K4 is a type
    // 1 invoice but gets type 4, because the side decides.
    EXPECT_EQ(Written().mid(3), (QStringList{"!M002001 3 K1 40", "!M002002 4 K4 40"}));
}

TEST_F(CompensationTest, ARunThatFailsWritesNothing)
{
    TOpenItems items = Items();
    TOpenItem missing = items.left[1];
    // The key holds the type byte and then the number in eight characters; only the number is
    // replaced, by one that no voucher has.
    std::memcpy(missing.key + 1, "NINCS   ", 8);
    missing.caption = QStringLiteral("1-NINCS-07.03.02");
    // The missing invoice comes second, after the valid K1. If K1's voucher were written before
    // the failure and stayed, these dumps would differ from the later ones.
    const QByteArray headers = Dump(*man_.Bizfej(), sizeof(THeader));
    const QByteArray rows = Dump(*man_.Biztet(), sizeof(vouchers::TRow));
    try {
        PostCompensation(man_, MakeRun(CompensationRows({items.left[0], missing}, {items.right[1]}, -1, -1)));
        ADD_FAILURE() << "a missing invoice was compensated";
    } catch (const EBorvikaException& error) {
        EXPECT_TRUE(error.Message().contains(u"1-NINCS-07.03.02")) << error.Message().toStdString();
    }
    EXPECT_EQ(Dump(*man_.Bizfej(), sizeof(THeader)), headers);
    EXPECT_EQ(Dump(*man_.Biztet(), sizeof(vouchers::TRow)), rows);
}

TEST_F(CompensationTest, AnInvoiceAnotherWorkstationCompensatedAfterTheListStopsTheRunAndIsNamed)
{
    const TOpenItems items = Items();
    // The rows are built before the other workstation posts, so they still hold K2 as open by 30.
    const std::vector<TCompensationRow> rows = CompensationRows(items.left, {items.right[1]}, 0, -1);
    ASSERT_EQ(otherworkstation::Run("invoice-compensated"), 0);
    ASSERT_EQ(Written(), QStringList{"!M001001 3 K2 30"});
    try {
        PostCompensation(man_, MakeRun(rows));
        ADD_FAILURE() << "K2 was compensated twice";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(QString(error.Message()).remove(u' '),
                  QStringLiteral("Közbenmásikmunkaállomásfeldolgozta,kimaradt:1-K2-07.03.02"));
    }
    // K1 and S1 were still open as listed, yet they are not written either: one stale invoice
    // stops the whole run.
    EXPECT_EQ(Written(), QStringList{"!M001001 3 K2 30"}) << "nothing of the run is written";
}

TEST_F(CompensationTest, ACounterPastItsDigitsIsRefused)
{
    // Run 999 is the last that fits the three run digits, so there is no first number for another
    // run of mark M.
    Voucher(3, "!M999001", "KP1", 4, 1, "3679", "311", 1);
    EXPECT_THROW(FirstCompensationNumber(*man_.Bizfej(), 'M'), EBorvikaException);
    EXPECT_EQ(NextCompensationNumber("!M005998"), QByteArray("!M005999"));
    // The voucher digits do not carry over into the run digits: after 999 the number is refused.
    EXPECT_THROW(NextCompensationNumber("!M005999"), EBorvikaException);
    // Each mark has its own counter, so the full one of M does not affect Q.
    EXPECT_EQ(FirstCompensationNumber(*man_.Bizfej(), 'Q'), QByteArray("!Q001001"));
}

TEST_F(CompensationTest, TheOpenItemsListSeesTheCompensation)
{
    TOpenItems items = Items();
    ASSERT_TRUE(PostCompensation(man_, MakeRun(CompensationRows({items.left[1]}, {}, -1, -1))));
    auto* window = Run<receivables::TNyitott>("FKV11");
    ASSERT_NE(window, nullptr);
    // 30 June 2007 lies after both the invoices of March and the compensation dated 30 April.
    window->SioIg->SetDate(PackedDate{20, 7, 6, 30});
    const std::vector<TListedRow> listed = Rows(*window);
    EXPECT_NE(FindNumber(listed, "K1"), nullptr);
    EXPECT_EQ(FindNumber(listed, "K2"), nullptr) << "settled by the compensation";
}

} // namespace
