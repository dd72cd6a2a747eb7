// The tools of the item window and the options of the voucher window, run
// from their menus: the advance deduction over the advance list, the
// yearly purchases, the movement-code menus of the ERT sections, the copy
// of the movement code into a new row, the substitute articles, the
// valid-only voucher list, and the prints that follow a save.
#include "tests/app/voucherentry/HeaderFixture.h"

#include "app/invoicing/warranty/TfrmGarancialisReszszamlak.h"
#include "app/invoicing/warranty/TfrmGarancialisVisszaterites.h"
#include "app/picklists/advances/Teloleglis.h"
#include "app/print/DefaultInvoiceMask.h"
#include "app/print/TBiz.h"
#include "app/print/TGSzamlaForm.h"
#include "app/voucherentry/TSameItems.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/plugins/PluginLibrary.h"
#include "base/settings/Tert.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include <cstring>

namespace entrytest {
namespace {

namespace op = engine::op;

// Helpers for tests that work in the item window: typing rows, activating a window, adding sales
// parameters, and storing an advance invoice directly in the tables.
class VoucherToolsTest : public HeaderTest {
protected:
    static QString Cell(TFkv32Tet* items, int col, int row) { return items->tetelek->Cell(col, row); }
    // The rows typed, the grid left in browse.
    TFkv32Tet* ItemsWithRows(int type, const QString& number, int rows)
    {
        // A window that did not open is passed on as null, so callers assert the result before
        // using it.
        TFkv32Tet* items = NewItems(type, number);
        if (!items)
            return nullptr;
        // Its first activation, as when the user comes to it.
        Activate(items);
        for (int n = 0; n < rows; ++n)
            TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("100")});
        // The last row closed by a new one, which Esc drops; Esc again
        // leaves the row above for browsing.
        items->BtnUj->click();
        // At most three presses: a grid that refuses to leave editing fails the check below, where
        // an open loop would hang the test.
        for (int n = 0; n < 3 && items->tetelek->Mode() != TXGrid::mdBrowse; ++n)
            QTest::keyClick(items->tetelek->InplaceEditor(), Qt::Key_Escape);
        EXPECT_EQ(items->tetelek->Mode(), TXGrid::mdBrowse);
        return items;
    }
    // Some of the item window's work is done when it becomes active, such as taking over the rows
    // chosen in the advance list. The wait makes sure the activation has arrived, and the events
    // are then processed before the caller looks at the result.
    static void Activate(QWidget* window)
    {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        QApplication::processEvents();
    }
    // Appends the section lines to the company's sales parameters.
    void AppendErt(const QStringList& lines)
    {
        // The file is extended, not replaced, so the demo company's own parameters stay. The lines
        // are written in Windows-1250 with CR LF. Call this before opening the window that is to
        // use them.
        QFile file(PrgIni().DataDir + QStringLiteral("ERT.INI"));
        ASSERT_TRUE(file.open(QIODevice::Append));
        for (const QString& line : lines)
            file.write(ToCp1250(line) + "\r\n");
    }
    // A stored advance invoice of the demo customer with rows of these values.
    THeaderStored StoreAdvance(const char* number, const std::vector<double>& values)
    {
        // The invoice is written record by record, without the voucher window, so a test decides
        // exactly which rows it has. No VAT row is added.
        THeaderStored header{};
        header.btip = 3;
        Put(header.bszam, number);
        // The date is 10 January of the program's current year.
        header.bdatum[0] = uint8_t(PrgIni().YearShort());
        header.bdatum[1] = 1;
        header.bdatum[2] = 10;
        Put(header.ugyf, kCustomer);
        Put(header.kulso_rakt, kWarehouse);
        Put(header.LBszam, "");
        Put(header.hszam, "");
        header.stat = 1;
        // The count is kept in one byte; the longest advance used here has 249 rows.
        header.tetdb = uint8_t(values.size());
        double total = 0;
        for (size_t n = 0; n < values.size(); ++n) {
            schema::BIZTET_Record row{};
            // A row starts with the same twelve bytes as its header, which ties it to the voucher;
            // its number then counts from 1.
            std::memcpy(&row, &header, 12);
            row.sor = uint8_t(n + 1);
            // Movement 1 is what AdvanceOnMovementOne() recognises as an advance, so these rows
            // are the ones the list offers.
            row.kod = 1;
            Put(row.ckod, "P0001");
            Put(row.fk1, "311");
            Put(row.fk2, "911");
            row.ertek = values[n];
            row.tettip = 2;
            row.stat = 1;
            uint8_t key[255] = {};
            EXPECT_TRUE(man().Biztet()->btrv(op::kInsert, &row, 0, key));
            total += values[n];
        }
        // The header carries the sum of its rows: 300, 200 and 100 give 600. It is therefore
        // inserted last.
        header.ertek = total;
        uint8_t key[255] = {};
        EXPECT_TRUE(man().Bizfej()->btrv(op::kInsert, &header, 0, key));
        return header;
    }
};

