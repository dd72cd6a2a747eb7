// The serial-number windows of an item row: "Gyáriszámos kiadás" over the
// BIZMIN stock of a warehouse, "Gyáriszámos bevételezés" for a receipt, and
// both opened by "G&yári szám" of the item window.
#include "app/production/TfrmGyariszamBe.h"
#include "app/voucherentry/TfrmGyariszamKi.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/settings/Tert.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCIK.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/voucherentry/HeaderFixture.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <cstring>

namespace entrytest {
namespace {

namespace op = engine::op;

// Direction byte that PutSerial stores in "irany". The stock test below expects receipts to add
// and issues to subtract, so swapping the two values would turn its sums around.
constexpr uint8_t kIssue = 1;
constexpr uint8_t kReceipt = 2;

// Writes stock rows straight into the tables and drives the two windows by their own methods, or
// through the item window. Every test starts with "bizmin" on and P0002 tracked as kind 1, one
// serial for each piece.
class SerialWindowsTest : public HeaderTest {
protected:
    SerialWindowsTest()
    {
        Sysr().bizmin = true;
        SetTracking("P0002", 1);
    }

    // Finds the article by its code padded to eight characters, changes its tracking kind and
    // writes it back. The update works on the record just read, so the read has to come first. A
    // failed ASSERT here leaves this helper, not its caller.
    void SetTracking(const char* code, uint8_t kind)
    {
        auto article = schema::CTORZS_Record{};
        uint8_t key[255] = {};
        std::memcpy(key, QByteArray(code).leftJustified(8, ' ').constData(), 8);
        ASSERT_TRUE(man().Ctorzs()->btrv(op::kGetEqual, &article, 0, key));
        article.charge = kind;
        ASSERT_TRUE(man().Ctorzs()->btrv(op::kUpdate, &article, 0, key));
    }

    // A BIZMIN row of P0002 in the warehouse on the voucher and line.
    void PutSerial(uint8_t direction, const char* serial, const char* voucher, uint8_t line = 1, uint8_t type = 13,
                   int32_t box = 0)
    {
        auto row = Zero<schema::BIZMIN_Record>();
        row.btip = type;
        Put(row.bszam, voucher);
        // The voucher rows of the reservation test carry this same date, 26-1-5, so that type,
        // number, date and line agree between a serial and its row.
        row.bdatum[0] = 26;
        row.bdatum[1] = 1;
        row.bdatum[2] = 5;
        row.sor = line;
        Put(row.charge, serial);
        Put(row.ckod, "P0002");
        Put(row.raktar, kWarehouse);
        row.irany = direction;
        row.sarzstip = 1;
        row.lokazon = box;
        InsertRecord(man().Bizmin(), row);
    }

    // The warehouse keeps P0002 in boxes 1 "Polc A" (K1, K2) and 2
    // "Polc B" (K3), two pieces in each box's count.
    void PutSerialsInBoxes()
    {
        // Box handling needs all of this to agree: the warehouse names itself as the owner of the
        // boxes, the article is flagged for locations, and the box number is the same in LOKBOX,
        // LOKCIK and the serial's "lokazon".
        auto partner = schema::UGYFEL_Record{};
        uint8_t key[255] = {};
        std::memcpy(key, kWarehouse, 6);
        ASSERT_TRUE(man().Ugyfel()->btrv(op::kGetEqual, &partner, 0, key));
        Put(partner.raktar, kWarehouse);  // its own boxes
        ASSERT_TRUE(man().Ugyfel()->btrv(op::kUpdate, &partner, 0, key));
        auto article = schema::CTORZS_Record{};
        // The buffer still holds the warehouse key; it is cleared so that nothing of it stays
        // behind the article code.
        std::memset(key, 0, sizeof key);
        std::memcpy(key, "P0002   ", 8);
        ASSERT_TRUE(man().Ctorzs()->btrv(op::kGetEqual, &article, 0, key));
        article.lokacio = 1;
        ASSERT_TRUE(man().Ctorzs()->btrv(op::kUpdate, &article, 0, key));
        for (const auto& [id, name] : {std::pair<int32_t, const char*>{1, "Polc A"}, {2, "Polc B"}}) {
            auto box = Zero<schema::LOKBOX_Record>();
            box.kod = id;
            Put(box.azon, name);
            Put(box.nev, name);
            Put(box.raktar, kWarehouse);
            box.csoport = -1;
            InsertRecord(man().Lokbox(), box);
            auto held = Zero<schema::LOKCIK_Record>();
            held.box = id;
            Put(held.ckod, "P0002");
            // Box 2 counts two pieces though just one serial, K3, lies in it. Issuing K3 therefore
            // leaves a count of 1 and not an empty box.
            held.menny = 2;
            InsertRecord(man().Lokcik(), held);
        }
        PutSerial(kReceipt, "K1", "BE000001", 1, 13, 1);
        PutSerial(kReceipt, "K2", "BE000001", 1, 13, 1);
        PutSerial(kReceipt, "K3", "BE000001", 1, 13, 2);
    }

