// The cash and bank report (FKV67) run through its window and the listing
// frame, over vouchers written by the voucher save, with the list texts the
// installation ships.
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/ledger/CashReport.h"
#include "app/ledger/TBAnal.h"
#include "app/ledger/TFKarton.h"
#include "app/ledger/TPenztarForm.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "tests/app/ledger/SavedVoucherFixture.h"

#include <QSpinBox>

namespace {

using namespace ledger;
using namespace savedvouchers;

// The report takes its default accounts from the shared settings, so both are set for the test and
// put back afterwards. The texts are padded to eight characters, the width of an account field.
class CashReportTest : public SavedVoucherTest {
protected:
    void SetUp() override
    {
        SavedVoucherTest::SetUp();
        savedCash_ = Sysr().penztar;
        savedBank_ = Sysr().bank;
        Sysr().penztar = "381     ";
        Sysr().bank = "384     ";
    }
    void TearDown() override
    {
        Sysr().penztar = savedCash_;
        Sysr().bank = savedBank_;
        SavedVoucherTest::TearDown();
    }

    TPenztarForm* Report(const QString& from = QStringLiteral("2007.03.01"))
    {
        // The start date defaults to March 2007, so vouchers saved in January or February form the
        // opening balance unless a test passes an earlier date.
        auto* window = new TPenztarForm(nullptr);
        window->SioTol->SetText(from);
        return window;
    }

    QByteArray savedCash_;
    QByteArray savedBank_;
};

TEST(CashReportVouchers, LiveVouchersOfTheReportsTypesAndTypeZeroOnly)
{
    // Types 7 and 8 belong to the cash report, 3 and 6 to the bank report, 0 and 9 to both, while
    // 1 and 10 belong to neither. Status 0 excludes a voucher whatever its type; 1 and 2 are both
    // accepted.
    const struct {
        uint8_t btip;
        uint8_t stat;
        bool cash;
        bool bank;
    } cases[] = {{0, 1, true, true},  {3, 1, false, true}, {6, 2, false, true}, {7, 1, true, false},
                 {8, 1, true, false}, {9, 1, true, true},  {1, 1, false, false}, {7, 0, false, false},
                 {4, 0, false, false}, {0, 0, false, false}, {10, 1, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.btip) + "/" + std::to_string(c.stat));
        EXPECT_EQ(IsCashReportVoucher(c.btip, c.stat, false), c.cash);
        EXPECT_EQ(IsCashReportVoucher(c.btip, c.stat, true), c.bank);
    }
}

