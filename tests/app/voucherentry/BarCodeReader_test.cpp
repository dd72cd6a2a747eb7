// Bar codes into the item window: the reader on the serial line (here a
// pseudo-terminal pair, its far end named as the user's COM1), opened by
// the window from the system settings and routed to the window that is
// active; and the typed code of "Vonalkód megadás...".
#include "app/voucherentry/TfrmGyariszamKi.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/settings/Tert.h"
#include "engine/btrcall.h"
#include "app/masterdata/articlecard/TCikkForm.h"
#include "base/controls/TSuperIO.h"
#include "base/core/SharedComPort.h"
#include "platform/CommPortDriver.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SZALIT.h"
#include "tests/app/voucherentry/EntryFixture.h"
#include "tests/kit/PseudoTerminal.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <cstring>

namespace entrytest {
namespace {

namespace op = engine::op;

// The typed-code test spells this code with ö in place of its fourth character, so the two must
// change together.
constexpr char kBarCodeP0001[] = "5990000000011";
constexpr char kBarCodeP0002[] = "5990000000028";
// This code goes only into a supplier line and never into the article record, so a scan that finds
// P0003 by it must have looked there.
constexpr char kSupplierCodeP0003[] = "SZ-4711";

// Each test starts with the line open, the port name stored and three articles reachable by bar
// code. The item window connects its reader as it opens, so all this has to be in place before a
// test calls NewItems.
class BarCodeReaderTest : public EntryTest {
protected:
    // GoogleTest allows no ASSERT in a constructor, hence the EXPECT here. The void helpers may
    // use ASSERT, but a failure there leaves only the helper and the test body still runs.
    BarCodeReaderTest()
    {
        EXPECT_TRUE(line_.Opened());
        PrfStd().RegWriteString(TRegRoot::CurrentUser, UserRegKey + QStringLiteral("\\Ports"), QStringLiteral("COM1"),
                                line_.SlaveName());
        Sysr().vonalread = 1;
        Sysr().bizmin = true;
        GiveBarCode("P0001", kBarCodeP0001);
        GiveBarCode("P0002", kBarCodeP0002);
        GiveSupplierBarCode("P0003", kSupplierCodeP0003);
    }
    // Sysr() outlives the fixture, so the settings that would change how later tests scan are put
    // back here. That also covers a test which an ASSERT ends early, after it has turned
    // vonalmulti on.
    ~BarCodeReaderTest() override
    {
        Sysr().vonalread = 0;
        Sysr().vonalmulti = false;
    }

    void GiveBarCode(const char* code, const char* barCode)
    {
        auto article = Zero<schema::CTORZS_Record>();
        uint8_t key[255] = {};
        // The key is compared at its full width, so the code is padded with blanks: "P0001"
        // becomes "P0001" and three spaces.
        std::memcpy(key, QByteArray(code).leftJustified(8, ' ').constData(), 8);
        // The whole record is read first, so that the update changes the bar code and writes the
        // other fields back as they were. The read also sets the position that the update works
        // on.
        ASSERT_TRUE(man().Ctorzs()->btrv(op::kGetEqual, &article, 0, key));
        Put(article.vonalkod, barCode);
        ASSERT_TRUE(man().Ctorzs()->btrv(op::kUpdate, &article, 0, key));
    }

    void GiveSupplierBarCode(const char* code, const char* barCode)
    {
        auto line = Zero<schema::SZALIT_Record>();
        Put(line.cikk, code);
        line.fo = 1;
        Put(line.szallito, "S00001");
        Put(line.szkod, "");
        Put(line.sznev, "");
        Put(line.vonalkod, barCode);
        InsertRecord(man().Szalit(), line);
    }