    // The key is the four bytes of the box number followed by the padded article code. A missing
    // row gives -1, which cannot be taken for a count of zero.
    double HeldInBox(int32_t box)
    {
        uint8_t key[255] = {};
        std::memcpy(key, &box, 4);
        std::memcpy(key + 4, "P0002   ", 8);
        auto held = schema::LOKCIK_Record{};
        return man().Lokcik()->btrv(op::kGetEqual, &held, 0, key) ? Unpacked(held.menny) : -1;
    }

    // The form is returned without being executed, so tests call its click and execute methods
    // directly. After a save a fresh window is made to see the new stock.
    std::unique_ptr<TfrmGyariszamKi> IssueWindow(double quantity)
    {
        auto form = std::make_unique<TfrmGyariszamKi>();
        form->SetWarehouse(kWarehouse);
        form->SetArticle("P0002");
        form->SetQuantity(quantity);
        return form;
    }

    // Keeps the order of Listed(), so comparing with a list checks the sorting too. The padding of
    // the stored serial is trimmed off.
    static QStringList ListedSerials(const TfrmGyariszamKi& form)
    {
        QStringList serials;
        for (const TfrmGyariszamKi::TStockEntry& entry : form.Listed())
            serials << QString::fromLatin1(entry.serial).trimmed();
        return serials;
    }
};

// Quantity 3 makes three grid rows. One click fills row 0, and confirming then stops at row 1; two
// more clicks fill the rest and the same confirmation is accepted.
TEST_F(SerialWindowsTest, AUniqueSerialArticleOfQuantityThreeTakesThreeSerialsBeforeOk)
{
    for (const char* serial : {"GY001", "GY002", "GY003"})
        PutSerial(kReceipt, serial, "BE000001");
    // Declared before the form, which is given its address, so that it outlives the form.
    std::vector<TfrmGyariszamKi::TSerial> list;
    auto form = IssueWindow(3);
    form->SetSerialTable(&list);
    ASSERT_EQ(form->sgGyariszamok->rowCount(), 3);
    EXPECT_EQ(ListedSerials(*form), (QStringList{"GY001", "GY002", "GY003"}));
    form->btn1Click();
    form->acRendbenExecute();
    EXPECT_EQ(form->sgGyariszamok->currentRow(), 1) << "the first empty row";
    EXPECT_TRUE(list.empty()) << "not confirmed while a row is empty";
    form->btn1Click();
    form->btn1Click();
    form->acRendbenExecute();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].serial.trimmed(), QByteArray("GY003"));
    EXPECT_FLOAT_EQ(list[0].quantity, 1);
}

// GY001 has two receipts less one issue, so 1 in stock. GY002 has one piece and it is reserved, so
// nothing is free and it is not listed. GY003 has 2 in stock with 1 reserved, so it is listed with
// 1 free.
TEST_F(SerialWindowsTest, StockCountsReceiptsLessIssuesAndAReservationOnlyReserves)
{
    PutSerial(kReceipt, "GY001", "BE000001");
    PutSerial(kReceipt, "GY001", "BE000002");
    // No voucher row is written for SL000001, so this issue lowers the stock instead of counting
    // as a reservation.
    PutSerial(kIssue, "GY001", "SL000001", 1, 12);
    // GY002 leaves on a live reservation row, and GY003, received twice, too.
    for (uint8_t line : {1, 2}) {
        auto row = Zero<vouchers::TRow>();
        row.btip = 12;
        Put(row.bszam, "SL000002");
        row.bdatum[0] = 26;
        row.bdatum[1] = 1;
        row.bdatum[2] = 5;
        row.sor = line;
        row.stat = 1;
        row.etip = 1;
        InsertRecord(man().Biztet(), row);
    }
    PutSerial(kReceipt, "GY002", "BE000003");
    PutSerial(kIssue, "GY002", "SL000002", 1, 12);
    PutSerial(kReceipt, "GY003", "BE000003", 2);
    PutSerial(kReceipt, "GY003", "BE000004");
    PutSerial(kIssue, "GY003", "SL000002", 2, 12);
    auto form = IssueWindow(1);
    ASSERT_EQ(ListedSerials(*form), (QStringList{"GY001", "GY003"}));
    EXPECT_DOUBLE_EQ(form->Listed()[0].stock, 1);
    EXPECT_DOUBLE_EQ(form->Listed()[0].reserved, 0);
    EXPECT_DOUBLE_EQ(form->Listed()[1].stock, 2);
    EXPECT_DOUBLE_EQ(form->Listed()[1].reserved, 1);
    const QTreeWidgetItem* reserved = form->vtGyariszamok->topLevelItem(1);
    // Formatted with the same decimals setting as the window's text, so the expectation does not
    // depend on the value of that setting.
    EXPECT_EQ(reserved->text(1), TPrfStdNumbers::FloatToNumStr(2, Sysr().kpmenytiz));
    EXPECT_EQ(reserved->text(2), TPrfStdNumbers::FloatToNumStr(1, Sysr().kpmenytiz)) << "free";
    EXPECT_FALSE(reserved->icon(0).isNull()) << "the stop mark";
    EXPECT_TRUE(form->vtGyariszamok->topLevelItem(0)->icon(0).isNull());
}

