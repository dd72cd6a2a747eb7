// Receipts made in "FKV32" from open lines of supplier orders: the demo
// supplier's order 00000901 (P0001 10 at 1000, P0002 5 at 200) received
// whole, in parts, across a business year, and a save that is refused.
#include "tests/app/voucherentry/EntryFixture.h"

#include "app/voucherentry/TSzallRendelForm.h"
#include "app/vouchers/SupplierOrderLinks.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/grids/TXListView.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/DISZPO.h"
#include "schema/records/RENTUJ.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <cstring>
#include <vector>

namespace entrytest {
namespace {

namespace op = engine::op;

constexpr const char* kSupplierOrderReceiptSupplier = "S00001";
// Exactly eight characters, the width of the order number in the keys; the helpers copy eight
// bytes from it without looking at its length.
constexpr const char* kOrder = "00000901";

// What the chooser showed: per row "order/line quantity earlier".
struct TLinesShown {
    // A line with an earlier receipt reads "00000901/1 4,00 BE000811"; without one the text ends
    // in the space after the quantity.
    QStringList rows;
    // Tells a chooser that opened with no lines from one that never opened; both leave rows empty.
    bool shown = false;
};

// Drives a receipt from the order chooser to the saved voucher and reads the outcome from the
// tables. Receive starts the voucher and ticks order lines, Save presses the item window's button
// and checks that the header is stored, and Line, Order and Links show what the save did to the
// order. ChangeDisposition and Dispose set how much of a line can be offered, and Watched copies
// the tables a refused save must leave alone.
class SupplierOrderReceiptTest : public EntryTest {
protected:
    // "FKV32" on the type, "&Uj", the supplier typed, "Szállítói rendelések":
    // the lines given as line numbers of the demo order are ticked.
    TBizfejForm* Receive(int type, const char* number, const QList<int>& lines, TLinesShown& shown)
    {
        // An open form is used again, so a test can make several receipts one after the other;
        // type counts only for the first.
        TBizfejForm* form = form_ ? form_.data() : Open(type);
        if (!form)
            return nullptr;
        form->BtnUj->click();
        form->bszam->setText(QString::fromLatin1(number));
        form->ugyf->setText(QString::fromLatin1(kSupplierOrderReceiptSupplier));
        // Set up before the command is triggered, because the modal chooser holds up the trigger
        // until it is closed. The ticks and the closing click therefore have to come from this
        // callback.
        WhenModal<TSzallRendelForm>([lines, &shown](TSzallRendelForm* chooser) {
            for (int i = 0; i < chooser->LineCount(); ++i) {
                TXListView* list = chooser->Rend;
                shown.rows << list->ItemText(i, 0) + u'/' + list->ItemText(i, 8) + u' ' + list->ItemText(i, 6)
                        + u' ' + list->ItemText(i, 9);
                // The order number is compared too, since line numbers repeat from order to order.
                if (chooser->LineOrderNumber(i) == kOrder && lines.contains(chooser->LineNumber(i)))
                    list->Item(i).Checked = true;
            }
            shown.shown = true;
            chooser->BtnRendben->click();
        });
        form->Command(QStringLiteral("Szállítói rendelések"))->trigger();
        EXPECT_TRUE(shown.shown);
        return form;
    }

    // The receipt saved from its item window.
    void Save(TBizfejForm* form, const char* number)
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // with its own checks.
        ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
        form->ItemWindow()->BtnRendben->click();
        vouchers::THeader stored{};
        ASSERT_TRUE(Stored(form->Header.btip, number, stored)) << Boxes();
    }

    schema::RENTUJ_Record Line(int number)
    {
        uint8_t key[255] = {};
        std::memcpy(key, kOrder, 8);
        key[8] = uint8_t(number);
        schema::RENTUJ_Record line{};
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(man().Rentuj()->btrv(op::kGetEqual, &line, 0, key));
        return line;
    }

    schema::RENFUJ_Record Order()
    {
        uint8_t key[255] = {};
        std::memcpy(key, kOrder, 8);
        schema::RENFUJ_Record order{};
        EXPECT_TRUE(man().Renfuj()->btrv(op::kGetEqual, &order, 0, key));
        return order;
    }