    // The reader sends the text; true once the window's own handler has had it.
    bool Scan(TFkv32Tet* items, const QByteArray& text)
    {
        EXPECT_TRUE(items->Reader && items->Reader->Driver().Connected());
        // EXPECT records a missing reader but does not stop, so this return keeps the lines below
        // from using a null pointer.
        if (!items->Reader)
            return false;
        int received = 0;
        const auto bound = items->Reader->Driver().OnReceiveData;
        // The window's handler runs before the count goes up, so once the wait ends the window has
        // already dealt with the data. Counting first could let a test look at the grid too early.
        items->Reader->Driver().OnReceiveData = [&](const char* data, int size) {
            bound(data, size);
            ++received;
        };
        EXPECT_TRUE(line_.Write(text));
        // The wait runs the event loop, which the driver needs to deliver anything, and ends at
        // the first delivery or after five seconds.
        const bool arrived = QTest::qWaitFor([&received] { return received > 0; }, 5000);
        // The temporary handler refers to locals of this call, so the window's own one must be
        // back before returning, on a timeout as well.
        items->Reader->Driver().OnReceiveData = bound;
        return arrived;
    }

    // Trimming makes a blank-padded code equal to the plain one, and a cell of blanks count as
    // empty.
    static QString Cell(TFkv32Tet* items, int col, int row) { return items->tetelek->Cell(col, row).trimmed(); }

