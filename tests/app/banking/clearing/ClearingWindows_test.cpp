// FKV111 and ARFERT opened by their menu codes after a login: the sheet of
// the run, the viewer's buttons posting the marked rows, a marked row whose
// amount is no number named and left, and the result seen by the
// open-items list (FKV11) afterwards.
#include "app/banking/clearing/TArfErt.h"
#include "app/banking/clearing/TFkerekit.h"
#include "app/banking/receivables/TNyitott.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdDates.h"
#include "tests/app/banking/clearing/ClearingFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"

#include <QComboBox>
#include <QPushButton>

namespace {

using namespace clearing;
using namespace clearing_test;

// Adds the three system accounts these windows post to: 9111 for a rounding gain, 8111 for a
// rounding loss and 3679 for the exchange difference. The settings are global, so the values found
// are put back after each test.
class ClearingWindowsTest : public ClearingTest {
protected:
    void SetUp() override
    {
        // The base set-up logs in first, so the values kept are those in force after the login.
        ClearingTest::SetUp();
        kept_ = {Sysr().kerekplus, Sysr().kerekminus, Sysr().arfstar};
        Sysr().kerekplus = "9111";
        Sysr().kerekminus = "8111";
        Sysr().arfstar = "3679";
    }
    void TearDown() override
    {
        Sysr().kerekplus = kept_[0];
        Sysr().kerekminus = kept_[1];
        Sysr().arfstar = kept_[2];
        ClearingTest::TearDown();
    }
    // The sheet row whose column holds the text, blanks aside (an
    // identifier shows the number padded).
    static int RowOf(const TF1Book6& book, int col, const QString& text)
    {
        // Sheet rows count from 1, which leaves 0 free to mean that no row matched. Blanks are
        // removed from the cell only, so a text searched for must have none itself.
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, col).remove(u' ') == text)
                return row;
        return 0;
    }
    // The invoices FKV11 lists open at the year's end.
    QStringList OpenInvoices()
    {
        // A new window is opened for each call, so the list shows the vouchers as they stand at
        // that moment.
        auto* window = Run<receivables::TNyitott>("FKV11");
        EXPECT_NE(window, nullptr);
        if (!window)
            return {};
        window->SioIg->SetDate(PackedDate{20, 7, 12, 31});
        const QStringList listed = Listed(Rows(*window));
        delete window;
        return listed;
    }
    // The open amount FKV11 shows for the invoice (column 8).
    double OpenAmount(const char* number)
    {
        auto* window = Run<receivables::TNyitott>("FKV11");
        EXPECT_NE(window, nullptr);
        if (!window)
            return 0;
        window->SioIg->SetDate(PackedDate{20, 7, 12, 31});
        const std::vector<TListedRow> rows = Rows(*window);
        const TListedRow* row = FindNumber(rows, number);
        // -1 stands for an invoice that is not listed, which keeps it apart from an open amount of
        // 0.
        const double open = row ? row->Number(8) : -1;
        delete window;
        return open;
    }

    // In the order kerekplus, kerekminus, arfstar; SetUp and TearDown both rely on it.
    std::array<QByteArray, 3> kept_;
    TMessageBoxAnswerer boxes_;
};

