// FKV10 opened by its menu code after a login, over invoices overdue by
// days in each interval of 1-30, 31-60, 61-90 and beyond: the exact and
// the overpaid settlement, the due day, the later-dated invoice, the
// same-number settlement, a storno of another voucher of the same number,
// the payment modes, the summary's row per partner and its formulas, and
// the settings left as they were.
#include "app/banking/receivables/OverdueListing.h"
#include "app/banking/receivables/THatarido.h"
#include "app/frames/managerwindow/TManagerForm.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TSysr.h"
#include "tests/app/banking/receivables/ReceivablesFixture.h"

#include <QCheckBox>

namespace {

using namespace receivables;
using namespace receivables_test;

// Open prepares invoices for each way an item can be listed or left out and sets the listing date;
// a case then chooses the kind of list or the payment mode and runs it with Rows.
class OverdueWindowTest : public ReceivablesTest {
protected:
    THatarido* Open()
    {
        LoggedIn();
        TSysr& system = Sysr();
        system.knum = 3;
        system.kinttol = {1, 31, 61};
        system.kintig = {30, 60, 90};
        Partner("VEVO1", "Első Vevő");
        Partner("AB1", "AB Egy");
        // The payment modes as the vouchers store them, the same 3 and 4 that the open-items
        // filter compares with.
        constexpr uint8_t kCash = 3, kTransfer = 4;
        // Posted and dated on the first two numbers, due on the last two.
        const auto invoice = [this](const char* number, const char* partner, int month, int day, double amount,
                                    uint8_t mode, int dueMonth, int dueDay) {
            return Voucher(1, number, partner, month, day, "311", "911", amount, nullptr, "", nullptr, 0, mode,
                           dueMonth, dueDay);
        };
        // Due on the listing date and still one day overdue, because both days are counted.
        invoice("D1", "VEVO1", 6, 1, 1000, kTransfer, 6, 30);  // 1 day
        // Due a day after the listing date, so it has to stay out of the list.
        invoice("D2", "VEVO1", 6, 1, 600, kTransfer, 7, 1);    // 0 days
        const THeader d3 = invoice("D3", "VEVO1", 4, 1, 500, kTransfer, 5, 1);
        Voucher(7, "P3", "VEVO1", 5, 2, "381", "311", 500, &d3); // paid exactly
        // 17 days of May and 30 of June make 47, which belongs to 31-60. The payment is 50 more
        // than the amount, so -50 stays open.
        const THeader d4 = invoice("D4", "VEVO1", 4, 1, 400, kTransfer, 5, 15); // 47 days
        Voucher(7, "P4", "VEVO1", 5, 20, "381", "311", 450, &d4); // overpaid
        // 1 + 28 + 31 + 30 + 31 + 30 = 151 days, beyond the last bound of 90.
        invoice("D5", "VEVO1", 1, 2, 200, kTransfer, 1, 31); // 151 days
        invoice("D6", "VEVO1", 7, 5, 900, kTransfer, 7, 5);  // dated after the listing date
        // The voucher and its storno carry the number of the customer invoice K1, which must stay
        // open with its 100.
        const THeader other = Voucher(2, "K1", "VEVO1", 6, 1, "811", "454", 50);
        Voucher(9, "K1", "VEVO1", 6, 2, "454", "811", 50, &other);
        invoice("K1", "VEVO1", 6, 1, 100, kTransfer, 6, 20); // 11 days
        invoice("C1", "VEVO1", 6, 1, 70, kCash, 6, 25);      // 6 days, cash
        invoice("SN1", "VEVO1", 6, 1, 300, kTransfer, 6, 10);
        // Settles SN1 without a reference, so here the equal number alone ties the two together
        // and SN1 must not be listed.
        Voucher(3, "SN1", "VEVO1", 6, 12, "381", "311", 300); // same number, no reference
        invoice("A1", "AB1", 5, 1, 100, kTransfer, 6, 1);     // 30 days
        auto* window = Run<THatarido>("FKV10");
        EXPECT_NE(window, nullptr) << "FKV10 opens the overdue receivables";
        if (window)
            window->tol->SetDate(PackedDate{20, 7, 6, 30});
        return window;
    }
};

TEST_F(OverdueWindowTest, TheItemisedListHasAPagePerIntervalWithItsOverdueInvoices)
{
    THatarido* window = Open();
    ASSERT_NE(window, nullptr);
    const std::vector<TListedRow> rows = Rows(*window);
    // A1 comes first although it was entered last: a page is in the order of the partners and then
    // of the numbers.
    EXPECT_EQ(Listed(rows), (QStringList{QStringLiteral("A1"), QStringLiteral("C1"), QStringLiteral("D1"),
                                         QStringLiteral("K1"), QStringLiteral("D4"), QStringLiteral("D5")}));
    QStringList intervals;
    for (const TListedRow& row : rows)
        if (row.Cell(1).startsWith(u"Késedelem"))
            intervals << row.Cell(1).mid(row.Cell(1).indexOf(u':') + 1).trimmed();
    EXPECT_EQ(intervals, (QStringList{QStringLiteral("1-30"), QStringLiteral("31-60"), QStringLiteral("91-65000")}))
        << "the fourth pass runs beyond the last interval; a pass without invoices has no page";
    const TListedRow* d4 = FindNumber(rows, "D4");
    ASSERT_NE(d4, nullptr);
    EXPECT_DOUBLE_EQ(d4->Number(8), -50) << "an overpaid invoice is listed negative";
    const TListedRow* total = Find(rows, QStringLiteral("Mindösszesen:"));
    ASSERT_NE(total, nullptr);
    // The full amounts of the six listed invoices, 1870 together, without regard to payments.
    EXPECT_DOUBLE_EQ(total->Number(6), 100 + 70 + 1000 + 100 + 400 + 200);
    // Only D4's payment; the 500 of the settled D3 would make it 950.
    EXPECT_DOUBLE_EQ(total->Number(7), 450);
    // The pass beyond 90 days uses an interval of its own, and neither the count nor the fourth
    // place of the settings may show it afterwards.
    EXPECT_EQ(Sysr().knum, 3) << "the settings keep their intervals";
    EXPECT_EQ(Sysr().kinttol[3], 0);
    EXPECT_EQ(Sysr().kintig[3], 0);

    // C1 is the one invoice paid in cash, so the same window now lists it alone.
    window->kapcs->SetItemIndex(0); // "Csak készpénz"
    const std::vector<TListedRow> cash = Rows(*window);
    EXPECT_EQ(Listed(cash), QStringList{QStringLiteral("C1")});
    const TListedRow* cashTotal = Find(cash, QStringLiteral("Mindösszesen:"));
    ASSERT_NE(cashTotal, nullptr);
    EXPECT_DOUBLE_EQ(cashTotal->Number(6), 70);
}

TEST_F(OverdueWindowTest, TheSummaryHasOneRowPerPartnerWithACellPerIntervalAndSumFormulas)
{
    THatarido* window = Open();
    ASSERT_NE(window, nullptr);
    window->listatip->SetItemIndex(1);
    const std::vector<TListedRow> rows = Rows(*window);
    const auto* work = dynamic_cast<const TOverdueListing*>(window->LastWork());
    ASSERT_NE(work, nullptr);
    const TOverdueSummary& summary = work->Summary();
    ASSERT_EQ(summary.size(), 2u);
    const auto& vevo1 = summary.at(QByteArray("VEVO1 "));
    // Intervals without an open amount have no key: 1, 2 and 4 are there and 3, for 61-90, is
    // missing.
    EXPECT_EQ(vevo1.size(), 3u);
    EXPECT_DOUBLE_EQ(vevo1.at(1), 1000 + 100 + 70);
    // The overpayment of D4 is kept as a negative amount and would lower the partner's total.
    EXPECT_DOUBLE_EQ(vevo1.at(2), -50);
    EXPECT_DOUBLE_EQ(vevo1.at(4), 200);

    const TListedRow* row = Find(rows, QStringLiteral("VEVO1"));
    ASSERT_NE(row, nullptr) << "one row for the partner";
    // There is no column for what is not yet due, so interval i stands in column 2 + i and the
    // fourth, beyond 90 days, in column 6.
    EXPECT_DOUBLE_EQ(row->Number(3), 1170);
    EXPECT_DOUBLE_EQ(row->Number(4), -50);
    EXPECT_DOUBLE_EQ(row->Number(6), 200);
    const TF1Book6& book = window->Viewer()->F1Book();
    EXPECT_EQ(book.Formula(row->row, 7).remove(u'$'), QStringLiteral("SUM(C%1:F%1)").arg(row->row));
    const TListedRow* total = Find(rows, QStringLiteral("Összesen:"));
    ASSERT_NE(total, nullptr);
    EXPECT_TRUE(book.Formula(total->row, 3).startsWith(u"SUM(C")) << book.Formula(total->row, 3).toStdString();
}

TEST_F(OverdueWindowTest, PageFeedIsOffWhileTheWindowIsOpenAndRestoredAfter)
{
    // Has to exist before the overdue window opens, since that window switches this form's box
    // off; ManagerForm must then give this very object.
    TManagerForm managerForm(&LoggedIn());
    TManagerForm* manager = ManagerForm();
    ASSERT_EQ(manager, &managerForm);
    // Checked beforehand, so that the change on opening and the return to the old state can both
    // be seen.
    manager->ChkLapDob->setChecked(true);
    QPointer<THatarido> window = Run<THatarido>("FKV10");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(manager->ChkLapDob->isChecked());
    window->close();
    // The box is looked at after the window is both closed and destroyed, so the test does not
    // depend on which of the two restores it.
    delete window.data();
    EXPECT_TRUE(manager->ChkLapDob->isChecked());
}

} // namespace