    // As a member it is ready before the constructor body asks for its far end's name, and it
    // closes only after the destructor body has run.
    TPseudoTerminal line_;
};

TEST_F(BarCodeReaderTest, AScannedCodeFillsTheArticleAndOnARowWithAnArticleStartsANewRow)
{
    TFkv32Tet* items = NewItems(1, QStringLiteral("VK000001"));
    ASSERT_TRUE(items && items->isVisible()) << Boxes();
    ASSERT_TRUE(items->Reader && items->Reader->Driver().Connected())
        << (items->Reader ? items->Reader->Driver().Error().toStdString() : "no reader");
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    Tab(items);
    // The Tab out of the movement code has put the editor on the article cell of a row still
    // without an article, so this scan fills row 1 instead of adding one.
    ASSERT_TRUE(Scan(items, QByteArray(kBarCodeP0001) + "\r\n"));
    EXPECT_EQ(Cell(items, TFkv32Tet::cCkod, 1), QStringLiteral("P0001"));
    EXPECT_EQ(items->tetelek->Col(), TFkv32Tet::cCkod) << "leaving the cell checks the article";
    TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cEgysegar, QStringLiteral("100"));
    // Row 1 now has an article, so the same kind of scan has to open row 2. Its quantity and price
    // are typed beforehand to complete the row being left.
    ASSERT_TRUE(Scan(items, QByteArray(kSupplierCodeP0003) + "\r\n"));
    ASSERT_EQ(items->tetelek->DataRowCount(), 2) << Boxes();
    EXPECT_EQ(Cell(items, TFkv32Tet::cCkod, 1), QStringLiteral("P0001"));
    EXPECT_EQ(Cell(items, TFkv32Tet::cCkod, 2), QStringLiteral("P0003")) << "by the supplier's bar code";
    // Scan returning true proves that the window received the text, so the unchanged rows mean it
    // was looked up and ignored, not lost on the way.
    ASSERT_TRUE(Scan(items, "NINCS ILYEN\r\n"));
    EXPECT_EQ(items->tetelek->DataRowCount(), 2) << "an unknown code does nothing";
    EXPECT_EQ(Cell(items, TFkv32Tet::cCkod, 2), QStringLiteral("P0003"));
}

TEST_F(BarCodeReaderTest, PairsOfCodeAndQuantityFillARowEachAndAnUnknownCodeIsSkipped)
{
    Sysr().vonalmulti = true;
    // The invoice's movement code; the demo's parameter set shows the
    // currency column, so it is the currency one.
    const uint16_t saleCode = Ert().vevodev;
    // Nobody types a movement code when pairs fill the rows. It is taken from this setting, which
    // is why the code cell of row 2 is expected to hold 1.
    Ert().vevodev = 1;
    TFkv32Tet* items = NewItems(1, QStringLiteral("VK000002"));
    ASSERT_TRUE(items && items->isVisible()) << Boxes();
    // Six lines make three pairs: P0001 with 2, NINCS with 5, P0002 with 3. The unknown code must
    // take its 5 along; were only the code skipped, 5 would be read as the next code and the later
    // pairs would shift.
    ASSERT_TRUE(Scan(items, QByteArray(kBarCodeP0001) + "\r\n2\r\nNINCS\r\n5\r\n" + kBarCodeP0002 + "\r\n3\r\n"));
    ASSERT_EQ(items->tetelek->DataRowCount(), 2) << Boxes();
    EXPECT_EQ(Cell(items, TFkv32Tet::cCkod, 1), QStringLiteral("P0001"));
    EXPECT_EQ(items->tetelek->Cell(TFkv32Tet::cMenny, 1).toDouble(), 2);
    EXPECT_EQ(Cell(items, TFkv32Tet::cCkod, 2), QStringLiteral("P0002"));
    EXPECT_EQ(items->tetelek->Cell(TFkv32Tet::cMenny, 2).toDouble(), 3);
    EXPECT_EQ(Cell(items, TFkv32Tet::cKod, 2), QStringLiteral("1")) << "the voucher type's movement code";
    EXPECT_FALSE(Cell(items, TFkv32Tet::cCikkNev, 2).isEmpty());
    EXPECT_GT(items->tetelek->Cell(TFkv32Tet::cErtek, 2).toDouble(), 0) << "priced and valued";
    Ert().vevodev = saleCode;
}

// A quantity a float cannot hold (infinite, not a number, past its range)
// drops its pair; the pairs around it fill their rows.
TEST_F(BarCodeReaderTest, APairWhoseQuantityNoFloatHoldsIsDropped)
{
    Sysr().vonalmulti = true;
    const uint16_t saleCode = Ert().vevodev;
    Ert().vevodev = 1;
    TFkv32Tet* items = NewItems(1, QStringLiteral("VK000007"));
    ASSERT_TRUE(items && items->isVisible()) << Boxes();
    // Five pairs, of which only the last may stay. 1e39 is finite as a double but above the float
    // limit of about 3.4e38, so a check made on the double alone would let it in. P0002 is dropped
    // once with -inf and then accepted with 4, so a dropped pair must leave nothing behind.
    ASSERT_TRUE(Scan(items, QByteArray(kBarCodeP0001) + "\r\ninf\r\n" + kBarCodeP0002 + "\r\nnan\r\n" + kBarCodeP0001
                                + "\r\n1e39\r\n" + kBarCodeP0002 + "\r\n-inf\r\n" + kBarCodeP0002 + "\r\n4\r\n"));
    ASSERT_EQ(items->tetelek->DataRowCount(), 1) << Boxes();
    EXPECT_EQ(Cell(items, TFkv32Tet::cCkod, 1), QStringLiteral("P0002"));
    EXPECT_EQ(items->tetelek->Cell(TFkv32Tet::cMenny, 1).toDouble(), 4);
    Ert().vevodev = saleCode;
}

// At the window's limit of 250 rows a scan starts no row: a single code on
// the filled last row, or the second of two pairs (the first fills the
// current row), never writes past the rows.
TEST_F(BarCodeReaderTest, AScanAtTheRowLimitIsRefused)
{
    const uint16_t saleCode = Ert().vevodev;
    Ert().vevodev = 1;
    for (const bool multi : {false, true}) {
        SCOPED_TRACE(multi ? "pairs" : "one code");
        Sysr().vonalmulti = multi;
        // Boxes of the earlier pass stay in the list, so the count taken here is what shows that
        // this pass raised a new one.
        const size_t shown = boxes_.Boxes().size();
        // The form is built by hand because the rows have to be in it before its item window
        // opens.
        TBizfejForm* form = new TBizfejForm;
        form_ = form;
        GiveTypedParamSet(form);
        form->show();
        form->ChosenType = 1;
        form->BtnUj->click();
        form->bszam->setText(multi ? QStringLiteral("VK000006") : QStringLiteral("VK000005"));
        form->ugyf->setText(QString::fromLatin1(kCustomer));
        form->kulso_rakt->setText(QString::fromLatin1(kWarehouse));
        vouchers::TItems& rows = form->Items();
        // The rows are written straight into the form's array, which is far quicker than typing
        // 250 of them. Quantity 1 at price 1 gives value 1, so each row is consistent in itself.
        for (int i = 0; i < TFkv32Tet::kWarnRows; ++i) {
            vouchers::TItemImage& item = rows[size_t(i)];
            item.kod = 1;
            std::memcpy(item.fk1, "311     911     ", 16);
            std::memcpy(item.ckod, "P0001   ", 8);
            item.menny = 1;
            item.egysegar = 1;
            item.ertek = 1;
        }
        form->ItemCount = TFkv32Tet::kWarnRows;
        // The first click began the voucher; this one opens the item window over the rows counted
        // in ItemCount.
        form->BtnUj->click();
        TFkv32Tet* items = form->ItemWindow();
        ASSERT_TRUE(items && items->isVisible()) << Boxes();
        items->tetelek->MoveTo(TFkv32Tet::cCkod, TFkv32Tet::kWarnRows);
        // A scan needs a visible cell editor, otherwise the window only beeps and the limit would
        // never be reached.
        items->tetelek->Modosit(TXGrid::mdModify);
        ASSERT_TRUE(items->tetelek->InplaceEditor()->isVisible());
        // Pairs: P0002 with 2 replaces the article of row 250, then P0001 with 3 would need row
        // 251. Single code: row 250 already holds P0001, so P0002 would need row 251 at once.
        const QByteArray scan = multi ? QByteArray(kBarCodeP0002) + "\r\n2\r\n" + kBarCodeP0001 + "\r\n3\r\n"
                                      : QByteArray(kBarCodeP0002) + "\r\n";
        ASSERT_TRUE(Scan(items, scan));
        ASSERT_GT(boxes_.Boxes().size(), shown) << Boxes();
        EXPECT_EQ(boxes_.Boxes().back().Text, QStringLiteral("Túl sok tétel került a karbantartóba (250)")) << Boxes();
        EXPECT_EQ(items->tetelek->DataRowCount(), TFkv32Tet::kWarnRows);
        if (multi) {
            EXPECT_EQ(Cell(items, TFkv32Tet::cCkod, TFkv32Tet::kWarnRows), QStringLiteral("P0002"));
        }
        // The form goes before the next pass builds its own, so two item windows never share the
        // line here.
        delete form_.data();
    }
    Ert().vevodev = saleCode;
}

TEST_F(BarCodeReaderTest, TheArticleCardOpenedFromARowSharesTheReaderAndTheRowHasItAgainAfter)
{
    Sysr().cikkarban = true;
    Sysr().prekodmod = 0;
    TFkv32Tet* items = NewItems(1, QStringLiteral("VK000009"));
    ASSERT_TRUE(items && items->Reader && items->Reader->Driver().Connected()) << Boxes();
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    // The answer and the card's callback are both set up before the Tab that leaves the unknown
    // article code, because that call does not return until the card has closed.
    boxes_.Answer(mrYes);
    bool read = false;
    WhenModal<TCikkForm>([this, &read](TCikkForm* card) {
        // One line for both: the card's open does not fail on the device.
        ASSERT_NE(card->Reader, nullptr);
        EXPECT_TRUE(card->Reader->Driver().Connected()) << card->Reader->Driver().Error().toStdString();
        // Scan is of no use here, since it watches the item window's handler while the card is the
        // one to take the data. The test writes to the line itself and waits for the card's field
        // to change.
        EXPECT_TRUE(line_.Write(QByteArray("5990000000092\r\n")));
        read = QTest::qWaitFor([card] { return card->vonalkod->Text().trimmed() == QStringLiteral("5990000000092"); },
                               5000);
        card->cnev->SetText(QStringLiteral("Olvasott cikk"));
        card->BtnRendbenClick();
    });
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("UJCIKK09"));
    Tab(items);
    EXPECT_TRUE(read) << "the card active takes what the reader reads";
    auto article = Zero<schema::CTORZS_Record>();
    uint8_t key[255] = {};
    std::memcpy(key, "UJCIKK09", 8);
    ASSERT_TRUE(man().Ctorzs()->btrv(op::kGetEqual, &article, 0, key)) << Boxes();
    // The stored field has a fixed width and need not end in a zero byte, so exactly 13 characters
    // are compared.
    EXPECT_EQ(QByteArray(article.vonalkod, 13), QByteArray("5990000000092"));