TEST_F(ClearingWindowsTest, FKV111PostsTheMarkedRowsAndTheOpenItemsListSeesThem)
{
    // Each invoice is for 100, so the payments leave 1, 1.01, 0.99 and -3 open. W1 and W3 stand on
    // the two sides of the smallest remainder that is listed, and W4 is overpaid.
    struct {
        const char* number;
        double paid;
    } customers[] = {{"W1", 99}, {"W2", 98.99}, {"W3", 99.01}, {"W4", 103}};
    int day = 1;
    for (const auto& c : customers) {
        const THeader invoice = Voucher(1, c.number, "KP1", 3, day, "311", "911", 100, nullptr, "M1");
        // The day moves on only here, after the invoice has used it, so an invoice and its payment
        // share a day number and each customer invoice gets its own. W2 is dated 07.03.02, which
        // its identifier in the sheet repeats.
        Voucher(7, (QByteArray("P") + c.number).constData(), "KP1", 4, day++, "384", "311", c.paid, &invoice);
    }
    const THeader supplier = Voucher(2, "S1", "KP1", 3, 10, "811", "454", 100);
    Voucher(8, "PS1", "KP1", 4, 10, "454", "384", 98, &supplier);
    EXPECT_TRUE(OpenInvoices().contains(QStringLiteral("W2")));

    auto* window = Run<TFkerekit>("FKV111");
    ASSERT_NE(window, nullptr) << "FKV111 opens the write-off window";
    EXPECT_EQ(window->Nyereseg->currentData().toByteArray().trimmed(), "9111") << "no section: the system's kerek+";
    // A limit of 5 takes in all the remainders above, the overpaid -3 too.
    window->KerekHatar->SetText(QStringLiteral("5"));
    Rows(*window);
    window->KonyvDat->SetDate(PackedDate{20, 7, 11, 30}); // the posting takes the date as it stands then
    ASSERT_NE(window->Posting(), nullptr);
    TF1Book6& book = window->Viewer()->F1Book();
    const int w1 = RowOf(book, kKerekId, QStringLiteral("1-W1-07.03.01"));
    const int w2 = RowOf(book, kKerekId, QStringLiteral("1-W2-07.03.02"));
    const int w4 = RowOf(book, kKerekId, QStringLiteral("1-W4-07.03.04"));
    const int s1 = RowOf(book, kKerekId, QStringLiteral("2-S1-07.03.10"));
    // These stop the test on a missing row, because the row numbers are used below to write into
    // the sheet.
    ASSERT_GT(w1, 0);
    ASSERT_GT(w2, 0);
    ASSERT_GT(w4, 0);
    ASSERT_GT(s1, 0);
    EXPECT_EQ(RowOf(book, kKerekId, QStringLiteral("1-W3-07.03.03")), 0) << "0.99 is not open at all";
    EXPECT_EQ(book.Text(w2, kKerekPartner).trimmed(), u"KP1");
    EXPECT_EQ(book.Text(w2, 3).trimmed(), u"Kölcsönös Partner");
    EXPECT_NEAR(book.Number(w2, kKerekRemainder), 1.01, 1e-9);
    EXPECT_NEAR(book.Number(w4, kKerekRemainder), -3, 1e-9);
    EXPECT_EQ(book.Text(w2, kKerekJob).trimmed(), u"M1") << "the job of the invoice's first row";

    // W2 and S1 marked, W1 left unmarked; W4 marked with an amount that is no number.
    book.SetText(w2, kKerekMark, QStringLiteral("x"));
    book.SetText(s1, kKerekMark, QStringLiteral("x"));
    book.SetText(w4, kKerekMark, QStringLiteral("x"));
    book.SetText(w4, kKerekRemainder, QStringLiteral("három"));
    // The answer is queued before the click, as the box about W4 comes up while the posting runs.
    boxes_.Answer(1);
    window->Posting()->Konyvel->click();
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(QString(boxes_.LastBox().Text).remove(u' ').contains(u"1-W4-07.03.04")) << boxes_.LastBox().Text.toStdString();
    // 100 - 98.99 = 1.01 goes to the loss account 8111 against the customer account 311. For S1,
    // 100 - 98 = 2 goes from the supplier account 454 to the gain account 9111. The numbers are
    // consecutive, so an empty KE000003 shows that no third row was posted.
    EXPECT_EQ(PostedVoucher("KE000001"), QStringLiteral("3 W2 8111/311 1.01 99")) << "still owed: a loss";
    EXPECT_EQ(PostedVoucher("KE000002"), QStringLiteral("4 S1 454/9111 2 99")) << "owed to the supplier: a gain";
    EXPECT_EQ(PostedVoucher("KE000003"), QString()) << "W1 unmarked, W4 not a number";
    {
        THeader posted = vouchers::ZeroHeader();
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, "KE000001", 8);
        man_.Bizfej()->DataLen = sizeof posted;
        ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &posted, 1, key));
        // The date is held as four bytes, century, year, month and day: 20, 7, 11, 30.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(posted.kdatum), 4), QByteArray("\x14\x07\x0b\x1e", 4))
            << "posted on \"Könyvelés:\" 2007.11.30";
    }

    const QStringList open = OpenInvoices();
    EXPECT_FALSE(open.contains(QStringLiteral("W2"))) << "written off";
    EXPECT_TRUE(open.contains(QStringLiteral("W1")));
    delete window;
}

TEST_F(ClearingWindowsTest, FKV111RecalculatesTheRemainderFromTheCurrencyAmount)
{
    Voucher(1, "W9", "KP1", 3, 1, "311", "911", 100, nullptr, "", "EUR", 2);
    auto* window = Run<TFkerekit>("FKV111");
    ASSERT_NE(window, nullptr);
    // Nothing is paid on W9, so its whole 100 is the remainder and the limit has to reach that far
    // for the row to be listed.
    window->KerekHatar->SetText(QStringLiteral("100"));
    Rows(*window);
    ASSERT_NE(window->Posting(), nullptr);
    TF1Book6& book = window->Viewer()->F1Book();
    const int w9 = RowOf(book, kKerekId, QStringLiteral("1-W9-07.03.01"));
    ASSERT_GT(w9, 0);
    EXPECT_EQ(book.Text(w9, kKerekCurrency).trimmed(), u"EUR");
    EXPECT_NEAR(book.Number(w9, kKerekForeignRemainder), 2, 1e-9);
    // 2 EUR at the rate of 40 gives 80, which replaces the 100 first listed. The new rate takes
    // effect through the Szamol button.
    book.SetNumber(w9, kKerekRate, 40);
    window->Posting()->Szamol->click();
    EXPECT_NEAR(book.Number(w9, kKerekRemainder), 80, 1e-9) << "column 11 times column 9";
    delete window;
}