// Movement 1 is the advance movement here; the deduction is booked on 2.
advances::TAdvanceParameters AdvanceOnMovementOne()
{
    // Both answers ignore the voucher type and the article, so the tests do not depend on the
    // company's own advance settings.
    advances::TAdvanceParameters parameters;
    parameters.isAdvanceItem = [](int, const QByteArray&, int kod) { return kod == 1; };
    parameters.deductionCode = [](int, const QByteArray&) { return 2; };
    return parameters;
}

TEST_F(VoucherToolsTest, TheRowsOfTheChosenAdvanceAreAppendedOnceTheItemWindowIsActiveAgain)
{
    // Stored before the item window opens. Its three rows added to the two typed ones make the
    // five expected below.
    StoreAdvance("EL000001", {300, 200, 100});
    TFkv32Tet* items = ItemsWithRows(1, QStringLiteral("SZ000901"), 2);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->tetelek->DataRowCount(), 2);
    ASSERT_TRUE(items->elollevon->isEnabled());
    items->elollevon->trigger();
    Teloleglis* list = items->AdvanceList();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    // The list has already been filled when it opened, so the new parameters take effect only with
    // the refill.
    list->Parameters = AdvanceOnMovementOne();
    list->Refill();
    // The list has one line per advance invoice, not one per row.
    ASSERT_EQ(list->Lista->topLevelItemCount(), 1);
    // The user chooses once the list is up.
    Activate(list);
    list->Lista->setCurrentItem(list->Lista->topLevelItem(0));
    list->BtnRendben->click();
    // The button only notes the choice. The rows are appended when the item window becomes active
    // again, so the check has to wait for that.
    Activate(items);
    ASSERT_EQ(items->tetelek->DataRowCount(), 5) << Boxes();
    EXPECT_EQ(form_->ItemCount, 5);
    // Row 3 is the first appended one. It carries the deduction's movement 2 and that movement's
    // account 261, not the 1 and 311 stored in the advance.
    EXPECT_EQ(Cell(items, TFkv32Tet::cKod, 3), QStringLiteral("2"));
    EXPECT_EQ(Cell(items, TFkv32Tet::cFk1, 3), QStringLiteral("261"));
    EXPECT_EQ(items->tetelek->Mode(), TXGrid::mdBrowse);
    EXPECT_TRUE(items->Changed());
    // Taken once: another activation appends nothing.
    Activate(items);
    EXPECT_EQ(items->tetelek->DataRowCount(), 5);
}

TEST_F(VoucherToolsTest, AdvanceRowsThatDoNotFitAreRefusedWholeAndNothingIsAppended)
{
    // Two rows typed and an advance of 249: one more than a voucher takes.
    StoreAdvance("EL000002", std::vector<double>(TFkv32Tet::kWarnRows - 1, 1));
    // The limit is kWarnRows, 250: the 249 rows of the advance would fit an empty voucher, but
    // with the two typed here they make 251.
    TFkv32Tet* items = ItemsWithRows(1, QStringLiteral("SZ000902"), 2);
    ASSERT_TRUE(items);
    items->elollevon->trigger();
    Teloleglis* list = items->AdvanceList();
    ASSERT_TRUE(list);
    list->Parameters = AdvanceOnMovementOne();
    list->Refill();
    ASSERT_EQ(list->Lista->topLevelItemCount(), 1);
    // The user chooses once the list is up.
    Activate(list);
    list->Lista->setCurrentItem(list->Lista->topLevelItem(0));
    list->BtnRendben->click();
    Activate(items);
    // The whole advance is refused, not cut at the limit. The window's count and the grid must
    // both still say 2.
    EXPECT_TRUE(Shown(QStringLiteral("Túl sok tétel került a karbantartóba"))) << Boxes();
    EXPECT_EQ(form_->ItemCount, 2);
    EXPECT_EQ(items->tetelek->DataRowCount(), 2);
}