TEST_F(SerialWindowsTest, AScannedSerialIsTakenAndOneNotInStockIsNamed)
{
    PutSerial(kReceipt, "GY001", "BE000001");
    PutSerial(kReceipt, "GY002", "BE000001");
    auto form = IssueWindow(2);
    form->ScanSerial(QStringLiteral("GY009"));
    EXPECT_TRUE(Shown(QStringLiteral("A(z) \"GY009\" gyáriszámmal nincs készleten cikk!"))) << Boxes();
    EXPECT_TRUE(form->sgGyariszamok->item(0, 0)->text().isEmpty());
    // The blanks around the scanned text are dropped before the serial is looked up.
    form->ScanSerial(QStringLiteral(" GY002 "));
    EXPECT_EQ(form->sgGyariszamok->item(0, 0)->text(), QStringLiteral("GY002"));
    EXPECT_EQ(form->vtGyariszamok->topLevelItemCount(), 1) << "the taken serial leaves the tree";
    // Giving back works on the current row of the grid, so the filled row is selected first.
    form->sgGyariszamok->setCurrentCell(0, 0);
    form->btn2Click();
    EXPECT_EQ(form->vtGyariszamok->topLevelItemCount(), 2) << "given back";
}

TEST_F(SerialWindowsTest, TheSettersRefuseAMissingArticleAndANegativeQuantity)
{
    TfrmGyariszamKi form;
    EXPECT_THROW(form.SetArticle("NINCS"), EBorvikaException);
    // The refused article leaves no tracking kind behind.
    EXPECT_EQ(form.SerialMode(), 0);
    form.SetArticle("P0002");
    // Caught by hand, as EXPECT_THROW checks the type of the error but not its message.
    try {
        form.SetQuantity(-1);
        ADD_FAILURE() << "no error";
    } catch (const EBorvikaException& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("A mennyiség nullától nagyobb")));
    }
    EXPECT_EQ(form.sgGyariszamok->rowCount(), 0);
}

TEST_F(SerialWindowsTest, TheReceiptWindowTakesASerialPerPieceOrOneBatch)
{
    struct TCase {
        uint8_t kind;
        double quantity;
        int rows;
    };
    // Kind 1 gives a row for each whole piece, so 3 makes three rows and 2.5 makes two. Kind 2
    // gives a single row that carries the whole quantity, 3.
    for (const TCase& c : {TCase{1, 3, 3}, TCase{2, 3, 1}, TCase{1, 2.5, 2}}) {
        SetTracking("P0002", c.kind);
        std::vector<vouchers::TBatchEntry> table;
        TfrmGyariszamBe form;
        form.SetArticle("P0002");
        form.SetStore(kWarehouse);
        form.SetQuantity(c.quantity);
        form.SetIdentifierTable(&table);
        ASSERT_EQ(form.sgGyariszamok->rowCount(), c.rows) << int(c.kind);
        for (int row = 0; row < c.rows; ++row) {
            auto* cell = qobject_cast<QLineEdit*>(form.sgGyariszamok->cellWidget(row, 0));
            // Row 0 is typed as "Ö10" and is expected back as "010": the window takes the letter Ö
            // for a zero. The text goes in as key events, not through setText.
            QTest::keyClicks(cell, QStringLiteral("Ö1%1").arg(row));
        }
        form.acRendbenExecute();
        ASSERT_EQ(form.GetIdentifierCount(), c.rows) << Boxes();
        EXPECT_EQ(form.GetIdentifier(0), QStringLiteral("010"));
        // In the 2.5 case each of the two identifiers still stands for 1 piece; the half gets
        // none.
        EXPECT_DOUBLE_EQ(form.GetIdentifierQuantity(0), c.kind == 1 ? 1 : c.quantity);
    }
}

