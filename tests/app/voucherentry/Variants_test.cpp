// The variant composition of a product row: "&Gyártmány" of the item
// window over the product variants window, the serial numbers of a
// component line, and what the save keeps of them.
#include "app/masterdata/variants/TAllGyszamlis.h"
#include "app/masterdata/variants/TGyszamForm.h"
#include "app/masterdata/variants/TVariaForm.h"
#include "app/voucherentry/TfrmGyariszamKi.h"
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TFkv32Tet.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZVAR.h"
#include "schema/records/CTORZS.h"
#include "tests/app/voucherentry/HeaderFixture.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstring>

namespace entrytest {
namespace {

namespace op = engine::op;
using vouchers::TBatchEntry;

// The two values of a serial movement's direction field: 1 takes the serial number out of stock, 2
// brings it in.
constexpr uint8_t kVariantsIssue = 1;
constexpr uint8_t kVariantsReceipt = 2;

// Builds one component line. Its amount is quantity x price / divisor, and a divisor of 0 is a
// valid input here: such a line adds nothing to the total.
TVariantLine Line(const char* code, float quantity, float price, uint16_t divisor)
{
    TVariantLine line{};
    Put(line.kod, code);
    Put(line.nev, "");
    line.menny = quantity;
    line.ar = price;
    line.oszto = divisor;
    Put(line.szoveg1, "");
    Put(line.szoveg2, "");
    return line;
}

// Fixture for the product variants window and the serial number windows beneath it. They are
// modal, so a test arms a callback first and then triggers the action, which returns only after
// the callback has closed the window.
class VariantsTest : public HeaderTest {
protected:
    VariantsTest() { Sysr().bizmin = true; }

    // A BIZMIN movement of the article's serial number in the warehouse.
    void PutSerial(const char* article, const char* warehouse, const char* serial, uint8_t direction)
    {
        auto row = Zero<schema::BIZMIN_Record>();
        // The voucher type follows the direction: 13 for a receipt and 12 for an issue.
        row.btip = direction == kVariantsReceipt ? 13 : 12;
        Put(row.bszam, "BE000077");
        row.bdatum[0] = 26;
        row.bdatum[1] = 1;
        row.bdatum[2] = 5;
        // All these rows share one voucher number and date, so a rising row number tells them
        // apart. It is stored in one byte.
        row.sor = uint8_t(++serialRows_);
        Put(row.charge, serial);
        Put(row.ckod, article);
        Put(row.raktar, warehouse);
        row.irany = direction;
        row.sarzstip = 1;
        InsertRecord(man().Bizmin(), row);
    }

    // The demo sells two of the serial article's three pieces on SZ000580
    // (for the cost of goods by serial number); these cases take that sale
    // back, so all three are on hand.
    void TakeBackTheDemosSerialSale()
    {
        auto row = Zero<schema::BIZMIN_Record>();
        uint8_t key[255] = {};
        // The engine needs the size of the receiving buffer before the first read.
        man().Bizmin()->DataLen = sizeof row;
        for (bool more = man().Bizmin()->btrv(op::kGetFirst, &row, 0, key); more;
             more = man().Bizmin()->btrv(op::kGetNext, &row, 0, key))
            if (std::memcmp(row.bszam, "SZ000580", 8) == 0) {
                // A fatal assertion leaves only this helper, so the tests call it inside
                // ASSERT_NO_FATAL_FAILURE to stop as well.
                ASSERT_TRUE(man().Bizmin()->btrv(op::kDelete, &row, 0, key));
            }
    }

    // A delivery note's item window with a row of the article and quantity.
    TFkv32Tet* RowOf(const char* article, const char* quantity, const char* number = "SL000077")
    {
        TFkv32Tet* items = NewItems(12, QString::fromLatin1(number));
        if (!items || !items->isVisible())
            return nullptr;
        TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
        TypeInto(items, TFkv32Tet::cCkod, QString::fromLatin1(article));
        TypeInto(items, TFkv32Tet::cMenny, QString::fromLatin1(quantity));
        Tab(items);
        // The actions on a row use the grid's current row. Typing has moved the cursor on, so it
        // is put back to row 1 and pending events are handled before the caller triggers anything.
        items->tetelek->SetCellPos(TFkv32Tet::cCkod, 1);
        QApplication::processEvents();
        return items;
    }

