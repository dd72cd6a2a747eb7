// The header window's commands that look at or choose the voucher a new one
// refers to: "&Hivatkozás tételek", "&Jóváírás/Terhelés lista" and
// "Érték &másolás", run from its menus.
#include "tests/app/voucherentry/HeaderFixture.h"

#include "app/voucherentry/TSmartList.h"
#include "app/vouchers/TetelRow.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <cstring>

namespace entrytest {
namespace {

namespace op = engine::op;

// Sets up an invoice and a header that may refer to it, triggers a menu command by its caption,
// and checks what the command leaves in the form. Settle lowers an invoice's open balance straight
// in the store, while NewCredit types a credit note into the window without posting it. The item
// view and the invoice list open as modal windows, so a WhenModal handler is armed before
// trigger() is called and must close the window itself. The handlers copy what they see into
// locals of the test, which are checked once the command has returned.
class ReferenceViewsTest : public HeaderTest {
protected:
    // A credit note of the amount referring to the invoice.
    void Settle(const THeaderStored& invoice, const char* number, double amount)
    {
        // Starting from the stored invoice keeps customer, date and the other header fields equal;
        // only the fields set below make it a credit note of its own.
        THeaderStored note = invoice;
        note.btip = 3;
        SetFieldText(note.bszam, QString::fromLatin1(number));
        note.htip = invoice.btip;
        std::memcpy(note.hszam, invoice.bszam, 8);
        // hdatum is one byte longer than bdatum: the 20 goes in front and the invoice's three date
        // bytes follow from offset 1.
        note.hdatum[0] = 20;
        std::memcpy(note.hdatum + 1, invoice.bdatum, 3);
        note.ertek = amount;
        // The note goes in as a bare header, so its row count has to be 0: no item row is inserted
        // for it.
        note.tetdb = 0;
        uint8_t key[255] = {};
        ASSERT_TRUE(man().Bizfej()->btrv(op::kInsert, &note, 0, key));
    }