TEST_F(VoucherToolsTest, AdvancePurchasesAndGuaranteesAreOfferedByTheVoucherType)
{
    // One line per voucher type, with the commands it offers. The part invoice command needs no
    // column, being available exactly where the guarantee is not.
    const struct {
        int type;
        bool advance, purchases, guarantee;
    } cases[] = {{1, true, true, true}, {2, true, false, false}, {7, true, true, false}, {8, true, false, false},
                 {12, false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        TFkv32Tet* items = ItemsWithRows(c.type, QStringLiteral("TY00000%1").arg(c.type), 1);
        ASSERT_TRUE(items);
        EXPECT_EQ(items->elollevon->isEnabled(), c.advance);
        EXPECT_EQ(items->vasarlas->isEnabled(), c.purchases);
        EXPECT_EQ(items->MnuGarancialis->isEnabled(), c.guarantee);
        EXPECT_EQ(items->MnuReszSzamlak->isEnabled(), !c.guarantee);
        // An invoice withholds retentions; the other types draw part invoices.
        if (c.guarantee) {
            bool shown = false;
            // This window is modal, so it is handled by a watcher set before the command. The part
            // invoice window below is not: the command returns and leaves it open as a child of
            // the item window.
            WhenModal<TfrmGarancialisVisszaterites>([&shown](TfrmGarancialisVisszaterites* dialog) {
                shown = true;
                dialog->BtnRendben->click();
            });
            items->MnuGarancialis->trigger();
            EXPECT_TRUE(shown) << Boxes();
        } else {
            items->MnuReszSzamlak->trigger();
            auto* window = items->findChild<TfrmGarancialisReszszamlak*>();
            ASSERT_TRUE(window) << Boxes();
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(window->LVSzamla->topLevelItemCount(), 0) << "the demo customer has no part invoices";
        }
        // The voucher window goes before the next type is opened; deleting it also ends the item
        // window that belongs to it.
        delete form_.data();
    }
}

TEST_F(VoucherToolsTest, YearlyPurchasesSumThePartnersValidSalesInvoices)
{
    // A partner of the test's own, so that no demo voucher enters the sum.
    constexpr const char* kBuyer = "V00019";
    PutPartner(kBuyer, "Vásárló Kft.", kPartnerTrading);
    const THeaderStored invoice = SaveVoucher(1, QStringLiteral("SZ000911"), kBuyer);
    const THeaderStored voided = SaveVoucher(1, QStringLiteral("SZ000912"), kBuyer);
    // Status 0 makes the voucher void, and its value must stay out of the total.
    ChangeStored(voided, [](THeaderStored& h) { h.stat = 0; });
    // Type 7 counts as a sale beside type 1, so the sum has two parts.
    const THeaderStored cash = SaveVoucher(7, QStringLiteral("PT000911"), kBuyer);
    // A valid invoice of the default customer, which must not be counted for this buyer.
    SaveVoucher(1, QStringLiteral("SZ000913"));
    TFkv32Tet* items = ItemsWithRows(1, QStringLiteral("SZ000914"), 1);
    ASSERT_TRUE(items);
    // The partner is put into the open window's header directly, and the command has to go by it.
    // The voucher being entered is not saved and adds nothing to the sum.
    Put(form_->Header.ugyf, kBuyer);
    items->vasarlas->trigger();
    const double total = Reread(invoice).ertek + Reread(cash).ertek;
    // A total of zero would make the comparison pass even if no voucher had been found.
    ASSERT_GT(total, 0);
    EXPECT_TRUE(Shown(QStringLiteral("Éves göngyölített vásárlás: ") + TPrfStdNumbers::MoneyToStr(total, 2)))
        << Boxes();
}

TEST_F(VoucherToolsTest, AMovementMenuItemClickedTwiceRestoresTheDefaultMovementsName)
{
    // Written before the item window opens, because its menu is made from this section. In
    // "Visszáru=1|a vevő hozza vissza" the menu text is the part before the equals sign, the
    // movement code follows it, and what stands after the bar is not part of the text.
    AppendErt({QStringLiteral("[KONTIR01]"), QStringLiteral("Visszáru=1|a vevő hozza vissza"),
               QStringLiteral("Beszerzés=2"), QStringLiteral("[END]")});
    TFkv32Tet* items = ItemsWithRows(2, QStringLiteral("BE000901"), 1);
    ASSERT_TRUE(items);
    const QList<QAction*> entries = items->MnuBe->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("Visszáru"));
    const QString title = items->windowTitle();
    // The first click applies the movement to the current row, code and account alike, and adds
    // its name to the title.
    entries[0]->trigger();
    EXPECT_TRUE(entries[0]->isChecked());
    EXPECT_EQ(Cell(items, TFkv32Tet::cKod, 1), QStringLiteral("1"));
    EXPECT_EQ(Cell(items, TFkv32Tet::cFk1, 1), QStringLiteral("311"));
    EXPECT_EQ(items->windowTitle(), title + QStringLiteral(" (Visszáru)"));
    // The entries exclude each other: ticking the second clears the first, and the title shows one
    // name, not both.
    entries[1]->trigger();
    EXPECT_FALSE(entries[0]->isChecked());
    EXPECT_EQ(items->windowTitle(), title + QStringLiteral(" (Beszerzés)"));
    // The second click clears the tick and returns to the default movement of the voucher type.
    // Both have code 2, so only the name tells them apart: "Beszerzés" is the menu's, "Áru
    // beszerzés" the movement's own.
    entries[1]->trigger();
    EXPECT_FALSE(entries[1]->isChecked());
    EXPECT_EQ(items->windowTitle(), title + QStringLiteral(" (Áru beszerzés)"));
    EXPECT_EQ(items->CurrentMovement.kod, 2);
}