    // The kind-4 links of the current year: "line->voucher/row".
    QStringList Links()
    {
        QStringList links;
        // The kind followed by zeros is the lowest key of that kind, so the first read lands on
        // its first link, and the loop ends at the first record of another kind. In a link, tetel
        // holds the order number from byte 1 and the line in byte 12; cel holds the voucher number
        // from byte 1, and celsor is its row.
        uint8_t key[255] = {vouchers::kSupplierOrderLink};
        schema::BIZKAP_Record link{};
        for (bool more = man().Bizkap()->btrv(op::kGetGreaterOrEqual, &link, 0, key);
             more && link.tipus == vouchers::kSupplierOrderLink;
             more = man().Bizkap()->btrv(op::kGetNext, &link, 0, key))
            links << QString::fromLatin1(reinterpret_cast<const char*>(link.tetel + 1), 8) + u'/'
                    + QString::number(link.tetel[12]) + QStringLiteral("->")
                    + QString::fromLatin1(reinterpret_cast<const char*>(link.cel + 1), 8) + u'/'
                    + QString::number(link.celsor);
        return links;
    }

    // A further disposition of the line.
    void Dispose(int line, uint8_t number, double quantity)
    {
        schema::DISZPO_Record disposition{};
        std::memcpy(disposition.rszam, kOrder, 8);
        disposition.sorsz = uint8_t(line);
        // Part of the key after order and line. The demo's line already has disposition 1, so a
        // further one needs another number.
        disposition.dszam = number;
        disposition.dmenny = quantity;
        disposition.dallapot = 1;
        uint8_t key[255] = {};
        ASSERT_TRUE(man().Diszpo()->btrv(op::kInsert, &disposition, 0, key));
    }

    void ChangeDisposition(int line, double quantity)
    {
        uint8_t key[255] = {};
        std::memcpy(key, kOrder, 8);
        key[8] = uint8_t(line);
        key[9] = 1;
        schema::DISZPO_Record disposition{};
        ASSERT_TRUE(man().Diszpo()->btrv(op::kGetEqual, &disposition, 0, key));
        disposition.dmenny = quantity;
        // The update goes to the record the read above has positioned on, so the two calls must
        // stay together and in this order.
        ASSERT_TRUE(man().Diszpo()->btrv(op::kUpdate, &disposition, 0, key));
    }

    // The links, the order lines and headers and the voucher headers, record by record.
    TStoreCopy Watched()
    {
        TStoreCopy copy;
        for (const QString& name : {QStringLiteral("BIZKAP") + PrgIni().YearText, QStringLiteral("RENTUJ"),
                                    QStringLiteral("RENFUJ"), QStringLiteral("BIZFEJ") + PrgIni().YearText}) {
            // Opened as a file of its own and not through man(), so the reading does not move the
            // positions of the fixture's tables.
            TTopFile file(PrgIni().DataDir, name + QStringLiteral(".BDT"), 0, nullptr);
            // The tables have records of different lengths; this is the most a 16-bit DataLen can
            // state, so one buffer serves them all.
            std::vector<uint8_t> buffer(UINT16_MAX);
            uint8_t key[engine::kMaxKeyLength] = {};
            TTableCopy& records = copy[name];
            file.DataLen = uint16_t(buffer.size());
            for (bool more = file.btrv(op::kGetFirst, buffer.data(), 0, key); more;
                 more = file.btrv(op::kGetNext, buffer.data(), 0, key)) {
                records.emplace_back(reinterpret_cast<const char*>(buffer.data()), file.DataLen);
                // DataLen goes in as the room in the buffer and comes back as the length of the
                // record read. Without the reset, the next read would be limited to the length of
                // the last record.
                file.DataLen = uint16_t(buffer.size());
            }
        }
        return copy;
    }