    // The card gone, the line stays open for the item window.
    ASSERT_TRUE(items->Reader->Driver().Connected());
    // A fresh row gives the scan an empty article cell, and the row is then found by the grid's
    // current position.
    ASSERT_TRUE(items->tetelek->UjSor());
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    Tab(items);
    ASSERT_TRUE(Scan(items, QByteArray(kBarCodeP0002) + "\r\n"));
    EXPECT_EQ(Cell(items, TFkv32Tet::cCkod, items->tetelek->Row()), QStringLiteral("P0002"));
}

TEST_F(BarCodeReaderTest, WithoutACellEditorTheReaderBeeps)
{
    TFkv32Tet* items = NewItems(1, QStringLiteral("VK000003"));
    ASSERT_TRUE(items && items->isVisible()) << Boxes();
    items->tetelek->InplaceEditor()->hide();
    // Opening the window may already have beeped, so only the difference is checked: exactly one
    // beep for the scan.
    const int beeps = boxes_.Beeps();
    ASSERT_TRUE(Scan(items, QByteArray(kBarCodeP0001) + "\r\n"));
    EXPECT_EQ(boxes_.Beeps(), beeps + 1);
    EXPECT_TRUE(Cell(items, TFkv32Tet::cCkod, 1).isEmpty());
}