// P0002 stands in for P0001: chosen in the list, it replaces the typed
// article; from another column the command does nothing.
TEST_F(VoucherToolsTest, AChosenSubstituteReplacesTheArticleOfTheRow)
{
    // The record of P0002 names P0001 in hcikk, which makes it the substitute. It is read first
    // because an update applies to the record the table is positioned on.
    schema::CTORZS_Record article{};
    uint8_t key[255] = {};
    std::memcpy(key, "P0002   ", 8);
    ASSERT_TRUE(man().Ctorzs()->btrv(op::kGetEqual, &article, 0, key));
    std::memcpy(article.hcikk, "P0001   ", 8);
    ASSERT_TRUE(man().Ctorzs()->btrv(op::kUpdate, &article, 0, key));
    TFkv32Tet* items = NewItems(1, QStringLiteral("HC000001"));
    ASSERT_TRUE(items);
    // The article is typed last, so the grid stands in the article column when the command runs.
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("2"));
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("P0001"));
    QStringList listed;
    WhenModal<TSameItems>([&listed](TSameItems* dialog) {
        for (int n = 0; n < dialog->XLV->topLevelItemCount(); ++n)
            listed << dialog->XLV->topLevelItem(n)->text(0);
        // Accepted without selecting anything: the window comes up with an entry already chosen.
        dialog->BtnRendben->click();
    });
    items->MnuSameItems->trigger();
    EXPECT_EQ(listed, QStringList{QStringLiteral("P0002")});
    EXPECT_EQ(Cell(items, TFkv32Tet::cCkod, 1), QStringLiteral("P0002"));

    Tab(items);
    // Makes sure the tab really left the article column; otherwise the check below would test the
    // wrong case.
    ASSERT_NE(items->tetelek->Col(), TFkv32Tet::cCkod);
    bool opened = false;
    WhenModal<TSameItems>([&opened](TSameItems* dialog) {
        opened = true;
        dialog->BtnPardon->click();
    });
    items->MnuSameItems->trigger();
    // Leaves time for a window that should not have opened to be noticed by the watcher.
    QTest::qWait(50);
    EXPECT_FALSE(opened);
}

