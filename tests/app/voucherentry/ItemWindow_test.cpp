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
#include "schema/records/STRFEJ.h"
#include "tests/kit/TestRecords.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <cstring>
#include <optional>

namespace entrytest {
namespace {

const TTypedRow kRow{QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("100")};

// Adds a way to reach a stored voucher in browse, for tests that start from one instead of from
// new entry.
class ItemWindowTest : public EntryTest {
protected:
    // A posted voucher of the number, shown in browse.
    TBizfejForm* Posted(const char* number, vouchers::THeader& stored)
    {
        TBizfejForm* form = Open(1);
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns a pointer.
        EXPECT_TRUE(StartVoucher(form, QString::fromLatin1(number), QString::fromLatin1(kCustomer))) << Boxes();
        TypeRow(form->ItemWindow(), kRow);
        form->ItemWindow()->BtnRendben->click();
        // Posting leaves the form ready for further entry; this click leaves that entry, so the
        // stored header can be shown instead.
        form->BtnPardon->click();
        EXPECT_TRUE(Stored(1, number, stored)) << Boxes();
        form->Header = stored;
        // The position is taken from the table's current record, so no other read of Bizfej may
        // come between Stored and this call.
        man().Bizfej()->GetPosition(form->CurrentPosition);
        return form;
    }
};

TEST_F(ItemWindowTest, OnlyAnFk2fillOf0TakesTheFirstCreditAccountsTabStop)
{
    // An unset option behaves like true: only an explicit false removes the tab stop of cFk2. cFk1
    // keeps its own in all three cases.
    const struct {
        std::optional<bool> Fk2fill;
        bool TabStop;
    } cases[] = {{std::nullopt, true}, {false, false}, {true, true}};
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Fk2fill.has_value() ? int(*c.Fk2fill) : -1);
        // The option is set before the form is opened, and each round deletes its form, so no
        // window carries over the tab stops of the round before.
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
        // Set before the window is opened, because the test looks at the columns as the opening
        // leaves them.
        Ert().tetjel = tetjel;
        TFkv32Tet* items = NewItems(1, QStringLiteral("TJ00000%1").arg(int(tetjel)));
        ASSERT_NE(items, nullptr);
        EXPECT_EQ(items->tetelek->isColumnHidden(0), !tetjel);
        // Even when the mark is shown, Tab does not stop on it.
        EXPECT_FALSE(items->tetelek->TabStop(0));
        // Every other column is shown, the variant column with its menu item.
        for (int col = 1; col < TFkv32Tet::kColumnCount; ++col)
            EXPECT_FALSE(items->tetelek->isColumnHidden(col)) << col;
        EXPECT_TRUE(items->Gyart->isEnabled());
        delete form_.data();
    }
    // The setting is shared by the whole process, so it is put back for the tests that follow.
    Ert().tetjel = false;
}

TEST_F(ItemWindowTest, OutgoingInvoicesOfferDeliveriesOutAndIncomingOnesDeliveriesIn)
{
    // Type 1 offers only deliveries out, type 2 only deliveries in, and type 5 neither.
    const struct {
        int Type;
        bool Out, In;
    } cases[] = {{1, true, false}, {2, false, true}, {5, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Type);
        TFkv32Tet* items = NewItems(c.Type, QStringLiteral("KB00000%1").arg(c.Type));
        ASSERT_NE(items, nullptr);
        EXPECT_EQ(items->MnuKi->title(), QStringLiteral("K&iszállítások"));
        // The menu's action is asked, since a QMenu itself counts as visible only while it is
        // popped up.
        EXPECT_EQ(items->MnuKi->menuAction()->isVisible(), c.Out);
        EXPECT_EQ(items->MnuBe->title(), QStringLiteral("Bes&zállítások"));
        EXPECT_EQ(items->MnuBe->menuAction()->isVisible(), c.In);
        delete form_.data();
    }
}