// Receipts, payments, a voucher netting 0, a void voucher, a partner missing
// from the master and a voucher before the period, with and without the
// brought-forward switch.
TEST_F(CashReportTest, RowsRunningBalanceAndSummaryWithAndWithoutTheOpening)
{
    // Each item gives debit account, credit account and amount. K0 lies in February and makes the
    // opening of 400. In March K1 brings 1000 and K2 pays 300, K3 nets to 0 and gets no row, and
    // K4 debits -200, which is shown as a payment of 200. K5 is void.
    Save(7, "K0", 2, 1, {{"381", "911", 400}});
    Save(7, "K1", 3, 5, {{"381", "911", 1000}});
    Save(8, "K2", 3, 6, {{"466", "381", 300}});
    Save(7, "K3", 3, 7, {{"381", "911", 500}, {"911", "381", 500}});
    Save(7, "K4", 3, 8, {{"381", "911", -200}});
    Void(Save(7, "K5", 3, 9, {{"381", "911", 999}}));
    // A partner removed from the master after its voucher was saved.
    auto gone = Zero<schema::UGYFEL_Record>();
    Put(gone.kod, 6, "ELTUNT");
    InsertRecord(man_.Ugyfel(), gone);
    Save(7, "K6", 3, 10, {{"381", "911", 50}}, "ELTUNT");
    {
        uint8_t key[255] = {};
        std::memcpy(key, "ELTUNT", 6);
        TTopFile* partners = man_.Ugyfel();
        // DataLen is set before the read. The successful read also positions the file on the
        // partner, which the delete then removes.
        partners->DataLen = sizeof gone;
        ASSERT_TRUE(partners->btrv(engine::op::kGetEqual, &gone, 0, key));
        ASSERT_TRUE(partners->btrv(engine::op::kDelete, &gone, 0, key));
    }
    Save(1, "S1", 3, 11, {{"381", "911", 70}}); // an invoice is no cash voucher
    Save(7, "K7", 4, 2, {{"3811", "911", 80}}); // a sub-account is another account

    const struct {
        bool broughtForward;
        double opening;
    } cases[] = {{true, 400}, {false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.broughtForward);
        TPenztarForm* window = Report();
        // Without the switch the opening counts as 0, so the balances are 400 lower, while rows,
        // receipts and payments stay the same.
        window->CheckGroup->SetChecked(CashBroughtForward, c.broughtForward);
        TF1Book6* book = Run(*window);
        ASSERT_NE(book, nullptr) << LastText().toStdString();
        const std::vector<int> rows = VoucherRows(*book);
        const struct {
            const char* number;
            std::optional<double> receipt, payment;
            double balance;
            const char* partnerName;
        } expected[] = {{"K1", 1000, {}, 1000, "Vevő"},
                        {"K2", {}, 300, 700, "Vevő"},
                        {"K4", {}, 200, 500, "Vevő"},
                        {"K6", 50, {}, 550, ""}};
        // Four rows remain of the eight March vouchers. The count must match before the rows are
        // compared one by one.
        ASSERT_EQ(rows.size(), std::size(expected));
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(expected[i].number);
            const int row = rows[i];
            EXPECT_EQ(book->Text(row, 2).trimmed(), QString::fromLatin1(expected[i].number));
            EXPECT_EQ(book->Text(row, 3).trimmed(), QStringLiteral("H"));
            // A voucher fills either the receipt or the payment column, and the other cell must be
            // empty, not 0.
            if (expected[i].receipt)
                EXPECT_DOUBLE_EQ(book->Number(row, 6), *expected[i].receipt);
            else
                EXPECT_TRUE(book->Text(row, 6).isEmpty());
            if (expected[i].payment)
                EXPECT_DOUBLE_EQ(book->Number(row, 7), *expected[i].payment);
            else
                EXPECT_TRUE(book->Text(row, 7).isEmpty());
            // The expected balances are written without the opening, which is added here: K6
            // stands at 550 alone and at 950 with the 400 brought forward.
            EXPECT_DOUBLE_EQ(book->Number(row, 8), c.opening + expected[i].balance);
            EXPECT_EQ(book->Text(row, 10).trimmed(), QString::fromUtf8(expected[i].partnerName));
        }
        const int total = FindRow(*book, 5, QStringLiteral("Összesen:"));
        ASSERT_GT(total, 0);
        // Receipts are 1000 + 50 = 1050 and payments 300 + 200 = 500, so the negative receipt K4
        // raises the payments and does not lower the receipts. The closing is the opening plus
        // 550.
        EXPECT_DOUBLE_EQ(book->Number(total, 6), 1050);
        EXPECT_DOUBLE_EQ(book->Number(total, 7), 500);
        EXPECT_DOUBLE_EQ(book->Number(total, 8), c.opening + 550);
        EXPECT_EQ(book->Text(total + 1, 5).trimmed(), QStringLiteral("Nyitó egyenleg:"));
        EXPECT_DOUBLE_EQ(book->Number(total + 1, 6), c.opening);
        // Opening plus receipts, the grand total the payments and the closing balance are checked against.
        EXPECT_EQ(book->Text(total + 3, 5).trimmed(), QStringLiteral("Mindösszesen:"));
        // With the opening this is 400 + 1050 = 1450, which equals the payments of 500 plus the
        // closing balance of 950.
        EXPECT_DOUBLE_EQ(book->Number(total + 3, 6), c.opening + 1050);
    }
}