TEST_F(VoucherToolsTest, ANewRowTakesTheMovementAndAccountsOfTheRowAboveWhileTheCopyIsTicked)
{
    for (bool ticked : {true, false}) {
        SCOPED_TRACE(ticked);
        TFkv32Tet* items = NewItems(1, ticked ? QStringLiteral("KC000001") : QStringLiteral("KC000002"));
        ASSERT_TRUE(items);
        QAction* copy = form_->Command(QStringLiteral("K&ontítrkód másolás"));
        ASSERT_TRUE(copy->isCheckable());
        // The tick is remembered from one window to the next, so it is switched only when it
        // differs from what this round needs.
        if (copy->isChecked() != ticked)
            copy->trigger();
        ASSERT_EQ(form_->CopyAccountCodes(), ticked);
        TypeInto(items, TFkv32Tet::cKod, QStringLiteral("2"));
        TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("P0001"));
        TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("1"));
        TypeInto(items, TFkv32Tet::cEgysegar, QStringLiteral("100"));
        // Leaves the price cell, so that the first row is complete before the new one is asked
        // for.
        Tab(items);
        items->BtnUj->click();
        const int row = items->tetelek->Row();
        ASSERT_EQ(row, 2);
        // Each comparison has to come out as the tick says: with it the new row repeats 2, 261 and
        // 454, without it none of the three may match.
        EXPECT_EQ(Cell(items, TFkv32Tet::cKod, row) == QStringLiteral("2"), ticked);
        EXPECT_EQ(Cell(items, TFkv32Tet::cFk1, row) == QStringLiteral("261"), ticked);
        EXPECT_EQ(Cell(items, TFkv32Tet::cFk2, row) == QStringLiteral("454"), ticked);
        delete form_.data();
    }
}

TEST_F(VoucherToolsTest, TheCopyTickIsKeptInThePlacementOfTheWindow)
{
    // Both states are needed: the round without the tick shows that clearing it is remembered too,
    // and not just that the entry starts cleared.
    for (bool ticked : {true, false}) {
        TBizfejForm* form = Open(1);
        ASSERT_TRUE(form);
        QAction* copy = form->Command(QStringLiteral("K&ontítrkód másolás"));
        if (copy->isChecked() != ticked)
            copy->trigger();
        // Closed before it is deleted, because deleting a window does not send it the close event
        // a user's closing does.
        form->close();
        delete form_.data();
        form = Open(1);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->Command(QStringLiteral("K&ontítrkód másolás"))->isChecked(), ticked);
        delete form_.data();
    }
}

// The filter behind the list is called directly, so the list itself need not be opened. The void
// voucher passes, is held back while the entry is ticked, and passes again once it is cleared; the
// valid one must pass even with the tick.
TEST_F(VoucherToolsTest, OnlyValidVouchersHidesTheVoidOnesFromTheVoucherList)
{
    const THeaderStored voided = SaveVoucher(1, QStringLiteral("SZ000921"));
    ChangeStored(voided, [](THeaderStored& h) { h.stat = 0; });
    const THeaderStored valid = Reread(SaveVoucher(1, QStringLiteral("SZ000922")));
    TBizfejForm* form = OpenStored(valid);
    QAction* entry = form->Command(QStringLiteral("&Csak érvényes bizonylatok"));
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->isChecked());
    EXPECT_TRUE(form->bizfilter(1, Reread(voided)));
    entry->trigger();
    EXPECT_TRUE(entry->isChecked());
    EXPECT_FALSE(form->bizfilter(1, Reread(voided)));
    EXPECT_TRUE(form->bizfilter(1, valid));
    entry->trigger();
    EXPECT_TRUE(form->bizfilter(1, Reread(voided)));
    // The supplier list entry has no fixed start: it takes its tick from the system setting.
    EXPECT_EQ(form->Command(QStringLiteral("&Szállítói cikklista"))->isChecked(), Sysr().szallista);
}