TEST_F(ItemWindowTest, AChoiceFromAListGivesTheKeysBackToTheRow)
{
    TFkv32Tet* items = NewItems(1, QStringLiteral("LV000001"));
    ASSERT_NE(items, nullptr);
    // The choice is applied to the current cell, so the test first makes sure that the cursor
    // stands on the code cell of a new row.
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
    // The choice reaches the grid through the event loop, after the list is hidden, so the cursor
    // is waited for and not checked at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return items->tetelek->Col() > TFkv32Tet::cKod; }, 5000))
        << "the chosen code is applied and the cursor moves on";
    // The focus must be in the cell editor itself; with the window merely active, the user's next
    // keys would not reach the row.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == items->tetelek->InplaceEditor(); }, 2000))
        << "focus on " << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "none");
}

TEST_F(ItemWindowTest, AListLeftOpenGoesWithThePostedVoucherAndTheNextOneOpensItsOwn)
{
    TBizfejForm* form = Open(1);
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("LV000002"), QString::fromLatin1(kCustomer))) << Boxes();
    TFkv32Tet* items = form->ItemWindow();
    items->BtnLista->click();
    // A QPointer turns null when the list is destroyed. The check after posting relies on this,
    // where a plain pointer would dangle.
    QPointer<TKontirLis> list = items->findChild<TKontirLis*>();
    ASSERT_TRUE(list && list->isVisible());
    // The user leaves the list open, goes back to the rows and posts.
    items->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(items));
    TypeRow(items, kRow);
    items->BtnRendben->click();
    vouchers::THeader stored{};
    ASSERT_TRUE(Stored(1, "LV000002", stored)) << Boxes();
    EXPECT_FALSE(items->isVisible());
    EXPECT_TRUE(list.isNull()) << "a list of the posted voucher could bring its rows back";

    ASSERT_TRUE(StartVoucher(form, QStringLiteral("LV000003"), QString::fromLatin1(kCustomer))) << Boxes();
    items->BtnLista->click();
    // The first list is gone by now, so the search can only find a new one; its title must carry
    // the second voucher's number.
    list = items->findChild<TKontirLis*>();
    ASSERT_TRUE(list && list->isVisible());
    EXPECT_TRUE(list->windowTitle().contains(QStringLiteral("LV000003"))) << qPrintable(list->windowTitle());
}

TEST_F(ItemWindowTest, AnInvalidVoucherOpenedForChangeShowsItsRowsReadOnly)
{
    vouchers::THeader stored{};
    TBizfejForm* form = Posted("IV000001", stored);
    stored.stat = 2;  // posted on
    uint8_t key[255] = {};
    // The update replaces the record that is current in Bizfej, which is the voucher Posted has
    // just read back. The engine needs that position, so no other read of the table may come
    // before it.
    ASSERT_TRUE(man().Bizfej()->btrv(engine::op::kUpdate, &stored, 0, key));
    // The form works from its own copy of the header, which would otherwise still hold the old
    // stat.
    form->Header = stored;
    form->BtnModos->click();  // a voucher not valid for change goes to its rows at once
    ASSERT_EQ(form->EditMode, 2) << Boxes();
    TFkv32Tet* items = form->ItemWindow();
    ASSERT_TRUE(items->isVisible()) << Boxes();
    EXPECT_TRUE(Shown(QStringLiteral("Érvénytelen bizonylat, vagy lekönyvelt -nem módosítható"))) << Boxes();
    // Each command that changes the voucher must be off both as a button and, in the next loop, as
    // a menu action, or one way to it would stay open.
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
    // The answer is set beforehand, because close() shows the question and waits for it within the
    // call.
    boxes_.Answer(mrNo);
    items->close();
    EXPECT_TRUE(Shown(QStringLiteral("Módosítás nélkül kilép"))) << Boxes();
    EXPECT_TRUE(items->isVisible()) << "No keeps the window";
    boxes_.Answer(mrYes);
    items->close();
    EXPECT_FALSE(items->isVisible());
    // Leaving the rows does not give up the voucher: the form is still in EditMode 1, as when the
    // entry began.
    EXPECT_EQ(form->EditMode, 1) << "the header window keeps its new voucher";
}

