// FKV75 opened by its menu code after a login: the synthetic row of a
// customer with its share of the indexes, "NAN" for a zero total, the
// members of a group through either link field, a customer without a
// counted invoice left out, and the analytic page of a customer.
#include "app/banking/receivables/TVevoTelj.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "tests/app/banking/receivables/ReceivablesFixture.h"

namespace {

using namespace receivables;
using namespace receivables_test;

// The tests share one set of partners and vouchers: Open inserts it, opens the window and sets the
// period, then a test sets filters, runs the window through Rows and checks the cells read back.
// Open has to come first, since it also logs in. It can return null, so the tests assert on its
// result before using it. The pointers Find returns point into the vector Rows gave, so that
// vector stays in a local variable while they are used.
constexpr uint8_t kCustomer = 0x10, kTransfer = 4, kCash = 3;

class PaymentPerformanceWindowTest : public ReceivablesTest {
protected:
    TVevoTelj* Open()
    {
        LoggedIn();
        Partner("C1", "Késő Vevő", kCustomer);
        Partner("C3", "Tag Vevő", kCustomer, "G");
        Partner("C4", "Készpénzes Vevő", kCustomer);
        Partner("C5", "Határidőtlen Vevő", kCustomer);
        Partner("G", "Gyűjtő", 0x02);
        // The header is kept because the payment below takes its address as the voucher it refers
        // to. The final 3, 31 is the due date, so I1 is posted on 1 March and due on 31 March.
        const THeader late = Voucher(1, "I1", "C1", 3, 1, "311", "911", 1000, nullptr, "", nullptr, 0, kTransfer, 3, 31);
        // Paid on 30 April, 30 days after the due date of 31 March.
        Voucher(7, "B1", "C1", 4, 30, "384", "311", 1000, &late);
        const THeader member = Voucher(1, "I3", "C3", 3, 1, "311", "911", 500, nullptr, "", nullptr, 0, kTransfer, 3, 31);
        Voucher(7, "B3", "C3", 3, 20, "384", "311", 500, &member);
        // No payment refers to I4, and it is marked kCash instead of kTransfer; C4 is expected to
        // get no row.
        Voucher(1, "I4", "C4", 3, 1, "311", "911", 300, nullptr, "", nullptr, 0, kCash, 3, 31);
        // Due before its date: a term under one day.
        const THeader odd = Voucher(1, "I5", "C5", 3, 10, "311", "911", 200, nullptr, "", nullptr, 0, kTransfer, 3, 5);
        // Paid on 12 March, seven days after the due date of 5 March, yet the index expected for
        // C5 is 0.
        Voucher(7, "B5", "C5", 3, 12, "384", "311", 200, &odd);
        auto* window = Run<TVevoTelj>("FKV75");
        // EXPECT is used because googletest's ASSERT macros need a function returning void.
        EXPECT_NE(window, nullptr) << "FKV75 opens the customers' payment performance";
        if (window) {
            window->DatTol->SetDate(PackedDate{20, 7, 1, 1});
            window->DatIg->SetDate(PackedDate{20, 7, 6, 30});
        }
        return window;
    }

    // Keeps the sheet's order and repeated codes, so comparing the result also catches a partner
    // listed twice or in the wrong place.
    static QStringList Codes(const std::vector<TListedRow>& rows, const QStringList& of)
    {
        QStringList codes;
        for (const TListedRow& row : rows)
            if (of.contains(row.Cell(1)))
                codes << row.Cell(1);
        return codes;
    }
};

TEST_F(PaymentPerformanceWindowTest, TheSyntheticRowGivesTheIndexItsShareAndTheCounts)
{
    TVevoTelj* window = Open();
    ASSERT_NE(window, nullptr);
    window->Partner->SetText(QStringLiteral("C1"));
    const std::vector<TListedRow> rows = Rows(*window);
    const TListedRow* c1 = Find(rows, QStringLiteral("C1"));
    ASSERT_NE(c1, nullptr);
    EXPECT_GT(c1->Number(3), 0);
    EXPECT_DOUBLE_EQ(c1->Number(4), 100) << "the only non-zero index";
    EXPECT_DOUBLE_EQ(c1->Number(5), 1) << "paid after its due date";
    EXPECT_DOUBLE_EQ(c1->Number(6), 0);

    // The same window runs again into a second vector; c1 still points into the first one.
    window->Partner->SetText(QStringLiteral("C5"));
    const std::vector<TListedRow> odd = Rows(*window);
    const TListedRow* c5 = Find(odd, QStringLiteral("C5"));
    ASSERT_NE(c5, nullptr);
    EXPECT_DOUBLE_EQ(c5->Number(3), 0);
    // Compared as text through Cell, since the cell holds a word and not a number.
    EXPECT_EQ(c5->Cell(4), u"NAN") << "a zero total";
}

TEST_F(PaymentPerformanceWindowTest, AGroupListsItsMembersThroughEitherLinkAndSkipsOnesWithoutCountedInvoices)
{
    TVevoTelj* window = Open();
    ASSERT_NE(window, nullptr);
    // C4 and G are in the filter although no row is expected for them; left out, a wrong row of
    // theirs would go unnoticed.
    const QStringList all{QStringLiteral("C1"), QStringLiteral("C3"), QStringLiteral("C4"), QStringLiteral("C5"),
                          QStringLiteral("G")};
    EXPECT_EQ(Codes(Rows(*window), all),
              (QStringList{QStringLiteral("C1"), QStringLiteral("C3"), QStringLiteral("C5")}))
        << "a cash-paying customer and a non-customer write no row";
    window->Partner->SetText(QStringLiteral("G"));
    // C3 carries G in gy2 while its gy1 is blank, so this run finds it through the second link.
    window->CheckGroup->SetChecked(TVevoTelj::PartnerTip, true);
    EXPECT_EQ(Codes(Rows(*window), all), QStringList{QStringLiteral("C3")}) << "linked through gy2";
}

TEST_F(PaymentPerformanceWindowTest, TheAnalyticPageListsTheInvoiceAndItsPayment)
{
    TVevoTelj* window = Open();
    ASSERT_NE(window, nullptr);
    window->Partner->SetText(QStringLiteral("C1"));
    // Has to be set before Rows, which starts the run.
    window->FeldolgozMod->SetItemIndex(0);
    const std::vector<TListedRow> rows = Rows(*window);
    const TListedRow* line = nullptr;
    // Matching by prefix allows for text after the number; if several rows began so, the last
    // would be taken.
    for (const TListedRow& row : rows)
        if (row.Cell(1).startsWith(u"I1"))
            line = &row;
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->Cell(4).contains(u"B1")) << line->Cell(4).toStdString();
    EXPECT_DOUBLE_EQ(line->Number(9), 1000);
    // The row of the heading is not fixed by the test, so the whole sheet is searched for it.
    bool named = false;
    for (const TListedRow& row : rows)
        named = named || row.Cell(1).contains(u"[C1] Késő Vevő");
    EXPECT_TRUE(named) << "the page names the partner";
}

} // namespace
