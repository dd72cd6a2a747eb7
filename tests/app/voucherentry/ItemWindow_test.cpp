// The item window's own rules: the columns shown and their tab stops,
// the read-only state of a voucher that may not be changed, leaving after
// changes, the row limit.
#include "tests/app/voucherentry/EntryFixture.h"

#include "app/picklists/partners/AccountLists.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "engine/btrcall.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <cstring>
#include <optional>

namespace entrytest {
namespace {

const TTypedRow kRow{QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("100")};

class ItemWindowTest : public EntryTest {
protected:
    // A posted voucher of the number, shown in browse.
    TBizfejForm* Posted(const char* number, vouchers::THeader& stored)
    {
        TBizfejForm* form = Open(1);
        EXPECT_TRUE(StartVoucher(form, QString::fromLatin1(number), QString::fromLatin1(kCustomer))) << Boxes();
        TypeRow(form->ItemWindow(), kRow);
        form->ItemWindow()->BtnRendben->click();
        form->BtnPardon->click();
        EXPECT_TRUE(Stored(1, number, stored)) << Boxes();
        form->Header = stored;
        man().Bizfej()->GetPosition(form->CurrentPosition);
        return form;
    }
};

TEST_F(ItemWindowTest, OnlyAnFk2fillOf0TakesTheFirstCreditAccountsTabStop)
{
    const struct {
        std::optional<bool> Fk2fill;
        bool TabStop;
    } cases[] = {{std::nullopt, true}, {false, false}, {true, true}};
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Fk2fill.has_value() ? int(*c.Fk2fill) : -1);
        Sysr().fk2fill = c.Fk2fill;
        TBizfejForm* form = Open(1);
        ASSERT_TRUE(StartVoucher(form, QStringLiteral("TS00000%1").arg(++number), QString::fromLatin1(kCustomer)));
        EXPECT_EQ(form->ItemWindow()->tetelek->TabStop(TFkv32Tet::cFk2), c.TabStop);
        EXPECT_TRUE(form->ItemWindow()->tetelek->TabStop(TFkv32Tet::cFk1));
        delete form_.data();
    }
}

TEST_F(ItemWindowTest, TheFulfilmentMarkIsShownOnlyWithTetjel)
{
    for (const bool tetjel : {false, true}) {
        SCOPED_TRACE(tetjel);
        Ert().tetjel = tetjel;
        TFkv32Tet* items = NewItems(1, QStringLiteral("TJ00000%1").arg(int(tetjel)));
        ASSERT_NE(items, nullptr);
        EXPECT_EQ(items->tetelek->isColumnHidden(0), !tetjel);
        EXPECT_FALSE(items->tetelek->TabStop(0));
        // Every other column is shown, the variant column with its menu item.
        for (int col = 1; col < TFkv32Tet::kColumnCount; ++col)
            EXPECT_FALSE(items->tetelek->isColumnHidden(col)) << col;
        EXPECT_TRUE(items->Gyart->isEnabled());
        delete form_.data();
    }
    Ert().tetjel = false;
}

TEST_F(ItemWindowTest, OutgoingInvoicesOfferDeliveriesOutAndIncomingOnesDeliveriesIn)
{
    const struct {
        int Type;
        bool Out, In;
    } cases[] = {{1, true, false}, {2, false, true}, {5, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Type);
        TFkv32Tet* items = NewItems(c.Type, QStringLiteral("KB00000%1").arg(c.Type));
        ASSERT_NE(items, nullptr);
        EXPECT_EQ(items->MnuKi->title(), QStringLiteral("K&iszállítások"));
        EXPECT_EQ(items->MnuKi->menuAction()->isVisible(), c.Out);
        EXPECT_EQ(items->MnuBe->title(), QStringLiteral("B&eszállítások"));
        EXPECT_EQ(items->MnuBe->menuAction()->isVisible(), c.In);
        delete form_.data();
    }
}

TEST_F(ItemWindowTest, AChoiceFromAListGivesTheKeysBackToTheRow)
{
    TFkv32Tet* items = NewItems(1, QStringLiteral("LV000001"));
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->tetelek->Col(), TFkv32Tet::cKod);
    ASSERT_EQ(items->tetelek->Mode(), TXGrid::mdNewRow);
    items->BtnLista->click();
    // The list stays open beside the window, as it does in the program.
    TKontirLis* list = items->findChild<TKontirLis*>();
    ASSERT_TRUE(list && list->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    list->BtnRendben->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 3000));
    EXPECT_TRUE(QTest::qWaitForWindowActive(items));
    EXPECT_TRUE(QTest::qWaitFor([&] { return items->tetelek->Col() > TFkv32Tet::cKod; }, 5000))
        << "the chosen code is applied and the cursor moves on";
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == items->tetelek->InplaceEditor(); }, 2000))
        << "focus on " << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "none");
}