// The closing of the home-currency report is the account card's closing
// balance and the balance the save posted on the cash account.
TEST_F(CashReportTest, TheClosingAgreesWithTheAccountCardAndThePostedBalance)
{
    // The January receipt of 1000 lies before the report's start and enters as opening. K2 takes
    // away 300, the void K3 nothing, and the two items of K4 add 125 + 5, which gives 830.
    Save(7, "K1", 1, 5, {{"381", "911", 1000}});
    Save(8, "K2", 2, 6, {{"466", "381", 300}});
    Void(Save(8, "K3", 3, 6, {{"466", "381", 45}}));
    Save(7, "K4", 3, 8, {{"381", "911", 125}, {"381", "466", 5}});
    TF1Book6* report = Run(*Report(QStringLiteral("2007.02.01")));
    ASSERT_NE(report, nullptr);
    const int total = FindRow(*report, 5, QStringLiteral("Összesen:"));
    ASSERT_GT(total, 0);
    auto* card = new TFKarton(nullptr);
    card->fszamla->SetText(QStringLiteral("381"));
    TF1Book6* cardBook = Run(*card);
    ASSERT_NE(cardBook, nullptr);
    // The card can hold several cumulative rows, so the loop searches on from each hit and keeps
    // the last one, which has the closing balance. Starting at row + 1 is what moves the search
    // forward.
    int cumulative = 0;
    for (int row = FindRow(*cardBook, 1, QStringLiteral("Halmozott:")); row > 0;
         row = FindRow(*cardBook, 1, QStringLiteral("Halmozott:"), row + 1))
        cumulative = row;
    ASSERT_GT(cumulative, 0);
    // Three sources are compared: the report's closing, the card's last cumulative balance and the
    // balance stored in the account record. The fixed 830 then rules out that all three agree on a
    // wrong sum.
    EXPECT_DOUBLE_EQ(report->Number(total, 8), cardBook->Number(cumulative, 9));
    EXPECT_DOUBLE_EQ(report->Number(total, 8), StoredAccount("381").egyenleg);
    EXPECT_DOUBLE_EQ(report->Number(total, 8), 830);
}

// The currency report takes the items with a currency amount only; the
// comment comes from the chosen item line, or the first movement-code name.
TEST_F(CashReportTest, CurrencyItemsAloneCountAndTheCommentFollowsTheSpin)
{
    // B1 has one item with a currency amount and one without, B2 only one without. The currency
    // report therefore shows B1 alone, while the home-currency report shows both vouchers.
    Save(3, "B1", 3, 5, {{"384", "911", 40000, 100, "euro"}, {"384", "911", 5000, std::nullopt, "forint"}});
    Save(4, "B2", 3, 6, {{"466", "384", 8000, std::nullopt, "csak forint"}});
    struct {
        bool currency;
        int spin;
        std::vector<QString> comments;
    } cases[] = {{true, 1, {QStringLiteral("euro")}},
                 {true, 2, {QStringLiteral("Befizetés")}},
                 {false, 2, {QStringLiteral("forint"), QStringLiteral("Befizetés")}},
                 {false, 9, {QStringLiteral("Befizetés"), QStringLiteral("Befizetés")}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.currency) + " " + std::to_string(c.spin));
        TPenztarForm* window = Report();
        window->RGTipus->SetItemIndex(1);
        // The handler is called directly after the index is set, and it puts the bank account into
        // the account field, which the next check confirms.
        window->RGTipusClick();
        EXPECT_EQ(window->fszamla->Text().trimmed(), QStringLiteral("384"));
        window->RGDeviza->SetItemIndex(c.currency ? 1 : 0);
        window->SpinEdit->setValue(c.spin);
        TF1Book6* book = Run(*window);
        ASSERT_NE(book, nullptr);
        const std::vector<int> rows = VoucherRows(*book);
        ASSERT_EQ(rows.size(), c.comments.size());
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(book->Text(rows[i], 5).trimmed(), c.comments[i]) << i;
        if (c.currency) {
            // The currency report has more columns: 100 is the currency amount, 40000 its home
            // value, 400 the rate from 40000 / 100, and the last 100 the running currency balance.
            // The 5000 of the other item must not be included.
            const int row = rows[0];
            EXPECT_DOUBLE_EQ(book->Number(row, 6), 100);
            EXPECT_DOUBLE_EQ(book->Number(row, 8), 40000);
            EXPECT_DOUBLE_EQ(book->Number(row, 9), 400);
            EXPECT_DOUBLE_EQ(book->Number(row, 10), 100);
            EXPECT_EQ(book->Text(row, 11).trimmed(), QStringLiteral("EUR"));
            EXPECT_EQ(book->Text(row, 13).trimmed(), QStringLiteral("Vevő"));
        } else {
            // Here both items of B1 count, 40000 + 5000 = 45000, and after the payment of 8000 the
            // balance is 37000.
            EXPECT_DOUBLE_EQ(book->Number(rows[0], 6), 45000);
            EXPECT_DOUBLE_EQ(book->Number(rows[1], 7), 8000);
            EXPECT_DOUBLE_EQ(book->Number(rows[1], 8), 37000);
        }
    }
}

