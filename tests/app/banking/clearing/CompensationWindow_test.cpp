// KOMP opened by its menu code after a login: the partner's two lists, the
// button allowed as the ticked totals and the selected row say, the run
// written and listed again; without the compensation account the window
// says so and closes.
#include "app/banking/clearing/TKomp.h"
#include "app/banking/clearing/TKompPrint.h"
#include "app/frames/functions/Openers.h"
#include "base/controls/TSuperIO.h"
#include "engine/btrcall.h"
#include "tests/app/banking/clearing/ClearingFixture.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/WhenModal.h"

#include <QAction>

#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using namespace clearing;
using namespace clearing_test;

// The tests work on three invoices of partner KP1: K1 over 70 and K2 over 30, which the window
// lists in XLVevo, and S1 over 60, listed in XLVszallito. A test sets the partner, calls Collect
// to fill both lists, ticks and selects rows and calls Compensate, then checks the voucher file
// and the lists that were filled again. The account setting is shared with the window through
// Sysr(), so it is kept in SetUp and put back in TearDown.
class CompensationWindowTest : public ClearingTest {
protected:
    void SetUp() override
    {
        ClearingTest::SetUp();
        kept_ = Sysr().kompenzal;
        Sysr().kompenzal = "3679";
        // The tests address rows by position: K1 has to be row 0 and K2 row 1 of their list.
        Voucher(1, "K1", "KP1", 3, 1, "311", "911", 70);
        Voucher(1, "K2", "KP1", 3, 2, "311", "911", 30);
        Voucher(2, "S1", "KP1", 3, 3, "811", "454", 60);
    }
    void TearDown() override
    {
        Sysr().kompenzal = kept_;
        ClearingTest::TearDown();
    }
    static void Tick(QTreeWidget* list, int row, bool on = true)
    {
        list->topLevelItem(row)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
    // Counts by walking index 0, whose key starts with the type byte, until a voucher of another
    // type or the end of the file turns up.
    int Vouchers(uint8_t type)
    {
        int count = 0;
        THeader header = vouchers::ZeroHeader();
        // The type followed by zeros sorts before every voucher of that type, so the first read
        // lands on the first of them.
        uint8_t key[engine::kMaxKeyLength] = {type};
        man_.Bizfej()->DataLen = sizeof header;
        for (bool more = man_.Bizfej()->btrv(engine::op::kGetGreaterOrEqual, &header, 0, key);
             more && header.btip == type; more = man_.Bizfej()->btrv(engine::op::kGetNext, &header, 0, key)) {
            ++count;
            // DataLen goes in as the buffer size and can come back as the length read, so it is
            // set again before each call.
            man_.Bizfej()->DataLen = sizeof header;
        }
        return count;
    }

    QByteArray kept_;
    TMessageBoxAnswerer boxes_;
};

TEST_F(CompensationWindowTest, TheTickedTotalsAndTheSelectedRowAllowTheRun)
{
    auto* window = Run<TKomp>("KOMP");
    ASSERT_NE(window, nullptr) << "KOMP opens the compensation window";
    window->PartnerIO->SetText(QStringLiteral("KP1"));
    window->Collect();
    ASSERT_EQ(window->XLVevo->topLevelItemCount(), 2);
    ASSERT_EQ(window->XLVszallito->topLevelItemCount(), 1);
    EXPECT_TRUE(window->BtnKomp->isEnabled()) << "nothing ticked: both totals 0";
    // Equal totals are enough to enable the button, but with no ticked row Compensate has nothing
    // to post and returns false.
    EXPECT_FALSE(window->Compensate()) << "and nothing is written";
    EXPECT_EQ(Vouchers(3) + Vouchers(4), 0);

    // The ticks give 70 + 30 = 100 against 60. The difference of 40 has to be taken by one
    // selected, ticked row of the larger side that is worth more than 40.
    Tick(window->XLVevo, 0);
    Tick(window->XLVevo, 1);
    Tick(window->XLVszallito, 0);
    EXPECT_FALSE(window->BtnKomp->isEnabled()) << "100 against 60 without a selected row";
    window->XLVevo->topLevelItem(1)->setSelected(true); // K2, 30: not above the difference
    EXPECT_FALSE(window->BtnKomp->isEnabled());
    // K2 is deselected first, so that K1 is the only selected row whatever selection mode the list
    // has.
    window->XLVevo->clearSelection();
    window->XLVevo->topLevelItem(0)->setSelected(true); // K1, 70
    EXPECT_TRUE(window->BtnKomp->isEnabled());
    EXPECT_TRUE(window->Compensate());
    // One voucher goes to each ticked row: type 3 for K1 and K2, type 4 for S1. K1 is compensated
    // by 70 - 40 = 30, which leaves it open by 40.
    EXPECT_EQ(Vouchers(3), 2);
    EXPECT_EQ(Vouchers(4), 1);
    ASSERT_EQ(window->XLVevo->topLevelItemCount(), 1) << "listed again: K1 open by 40";
    EXPECT_TRUE(window->XLVevo->topLevelItem(0)->text(0).startsWith(u"1-K1"));
    EXPECT_EQ(window->XLVszallito->topLevelItemCount(), 0);
    delete window;
}

// The letter of a compensation made in the window: the list of
// compensations from its "F&unkciók" menu, the letter head with the
// partner's linked mailing address, both sides' invoices with what is left
// of them and the compensated totals.
TEST_F(CompensationWindowTest, TheLetterOfACompensationListsBothSidesAndTheLinkedAddress)
{
    Partner("KPLEV", "Levelezési Iroda Kft.");
    {
        schema::UGYFEL_Record partner{};
        uint8_t key[engine::kMaxKeyLength] = {};
        // The partner code is stored padded with spaces to six characters, and the key has to
        // match that padding.
        std::memcpy(key, "KP1   ", 6);
        man_.Ugyfel()->DataLen = sizeof partner;
        // The update below replaces the record this read has positioned on, so the read has to
        // come first.
        ASSERT_TRUE(man_.Ugyfel()->btrv(engine::op::kGetEqual, &partner, 0, key));
        Put(partner.levcim, 6, "KPLEV");
        // KP1 gets a town of its own, yet the address expected below has an empty second line: the
        // town must not reach the letter once a mailing partner is linked.
        Put(partner.varos, 30, "Kiskunhalas");
        ASSERT_TRUE(man_.Ugyfel()->btrv(engine::op::kUpdate, &partner, 0, key));
    }
    auto* window = Run<TKomp>("KOMP");
    ASSERT_NE(window, nullptr);
    window->PartnerIO->SetText(QStringLiteral("KP1"));
    window->Collect();
    ASSERT_EQ(window->XLVevo->topLevelItemCount(), 2);
    Tick(window->XLVevo, 0);
    Tick(window->XLVevo, 1);
    Tick(window->XLVszallito, 0);
    window->XLVevo->topLevelItem(0)->setSelected(true);
    ASSERT_TRUE(window->Compensate());

    QStringList listed;
    QString letterHead, leftFirst, rightFirst, address;
    // Starting at -1 keeps a missing K1 line from passing for an amount.
    double leftSum = 0, rightSum = 0, k1Left = -1;
    // The handler is set up before the menu action, because trigger() does not return while the
    // dialog is modal. The handler only collects values; they are compared after the dialog has
    // gone.
    WhenModal<TKompPrint>([&](TKompPrint* print) {
        for (int n = 0; n < print->XLV->topLevelItemCount(); ++n)
            listed << print->XLV->topLevelItem(n)->text(0) + u'|' + print->XLV->topLevelItem(n)->text(2) + u'|'
                          + print->XLV->topLevelItem(n)->text(4);
        TF1Form* letter = print->Print();
        // Without a letter the strings stay empty, and the expectations after the dialog fail
        // instead of a null pointer being used here.
        if (letter) {
            const TF1Book6& book = letter->F1Book();
            for (int r = 1; r <= book.LastRow(); ++r) {
                const QString first = book.Text(r, 1).trimmed();
                const QString invoice = book.Text(r, 1).remove(u' ');
                if (first.contains(u"[KP1]"))
                    letterHead = first;
                if (first == u"Levelezési cím:")
                    address = book.Text(r, 5).trimmed() + u'|' + book.Text(r + 1, 5).trimmed();
                // Both sides share the letter's rows: the left invoice is in column 1 with its
                // remainder in column 3, the right one starts in column 5. K1 and S1 are each
                // first on their side and so meet in one row.
                if (invoice.startsWith(u"1-K1-")) {
                    leftFirst = invoice;
                    k1Left = book.Number(r, 3);
                    rightFirst = book.Text(r, 5).remove(u' ');
                }
                if (first == u"Kompenzált érték")
                    leftSum = book.Number(r, 2), rightSum = book.Number(r, 6);
            }
            delete letter;
        }
        // Ends the modal loop, which lets trigger() return.
        print->reject();
    });
    window->MnuKompPrint->trigger();
    // The compensation's number is "!", the last character of the configured mark (or "!" when
    // none is set) and the run counter, 001 for the first run. The three row digits of the voucher
    // numbers are left off.
    const QString number = QStringLiteral("!") + (Sysr().kompjel.isEmpty() ? QStringLiteral("!") : Sysr().kompjel.right(1))
                           + QStringLiteral("001");
    EXPECT_EQ(listed, QStringList{number + QStringLiteral("|KP1|K1, K2, S1")});
    EXPECT_TRUE(letterHead.startsWith(QStringLiteral("Kölcsönös Partner [KP1] - ") + number)) << letterHead.toStdString();
    EXPECT_EQ(address, QStringLiteral("Kölcsönös Partner / Levelezési Iroda Kft.|")) << "the linked partner's address";
    EXPECT_TRUE(leftFirst.startsWith(u"1-K1-"));
    EXPECT_DOUBLE_EQ(k1Left, 40) << "70 less the 30 it was compensated with";
    EXPECT_TRUE(rightFirst.startsWith(u"2-S1-"));
    EXPECT_DOUBLE_EQ(leftSum, 60);
    EXPECT_DOUBLE_EQ(rightSum, 60);
    delete window;
}

TEST_F(CompensationWindowTest, WithoutTheCompensationAccountTheWindowCloses)
{
    Sysr().kompenzal = "NINCS";
    boxes_.Answer(1);
    // The window may delete itself while closing. The QPointer then turns null, which ends the
    // loop below and makes the final delete do nothing.
    QPointer<QWidget> window = FunctionFactory(QStringLiteral("KOMP"))(nullptr);
    ASSERT_NE(window, nullptr);
    window->show();
    // Closing can take several passes through the event loop; the limit of 20 keeps the test from
    // hanging if the window stays.
    for (int n = 0; n < 20 && window; ++n)
        QCoreApplication::processEvents();
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A főkönyvi számla hiányzik a törzsből (NINCS)"));
    EXPECT_TRUE(!window || !window->isVisible());
    delete window.data();
}

} // namespace