TEST_F(VoucherToolsTest, TheSupplierListMarkDecidesWhichListTheArticleCellOpens)
{
    for (bool ticked : {true, false}) {
        SCOPED_TRACE(ticked);
        TFkv32Tet* items = NewItems(1, ticked ? QStringLiteral("SL000001") : QStringLiteral("SL000002"));
        ASSERT_TRUE(items);
        QAction* mark = form_->Command(QStringLiteral("&Szállítói cikklista"));
        if (mark->isChecked() != ticked)
            mark->trigger();
        TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
        // Typing nothing still brings the grid to the article cell, which is what decides the list
        // that the button opens.
        TypeInto(items, TFkv32Tet::cCkod, QString());
        items->BtnLista->click();
        // The supplier list is recognised by its object name. While the mark is off no window of
        // that name may exist.
        EXPECT_EQ(items->findChild<QDialog*>(QStringLiteral("SzalLis")) != nullptr, ticked);
        delete form_.data();
    }
}

// The advance invoice a save produced refers to the saved voucher: it is
// found by that reference and put on the print form.
TEST_F(VoucherToolsTest, TheAdvanceInvoiceThatRefersToTheSavedVoucherIsPrinted)
{
    // Printing needs a mask, so the default one is put into the data folder and named for type 1,
    // the order's, and type 3, the advance invoice's.
    WriteDefaultInvoiceMask(NullTemplateFolder(), PrgIni().DataDir + QStringLiteral("szamla.wms"));
    for (int type : {1, 3})
        Sysr().wszmaszk[size_t(type)] = QStringLiteral("szamla.wms");
    const THeaderStored order = SaveVoucher(1, QStringLiteral("SZ000931"));
    TBizfejForm* form = OpenStored(order);
    bool printed = false;
    WhenModal<QDialog>([&printed](QDialog* window) {
        printed = true;
        window->close();
    });
    // The first call comes while no advance refers to the order and must open nothing.
    form->ElolegSzamlaNyomtat();
    EXPECT_FALSE(printed) << "nothing refers to it yet";
    QTest::qWait(50);
    // The watch for the print that did not come goes, or it takes a later test's window.
    qDeleteAll(qApp->findChildren<QTimer*>(QStringLiteral("WhenModal")));

    const THeaderStored advance = StoreAdvance("EL000931", {100});
    // The reference consists of type, number and date. hdatum has the century in front, so 20 is
    // put first and the three bytes of the order's date follow: 20, 24, 1, 10 for 10 January 2024.
    ChangeStored(advance, [&order](THeaderStored& h) {
        h.htip = order.btip;
        std::memcpy(h.hszam, order.bszam, sizeof h.hszam);
        h.hdatum[0] = 20;
        std::memcpy(h.hdatum + 1, order.bdatum, 3);
    });
    QStringList captions;
    // The flag is still false from the first call, so it can only be set by the window of this
    // one.
    WhenModal<QDialog>([&](QDialog* window) {
        printed = true;
        captions << window->windowTitle();
        window->close();
    });
    form->ElolegSzamlaNyomtat();
    EXPECT_TRUE(printed) << Boxes();
}

// "Számla gyűjtő cikkre" prints the stored voucher with the lines of one
// article merged; "&Számla készítés" keeps them apart.
TEST_F(VoucherToolsTest, TheCollectorInvoiceMergesTheLinesOfOneArticle)
{
    WriteDefaultInvoiceMask(NullTemplateFolder(), PrgIni().DataDir + QStringLiteral("szamla.wms"));
    Sysr().wszmaszk[1] = QStringLiteral("szamla.wms");
    TFkv32Tet* items = NewItems(1, QStringLiteral("SZ000951"));
    ASSERT_TRUE(items);
    // Two rows of one article that differ only in quantity, 1 and 2, so the merged line can be
    // told from either of them.
    TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("100")});
    TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("2"), QStringLiteral("100")});
    items->BtnRendben->click();
    QApplication::processEvents();
    // The entry window is dropped and the voucher read back, so both prints start from what was
    // stored.
    delete form_.data();
    THeaderStored saved{};
    ASSERT_TRUE(Stored(1, "SZ000951", saved)) << Boxes();
    TBizfejForm* form = OpenStored(saved);
    // The quantities of the printed lines of P0001.
    const auto printed = [form](const QString& command) {
        // Runs a print command and returns the quantities it would put on paper. An empty result
        // means that no invoice form came up or that it has no line of P0001.
        std::vector<float> quantities;
        WhenModal<QDialog>([&quantities](QDialog* window) {
            // The watcher takes whichever dialog appears, so the type is checked before its items
            // are read. The unary plus hands push_back a value instead of a reference to the
            // record's field.
            if (auto* print = dynamic_cast<TGSzamlaForm*>(window); print && print->Current())
                for (int n = 0; n < print->Current()->ItemCount; ++n)
                    if (FieldText(print->Current()->Items[size_t(n)].ckod) == QStringLiteral("P0001"))
                        quantities.push_back(+print->Current()->Items[size_t(n)].menny);
            window->close();
        });
        form->Command(command)->trigger();
        QTest::qWait(50);
        return quantities;
    };
    // The same voucher gives two lines, 1 and 2, and then one line of 3. Running the plain print
    // first also shows that merging is left to the second command.
    EXPECT_EQ(printed(QStringLiteral("&Számla készítés")), (std::vector<float>{1, 2})) << Boxes();
    EXPECT_EQ(printed(QStringLiteral("Számla gyűjtő cikkre")), (std::vector<float>{3})) << Boxes();
}