// The receipt on BE000001 leaves one GY001 in stock, so a second receipt of it is refused and the
// caller's table stays empty.
TEST_F(SerialWindowsTest, ASerialStillInStockIsRefusedByTheReceiptWindow)
{
    PutSerial(kReceipt, "GY001", "BE000001");
    std::vector<vouchers::TBatchEntry> table;
    TfrmGyariszamBe form;
    form.SetArticle("P0002");
    form.SetStore(kWarehouse);
    form.SetQuantity(1);
    form.SetIdentifierTable(&table);
    qobject_cast<QLineEdit*>(form.sgGyariszamok->cellWidget(0, 0))->setText(QStringLiteral("GY001"));
    form.acRendbenExecute();
    EXPECT_TRUE(Shown(QStringLiteral("A(z) \"GY001\" gyáriszámra már történt rögzítés!"))) << Boxes();
    EXPECT_TRUE(table.empty());
}

// Received on a type-13 row through "G&yári szám", saved, then listed by the
// issue window; issued by "G&yári szám" on a delivery note.
TEST_F(SerialWindowsTest, SerialsReceivedThroughTheItemWindowAreListedAndIssuedByIt)
{
    TFkv32Tet* items = NewItems(13, QStringLiteral("BE000009"));
    ASSERT_TRUE(items && items->isVisible()) << Boxes();
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("2"));  // the demo's purchase receives stock
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("P0002"));
    TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("2"));
    TypeInto(items, TFkv32Tet::cEgysegar, QStringLiteral("10"));
    Tab(items);
    // Tab has moved the cursor on, and the serial window is meant for the first row, so the cursor
    // is put back there.
    items->tetelek->SetCellPos(TFkv32Tet::cCkod, 1);
    // Set up before the trigger, because the modal window holds up the test until the handler
    // closes it.
    WhenModal<TfrmGyariszamBe>([](TfrmGyariszamBe* form) {
        for (int row = 0; row < 2; ++row)
            qobject_cast<QLineEdit*>(form->sgGyariszamok->cellWidget(row, 0))->setText(QStringLiteral("UJ%1").arg(row));
        form->acRendbenExecute();
    });
    items->Gyariszam1->trigger();
    items->BtnRendben->click();
    // Lets the pending events of the save run before the stored voucher is looked up.
    QApplication::processEvents();
    vouchers::THeader receipt{};
    ASSERT_TRUE(Stored(13, "BE000009", receipt)) << Boxes();
    auto listed = IssueWindow(1);
    EXPECT_EQ(ListedSerials(*listed), (QStringList{"UJ0", "UJ1"}));

    items = NewItems(12, QStringLiteral("SL000009"));
    ASSERT_TRUE(items && items->isVisible()) << Boxes();
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("P0002"));
    TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("1"));
    Tab(items);
    items->tetelek->SetCellPos(TFkv32Tet::cCkod, 1);
    // Shows that the handler really ran; without it a window that did not open would be noticed
    // only by the later stock check.
    bool shown = false;
    WhenModal<TfrmGyariszamKi>([&shown](TfrmGyariszamKi* form) {
        shown = true;
        form->ScanSerial(QStringLiteral("UJ1"));
        form->acRendben->trigger();
    });
    items->Gyariszam1->trigger();
    EXPECT_TRUE(shown);
    items->BtnRendben->click();
    QApplication::processEvents();
    vouchers::THeader note{};
    ASSERT_TRUE(Stored(12, "SL000009", note)) << Boxes();
    auto after = IssueWindow(1);
    EXPECT_EQ(ListedSerials(*after), QStringList{"UJ0"});
}