    static QStringList Codes(TVariaForm* form)
    {
        QStringList codes;
        for (int row = 1; row <= form->termek->DataRowCount(); ++row)
            codes << form->termek->Cell(TVariaForm::cKod, row).trimmed();
        return codes;
    }

    // The variants window by "&Gyártmány": act runs on it while it is up.
    bool Gyartmany(TFkv32Tet* items, const std::function<void(TVariaForm*)>& act)
    {
        bool shown = false;
        // Armed before the trigger, because nothing after the trigger runs until the window has
        // closed.
        WhenModal<TVariaForm>([&](TVariaForm* form) {
            shown = true;
            act(form);
        });
        items->Gyart->trigger();
        if (!shown)
            DropWaiting();
        return shown;
    }

    // The pending callbacks are timers below the application object, found by their name. All of
    // them are removed, not just the latest.
    static void DropWaiting()
    {
        for (QTimer* timer : qApp->findChildren<QTimer*>(QStringLiteral("WhenModal")))
            delete timer;
    }

    double RowValue(TFkv32Tet* items) const
    {
        return TPrfStdNumbers::StrToNum(items->tetelek->Cell(TFkv32Tet::cErtek, 1));
    }

    // Collects the component rows of one voucher in key order. Header and component records start
    // with the same key bytes, so the read begins at the first record not below that key and stops
    // when the prefix changes. A voucher without components gives an empty list.
    std::vector<schema::BIZVAR_Record> ComponentRows(const vouchers::THeader& header)
    {
        std::vector<schema::BIZVAR_Record> rows;
        uint8_t key[255] = {};
        std::memcpy(key, &header, vouchers::kVoucherKeyLength);
        schema::BIZVAR_Record row{};
        for (bool more = man().Bizvar()->btrv(op::kGetGreaterOrEqual, &row, 0, key);
             more && std::memcmp(&row, &header, vouchers::kVoucherKeyLength) == 0;
             more = man().Bizvar()->btrv(op::kGetNext, &row, 0, key))
            rows.push_back(row);
        return rows;
    }

    int serialRows_ = 0;
};

TEST_F(VariantsTest, ABookkeepingArticleOpensNoVariantsWindow)
{
    auto article = schema::CTORZS_Record{};
    uint8_t key[255] = {};
    std::memcpy(key, "P0006   ", 8);
    ASSERT_TRUE(man().Ctorzs()->btrv(op::kGetEqual, &article, 0, key));
    // The article is changed before the row is typed, so the row is entered with the article
    // already being a bookkeeping item.
    article.isz = 2;  // "Könyvelési tétel"
    ASSERT_TRUE(man().Ctorzs()->btrv(op::kUpdate, &article, 0, key));
    TFkv32Tet* items = RowOf("P0006", "2");
    ASSERT_TRUE(items) << Boxes();
    // The callback only closes the window, so the test fails without hanging should one open after
    // all.
    EXPECT_FALSE(Gyartmany(items, [](TVariaForm* form) { form->reject(); }));
    EXPECT_TRUE(items->TetelRow(1).IsNone());
}

// The demo's workstation has a structure of three components: the window
// opens on them, OK keeps them in the row and prices the row from them;
// opened again it shows what the row keeps.
TEST_F(VariantsTest, AStructureOfThreeOpensThreeLinesKeptByTheRowAndPricingIt)
{
    TFkv32Tet* items = RowOf("P0006", "2");
    ASSERT_TRUE(items) << Boxes();
    EXPECT_EQ(items->tetelek->Cell(TFkv32Tet::cVjel, 1).trimmed(), QStringLiteral("1")) << "its one structure";
    ASSERT_TRUE(Gyartmany(items, [](TVariaForm* form) {
        EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("(Asztali munkaállomás)")));
        EXPECT_EQ(Codes(form), (QStringList{"P0004", "P0002", "P0003"}));
        // 18900 + 2 x 350 + 1200 = 20800 for one piece of the product; the item quantity of 2 is
        // not part of this total.
        EXPECT_DOUBLE_EQ(form->Total(), 18900 + 2 * 350 + 1200);
        // The quantity of the second component is raised from 2 to 3, so that the row's own
        // composition can be told from the article's structure when the window is opened again.
        form->termek->SetCellText(TVariaForm::cMenny, 2, QStringLiteral("3"));
        form->RendbenClick();
    }));
    ASSERT_FALSE(items->TetelRow(1).IsNone());
    EXPECT_EQ(items->TetelRow(1).Lists().components.size(), 3u);
    // The row's value is the new price of one piece times the item quantity: 2 x (18900 + 1050 +
    // 1200) = 42300.
    EXPECT_DOUBLE_EQ(RowValue(items), 2 * (18900 + 3 * 350 + 1200));
    EXPECT_TRUE(Gyartmany(items, [](TVariaForm* form) {
        EXPECT_EQ(Codes(form), (QStringList{"P0004", "P0002", "P0003"}));
        EXPECT_EQ(form->termek->Cell(TVariaForm::cMenny, 2).trimmed().toDouble(), 3) << "the row's, not the structure's";
        form->reject();
    }));
}

