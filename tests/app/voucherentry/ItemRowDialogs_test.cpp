// The item window's small dialogs of a row, opened the way the window opens
// them: "Ügyleti kódok" from the transaction-code cell's list, and
// "Helyettesítő cikkek listája" from "E&szközök" on the article cell.
#include "tests/app/voucherentry/EntryFixture.h"

#include "app/voucherentry/TCikkFoglalForm.h"
#include "app/voucherentry/TSameItems.h"
#include "app/voucherentry/TUgyletKodForm.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QLabel>
#include <QApplication>
#include <QTimer>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <cstring>

namespace entrytest {
namespace {

namespace op = engine::op;

// Opens the item window's row dialogs from the grid cell they belong to and checks what they list
// and what they write back. Handlers are armed before the click or trigger, because the dialog
// runs inside it. A chosen value goes into the cell's in-place editor, so it is read there and not
// from a stored row. The reservation list is instead created directly and given its files and
// partner before it is shown.
class ItemRowDialogsTest : public EntryTest {
protected:
    // The code the transaction-code list gives the row being typed when
    // the list row of the code is selected (0: none is).
    QString ChooseTransactionCode(TFkv32Tet* items, int code, QStringList& names)
    {
        WhenModal<TUgyletKodForm>([code, &names](TUgyletKodForm* dialog) {
            QTreeWidget* list = dialog->XLV;
            // Removes any selection the dialog opened with, so that code 0 really means that
            // nothing is chosen.
            list->clearSelection();
            list->setCurrentItem(nullptr);
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                names << list->topLevelItem(i)->text(0);
                // The second column holds the code. Text that is no number converts to 0, so the
                // test for 0 keeps such a row from being selected.
                if (code != 0 && list->topLevelItem(i)->text(1).toInt() == code)
                    list->setCurrentItem(list->topLevelItem(i));
            }
            dialog->BtnRendben->click();
        });
        // Empties the transaction-code cell and leaves it being edited, so the list button acts on
        // it.
        TypeInto(items, TFkv32Tet::cUgylet, QString());
        items->BtnLista->click();
        return items->tetelek->InplaceEditor()->text().trimmed();
    }
};

TEST_F(ItemRowDialogsTest, TheTransactionCodeListWritesTheChosenCodeAndNoneIsZero)
{
    TFkv32Tet* items = NewItems(1, QStringLiteral("SZ000301"));
    ASSERT_TRUE(items && items->isVisible()) << Boxes();
    // The row gets its code and article first; the transaction code is then chosen for a row
    // already begun.
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("P0001"));
    QStringList names;
    EXPECT_EQ(ChooseTransactionCode(items, 12, names), QStringLiteral("12"));
    // The names are gathered in list order: 21 rows, the first of them without a name.
    ASSERT_EQ(names.size(), 21);
    EXPECT_TRUE(names[0].isEmpty());
    EXPECT_EQ(names[1], QStringLiteral("Végleges vétel/eladás"));
    // ChooseTransactionCode appends to the list, so the names of the first call are removed before
    // the second.
    names.clear();
    // Accepting with no row selected writes 0, not an empty cell.
    EXPECT_EQ(ChooseTransactionCode(items, 0, names), QStringLiteral("0"));
}

