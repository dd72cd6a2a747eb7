// "Pénztár kipontozás" of the voucher window: the first cash voucher of the
// invoice's foreign identifier that references nothing yet is linked to
// the invoice through the voucher saver, so that the partners' balances
// follow the new partner as a fresh save would have left them.
#include "tests/app/voucherentry/HeaderFixture.h"

#include "base/controls/TXButton.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>

#include <cstring>

namespace entrytest {
namespace {

// Vouchers are entered and saved through the real window, changed directly in the store where the
// window would not produce the needed state, and then matched by the menu command on a reopened
// invoice. The stored headers, rows, account balances and turnovers are compared with values read
// before the matching. The stored copies grow stale after such changes, so vouchers are read again
// before use. A cash sale, which is itself of type 7, must leave the command without effect.
constexpr const char* kOtherCustomer = "V00002";

class CashMatchingTest : public HeaderTest {
protected:
    // Enters a voucher of one row (P0001, quantity 1, the given price), confirms it and gives back
    // what the store holds. The QPointer turns null if the window has gone by itself, and then the
    // delete does nothing.
    THeaderStored Save(int type, const QString& number, const char* partner, const char* price)
    {
        QPointer<TBizfejForm> form = NewHeader(type);
        form->bszam->setText(number);
        form->ugyf->setText(QString::fromLatin1(partner));
        form->kulso_rakt->setText(QString::fromLatin1(kWarehouse));
        form->BtnUj->click();
        EXPECT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
        TypeRow(form->ItemWindow(), {QStringLiteral("P0001"), QStringLiteral("1"), QString::fromLatin1(price)});
        form->ItemWindow()->BtnRendben->click();
        QApplication::processEvents();
        delete form.data();
        THeaderStored stored{};
        EXPECT_TRUE(Stored(type, number.toLatin1().constData(), stored)) << Boxes();
        return stored;
    }
    void Match(const THeaderStored& invoice)
    {
        TBizfejForm* form = OpenStored(invoice);
        form->Command(QStringLiteral("Pénztár kipontozás"))->trigger();
        delete form;
    }
};

TEST_F(CashMatchingTest, TheFirstUnreferencedCashVoucherIsLinkedAndTheBalancesFollow)
{
    const THeaderStored invoice = Save(1, QStringLiteral("SZ000800"), kCustomer, "10500");
    const THeaderStored referenced = Save(7, QStringLiteral("PT000001"), kOtherCustomer, "10000");
    // PT000001 comes first by number but now refers to another voucher, so the matching must pass
    // over it and take PT000002.
    ChangeStored(referenced, [](THeaderStored& h) { vouchers::SetText(h.hszam, "MASIK"); });
    const THeaderStored cash = Save(7, QStringLiteral("PT000002"), kOtherCustomer, "10000");
    for (const THeaderStored& h : {invoice, referenced, cash})
        SetForeignId(h, "IDEGEN-1");
    // The balances the cash voucher's save left.
    uint8_t key[255] = {};
    // A row's key is the first 12 bytes of its header (type, 8 characters of number, 3 bytes of
    // date) followed by the line number.
    std::memcpy(key, &cash, 12);
    key[12] = 1;
    schema::BIZTET_Record row{};
    ASSERT_TRUE(man().Biztet()->btrv(engine::op::kGetEqual, &row, 0, key));
    const QByteArray debit(row.fk1, 8), credit(row.fk2, 8);
    // Taken before the matching: a cash voucher posted again without being taken back first would
    // show here as a doubled amount.
    const double debitBefore = AccountBalance(debit.constData());
    const double creditBefore = AccountBalance(credit.constData());
    const double otherBefore = Turnover(kOtherCustomer, Month());
    const double customerBefore = Turnover(kCustomer, Month());

    // The foreign identifier was written after the save, so the invoice is read again instead of
    // using the older copy.
    Match(Reread(invoice));
    const THeaderStored linked = Reread(cash);
    EXPECT_EQ(linked.htip, 1);
    EXPECT_EQ(FieldText(linked.hszam), QStringLiteral("SZ000800"));
    // The reference date has one more byte in front than the voucher date, so its bytes 1 and 3
    // answer to bytes 0 and 2 of the invoice's date.
    EXPECT_EQ(linked.hdatum[1], invoice.bdatum[0]);
    EXPECT_EQ(linked.hdatum[3], invoice.bdatum[2]);
    EXPECT_EQ(FieldText(linked.ugyf), QString::fromLatin1(kCustomer));
    EXPECT_EQ(FieldText(Reread(referenced).hszam), QStringLiteral("MASIK"));
    // Re-posted, not posted twice: the balances are a fresh save's.
    EXPECT_DOUBLE_EQ(AccountBalance(debit.constData()), debitBefore);
    EXPECT_DOUBLE_EQ(AccountBalance(credit.constData()), creditBefore);
    EXPECT_DOUBLE_EQ(Turnover(kOtherCustomer, Month()), otherBefore);
    EXPECT_DOUBLE_EQ(Turnover(kCustomer, Month()), customerBefore);
    EXPECT_EQ(StoredRowCount(linked), StoredRowCount(cash));
    // The rows carry the new partner as the header does.
    ASSERT_TRUE(man().Biztet()->btrv(engine::op::kGetEqual, &row, 0, key));
    EXPECT_EQ(FieldText(row.ugyf), QString::fromLatin1(kCustomer));
    // The invoice was entered at 10500 and the cash voucher at 10000; the difference is reported,
    // yet the link is made.
    EXPECT_TRUE(Shown(QStringLiteral("A pénztárbizonylaton eltér az összeg a számlától"))) << Boxes();
    EXPECT_TRUE(Shown(QStringLiteral(" - "))) << Boxes();

    // Nothing is left to link.
    const size_t boxes = boxes_.Boxes().size();
    // PT000002 now refers to the invoice and PT000001 to MASIK, so the second run has no candidate
    // and shows exactly one more box.
    Match(Reread(invoice));
    ASSERT_EQ(boxes_.Boxes().size(), boxes + 1);
    EXPECT_TRUE(Shown(QStringLiteral("Ne található alkalmas pénztárbizonylat")));
}

TEST_F(CashMatchingTest, ACashSaleMatchesNothing)
{
    const THeaderStored sale = Save(7, QStringLiteral("PT000003"), kCustomer, "100");
    SetForeignId(sale, "IDEGEN-2");
    const size_t boxes = boxes_.Boxes().size();
    Match(Reread(sale));
    EXPECT_EQ(boxes_.Boxes().size(), boxes);
}

} // namespace
} // namespace entrytest