TEST_F(VariantsTest, WithTermekarTheRowKeepsItsValue)
{
    Sysr().termekar = true;
    TFkv32Tet* items = RowOf("P0006", "2");
    ASSERT_TRUE(items) << Boxes();
    // Read before the window opens, as OK is what would reprice the row. With this setting the
    // components are kept but the value is left alone.
    const double before = RowValue(items);
    ASSERT_TRUE(Gyartmany(items, [](TVariaForm* form) { form->RendbenClick(); }));
    EXPECT_EQ(items->TetelRow(1).Lists().components.size(), 3u);
    EXPECT_DOUBLE_EQ(RowValue(items), before);
}

// The saved note keeps the three component rows with their prices, and the
// serial numbers taken for the serial-tracked component are issued under
// its component number.
TEST_F(VariantsTest, TheSaveKeepsTheComponentsAndTheSerialsOfAComponentLine)
{
    // Done before the row is typed, so that the stock offered later holds GY0001, GY0002 and
    // GY0003.
    ASSERT_NO_FATAL_FAILURE(TakeBackTheDemosSerialSale());
    TFkv32Tet* items = RowOf("P0006", "2");
    ASSERT_TRUE(items) << Boxes();
    ASSERT_TRUE(Gyartmany(items, [](TVariaForm* form) {
        form->termek->SetCellPos(TVariaForm::cKod, 1);
        QApplication::processEvents();
        // A second modal window above the first: its callback is armed inside the callback of the
        // variants window, just before the click that opens it.
        WhenModal<TGyszamForm>([](TGyszamForm* serials) {
            // Two serials are needed: item quantity 2 times one P0004 in each product.
            EXPECT_EQ(serials->Grid->rowCount(), 2);
            EXPECT_TRUE(serials->BtnAtemel->isEnabled());
            for (int n = 0; n < 2; ++n)
                serials->Keszlet->item(n)->setSelected(true);
            serials->RendbenClick();
        });
        form->GyariszamClick();
        // Only after the serials are confirmed is the variants window itself confirmed, which
        // hands the components to the row.
        form->RendbenClick();
    }));
    items->BtnRendben->click();
    QApplication::processEvents();
    vouchers::THeader note{};
    ASSERT_TRUE(Stored(12, "SL000077", note)) << Boxes();
    const std::vector<schema::BIZVAR_Record> rows = ComponentRows(note);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(QByteArray(rows[1].kckod, 8), QByteArray("P0002   "));
    // The stored quantity is the one for a single product: 2, not the 4 that the item quantity of
    // 2 would make.
    EXPECT_FLOAT_EQ(Unpacked(rows[1].menny), 2);
    EXPECT_FLOAT_EQ(Unpacked(rows[1].ar), 350);
    EXPECT_EQ(Unpacked(rows[1].oszto), 1);
    QStringList issued;
    uint8_t key[255] = {};
    std::memcpy(key, &note, vouchers::kVoucherKeyLength);
    schema::BIZMIN_Record serial{};
    for (bool more = man().Bizmin()->btrv(op::kGetGreaterOrEqual, &serial, 0, key);
         more && std::memcmp(&serial, &note, vouchers::kVoucherKeyLength) == 0;
         more = man().Bizmin()->btrv(op::kGetNext, &serial, 0, key))
        issued << QStringLiteral("%1 %2 %3")
                      .arg(int(serial.komp))
                      .arg(QString::fromLatin1(serial.charge, 15).trimmed())
                      .arg(int(serial.irany));
    // Each entry is component number, serial and direction: both serials belong to component 1 and
    // are issues, direction 1. Only GY0003 is left on hand.
    EXPECT_EQ(issued, (QStringList{"1 GY0001 1", "1 GY0002 1"}));
    EXPECT_EQ(TGyszamForm::SerialsOnHand(*man().Bizmin(), "P0004   ", "R00001"), QList<QByteArray>{"GY0003         "});
}