TEST_F(CashReportTest, DetailedRowsListTheItemsOnTheAccountBySide)
{
    // K1 has one item on each side of account 381 and a third that does not touch it. Its head row
    // shows the net 1000 - 300 = 700, two item rows follow with their own sides, and the third
    // item gets none.
    Save(7, "K1", 3, 5, {{"381", "911", 1000, std::nullopt, "be"}, {"466", "381", 300, std::nullopt, "ki"},
                         {"466", "911", 7, std::nullopt, "mas"}});
    Save(7, "K2", 3, 6, {{"381", "911", 20, std::nullopt, "egy"}});
    TPenztarForm* window = Report();
    window->CheckGroup->SetChecked(CashDetailed, true);
    TF1Book6* book = Run(*window);
    ASSERT_NE(book, nullptr);
    const int first = FindRow(*book, 2, QStringLiteral("K1"));
    ASSERT_GT(first, 0);
    EXPECT_TRUE(book->Text(first, 5).trimmed().isEmpty());
    EXPECT_DOUBLE_EQ(book->Number(first, 6), 700);
    EXPECT_EQ(book->Text(first + 1, 5).trimmed(), QStringLiteral("be"));
    EXPECT_DOUBLE_EQ(book->Number(first + 1, 6), 1000);
    EXPECT_EQ(book->Text(first + 2, 5).trimmed(), QStringLiteral("ki"));
    EXPECT_DOUBLE_EQ(book->Number(first + 2, 7), 300);
    EXPECT_TRUE(book->Text(first + 3, 5).trimmed().isEmpty());
    const int second = FindRow(*book, 2, QStringLiteral("K2"));
    // K1 takes up four rows: the head, two items and one row without a comment. K2 has a single
    // item, so its text stands on the voucher row itself.
    EXPECT_EQ(second, first + 4);
    EXPECT_EQ(book->Text(second, 5).trimmed(), QStringLiteral("egy"));
}

TEST_F(CashReportTest, AnEmptyPeriodGivesTheHeadAndTheSummary)
{
    // The only voucher is from February, before the period. It gives no row but still reaches the
    // summary, so opening and closing are both 1000.
    Save(7, "K1", 2, 5, {{"381", "911", 1000}});
    TPenztarForm* window = Report();
    window->SioIg->SetText(QStringLiteral("2007.03.31"));
    TF1Book6* book = Run(*window);
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(VoucherRows(*book).empty());
    const int heads = FindRow(*book, 1, QStringLiteral("Típus"));
    EXPECT_GT(heads, 0);
    const int total = FindRow(*book, 5, QStringLiteral("Összesen:"));
    ASSERT_GT(total, heads);
    EXPECT_DOUBLE_EQ(book->Number(total, 8), 1000);
    EXPECT_DOUBLE_EQ(book->Number(total + 1, 6), 1000);
}