TEST_F(SerialWindowsTest, ABatchRowOpensTheSerialWindowByItselfAndAnUncoveredQuantityIsTold)
{
    PutBatchArticle(2, 5);
    // The setting is shared by the whole program, so its old value is kept and put back at the
    // end.
    const bool fullCharge = Ert().fullcharge;
    Ert().fullcharge = true;
    TFkv32Tet* items = NewItems(12, QStringLiteral("SL000088"));
    ASSERT_TRUE(items && items->isVisible()) << Boxes();
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    int opened = 0;
    WhenModal<TfrmGyariszamKi>([&opened](TfrmGyariszamKi* form) {
        ++opened;
        form->btn1Click();  // B1, the whole batch as the list was empty
        form->acRendbenExecute();
    });
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("P0001"));
    TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("2"));
    EXPECT_EQ(opened, 1) << "on the article";
    // The quantity cell has not been left yet, so the 5 pieces taken are not yet compared with the
    // typed 2.
    EXPECT_FALSE(Shown(QStringLiteral("A charge nyilvántartásba vett mennyiség nem egyezik a bizonylaton felvettel")));
    // Leaving the cell by Tab opens the window a second time. Rejecting it keeps the 5 against the
    // row's 2, which brings up the message.
    WhenModal<TfrmGyariszamKi>([&opened](TfrmGyariszamKi* form) {
        ++opened;
        form->reject();
    });
    Tab(items);
    EXPECT_EQ(opened, 2) << "on the quantity, as 5 of the batch do not cover 2";
    EXPECT_TRUE(Shown(QStringLiteral("A charge nyilvántartásba vett mennyiség nem egyezik a bizonylaton felvettel")))
        << Boxes();
    Ert().fullcharge = fullCharge;
}

// In a warehouse of boxes the serials are listed under their boxes; the
// first one taken keeps the rest to its box until every one is given back.
TEST_F(SerialWindowsTest, TheFirstSerialTakenInABoxedWarehouseLimitsTheListToItsBox)
{
    PutSerialsInBoxes();
    auto form = IssueWindow(2);
    ASSERT_TRUE(form->LocationMode());
    EXPECT_EQ(ListedSerials(*form), (QStringList{"K1", "K2", "K3"}));
    ASSERT_EQ(form->vtGyariszamok->topLevelItemCount(), 3);
    // Each serial is a top item and the name of its box is its child; the third serial, K3, lies
    // in box 2.
    EXPECT_EQ(form->vtGyariszamok->topLevelItem(2)->child(0)->text(0), QStringLiteral("Polc B"));
    form->ScanSerial(QStringLiteral("K1"));
    // The filter holds the box number of the first serial taken, and 0 means that no box is
    // chosen.
    EXPECT_EQ(form->BoxFilter(), 1);
    EXPECT_EQ(ListedSerials(*form), QStringList{"K2"}) << "only box 1, K1 being in the grid";
    form->sgGyariszamok->setCurrentCell(0, 0);
    form->btn2Click();
    EXPECT_EQ(form->BoxFilter(), 0) << "the grid is empty again";
    EXPECT_EQ(ListedSerials(*form), (QStringList{"K1", "K2", "K3"}));
}

// Opened by itself on the typed quantity, the window gives the row the box
// of the serial taken, and the save takes the piece out of that box.
TEST_F(SerialWindowsTest, TheBoxOfTheSerialTakenOnEntryIsTheRowsAndTheSaveTakesItFromThere)
{
    PutSerialsInBoxes();
    const bool rakthely = Sysr().rakthely, fullcharge = Ert().fullcharge;
    Sysr().rakthely = true;
    Ert().fullcharge = true;
    TFkv32Tet* items = NewItems(12, QStringLiteral("SL000066"));
    ASSERT_TRUE(items && items->isVisible()) << Boxes();
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("P0002"));
    bool opened = false;
    // Set before the quantity is typed, since moving on from that cell to the price opens the
    // window. The location mode is read inside the handler, while the form is still there.
    WhenModal<TfrmGyariszamKi>([&opened](TfrmGyariszamKi* form) {
        opened = form->LocationMode();
        form->ScanSerial(QStringLiteral("K3"));
        form->acRendbenExecute();
    });
    TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cEgysegar, QStringLiteral("10"));
    EXPECT_TRUE(opened) << Boxes();
    ASSERT_FALSE(items->TetelRow(1).IsNone());
    // The row has the box before anything is saved: K3 was stored with box 2, and taking it hands
    // that number over.
    EXPECT_EQ(items->TetelRow(1).Lists().box, 2);
    Tab(items);
    items->BtnRendben->click();
    QApplication::processEvents();
    vouchers::THeader note{};
    ASSERT_TRUE(Stored(12, "SL000066", note)) << Boxes();
    // Box 2 goes from 2 to 1 by the one piece issued, while box 1 keeps its 2.
    EXPECT_DOUBLE_EQ(HeldInBox(2), 1);
    EXPECT_DOUBLE_EQ(HeldInBox(1), 2);
    auto after = IssueWindow(1);
    EXPECT_EQ(ListedSerials(*after), (QStringList{"K1", "K2"}));
    Sysr().rakthely = rakthely;
    Ert().fullcharge = fullcharge;
}

} // namespace
} // namespace entrytest