TEST_F(ClearingWindowsTest, ARFERTPostsTheDifferenceAndTheOpenItemsListSeesIt)
{
    // D1 is booked at 300 to the euro and D2 at 250, so a day's rate of 305 leaves a difference on
    // D1.
    Voucher(1, "D1", "KP1", 3, 1, "311", "911", 300000, nullptr, "", "EUR", 1000);
    Voucher(1, "D2", "KP1", 3, 2, "311", "911", 5000, nullptr, "", "EUR", 20);
    auto* window = Run<TArfErt>("ARFERT");
    ASSERT_NE(window, nullptr) << "ARFERT opens the revaluation window";
    EXPECT_EQ(window->Kdatum->Text().trimmed(), TPrfStdDates::DatumToStr(TPrfStdDates::Today)) << "today to start from";
    window->Kdatum->SetText(QStringLiteral("0000.12.20"));
    boxes_.Answer(1);
    window->KartonClick();
    EXPECT_FALSE(window->Running()) << "no valid date, no run";
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(u"Hibás dátum"));

    window->Kdatum->SetDate(PackedDate{20, 7, 6, 30});
    Rows(*window);
    ASSERT_NE(window->Posting(), nullptr);
    TF1Book6& book = window->Viewer()->F1Book();
    const int d1 = RowOf(book, kErtNumber, QStringLiteral("D1"));
    const int d2 = RowOf(book, kErtNumber, QStringLiteral("D2"));
    ASSERT_GT(d1, 0);
    ASSERT_GT(d2, 0);
    EXPECT_EQ(book.Text(d1, kErtDate).trimmed(), u"07.03.01");
    EXPECT_EQ(book.Text(d1, kErtCurrency).trimmed(), u"EUR");
    EXPECT_EQ(book.Text(d1, kErtDay).trimmed(), u"2007.06.30");
    // The open currency amount at the invoice's own rate, less the same amount at the day's rate
    // in column J. For D1, F is 1000, G 300000 and H 0, so with J at 305 it gives 300000 - 305000
    // = -5000.
    EXPECT_EQ(book.Formula(d1, kErtDifference),
              QStringLiteral("(F%1-H%1)*G%1/F%1-((F%1-H%1)*J%1)").arg(d1));
    // The last row is the total, and its sum ends at the row just above it.
    const int sum = book.LastRow();
    EXPECT_TRUE(book.Formula(sum, kErtDifference).startsWith(u"SUM(K"));
    EXPECT_TRUE(book.Formula(sum, kErtDifference).endsWith(QStringLiteral(":K%1)").arg(sum - 1)));
    // The day's rate as the user corrects it: the formula follows.
    book.SetNumber(d1, 10, 305);
    // The difference is a formula cell, so the sheet is recalculated before its number is read.
    book.Recalc();
    const double difference = 300000 - 1000 * 305.0;
    EXPECT_NEAR(book.Number(d1, kErtDifference), difference, 0.005);

    // Without the exchange-difference account nothing is written.
    book.SetText(d1, kErtMark, QStringLiteral("x"));
    book.SetText(d2, kErtMark, QStringLiteral("x"));
    // Text takes the place of the formula, which makes D2 a marked row without a usable amount.
    book.SetText(d2, kErtDifference, QStringLiteral("sok"));
    // With an account that does not exist the whole posting is refused: even the good row D1 gets
    // no voucher, and the box names the account.
    Sysr().arfstar = "NINCS";
    EXPECT_EQ(window->Posting()->KonyvelClick(), 0);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A számlaszám hiányzik, így azt nem lehet rögzíteni. (NINCS)"));
    EXPECT_EQ(PostedVoucher("DEV00001"), QString());

    Sysr().arfstar = "3679";
    // The list is made again, so the rate, the marks and the text in D2 have to be entered anew.
    // The rows come in the same order, which is why d1 and d2 still hold.
    Rows(*window);
    TF1Book6& again = window->Viewer()->F1Book();
    again.SetNumber(d1, 10, 305);
    again.Recalc();
    again.SetText(d1, kErtMark, QStringLiteral("x"));
    again.SetText(d2, kErtMark, QStringLiteral("x"));
    again.SetText(d2, kErtDifference, QStringLiteral("sok"));
    // The result is the number of vouchers posted: D1 goes through although D2 is refused.
    EXPECT_EQ(window->Posting()->KonyvelClick(), 1);
    EXPECT_TRUE(boxes_.LastBox().Text.contains(u"1-D2-")) << "the row whose difference is no number";
    // The value keeps its sign, so the voucher carries -5000 with 3679 and 311 on their usual
    // sides.
    EXPECT_EQ(PostedVoucher("DEV00001"),
              QStringLiteral("3 D1 3679/311 %1 99").arg(difference));
    EXPECT_EQ(PostedVoucher("DEV00002"), QString());
    // Taking off -5000 raises the open amount from 300000 to 305000.
    EXPECT_NEAR(OpenAmount("D1"), 300000 - difference, 0.005) << "the receivable revalued to 1000 at 305";

    // Listed again at the same rate: nothing left to revalue.
    Rows(*window);
    TF1Book6& third = window->Viewer()->F1Book();
    third.SetNumber(d1, 10, 305);
    third.Recalc();
    // The open value is now 305000, and 1000 at 305 is the same, so the difference comes to 0.
    EXPECT_NEAR(third.Number(d1, kErtDifference), 0, 0.005);
    delete window;
}

} // namespace