TEST_F(ItemWindowTest, AnInvalidVoucherOpenedForChangeShowsItsRowsReadOnly)
{
    vouchers::THeader stored{};
    TBizfejForm* form = Posted("IV000001", stored);
    stored.stat = 2;  // posted on
    uint8_t key[255] = {};
    ASSERT_TRUE(man().Bizfej()->btrv(engine::op::kUpdate, &stored, 0, key));
    form->Header = stored;
    form->BtnModos->click();  // a voucher not valid for change goes to its rows at once
    ASSERT_EQ(form->EditMode, 2) << Boxes();
    TFkv32Tet* items = form->ItemWindow();
    ASSERT_TRUE(items->isVisible()) << Boxes();
    EXPECT_TRUE(Shown(QStringLiteral("Érvénytelen bizonylat, vagy lekönyvelt -nem módosítható"))) << Boxes();
    for (TXButton* button : {items->BtnRendben, items->BtnUj, items->BtnModos, items->BtnTorol, items->AfaBtn,
                             items->BtnBtto})
        EXPECT_FALSE(button->isEnabled()) << qPrintable(button->text());
    for (QAction* action : {items->Konyvel, items->Ujsor, items->Modosit, items->afasor, items->Bruttszmts1})
        EXPECT_FALSE(action->isEnabled()) << qPrintable(action->text());
}

TEST_F(ItemWindowTest, LeavingAfterChangesAsksAndNoStaysOpen)
{
    TBizfejForm* form = Open(1);
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("KL000001"), QString::fromLatin1(kCustomer)));
    TFkv32Tet* items = form->ItemWindow();
    TypeRow(items, kRow);
    items->BtnUj->click();  // the row is closed: the rows changed
    items->tetelek->Nezeget();
    boxes_.Answer(mrNo);
    items->close();
    EXPECT_TRUE(Shown(QStringLiteral("Módosítás nélkül kilép"))) << Boxes();
    EXPECT_TRUE(items->isVisible()) << "No keeps the window";
    boxes_.Answer(mrYes);
    items->close();
    EXPECT_FALSE(items->isVisible());
    EXPECT_EQ(form->EditMode, 1) << "the header window keeps its new voucher";
}

TEST_F(ItemWindowTest, PardonLeavesAnEmptyNewRowWithoutCheckingItsCells)
{
    TFkv32Tet* items = NewItems(1, QStringLiteral("PD000001"));
    ASSERT_NE(items, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return items->tetelek->Mode() == TXGrid::mdNewRow; }));
    items->tetelek->InplaceEditor()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return items->tetelek->InplaceEditor()->hasFocus(); }));
    const size_t shown = boxes_.Boxes().size();
    // The button takes the focus from the empty movement-code cell, as its hot key does.
    items->BtnPardon->setFocus();
    items->BtnPardon->click();
    EXPECT_EQ(boxes_.Boxes().size(), shown) << Boxes();
    EXPECT_TRUE(QTest::qWaitFor([&] { return items->tetelek->Mode() != TXGrid::mdNewRow; })) << Boxes();
}

TEST_F(ItemWindowTest, TheTwoHundredFiftiethRowWarnsAndIsKept)
{
    TBizfejForm* form = Open(1);
    form->BtnUj->click();
    form->bszam->setText(QStringLiteral("SOK00001"));
    form->ugyf->setText(QString::fromLatin1(kCustomer));
    form->kulso_rakt->setText(QString::fromLatin1(kWarehouse));
    // 249 rows stand in the voucher already.
    vouchers::TItems& items = form->Items();
    for (int i = 0; i < TFkv32Tet::kWarnRows - 1; ++i) {
        vouchers::TItemImage& item = items[size_t(i)];
        item.kod = 1;
        std::memcpy(item.fk1, "311     911     ", 16);
        std::memcpy(item.ckod, "P0001   ", 8);
        item.menny = 1;
        item.egysegar = 1;
        item.ertek = 1;
    }
    form->ItemCount = TFkv32Tet::kWarnRows - 1;
    form->BtnUj->click();
    TFkv32Tet* window = form->ItemWindow();
    ASSERT_TRUE(window->isVisible()) << Boxes();
    TypeRow(window, kRow);
    window->BtnUj->click();  // the 250th row is closed
    EXPECT_TRUE(Shown(QStringLiteral("Túl sok tétel került a karbantartóba (250)"))) << Boxes();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->tetelek->Cell(TFkv32Tet::cCkod, TFkv32Tet::kWarnRows).trimmed(), QStringLiteral("P0001"))
        << "the row is kept";
}

} // namespace
} // namespace entrytest
