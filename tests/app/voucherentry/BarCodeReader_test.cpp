// Bar codes into the item window: the reader on the serial line (here a
// pseudo-terminal pair, its far end named as the machine's COM1), routed to
// the window that is active, and the typed code of "Vonalkód megadás...".
#include "app/voucherentry/TfrmGyariszamKi.h"
#include "base/containers/TXDialog.h"
#include "base/controls/TXButton.h"
#include "base/core/ComPortSetup.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/settings/Tert.h"
#include "engine/btrcall.h"
#include "platform/TCommPortDriver.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/CTORZS.h"
#include "tests/app/voucherentry/EntryFixture.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>

namespace entrytest {
namespace {

namespace op = engine::op;

constexpr char kBarCodeP0001[] = "5990000000011";
constexpr char kBarCodeP0002[] = "5990000000028";

class BarCodeReaderTest : public EntryTest {
protected:
    BarCodeReaderTest()
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            ADD_FAILURE() << "no pseudo-terminal";
        PrfStd().RegWriteString(TRegRoot::LocalMachine, QStringLiteral("HARDWARE\\DEVICEMAP\\SERIALCOMM"),
                                QStringLiteral("COM1"), QString::fromLocal8Bit(ptsname(master_)));
        Sysr().vonalread = 1;
        Sysr().bizmin = true;
        GiveBarCode("P0002", kBarCodeP0002);
    }
    ~BarCodeReaderTest() override
    {
        Sysr().vonalread = 0;
        Sysr().vonalmulti = false;
        if (master_ >= 0)
            ::close(master_);
    }

    void GiveBarCode(const char* code, const char* barCode)
    {
        auto article = Zero<schema::CTORZS_Record>();
        uint8_t key[255] = {};
        Put(reinterpret_cast<char(&)[8]>(key), code);
        ASSERT_TRUE(man().Ctorzs()->btrv(op::kGetEqual, &article, 0, key));
        Put(article.vonalkod, barCode);
        ASSERT_TRUE(man().Ctorzs()->btrv(op::kUpdate, &article, 0, key));
    }

    // The reader sends the text; true once the window has had it.
    bool Scan(TFkv32Tet* items, const QByteArray& text)
    {
        bool received = false;
        const auto connection = QObject::connect(items->CommPortDriver, &TCommPortDriver::ReceiveData,
                                                 [&received] { received = true; });
        EXPECT_EQ(::write(master_, text.constData(), size_t(text.size())), text.size());
        const bool arrived = QTest::qWaitFor([&received] { return received; }, 5000);
        QObject::disconnect(connection);
        return arrived;
    }

    static QString Cell(TFkv32Tet* items, int col, int row) { return items->tetelek->Cell(col, row).trimmed(); }

    int master_ = -1;
};

TEST_F(BarCodeReaderTest, TheComPortIsSetFromTheSystemSettings)
{
    Sysr().vonalread = 2;
    Sysr().vonaldata = 8;
    Sysr().vonalpar = "e";
    Sysr().vonalstop = QStringLiteral("1,5");
    TCommPortDriver driver;
    SetupComPort(driver);
    EXPECT_EQ(driver.PortName(), QStringLiteral("/dev/ttyS1")) << "COM2 without a name in the registry";
    EXPECT_EQ(driver.DataBits(), 8);
    EXPECT_EQ(driver.Parity(), TCommPortDriver::TParity::Even);
    EXPECT_EQ(driver.StopBits(), TCommPortDriver::TStopBits::OneAndHalf);
    EXPECT_EQ(driver.PollingDelay(), 500);
}

TEST_F(BarCodeReaderTest, AScannedCodeFillsTheArticleAndOnARowWithAnArticleStartsANewRow)
{
    TFkv32Tet* items = NewItems(1, QStringLiteral("VK000001"));
    ASSERT_TRUE(items && items->isVisible()) << Boxes();
    ASSERT_TRUE(items->CommPortDriver && items->CommPortDriver->Connected());
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    Tab(items);
    ASSERT_TRUE(Scan(items, QByteArray(kBarCodeP0001) + "\r\n"));
    EXPECT_EQ(Cell(items, TFkv32Tet::cCkod, 1), QStringLiteral("P0001"));
    EXPECT_EQ(items->tetelek->Col(), TFkv32Tet::cCkod) << "leaving the cell checks the article";
    TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cEgysegar, QStringLiteral("100"));
    ASSERT_TRUE(Scan(items, QByteArray(kBarCodeP0002) + "\r\n"));
    EXPECT_EQ(items->tetelek->DataRowCount(), 2) << Boxes();
    EXPECT_EQ(Cell(items, TFkv32Tet::cCkod, 1), QStringLiteral("P0001"));
    EXPECT_EQ(Cell(items, TFkv32Tet::cCkod, 2), QStringLiteral("P0002"));
    ASSERT_TRUE(Scan(items, "NINCS ILYEN\r\n"));
    EXPECT_EQ(Cell(items, TFkv32Tet::cCkod, 2), QStringLiteral("P0002")) << "an unknown code does nothing";
}