    // A new credit note referring to the invoice number typed.
    TBizfejForm* NewCredit(const QString& reference)
    {
        TBizfejForm* form = NewHeader(3);
        form->bszam->setText(QStringLiteral("J0000301"));
        form->ugyf->setText(QString::fromLatin1(kCustomer));
        // Index 1 makes the reference one to an invoice; the caption "[1 T0000301]" checked below
        // shows that type beside the number typed here.
        form->htip->setCurrentIndex(1);
        form->hszam->setText(reference);
        return form;
    }
};

// The credit's own row uses P0002 and the invoice's first row P0001, so the article read in the
// view tells whose rows it shows, and the row found in Items() afterwards tells whether the entry
// was put back.
TEST_F(ReferenceViewsTest, TheReferencedRowsShowInASecondItemWindowAndTheOwnRowsStay)
{
    const THeaderStored invoice = SaveVoucher(1, QStringLiteral("T0000301"));
    TBizfejForm* form = NewCredit(QStringLiteral("T0000301"));
    vouchers::TItemImage own{};
    std::memcpy(own.ckod, "P0002   ", 8);
    own.menny = 7;
    form->Items()[0] = own;
    form->ItemCount = 1;
    QString caption, article;
    // -1 and true are values the checks below reject, so a view that never opens fails the test
    // instead of passing on defaults.
    int rows = -1;
    bool editable = true;
    WhenModal<TFkv32Tet>([&](TFkv32Tet* view) {
        caption = view->windowTitle();
        rows = view->tetelek->DataRowCount();
        article = view->tetelek->Cell(TFkv32Tet::cCkod, 1).trimmed();
        editable = view->BtnUj->isEnabled();
        view->close();
    });
    form->Command(QStringLiteral("&Hivatkozás tételek"))->trigger();
    EXPECT_TRUE(caption.endsWith(QStringLiteral(":[1 T0000301]"))) << caption.toStdString();
    EXPECT_EQ(rows, Unpacked(invoice.tetdb));
    EXPECT_EQ(article, QStringLiteral("P0001"));
    EXPECT_FALSE(editable);
    // Closing it ended nothing of the entry: its own row is back.
    EXPECT_EQ(form->EditMode, 1);
    // ASSERT rather than EXPECT: the next check reads the first row, which means something only
    // while the count is still 1.
    ASSERT_EQ(form->ItemCount, 1);
    EXPECT_EQ(std::memcmp(form->Items()[0].ckod, "P0002   ", 8), 0);
    EXPECT_FALSE(form->ItemWindow()->isVisible());
}

// The entry's rows keep their batches, components, box and supplier-order
// line while the referenced voucher's rows are looked at.
TEST_F(ReferenceViewsTest, TheSecondItemWindowLeavesTheEntrysSideListsAsTheyWere)
{
    SaveVoucher(1, QStringLiteral("T0000302"));
    TBizfejForm* form = NewCredit(QStringLiteral("T0000302"));
    vouchers::TItemImage own{};
    std::memcpy(own.ckod, "P0002   ", 8);
    own.menny = 7;
    // The companion is an entry in the form's own SideLists, and Lists() gives a reference into
    // it, so what is filled in below lands there directly. The row finds it again only through the
    // handle stored in own.sideList.
    const vouchers::TTetelRow companion = vouchers::TTetelRow::Create(form->SideLists);
    vouchers::TItemSideList& lists = companion.Lists();
    vouchers::TComponentEntry component{};
    component.sor = 1;
    std::memcpy(component.kckod, "P0003   ", 8);
    component.menny = 2;
    lists.components.push_back(component);
    char charge[15];
    // A batch code is blank padded to its full 15 characters, without a terminator; the check at
    // the end compares all 15, padding included.
    std::memset(charge, ' ', sizeof charge);
    std::memcpy(charge, "B1", 2);
    ASSERT_TRUE(companion.AddCharge(charge, 7));
    lists.box = 12;
    std::memcpy(lists.orderNumber, "SR000001", 8);
    lists.orderLine = 3;
    own.sideList = companion.Handle();
    form->Items()[0] = own;
    form->ItemCount = 1;
    WhenModal<TFkv32Tet>([](TFkv32Tet* view) { view->close(); });
    form->Command(QStringLiteral("&Hivatkozás tételek"))->trigger();

    // Exactly one companion may remain: any made for the invoice's rows while they were viewed
    // must be gone again, and the entry's own must not have gone with them.
    ASSERT_EQ(form->SideLists.size(), 1u);
    // Looked up through the handle in the row, not by position, so this also proves that the row's
    // handle still leads to its companion.
    const vouchers::TTetelRow kept(form->SideLists, form->Items()[0].sideList);
    ASSERT_FALSE(kept.IsNone());
    ASSERT_EQ(kept.Lists().components.size(), 1u);
    EXPECT_EQ(std::memcmp(kept.Lists().components[0].kckod, "P0003   ", 8), 0);
    ASSERT_EQ(kept.Lists().batches.size(), 1u);
    EXPECT_EQ(std::memcmp(kept.Lists().batches[0].charge, charge, sizeof charge), 0);
    EXPECT_DOUBLE_EQ(kept.Lists().batches[0].menny, 7);
    EXPECT_EQ(kept.Lists().box, 12);
    EXPECT_EQ(std::memcmp(kept.Lists().orderNumber, "SR000001", 8), 0);
    EXPECT_EQ(kept.Lists().orderLine, 3);
}

// No WhenModal handler is armed here, because an unknown number gives a message instead of a view;
// the entry goes on with EditMode still 1.
TEST_F(ReferenceViewsTest, AMissingReferenceShowsNoRows)
{
    TBizfejForm* form = NewCredit(QStringLiteral("NINCS001"));
    form->Command(QStringLiteral("&Hivatkozás tételek"))->trigger();
    EXPECT_TRUE(Shown(QStringLiteral("Ismeretlen bizonylat a munkatáblán"))) << Boxes();
    EXPECT_EQ(form->EditMode, 1);
}

// The credit starts without a reference and with kCustomer typed, whereas the invoice belongs to
// V00002. Choosing it must bring over type, number and customer, and as value what is still open:
// the invoice's value less the 27 already credited.
TEST_F(ReferenceViewsTest, TheChosenOpenInvoiceBecomesTheCreditsReferenceWithItsBalance)
{
    const THeaderStored invoice = SaveVoucher(1, QStringLiteral("T0000311"), "V00002");
    Settle(invoice, "J0000311", 27);
    TBizfejForm* form = NewCredit(QString());
    bool shown = false;
    WhenModal<TSmartList>([&](TSmartList* list) {
        shown = true;
        list->XPageControl1->setCurrentIndex(1);
        // The row is found by its number, since its place in the list depends on which other
        // vouchers are stored.
        for (int i = 0; i < list->AllBiz->topLevelItemCount(); ++i)
            if (list->AllBiz->topLevelItem(i)->text(0).trimmed() == QStringLiteral("T0000311"))
                list->AllBiz->setCurrentItem(list->AllBiz->topLevelItem(i));
        list->BtnRendben->click();
    });
    form->Command(QStringLiteral("&Jóváírás/Terhelés lista"))->trigger();
    ASSERT_TRUE(shown);
    EXPECT_EQ(form->Header.htip, 1);
    EXPECT_EQ(FieldText(form->Header.hszam), QStringLiteral("T0000311"));
    EXPECT_EQ(FieldText(form->Header.ugyf), QStringLiteral("V00002"));
    EXPECT_EQ(form->ugyf->text(), QStringLiteral("V00002"));
    EXPECT_DOUBLE_EQ(Unpacked(form->Header.ertek), Unpacked(invoice.ertek) - 27);
}

// One handler is armed for all three triggers of the command. The first two must open nothing, so
// it is still waiting when the third trigger opens the list, and shown turns true only then.
TEST_F(ReferenceViewsTest, TheListActsForCreditsAndDebitsOnly)
{
    TBizfejForm* form = NewHeader(1);
    bool shown = false;
    WhenModal<TSmartList>([&](TSmartList* list) {
        shown = true;
        list->BtnPardon->click();
    });
    form->Command(QStringLiteral("&Jóváírás/Terhelés lista"))->trigger();
    // Pending events are run first, so that a list opened with a delay would be noticed as well.
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    // A cash voucher only when it settles an invoice (qualification index 1).
    delete form;
    form = NewHeader(7);
    form->SzamlaTip->setCurrentIndex(0);
    form->Command(QStringLiteral("&Jóváírás/Terhelés lista"))->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    form->SzamlaTip->setCurrentIndex(1);
    form->Command(QStringLiteral("&Jóváírás/Terhelés lista"))->trigger();
    EXPECT_TRUE(shown);
}

// The opened invoice is made to refer to itself, so the one currency record inserted here is the
// one the reference leads to.
TEST_F(ReferenceViewsTest, ValueCopyKeepsTheHeaderValueAndTheReferencedCurrencyAmounts)
{
    const THeaderStored invoice = SaveVoucher(1, QStringLiteral("T0000321"));
    auto currency = Zero<schema::BIZDEV_Record>();
    // The first 12 bytes of a header are type (1), number (8) and date (3); copied over, they tie
    // the currency record to this invoice.
    std::memcpy(&currency, &invoice, 12);
    reinterpret_cast<uint8_t*>(&currency)[12] = 1;
    currency.devertek = 12;
    InsertRecord(man().Bizdev(), currency);
    TBizfejForm* form = OpenStored(invoice);
    form->Header.htip = 1;
    std::memcpy(form->Header.hszam, invoice.bszam, 8);
    form->Header.hdatum[0] = 20;
    std::memcpy(form->Header.hdatum + 1, invoice.bdatum, 3);
    form->Command(QStringLiteral("Érték &másolás"))->trigger();
    // The value is copied as text with as many decimals as Sysr().kpkerekit says, so the expected
    // string is formatted the same way.
    EXPECT_EQ(form->CopiedValue, QString::number(Unpacked(invoice.ertek), 'f', Sysr().kpkerekit));
    EXPECT_EQ(form->CopiedCurrencyValue.toDouble(), 12.0);
    // No reference: no currency amount.
    std::memset(form->Header.hszam, ' ', 8);
    // Only the number is blanked while type and date stay set; that is enough to count as no
    // reference, and the 12 copied before must not linger.
    form->Command(QStringLiteral("Érték &másolás"))->trigger();
    EXPECT_EQ(form->CopiedCurrencyValue.toDouble(), 0.0);
}

} // namespace
} // namespace entrytest