// With page feed each page ends in a carried row and the next begins with
// one of the same sums; the summary never starts in a page's last six rows.
TEST_F(CashReportTest, PagesCarryTheirSumsAndTheSummaryMovesAfterTheFooter)
{
    // Page feed is a setting of the listing manager, not of the report window, and must be on
    // before the run.
    manager_->ChkLapDob->setChecked(true);
    for (int count = 1; count <= 120; ++count) {
        const QByteArray number = "K" + QByteArray::number(count);
        // The day runs through 1 to 28 again and again, so the report's date order differs from
        // the order of saving. The amounts are 1 to 120, which makes the running sums on
        // neighbouring pages differ.
        Save(7, number.constData(), 3, 1 + count % 28, {{"381", "911", double(count)}});
    }
    TF1Book6* book = Run(*Report());
    ASSERT_NE(book, nullptr);
    std::vector<int> footers;
    for (int row = FindRow(*book, 1, QStringLiteral("Átvitel")); row > 0;
         row = FindRow(*book, 1, QStringLiteral("Átvitel"), row + 1))
        footers.push_back(row);
    // At least two page ends are needed to show that the sums go on from page to page and are not
    // correct for the first break alone.
    ASSERT_GE(footers.size(), 2u);
    for (int footer : footers) {
        SCOPED_TRACE(footer);
        // The search starts after the footer, so it finds the carried row of the next page and not
        // one from an earlier page.
        const int next = FindRow(*book, 1, QStringLiteral("Áthozat"), footer + 1);
        ASSERT_GT(next, footer);
        EXPECT_DOUBLE_EQ(book->Number(next, 6), book->Number(footer, 6));
        EXPECT_DOUBLE_EQ(book->Number(next, 8), book->Number(footer, 8));
    }
    const int total = FindRow(*book, 5, QStringLiteral("Összesen:"));
    ASSERT_GT(total, 0);
    // 120 * 121 / 2 = 7260, the sum of 1 to 120. The carried rows repeat sums already counted and
    // must not be added to it.
    EXPECT_DOUBLE_EQ(book->Number(total, 6), 120 * 121 / 2);
    // The summary's rows lie on one page: no footer among them.
    for (int footer : footers)
        EXPECT_FALSE(footer >= total - 1 && footer <= total + 3) << footer;
}

// Neither report writes a record: the store is the same after their runs.
TEST_F(CashReportTest, NoRunWritesARecord)
{
    Save(7, "K1", 3, 5, {{"381", "911", 1000, std::nullopt, "be"}, {"466", "381", 300}});
    Save(3, "B1", 3, 6, {{"384", "911", 40000, 100}});
    // Taken after the vouchers are saved, so that any later difference comes from the report runs.
    const TStoreCopy before = Store();
    for (bool currency : {false, true}) {
        TPenztarForm* window = Report();
        window->RGDeviza->SetItemIndex(currency ? 1 : 0);
        window->CheckGroup->SetChecked(CashDetailed, true);
        ASSERT_NE(Run(*window), nullptr);
    }
    // The analytics run has all types, items and extension texts switched on, so the comparison
    // below covers its widest reading as well as both currency choices of the cash report.
    auto* analytics = new TBAnal(nullptr);
    analytics->SetAllTypes(true);
    analytics->CheckGroup->SetChecked(AnalyticsItems, true);
    analytics->CheckGroup->SetChecked(AnalyticsExtensionTexts, true);
    ASSERT_NE(Run(*analytics), nullptr);
    EXPECT_EQ(Store(), before);
}

TEST_F(CashReportTest, TheAccountFieldRefusesMissingAndCollectorAccounts)
{
    TPenztarForm* window = Report();
    // The accepted accounts come first, so a postscript is already showing when 38 is tried. Its
    // empty postscript then proves that a refusal removes the earlier account name. Here 38 is
    // refused as a collector and 999 as missing.
    const struct {
        const char* code;
        bool accepted;
        const char* message;
    } cases[] = {{"381", true, ""},
                 {"3811", true, ""},
                 {"38", false, "Érvénytelen"},
                 {"999", false, "A főkönyvi számla hiányzik a törzsből"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        window->fszamla->SetText(QString::fromLatin1(c.code));
        // The exit handler is called directly, as setting the text in code does not move the
        // focus.
        EXPECT_EQ(window->fszamlaXExit(), c.accepted);
        if (!c.accepted) {
            EXPECT_TRUE(LastText().startsWith(QString::fromUtf8(c.message))) << LastText().toStdString();
            EXPECT_TRUE(window->fszamla->PostScript().isEmpty());
        } else {
            EXPECT_EQ(window->fszamla->PostScript(), QStringLiteral("Számla ") + QString::fromLatin1(c.code));
        }
    }
    // A sub-account of the bank account stays when the type is chosen again.
    window->RGTipus->SetItemIndex(1);
    window->fszamla->SetText(QStringLiteral("3841"));
    // 3841 lies under the bank account 384, so choosing the bank type again leaves it alone. After
    // the switch to cash it does not belong under 381 and is replaced by that account.
    window->RGTipusClick();
    EXPECT_EQ(window->fszamla->Text().trimmed(), QStringLiteral("3841"));
    window->RGTipus->SetItemIndex(0);
    window->RGTipusClick();
    EXPECT_EQ(window->fszamla->Text().trimmed(), QStringLiteral("381"));
}

} // namespace