TEST_F(BarCodeReaderTest, PairsOfCodeAndQuantityFillARowEachAndAnUnknownCodeIsSkipped)
{
    Sysr().vonalmulti = true;
    TFkv32Tet* items = NewItems(1, QStringLiteral("VK000002"));
    ASSERT_TRUE(items && items->isVisible()) << Boxes();
    // The demo's parameter set shows the currency column.
    const uint16_t saleCode = Ert().vevodev;
    Ert().vevodev = 1;
    ASSERT_TRUE(Scan(items, QByteArray(kBarCodeP0001) + "\r\n2\r\nNINCS\r\n5\r\n" + kBarCodeP0002 + "\r\n3\r\n"));
    ASSERT_EQ(items->tetelek->DataRowCount(), 2) << Boxes();
    EXPECT_EQ(Cell(items, TFkv32Tet::cCkod, 1), QStringLiteral("P0001"));
    EXPECT_EQ(items->tetelek->Cell(TFkv32Tet::cMenny, 1).toDouble(), 2);
    EXPECT_EQ(Cell(items, TFkv32Tet::cCkod, 2), QStringLiteral("P0002"));
    EXPECT_EQ(items->tetelek->Cell(TFkv32Tet::cMenny, 2).toDouble(), 3);
    EXPECT_EQ(Cell(items, TFkv32Tet::cKod, 2), QStringLiteral("1")) << "the voucher type's movement code";
    Ert().vevodev = saleCode;
}

TEST_F(BarCodeReaderTest, AScanAtTheRowLimitIsRefused)
{
    TBizfejForm* form = Open(1);
    form->BtnUj->click();
    form->bszam->setText(QStringLiteral("VK000005"));
    form->ugyf->setText(QString::fromLatin1(kCustomer));
    form->kulso_rakt->setText(QString::fromLatin1(kWarehouse));
    vouchers::TItems& rows = form->Items();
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
    form->BtnUj->click();
    TFkv32Tet* items = form->ItemWindow();
    ASSERT_TRUE(items && items->isVisible()) << Boxes();
    items->tetelek->MoveTo(TFkv32Tet::cCkod, TFkv32Tet::kWarnRows);
    items->tetelek->Modosit(TXGrid::mdModify);
    ASSERT_TRUE(items->tetelek->InplaceEditor()->isVisible());
    ASSERT_TRUE(Scan(items, QByteArray(kBarCodeP0002) + "\r\n"));
    EXPECT_TRUE(Shown(QStringLiteral("Túl sok tétel került a karbantartóba (250)"))) << Boxes();
    EXPECT_EQ(items->tetelek->DataRowCount(), TFkv32Tet::kWarnRows);
}

TEST_F(BarCodeReaderTest, WithoutACellEditorTheReaderBeeps)
{
    TFkv32Tet* items = NewItems(1, QStringLiteral("VK000003"));
    ASSERT_TRUE(items && items->isVisible()) << Boxes();
    items->tetelek->InplaceEditor()->hide();
    const int beeps = boxes_.Beeps();
    ASSERT_TRUE(Scan(items, QByteArray(kBarCodeP0001) + "\r\n"));
    EXPECT_EQ(boxes_.Beeps(), beeps + 1);
    EXPECT_TRUE(Cell(items, TFkv32Tet::cCkod, 1).isEmpty());
}

TEST_F(BarCodeReaderTest, WhileTheSerialIssueWindowIsOpenTheScanTakesTheSerial)
{
    PutBatchArticle(1, 0);
    auto row = Zero<schema::BIZMIN_Record>();
    row.btip = 13;
    Put(row.bszam, "BE000001");
    row.bdatum[0] = 26;
    row.bdatum[1] = 1;
    row.bdatum[2] = 5;
    row.sor = 1;
    Put(row.charge, "GY001");
    Put(row.ckod, "P0001");
    Put(row.raktar, kWarehouse);
    row.irany = 2;
    row.sarzstip = 1;
    InsertRecord(man().Bizmin(), row);
    TFkv32Tet* items = NewItems(12, QStringLiteral("SL000077"));
    ASSERT_TRUE(items && items->isVisible()) << Boxes();
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("P0001"));
    TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("1"));
    Tab(items);
    QString unknownShown, taken;
    WhenModal<TfrmGyariszamKi>([&](TfrmGyariszamKi* form) {
        EXPECT_TRUE(Scan(items, "GY009\r\n"));
        if (Shown(QStringLiteral("A(z) \"GY009\" gyáriszámmal nincs készleten cikk!")))
            unknownShown = QStringLiteral("shown");
        EXPECT_TRUE(Scan(items, "GY001\r\n"));
        taken = form->sgGyariszamok->item(0, 0)->text();
        form->reject();
    });
    items->Gyariszam1->trigger();
    EXPECT_EQ(unknownShown, QStringLiteral("shown")) << Boxes();
    EXPECT_EQ(taken, QStringLiteral("GY001"));
}

TEST_F(BarCodeReaderTest, ATypedBarCodeTakesOAccentForZero)
{
    TFkv32Tet* items = NewItems(1, QStringLiteral("VK000004"));
    ASSERT_TRUE(items && items->isVisible()) << Boxes();
    for (const QString& typed : {QStringLiteral("599ö000000011"), QStringLiteral("1234")}) {
        WhenModal<QDialog>([&typed](QDialog* dialog) {
            dialog->findChild<QLineEdit*>()->setText(typed);
            dialog->accept();
        });
        items->MnuVonalkod->trigger();
        if (typed.size() == 4) {
            EXPECT_TRUE(Cell(items, TFkv32Tet::cCkod, 1).isEmpty()) << "not found: emptied";
        } else {
            EXPECT_EQ(Cell(items, TFkv32Tet::cCkod, 1), QStringLiteral("P0001"));
            EXPECT_FALSE(Cell(items, TFkv32Tet::cCikkNev, 1).isEmpty());
        }
    }
}

} // namespace
} // namespace entrytest