TEST_F(ItemRowDialogsTest, ASubstituteChosenOnTheArticleCellReplacesTheArticle)
{
    // P0002 stands in for P0001.
    schema::CTORZS_Record article{};
    uint8_t key[255] = {};
    // Article codes are stored padded with blanks to eight characters, and the key has to match
    // that.
    std::memcpy(key, "P0002   ", 8);
    ASSERT_TRUE(man().Ctorzs()->btrv(op::kGetEqual, &article, 0, key));
    // The link is on the substitute: P0002 names in hcikk the article it can replace.
    std::memcpy(article.hcikk, "P0001   ", 8);
    ASSERT_TRUE(man().Ctorzs()->btrv(op::kUpdate, &article, 0, key));
    TFkv32Tet* items = NewItems(1, QStringLiteral("SZ000302"));
    ASSERT_TRUE(items && items->isVisible()) << Boxes();
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("P0001"));
    QStringList listed;
    WhenModal<TSameItems>([&listed](TSameItems* dialog) {
        for (int i = 0; i < dialog->XLV->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = dialog->XLV->topLevelItem(i);
            // The quantity is turned back into a number, so the comparison with 500 does not
            // depend on how the list formats it.
            listed << item->text(0) + u' ' + item->text(2) + u' ' + QString::number(TPrfStdNumbers::StrToNum(item->text(3)));
        }
        dialog->BtnRendben->click();
    });
    items->MnuSameItems->trigger();
    EXPECT_EQ(listed, QStringList{QStringLiteral("P0002 Külső raktár - Logisztikai Park 500")});
    EXPECT_EQ(items->tetelek->InplaceEditor()->text().trimmed(), QStringLiteral("P0002"));

    // Away from the article cell the command does nothing.
    bool shown = false;
    // Moves the editing to another cell, where the command must not open the list.
    TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("1"));
    WhenModal<TSameItems>([&shown](TSameItems* dialog) {
        shown = true;
        dialog->BtnPardon->click();
    });
    items->MnuSameItems->trigger();
    // Leaves a dialog that opens late 50 ms to appear before its absence is accepted.
    QTest::qWait(50);
    EXPECT_FALSE(shown);
    // The handler never met its dialog and is still waiting. Its timer is deleted here because the
    // handler refers to the local variable shown, which ends with this test.
    qDeleteAll(qApp->findChildren<QTimer*>(QStringLiteral("WhenModal")));
}

TEST_F(ItemRowDialogsTest, TheReservationListShowsThePartnersReservedRowsAndTakesItsCodeAsOneValue)
{
    // Row 1 of SL000901 (P0001 x 2) reserved for the demo customer.
    uint8_t key[255] = {};
    key[0] = 12;
    std::memcpy(key + 1, "SL000901", 8);
    schema::BIZTET_Record row{};
    // The rest of the key is zero, so the search stops at the first row of the voucher.
    ASSERT_TRUE(man().Biztet()->btrv(op::kGetGreaterOrEqual, &row, 0, key));
    // This value marks the row as reserved; the list below is expected to show this one row.
    row.etip = 1;
    ASSERT_TRUE(man().Biztet()->btrv(op::kUpdate, &row, 0, key));
    TCikkFoglalForm dialog(nullptr);
    // The files and the partner are handed over before the button is used, since the list is read
    // from them.
    dialog.SetArticleFile(man().Ctorzs());
    dialog.SetItemFile(man().Biztet());
    dialog.SetPartner(QByteArray(kCustomer));
    dialog.show();
    dialog.BtnFoglalasok->click();
    ASSERT_TRUE(dialog.XLV->isVisible());
    ASSERT_EQ(dialog.XLV->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.XLV->topLevelItem(0)->text(0), QStringLiteral("P0001"));
    EXPECT_TRUE(dialog.XLV->topLevelItem(0)->text(1).contains(QStringLiteral("SL000901")));
    EXPECT_TRUE(dialog.XLV->topLevelItem(0)->text(1).endsWith(QStringLiteral(" (1)")));
    dialog.XLV->setCurrentItem(dialog.XLV->topLevelItem(0));
    EXPECT_TRUE(dialog.Cikknev->text().endsWith(u')')) << dialog.Cikknev->text().toStdString();
    // The same button switches back from the list to the grid and clears the article name.
    dialog.BtnFoglalasok->click();
    EXPECT_TRUE(dialog.foglalgrid->isVisible());
    EXPECT_TRUE(dialog.Cikknev->text().isEmpty());
    // A quote in the code cannot leave its value: nothing is listed.
    dialog.SetPartner(QByteArray("V0') o"));
    // Switching to the list again makes it read the reservations anew, now for the changed
    // partner.
    dialog.BtnFoglalasok->click();
    EXPECT_EQ(dialog.XLV->topLevelItemCount(), 0);
    EXPECT_TRUE(Shown(QStringLiteral("aposztróf"))) << Boxes();
}

} // namespace
} // namespace entrytest