// With a cash register attached every new voucher goes to it after its
// save, through the driver of the plug-in folder (the recording test
// plug-in); without the driver nothing is sent and nothing said.
TEST_F(VoucherToolsTest, ASavedVoucherGoesToTheCashRegisterOnlyWhileItIsValid)
{
    // These two values return in the driver's first recorded call, "EcrOpen 1 1 3".
    Ert().pgport = 1;
    Ert().pgtipus = 3;
    // Saved while the plug-in folder has no driver: the save has to go through without a message.
    SaveVoucher(1, QStringLiteral("SZ000940"));
    EXPECT_TRUE(boxes_.Boxes().empty()) << Boxes();
    QDir().mkpath(PluginFolder());
    // The program asks for "samdrv.dll", while the file in the folder is "samdrv.so". The test
    // loads the driver by the same name to read what it has recorded.
    ASSERT_TRUE(QFile::copy(QStringLiteral(UGYV_TEST_PLUGIN), PluginFolder() + QStringLiteral("samdrv.so")));
    TPluginLibrary driver(QStringLiteral("samdrv.dll"));
    const auto calls = [&driver] {
        char text[8192] = {};
        driver.Resolve<void (*)(char*, int)>("TestEcrCalls")(text, int(sizeof text));
        return QString::fromLatin1(text).split(u'\n', Qt::SkipEmptyParts);
    };
    // The result is thrown away, so that the list compared below starts with the save that
    // follows.
    calls();
    // The register gets the gross price of the one article, 100 plus 27 % making 127, and its name
    // without accents. The call list must match exactly, so an extra line for the VAT row would
    // fail it.
    const THeaderStored saved = SaveVoucher(1, QStringLiteral("SZ000941"));
    EXPECT_TRUE(boxes_.Boxes().empty()) << Boxes();
    // P0001 at 100 net and 27 % VAT, its VAT row left out.
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("EcrOpen 1 1 3"), QStringLiteral("SendEcr_KeyPress 24"),
                                    QStringLiteral("Ecr_Sell_Dpt 1 127 255 Fenymasolopapir A4 500 lap"),
                                    QStringLiteral("Ecr_PrintText BIZ.SZAM: SZ000941"), QStringLiteral("Ecr_Total 1 0"),
                                    QStringLiteral("EcrClose")}));
    QFile log(PrgIni().DataDir + QStringLiteral("Penztar.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().count('\n'), 5);
    // The port is switched off, so the check below concerns the refusal and not the sending.
    Ert().pgport = 0;
    // Status 2 is neither void nor open for a receipt: PrintCashReceipt() has to answer with its
    // message.
    ChangeStored(saved, [](THeaderStored& h) { h.stat = 2; });
    TBizfejForm* form = OpenStored(Reread(saved));
    form->PrintCashReceipt();
    EXPECT_TRUE(Shown(QStringLiteral("Érvénytelen, vagy számlázott bizonylat"))) << Boxes();
}

} // namespace
} // namespace entrytest