TEST_F(ItemWindowTest, PardonLeavesAnEmptyNewRowWithoutCheckingItsCells)
{
    TFkv32Tet* items = NewItems(1, QStringLiteral("PD000001"));
    ASSERT_NE(items, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return items->tetelek->Mode() == TXGrid::mdNewRow; }));
    // The editor must really hold the focus, or moving to the button would not make the cell lose
    // it, and that loss is what could start a check.
    items->tetelek->InplaceEditor()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return items->tetelek->InplaceEditor()->hasFocus(); }));
    const size_t shown = boxes_.Boxes().size();
    // The button takes the focus from the empty movement-code cell, as its hot key does.
    items->BtnPardon->setFocus();
    // click() does not move the focus by itself, hence the explicit setFocus before it.
    items->BtnPardon->click();
    // An unchanged number of boxes means that no complaint about the empty cell was shown.
    EXPECT_EQ(boxes_.Boxes().size(), shown) << Boxes();
    EXPECT_TRUE(QTest::qWaitFor([&] { return items->tetelek->Mode() != TXGrid::mdNewRow; })) << Boxes();
}

TEST_F(ItemWindowTest, TheTwoHundredFiftiethRowWarnsAndIsKept)
{
    TBizfejForm* form = Open(1);
    // The steps are done by hand because the rows must be put in between the start of the header
    // and the opening of the item window.
    form->BtnUj->click();
    form->bszam->setText(QStringLiteral("SOK00001"));
    form->ugyf->setText(QString::fromLatin1(kCustomer));
    form->kulso_rakt->setText(QString::fromLatin1(kWarehouse));
    // 249 rows stand in the voucher already.
    vouchers::TItems& items = form->Items();
    // With kWarnRows at 250, i runs from 0 to 248 and fills 249 rows, one below the limit.
    for (int i = 0; i < TFkv32Tet::kWarnRows - 1; ++i) {
        vouchers::TItemImage& item = items[size_t(i)];
        item.kod = 1;
        // Codes are blank-padded to their width, and the byte counts leave out the literals'
        // closing null.
        std::memcpy(item.fk1, "311     911     ", 16);
        std::memcpy(item.ckod, "P0001   ", 8);
        item.menny = 1;
        item.egysegar = 1;
        item.ertek = 1;
    }
    // Filling the images is not enough: the count tells the form how many of them are rows.
    form->ItemCount = TFkv32Tet::kWarnRows - 1;
    // The first click began the new voucher; this second one takes the filled header on to its
    // rows.
    form->BtnUj->click();
    TFkv32Tet* window = form->ItemWindow();
    ASSERT_TRUE(window->isVisible()) << Boxes();
    TypeRow(window, kRow);
    window->BtnUj->click();  // the 250th row is closed
    EXPECT_TRUE(Shown(QStringLiteral("Túl sok tétel került a karbantartóba (250)"))) << Boxes();
    EXPECT_TRUE(window->isVisible());
    // Row 0 of the grid holds the titles, so rows count from 1 and index 250 is the row just
    // typed.
    EXPECT_EQ(window->tetelek->Cell(TFkv32Tet::cCkod, TFkv32Tet::kWarnRows).trimmed(), QStringLiteral("P0001"))
        << "the row is kept";
}

// The keys a user types reach the cells as they would in the program: the
// editor shows the cell selected, so typing replaces it, and a number cell
// drops what no number is typed with.
TEST_F(ItemWindowTest, ACellEnteredByKeysIsReplacedByTypingAndANumberCellTakesOnlyANumber)
{
    TFkv32Tet* items = NewItems(1, QStringLiteral("NC000001"));
    ASSERT_NE(items, nullptr);
    TXGrid* grid = items->tetelek;
    QLineEdit* editor = grid->InplaceEditor();
    // Tabs forward to the column, types there and returns the cell's text while it is still being
    // edited. It never goes back, so the calls must follow the column order. The guard ends the
    // loop after kColumnCount tabs if the column is never reached.
    const auto typeAfterTab = [&](int col, const QString& keys) {
        for (int guard = 0; grid->Col() < col && guard < TFkv32Tet::kColumnCount; ++guard)
            Tab(items);
        EXPECT_EQ(grid->Col(), col);
        QTest::keyClicks(editor, keys);
        return grid->Cell(col, grid->Row());
    };
    EXPECT_EQ(typeAfterTab(TFkv32Tet::cKod, QStringLiteral("x1")), QStringLiteral("1"));
    EXPECT_EQ(typeAfterTab(TFkv32Tet::cArfolyam, QStringLiteral("P1,5q")), QStringLiteral("1,5"));
    EXPECT_EQ(typeAfterTab(TFkv32Tet::cCkod, QStringLiteral("P0001")), QStringLiteral("P0001"));
    Tab(items);
    ASSERT_EQ(grid->Col(), TFkv32Tet::cMenny) << Boxes();
    // There must be something to replace: if typing were added to the proposed quantity, the next
    // check would not read "2".
    ASSERT_FALSE(grid->Cell(TFkv32Tet::cMenny, grid->Row()).isEmpty()) << "the article proposes a quantity";
    EXPECT_EQ(typeAfterTab(TFkv32Tet::cMenny, QStringLiteral("2a")), QStringLiteral("2"));
    // The "e" is dropped and not taken as an exponent, so 1e5.5 becomes 15.5.
    EXPECT_EQ(typeAfterTab(TFkv32Tet::cEgysegar, QStringLiteral("1e5.5")), QStringLiteral("15.5"));
    // The character after the 3 is the letter O, not a zero. It is dropped, while the leading
    // minus is kept.
    EXPECT_EQ(typeAfterTab(TFkv32Tet::cErtek, QStringLiteral("-3O1")), QStringLiteral("-31"));
    EXPECT_EQ(typeAfterTab(TFkv32Tet::cSzoveg, QStringLiteral("ab 1")), QStringLiteral("ab 1"));
}

