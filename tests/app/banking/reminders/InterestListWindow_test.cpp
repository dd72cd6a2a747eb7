// FKV751 opened by its menu code after a login: an invoice paid in two
// settlements gives two rows whose second runs from the day after the first
// posting on the base left, an unpaid one runs to the period end, the rate
// enters the formulas with a point, and a second partner's page names its
// own rows.
#include "app/banking/reminders/TfrmKamatList.h"
#include "base/controls/TSuperIO.h"
#include "tests/app/banking/receivables/ReceivablesFixture.h"

namespace {

using namespace reminders;
using namespace receivables_test;

// Partner() and Voucher() take these as plain numbers. In the invoice calls below, the two
// arguments after kTransfer are the month and day due.
constexpr uint8_t kCustomer = 0x10, kTransfer = 4;

class InterestListWindowTest : public ReceivablesTest {
protected:
    // I1 is 1000 due on March 31 and settled by 400 on April 30 and 600 on May 31; I2 is 250 due
    // on April 1 and not settled. Returns null when the window did not open, so a caller asserts
    // on the result before using it.
    TfrmKamatList* Open()
    {
        LoggedIn();
        Partner("C1", "Kamatos Vevő", kCustomer);
        Partner("C2", "Másik Vevő", kCustomer);
        const THeader paid = Voucher(1, "I1", "C1", 3, 1, "311", "911", 1000, nullptr, "", nullptr, 0, kTransfer, 3, 31);
        Voucher(7, "B1", "C1", 4, 30, "384", "311", 400, &paid);
        Voucher(7, "B2", "C1", 5, 31, "384", "311", 600, &paid);
        Voucher(1, "I2", "C2", 3, 2, "311", "911", 250, nullptr, "", nullptr, 0, kTransfer, 4, 1);
        // EXPECT and not ASSERT, because Google Test's ASSERT macros return without a value and
        // this method returns a pointer.
        auto* window = Run<TfrmKamatList>("FKV751");
        EXPECT_NE(window, nullptr) << "FKV751 opens the interest list";
        if (window) {
            window->DatTol->SetDate(PackedDate{20, 7, 1, 1});
            window->DatIg->SetDate(PackedDate{20, 7, 6, 30});
        }
        return window;
    }

    TF1Book6& Book(TfrmKamatList& window) { return window.Viewer()->F1Book(); }
};

TEST_F(InterestListWindowTest, TwoSettlementsGiveTwoRowsTheSecondOnTheBaseLeft)
{
    TfrmKamatList* window = Open();
    ASSERT_NE(window, nullptr);
    window->Partner->SetText(QStringLiteral("C1"));
    // Typed with a decimal comma; the formula check below wants 5.5.
    window->Kamat->SetText(QStringLiteral("5,5"));
    const std::vector<TListedRow> rows = Rows(*window);
    std::vector<const TListedRow*> invoice;
    for (const TListedRow& row : rows)
        if (row.Cell(1).startsWith(u"I1-"))
            invoice.push_back(&row);
    ASSERT_EQ(invoice.size(), 2u);
    const int r = invoice[0]->row;
    EXPECT_EQ(r, 9) << "the first page's rows start at 9";
    TF1Book6& book = Book(*window);
    EXPECT_EQ(invoice[1]->Cell(2), QStringLiteral("2007.05.01"));
    EXPECT_EQ(invoice[1]->Cell(4), QStringLiteral("2007.05.31"));
    EXPECT_EQ(book.Formula(r + 1, 9), QStringLiteral("I9-H9"));
    EXPECT_DOUBLE_EQ(invoice[1]->Number(9), 600);
    // With 30 days in E9 this comes to 1000 / 365 * 30 * 5.5 / 100, about 4.52.
    EXPECT_EQ(book.Formula(r, 6), QStringLiteral("I9/365*E9*5.5/100"));
    EXPECT_DOUBLE_EQ(invoice[0]->Number(5), 30) << "2007.04.30 less 2007.03.31";
    // The vector counts from 0 and the sheet from 1: index 10 is sheet row 11, right after the
    // invoice's rows 9 and 10.
    const TListedRow& total = rows[size_t(r + 1)];
    EXPECT_EQ(total.Cell(7), QStringLiteral("FIZETENDŐ KAMAT!!"));
    EXPECT_EQ(book.Formula(r + 2, 6), QStringLiteral("SUM(F9:F10)"));
}

TEST_F(InterestListWindowTest, WithoutARateColumnSixStaysEmptyAndALaterPageNamesItsOwnRows)
{
    TfrmKamatList* window = Open();
    ASSERT_NE(window, nullptr);
    const std::vector<TListedRow> rows = Rows(*window);
    const TListedRow* unpaid = nullptr;
    for (const TListedRow& row : rows)
        if (row.Cell(1).startsWith(u"I2-"))
            unpaid = &row;
    ASSERT_NE(unpaid, nullptr);
    EXPECT_EQ(unpaid->Cell(4), QStringLiteral("2007.06.30")) << "unpaid: the period end";
    TF1Book6& book = Book(*window);
    EXPECT_TRUE(book.Formula(unpaid->row, 6).isEmpty());
    EXPECT_TRUE(unpaid->Cell(6).isEmpty());
    // arg() replaces both %1 marks, so the days must come from the row's own cells, not from those
    // of the first page.
    EXPECT_EQ(book.Formula(unpaid->row, 5), QStringLiteral("D%1-B%1").arg(unpaid->row));
    EXPECT_DOUBLE_EQ(unpaid->Number(5), 90) << "2007.06.30 less 2007.04.01";
}

} // namespace