// As a user enters it: a delivery note with no warehouse of its own, a row
// of the serial-tracked article with its serial taken, a row of the product
// with its variant composition, then "&Könyvel". The serial's stock is
// counted where the save takes it from, the article's warehouse.
TEST_F(VariantsTest, ADeliveryNoteWithASerialRowAndAVariantRowIsSaved)
{
    ASSERT_NO_FATAL_FAILURE(TakeBackTheDemosSerialSale());
    TBizfejForm* form = new TBizfejForm;
    // The fixture keeps hold of the form. The header is typed here step by step so that the
    // warehouse field can stay empty.
    form_ = form;
    GiveTypedParamSet(form);
    form->show();
    form->ChosenType = 12;
    form->BtnUj->click();
    form->bszam->setText(QStringLiteral("SL000078"));
    form->ugyf->setText(QString::fromLatin1(kCustomer));
    form->BtnUj->click();
    TFkv32Tet* items = form->ItemWindow();
    ASSERT_TRUE(items->isVisible()) << Boxes();
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("P0004"));
    TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("1"));
    Tab(items);
    // The serial window works on the current row, so the cursor goes back to row 1 first, and to
    // row 2 for the variants further down.
    items->tetelek->SetCellPos(TFkv32Tet::cCkod, 1);
    WhenModal<TfrmGyariszamKi>([](TfrmGyariszamKi* serials) {
        // The first call takes a serial over from the stock, the second confirms the window.
        serials->btn1Click();
        serials->acRendbenExecute();
    });
    items->Gyariszam1->trigger();
    items->BtnUj->click();
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("P0006"));
    TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("1"));
    Tab(items);
    items->tetelek->SetCellPos(TFkv32Tet::cCkod, 2);
    ASSERT_TRUE(Gyartmany(items, [](TVariaForm* variants) { variants->RendbenClick(); }));
    items->BtnRendben->click();
    QApplication::processEvents();
    vouchers::THeader note{};
    ASSERT_TRUE(Stored(12, "SL000078", note)) << Boxes();
    // Both kinds of detail must survive one save: three component rows from the second item row,
    // and from the first one serial, GY0001, which is missing from the stock below.
    EXPECT_EQ(ComponentRows(note).size(), 3u);
    EXPECT_EQ(TGyszamForm::SerialsOnHand(*man().Bizmin(), "P0004   ", "R00001"),
              (QList<QByteArray>{"GY0002         ", "GY0003         "}))
        << "issued from the article's own warehouse";
}

TEST_F(VariantsTest, TheTotalIsEachLinesQuantityTimesPricePerDivisor)
{
    TVariaForm form(nullptr, man());
    // 2 x 150 / 1 = 300 and 1 x 80 / 2 = 40; the third line has divisor 0 and is left out, which
    // makes 340.
    form.Start({Line("P0001", 2, 150, 1), Line("P0002", 1, 80, 2), Line("P0003", 5, 10, 0)}, "R00001", 12, 1,
               nullptr, nullptr);
    EXPECT_DOUBLE_EQ(form.Total(), 340) << "a line without a divisor adds nothing";
    EXPECT_EQ(form.Netto->text(), TPrfStdNumbers::MoneyToStr(340, 2));
}