TEST_F(ItemWindowTest, TabPassesOverTheVariantCellUnlessTheArticleHasAStructure)
{
    // Only P0002 gets a structure, so the two articles differ in where Tab goes from the article
    // cell: P0001 to the quantity, P0002 to the variant.
    auto structure = Zero<schema::STRFEJ_Record>();
    Put(structure.kod, "P0002");
    structure.varia = 1;
    structure.stat = 1;
    InsertRecord(man().Strfej(), structure);
    const struct {
        const char* Article;
        int Next;
    } cases[] = {{"P0001", TFkv32Tet::cMenny}, {"P0002", TFkv32Tet::cVjel}};
    TFkv32Tet* items = NewItems(1, QStringLiteral("VJ000001"));
    ASSERT_NE(items, nullptr);
    TXGrid* grid = items->tetelek;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Article);
        // In the first round the window already stands in an empty new row; a new one is begun
        // only when the current row is filled or not new.
        if (grid->Mode() != TXGrid::mdNewRow || !grid->Cell(TFkv32Tet::cCkod, grid->Row()).isEmpty())
            items->BtnUj->click();
        TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
        TypeInto(items, TFkv32Tet::cCkod, QString::fromLatin1(c.Article));
        Tab(items);
        EXPECT_EQ(grid->Col(), c.Next) << Boxes();
        // The tab stop belongs to the column and not to a row, so it has to be set again for each
        // row's article.
        EXPECT_EQ(grid->TabStop(TFkv32Tet::cVjel), c.Next == TFkv32Tet::cVjel);
        TypeInto(items, TFkv32Tet::cErtek, QStringLiteral("100"));
        Tab(items);
    }
    // The ordinary row opened again closes the variant cell the last row opened.
    grid->Nezeget();
    // Row 1 is the P0001 row. The P0002 row before it left the variant column open, which must not
    // carry over.
    grid->SetCellPos(TFkv32Tet::cKod, 1);
    // The grid moves to the row through its queued cell change.
    ASSERT_TRUE(QTest::qWaitFor([grid] { return grid->Row() == 1; })) << grid->Row();
    items->BtnModos->click();
    EXPECT_FALSE(grid->TabStop(TFkv32Tet::cVjel));
}

TEST_F(ItemWindowTest, EveryColumnTitleFitsItsColumn)
{
    TFkv32Tet* items = NewItems(1, QStringLiteral("CT000001"));
    ASSERT_NE(items, nullptr);
    const QHeaderView* titles = items->tetelek->horizontalHeader();
    for (int col = 0; col < TFkv32Tet::kColumnCount; ++col) {
        if (!items->tetelek->isColumnHidden(col)) {
            // The size hint is the width the header needs for its title. Hidden columns are left
            // out, since nobody sees their titles.
            EXPECT_GE(items->tetelek->columnWidth(col), titles->sectionSizeHint(col))
                << qPrintable(items->tetelek->Cell(col, 0));
        }
    }
}

} // namespace
} // namespace entrytest