    // The field may fill all 40 characters with no terminator, so the length is given explicitly.
    static QString Text(const char (&field)[40]) { return QString::fromLatin1(field, 40).trimmed(); }
};

TEST_F(SupplierOrderReceiptTest, TwoLinesOfAnOrderBecomeTwoLinkedRowsAndTheirReceiptClosesTheOrder)
{
    TLinesShown shown;
    TBizfejForm* form = Receive(13, "BE000802", {1, 2}, shown);
    ASSERT_TRUE(form);
    // Nothing has been received yet, so both lines are offered whole and the last column is empty.
    EXPECT_EQ(shown.rows, QStringList({QStringLiteral("00000901/1 10,00 "), QStringLiteral("00000901/2 5,00 ")}));
    ASSERT_EQ(form->ItemCount, 2) << Boxes();
    const vouchers::TItemImage& first = form->Items()[0];
    EXPECT_EQ(first.kod, 13) << "the ERT \"beszállító\" code";
    EXPECT_EQ(Text(first.szoveg), QStringLiteral("00000901 (1)"));
    EXPECT_FLOAT_EQ(first.menny, 10);
    EXPECT_FLOAT_EQ(first.egysegar, 1000);
    // 10 pieces at 1000; the second row is 5 at 200, which makes 1000.
    EXPECT_DOUBLE_EQ(first.ertek, 10000);
    EXPECT_DOUBLE_EQ(form->Items()[1].ertek, 1000);
    Save(form, "BE000802");

    EXPECT_EQ(Links(), QStringList({QStringLiteral("00000901/1->BE000802/1"),
                                    QStringLiteral("00000901/2->BE000802/2")}));
    EXPECT_EQ(Line(1).stat, vouchers::kFulfilledOrder);
    EXPECT_EQ(Line(2).stat, vouchers::kFulfilledOrder);
    EXPECT_EQ(Order().stat, vouchers::kFulfilledOrder);

    TLinesShown after;
    // The number typed again does no harm: with no line to tick, nothing is saved. Receive itself
    // checks that the chooser opened, so the empty list is a real answer.
    form = Receive(13, "BE000802", {}, after);
    EXPECT_TRUE(after.rows.isEmpty()) << "a closed order offers nothing";
}

TEST_F(SupplierOrderReceiptTest, ALineReceivedInPartsClosesWhenCoveredAndTheOrderWithItsLastLine)
{
    // 10 pieces are ordered but only 6 are disposed of. The receipt of 6 uses up the disposition,
    // not the order, so the line stays open with nothing to offer.
    ChangeDisposition(1, 6);
    TLinesShown shown;
    Save(Receive(13, "BE000811", {1}, shown), "BE000811");
    EXPECT_EQ(Line(1).stat, 1) << "6 of 10 leave the line open";

    TLinesShown covered;
    TBizfejForm* form = Receive(13, "BE000812", {}, covered);
    EXPECT_EQ(covered.rows, QStringList({QStringLiteral("00000901/2 5,00 ")}))
        << "what is disposed of line 1 came";
    // "&Pardon" leaves the new empty row, then the window.
    for (int press = 0; press < 3 && form->ItemWindow()->isVisible(); ++press)
        form->ItemWindow()->BtnPardon->click();
    ASSERT_FALSE(form->ItemWindow()->isVisible());
    form->BtnPardon->click();

    // Brings the disposed quantity to 10. With 6 received, 4 are offered, and receiving them
    // covers the line: 6 + 4 = 10.
    Dispose(1, 2, 4);
    TLinesShown rest;
    Save(Receive(13, "BE000813", {1}, rest), "BE000813");
    EXPECT_TRUE(rest.rows.contains(QStringLiteral("00000901/1 4,00 BE000811"))) << rest.rows.join(u';').toStdString();
    EXPECT_EQ(Line(1).stat, vouchers::kFulfilledOrder) << Links().join(u';').toStdString() << " "
        << vouchers::LinkedQuantity(man(), Order(), 1);
    EXPECT_EQ(Order().stat, 2) << "line 2 is still open";

    TLinesShown last;
    Save(Receive(13, "BE000814", {2}, last), "BE000814");
    EXPECT_EQ(Order().stat, vouchers::kFulfilledOrder);
}

TEST_F(SupplierOrderReceiptTest, DeliveriesOfThePreviousYearCountAndTheOrderClosesThisYear)
{
    // The year as the two digits used in dates and file names; the remainder also carries it over
    // a century, 2000 giving 99.
    const int previous = (PrgIni().Year() - 1) % 100;
    // Padded to two digits, so 5 names the files with 05.
    const QString previousText = QStringLiteral("%1").arg(previous, 2, 10, QLatin1Char('0'));
    for (const char* table : {"UGYFEL", "BIZTET", "BIZKAP"})
        CreateRecordFile(PrgIni().DataDir, QString::fromLatin1(table) + previousText + QStringLiteral(".BDT"));
    {
        // The order made last year, 6 pieces of line 1 received then.
        uint8_t key[255] = {};
        std::memcpy(key, kOrder, 8);
        schema::RENFUJ_Record order{};
        ASSERT_TRUE(man().Renfuj()->btrv(op::kGetEqual, &order, 0, key));
        // The order is dated into the previous year, the year in which its first delivery is
        // stored below.
        order.rdatum[0] = uint8_t(previous);
        ASSERT_TRUE(man().Renfuj()->btrv(op::kUpdate, &order, 0, key));
        TTopMan last;
        // Set before a table is asked for, so that Biztet and Bizkap below are last year's files
        // and not the current ones.
        last.Year = previous;
        vouchers::THeader note{};
        note.btip = 13;
        Put(note.bszam, "BE000701");
        note.bdatum[0] = uint8_t(previous);
        note.bdatum[1] = 12;
        note.bdatum[2] = 1;
        vouchers::TRow row{};
        // A row begins with the same key bytes as its header, so this copy makes it row 1 of
        // BE000701. The note's header is not stored; the row carries the 6 pieces and the link
        // ties them to the order line.
        std::memcpy(&row, &note, vouchers::kVoucherKeyLength);
        row.sor = 1;
        Put(row.ckod, "P0001");
        row.menny = 6;
        row.stat = 1;
        ASSERT_TRUE(last.Biztet()->btrv(op::kInsert, &row, 0, key));
        schema::BIZKAP_Record link = vouchers::SupplierOrderLink(order.rszam, 1, note, 1);
        ASSERT_TRUE(last.Bizkap()->btrv(op::kInsert, &link, 0, key));
    }
    TLinesShown shown;
    TBizfejForm* form = Receive(13, "BE000821", {1, 2}, shown);
    // 10 ordered less 6 received last year leaves 4, with last year's voucher named as the earlier
    // one.
    EXPECT_EQ(shown.rows, QStringList({QStringLiteral("00000901/1 4,00 BE000701"),
                                       QStringLiteral("00000901/2 5,00 ")}));
    ASSERT_TRUE(form);
    EXPECT_FLOAT_EQ(form->Items()[0].menny, 4);
    Save(form, "BE000821");
    EXPECT_EQ(Line(1).stat, vouchers::kFulfilledOrder) << "6 last year and 4 now";
    EXPECT_EQ(Order().stat, vouchers::kFulfilledOrder);
}

TEST_F(SupplierOrderReceiptTest, AForeignSupplierWithoutARateOfTheDayIsReceivedInTheHomeCurrency)
{
    // The demo's bank quotes the euro and the dollar, not the franc.
    schema::UGYFEL_Record supplier{};
    uint8_t key[255] = {};
    // The supplier code is exactly six characters and stands at the start of the key, so the key's
    // first bytes can be filled like a record field.
    Put(reinterpret_cast<char(&)[6]>(key), kSupplierOrderReceiptSupplier);
    ASSERT_TRUE(man().Ugyfel()->btrv(op::kGetEqual, &supplier, 0, key));
    Put(supplier.deviza, "CHF");
    ASSERT_TRUE(man().Ugyfel()->btrv(op::kUpdate, &supplier, 0, key));
    TLinesShown shown;
    TBizfejForm* form = Receive(13, "BE000851", {1}, shown);
    ASSERT_TRUE(form);
    ASSERT_EQ(form->ItemCount, 1) << Boxes();
    const vouchers::TItemImage& row = form->Items()[0];
    EXPECT_EQ(QByteArray(row.deviza, 3), QByteArray("   ")) << "no rate 1 booked as the franc's";
    // Blank currency and rate 0 go together; the order's price stays as it is, 10 at 1000 making
    // 10000.
    EXPECT_DOUBLE_EQ(row.arfolyam, 0);
    EXPECT_FLOAT_EQ(row.egysegar, 1000);
    EXPECT_DOUBLE_EQ(row.ertek, 10000);
}

TEST_F(SupplierOrderReceiptTest, ATypeWithoutAReceiptCodeStopsAtTheMissingMovement)
{
    TLinesShown shown;
    TBizfejForm* form = Receive(2, "BSZ00801", {1}, shown);
    ASSERT_TRUE(form);
    EXPECT_TRUE(Shown(QStringLiteral("A mozgáskód hiányzik a törzsből"))) << Boxes();
    EXPECT_TRUE(Shown(QStringLiteral("0"))) << Boxes();
    EXPECT_FALSE(form->ItemWindow()->isVisible());
}

TEST_F(SupplierOrderReceiptTest, AnEditedRowTextStillLinksItsOwnLine)
{
    TLinesShown shown;
    TBizfejForm* form = Receive(13, "BE000831", {2}, shown);
    ASSERT_TRUE(form);
    TFkv32Tet* items = form->ItemWindow();
    ASSERT_TRUE(items->isVisible()) << Boxes();
    TypeInto(items, TFkv32Tet::cSzoveg, QStringLiteral("00000901 (1)"));
    Tab(items);
    Save(form, "BE000831");
    EXPECT_EQ(Links(), QStringList({QStringLiteral("00000901/2->BE000831/1")}));
    EXPECT_EQ(Line(1).stat, 1);
    EXPECT_EQ(Line(2).stat, vouchers::kFulfilledOrder);
}

// More ticked lines than a voucher has rows: nothing is taken, the limit
// is named, and the store stays as it was.
TEST_F(SupplierOrderReceiptTest, ThreeHundredTickedLinesAreRefusedBeforeAnyRowIsTaken)
{
    // Two more orders of the supplier, 150 lines each: 302 open lines.
    for (const char* number : {"00000902", "00000903"}) {
        auto order = Zero<schema::RENFUJ_Record>();
        std::memcpy(order.rszam, number, 8);
        Put(order.ugyf, kSupplierOrderReceiptSupplier);
        // Dated like the demo order, so the new orders differ from it only in number and size, not
        // in business year.
        std::memcpy(order.rdatum, Order().rdatum, sizeof order.rdatum);
        order.stat = 2;
        order.tetdb = 150;
        InsertRecord(man().Renfuj(), order);
        // The line number is a single byte, so one order cannot hold enough lines to pass the
        // limit of 255; two orders of 150 and the demo's two lines make 302.
        for (int n = 1; n <= 150; ++n) {
            auto line = Zero<schema::RENTUJ_Record>();
            std::memcpy(line.rszam, number, 8);
            line.sorsz = uint8_t(n);
            Put(line.ugyf, kSupplierOrderReceiptSupplier);
            Put(line.cikk, "P0001");
            line.menny = 1;
            line.stat = 1;
            line.egysar = 100;
            InsertRecord(man().Rentuj(), line);
            // A line is offered by what is disposed of it, so each gets a disposition for its
            // whole quantity.
            auto disposition = Zero<schema::DISZPO_Record>();
            std::memcpy(disposition.rszam, number, 8);
            disposition.sorsz = uint8_t(n);
            disposition.dszam = 1;
            Put(disposition.cikk, "P0001");
            disposition.dmenny = 1;
            disposition.dallapot = 1;
            InsertRecord(man().Diszpo(), disposition);
        }
    }
    // Receive is not used here, as it ticks only lines of the demo order.
    TBizfejForm* form = Open(13);
    ASSERT_TRUE(form);
    form->BtnUj->click();
    form->bszam->setText(QStringLiteral("BE000861"));
    form->ugyf->setText(QString::fromLatin1(kSupplierOrderReceiptSupplier));
    int offered = 0;
    WhenModal<TSzallRendelForm>([&offered](TSzallRendelForm* chooser) {
        offered = chooser->LineCount();
        for (int i = 0; i < chooser->LineCount(); ++i)
            chooser->Rend->Item(i).Checked = true;
        chooser->BtnRendben->click();
    });
    // Taken after the orders are inserted and right before the command, so any difference found
    // below was written by the command.
    const TStoreCopy before = EveryRecordFile();
    form->Command(QStringLiteral("Szállítói rendelések"))->trigger();
    ASSERT_EQ(offered, 302);
    EXPECT_TRUE(Shown(QStringLiteral("Túl sok tétel került a karbantartóba"))) << Boxes();
    EXPECT_TRUE(Shown(QStringLiteral("255"))) << Boxes();
    // Zero and not 255: the rows are not filled up to the limit and then cut off.
    EXPECT_EQ(form->ItemCount, 0);
    EXPECT_FALSE(form->ItemWindow()->isVisible());
    EXPECT_EQ(ChangedFiles(before, EveryRecordFile()), QString());
}

TEST_F(SupplierOrderReceiptTest, ARefusedSaveLeavesLinksLinesAndOrdersAsTheyWere)
{
    TLinesShown shown;
    TBizfejForm* form = Receive(13, "BE000841", {1, 2}, shown);
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
    // The order header cannot be written: its closing, the last step, fails.
    TTopMan& tables = form->Tables();
    // The table has to be closed first, as the mode counts when a table is opened; the call of
    // Renfuj() below opens it again, now read-only. Tables opened earlier stay writable, which
    // lets the save get as far as the order header.
    tables.CloseFile(tables.Renfuj());
    tables.OpenMode = engine::openmode::kReadOnly;
    tables.Renfuj();
    const TStoreCopy before = Watched();
    // Pressed directly, because Save would demand that the voucher is stored.
    form->ItemWindow()->BtnRendben->click();
    vouchers::THeader stored{};
    EXPECT_FALSE(Stored(13, "BE000841", stored));
    EXPECT_TRUE(Watched() == before) << Boxes();
    // Names the table that refused. Without this check a save stopped at an earlier step would
    // also leave the records unchanged, and the test would pass without anything having been
    // undone.
    EXPECT_TRUE(Shown(QStringLiteral("RENFUJ.BDT"))) << "refused at the order's closing, its lines and links written";
}

} // namespace
} // namespace entrytest