TEST_F(VariantsTest, ACodeLeftFillsNameQuantityAndPriceOnceAndAnUnknownOneEmptiesTheName)
{
    TVariaForm form(nullptr, man());
    form.Start({Line("P0004", 0, 0, 1)}, "R00001", 12, 1, nullptr, nullptr);
    // Quantity and price are emptied because leaving the code cell fills only cells that are
    // empty: here 1 piece at 18900.
    form.termek->SetCellText(TVariaForm::cMenny, 1, QString());
    form.termek->SetCellText(TVariaForm::cAr, 1, QString());
    EXPECT_TRUE(form.termekMezoExit(TVariaForm::cKod, 1));
    EXPECT_EQ(form.termek->Cell(TVariaForm::cNev, 1), QStringLiteral("Vonalkódolvasó"));
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(form.termek->Cell(TVariaForm::cMenny, 1)), 1);
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(form.termek->Cell(TVariaForm::cAr, 1)), 18900);
    form.termek->SetCellText(TVariaForm::cMenny, 1, QStringLiteral("4"));
    form.termek->SetCellText(TVariaForm::cAr, 1, QStringLiteral("100"));
    // The same code is left a second time. The quantity and price typed meanwhile must stay as
    // they are.
    EXPECT_TRUE(form.termekMezoExit(TVariaForm::cKod, 1));
    EXPECT_EQ(form.termek->Cell(TVariaForm::cMenny, 1), QStringLiteral("4"));
    EXPECT_EQ(form.termek->Cell(TVariaForm::cAr, 1), QStringLiteral("100"));
    form.termek->SetCellText(TVariaForm::cKod, 1, QStringLiteral("NINCS"));
    // An unknown code does not hold the cursor in the cell: the exit is still allowed, only the
    // name is cleared.
    EXPECT_TRUE(form.termekMezoExit(TVariaForm::cKod, 1));
    EXPECT_EQ(form.termek->Cell(TVariaForm::cNev, 1), QString());
}

// The count of serial numbers is the item quantity times the line's, each
// to a whole number; none, or more than 255, opens no window.
TEST_F(VariantsTest, TheSerialCountIsTheItemQuantityTimesTheLinesAndMustBeOneTo255)
{
    struct Case {
        float item, line;
        int asked;  // 0: no window
    };
    // 3 x 2 asks for 6 and 1 x 255 just reaches the limit. 0.4 becomes 0 as a whole number before
    // it is multiplied, so nothing is asked for, and 2 x 128 = 256 is one too many.
    for (const Case& c : {Case{3, 2, 6}, Case{1, 255, 255}, Case{0.4f, 2, 0}, Case{2, 128, 0}}) {
        SCOPED_TRACE(testing::Message() << c.item << " x " << c.line);
        // Declared before the form, which is given its address, so it outlives the form in each
        // pass.
        std::vector<std::vector<TBatchEntry>> tables;
        TVariaForm form(nullptr, man());
        form.Start({Line("P0004", c.line, 10, 1)}, "R00001", 12, c.item, man().Bizmin(), &tables);
        form.termek->SetCellPos(TVariaForm::cKod, 1);
        QApplication::processEvents();
        int asked = 0;
        WhenModal<TGyszamForm>([&asked](TGyszamForm* serials) {
            asked = serials->Grid->rowCount();
            serials->PardonClick();
        });
        form.GyariszamClick();
        if (c.asked == 0) {
            // No window came up, so the callback is still waiting and holds a reference to a
            // variable of this pass.
            DropWaiting();
            EXPECT_TRUE(Shown(QStringLiteral("A gyáriszámok száma 1 és 255 között lehet")));
        }
        EXPECT_EQ(asked, c.asked);
    }
}

TEST_F(VariantsTest, OnHandAreTheSerialsReceivedMoreOftenThanIssued)
{
    // K1 comes in twice and goes out once, so one is left. K2 comes and goes and is no longer on
    // hand. K3 is only received. K4 lies in another warehouse, so it appears only in the list over
    // all warehouses.
    PutSerial("P0002", kWarehouse, "K1", kVariantsReceipt);
    PutSerial("P0002", kWarehouse, "K1", kVariantsReceipt);
    PutSerial("P0002", kWarehouse, "K1", kVariantsIssue);
    PutSerial("P0002", kWarehouse, "K2", kVariantsReceipt);
    PutSerial("P0002", kWarehouse, "K2", kVariantsIssue);
    PutSerial("P0002", kWarehouse, "K3", kVariantsReceipt);
    PutSerial("P0002", "R00002", "K4", kVariantsReceipt);
    EXPECT_EQ(TGyszamForm::SerialsOnHand(*man().Bizmin(), "P0002   ", kWarehouse),
              (QList<QByteArray>{"K1             ", "K3             "}));
    TAllGyszamlis all;
    all.Start(*man().Bizmin(), "P0002   ");
    QStringList rows;
    for (int n = 0; n < all.Lista->topLevelItemCount(); ++n) {
        const QTreeWidgetItem* row = all.Lista->topLevelItem(n);
        rows << row->text(0) + QLatin1Char(' ') + row->text(1) + QLatin1Char(' ') + row->text(2);
    }
    EXPECT_EQ(rows, (QStringList{"K1 R00001 1", "K3 R00001 1", "K4 R00002 1"}));
}