// The demo's serial-tracked reader P0004: GY0001-GY0003 received, GY0001 and
// GY0002 sold on SZ000580, GY0003 in stock.
TEST_F(BarCodeReaderTest, WhileTheSerialIssueWindowIsOpenTheScanTakesTheSerial)
{
    TFkv32Tet* items = NewItems(12, QStringLiteral("SL000077"));
    ASSERT_TRUE(items && items->isVisible()) << Boxes();
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("P0004"));
    TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("1"));
    Tab(items);
    items->tetelek->SetCellPos(TFkv32Tet::cCkod, 1);
    bool unknownShown = false;
    QString taken;
    // The callback runs inside trigger(), which returns only when the serial window closes, so
    // capturing the locals by reference is sound.
    WhenModal<TfrmGyariszamKi>([&](TfrmGyariszamKi* form) {
        // The scan still arrives through the item window's reader, which hands it on to the serial
        // window while that is open. GY0009 was never received and brings the message; GY0003 is
        // in stock and lands in the first grid cell.
        EXPECT_TRUE(Scan(items, "GY0009\r\n"));
        unknownShown = Shown(QStringLiteral("A(z) \"GY0009\" gyáriszámmal nincs készleten cikk!"));
        EXPECT_TRUE(Scan(items, "GY0003\r\n"));
        // A table cell that was never filled has no item, so the pointer is tested before its text
        // is read.
        taken = form->sgGyariszamok->item(0, 0) ? form->sgGyariszamok->item(0, 0)->text() : QString();
        form->acRendbenExecute();
    });
    items->Gyariszam1->trigger();
    EXPECT_TRUE(unknownShown) << Boxes();
    EXPECT_EQ(taken, QStringLiteral("GY0003"));
    // Accepting the window must have moved the serial into the row's own batch list, as one entry.
    ASSERT_FALSE(items->TetelRow(1).IsNone());
    ASSERT_EQ(items->TetelRow(1).Lists().batches.size(), 1u);
    EXPECT_EQ(QByteArray(items->TetelRow(1).Lists().batches[0].charge, 15).trimmed(), QByteArray("GY0003"));
}

TEST_F(BarCodeReaderTest, ATypedBarCodeTakesOAccentForZero)
{
    TFkv32Tet* items = NewItems(1, QStringLiteral("VK000004"));
    ASSERT_TRUE(items && items->isVisible()) << Boxes();
    struct Case {
        QString typed;
        QString article;  // empty: not found, the cell emptied
    };
    // The order matters: 599ö000000011 is read as 5990000000011 and fills the cell with P0001, so
    // the empty cell after 1234 shows that it was cleared, not merely left unfilled.
    for (const Case& c : {Case{QStringLiteral("599ö000000011"), QStringLiteral("P0001")},
                          Case{QStringLiteral("1234"), QString()}}) {
        SCOPED_TRACE(c.typed.toStdString());
        WhenModal<QDialog>([&c](QDialog* dialog) {
            dialog->findChild<QLineEdit*>()->setText(c.typed);
            dialog->accept();
        });
        items->MnuVonalkod->trigger();
        EXPECT_EQ(Cell(items, TFkv32Tet::cCkod, 1), c.article);
        if (!c.article.isEmpty()) {
            EXPECT_FALSE(Cell(items, TFkv32Tet::cCikkNev, 1).isEmpty());
        }
    }
}

} // namespace
} // namespace entrytest