TEST_F(VariantsTest, MovingASerialTheGridHoldsLeavesItsRowEmptyAndAnEmptyRowKeepsTheWindow)
{
    for (const char* serial : {"K1", "K2", "K3"})
        PutSerial("P0002", kWarehouse, serial, kVariantsReceipt);
    // One stored entry for four pieces: the grid opens with K1 in its first row and three empty
    // rows. The serial field is 15 bytes, padded with blanks.
    std::vector<TBatchEntry> table(1);
    std::memcpy(table[0].charge, "K1             ", 15);
    TGyszamForm form;
    form.Start(12, "P0002", kWarehouse, 4, man().Bizmin(), &table);
    form.show();
    // K1 is still offered in the stock list although the grid already holds it, which makes the
    // double take-over below possible.
    ASSERT_EQ(form.Keszlet->count(), 3);
    form.Keszlet->item(0)->setSelected(true);  // K1, held by row 1
    form.Keszlet->item(2)->setSelected(true);  // K3
    form.AtemelClick();
    QStringList rows;
    for (int row = 0; row < form.Grid->rowCount(); ++row)
        rows << form.Grid->item(row, 0)->text();
    // The two selected serials meet the empty rows 2 and 3 in turn. K1 is already in the grid and
    // is not written again, so row 2 stays empty and K3 goes to row 3. Both leave the stock list.
    EXPECT_EQ(rows, (QStringList{"K1", "", "K3", ""}));
    ASSERT_EQ(form.Keszlet->count(), 1);
    EXPECT_EQ(form.Keszlet->item(0)->text(), QStringLiteral("K2"));
    form.RendbenClick();
    EXPECT_TRUE(form.isVisible()) << "two rows are empty";
    // The cursor is sent to the first empty row, index 1, while the entries made so far are
    // already written to the table.
    EXPECT_EQ(form.Grid->currentRow(), 1);
    EXPECT_EQ(table.size(), 2u) << "the rows entered so far";
}

TEST_F(VariantsTest, AReceivingTypeHasNoTakeOverButListsTheStockAndTypedOIsZero)
{
    PutSerial("P0002", kWarehouse, "K1", kVariantsReceipt);
    std::vector<TBatchEntry> table;
    TGyszamForm form;
    // Type 13 receives goods, so its serials are typed in. The stock is shown for information, and
    // taking over from it is disabled.
    form.Start(13, "P0002", kWarehouse, 1, man().Bizmin(), &table);
    form.show();
    EXPECT_FALSE(form.BtnAtemel->isEnabled());
    EXPECT_EQ(form.Keszlet->count(), 1);
    form.Grid->editItem(form.Grid->item(0, 0));
    // Editing a cell creates a line edit inside the grid's viewport, which is the only way to
    // reach it from here.
    auto* editor = form.Grid->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->setFocus();
    // The key code is 0 and only the text carries the character, so the replacement has to work on
    // the typed text. Both ö and Ö turn into 0, which makes "SZö1Ö" into "SZ010".
    for (const QChar typed : QStringLiteral("SZö1Ö")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(typed));
        QApplication::sendEvent(editor, &press);
    }
    EXPECT_EQ(editor->text(), QStringLiteral("SZ010"));
    form.RendbenClick();
    // The single row asked for is filled, so this time OK closes the window and the table receives
    // the serial padded to 15 characters.
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(QByteArray(table[0].charge, 15), QByteArray("SZ010          "));
}

} // namespace
} // namespace entrytest
