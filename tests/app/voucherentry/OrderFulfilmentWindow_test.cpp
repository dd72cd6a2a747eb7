// Order fulfilment as the header window binds it: the window installs the
// hooks of the voucher's type under "rendeluj" on its own saver.
#include "tests/app/voucherentry/HeaderFixture.h"

#include "app/voucherentry/TFkv32Tet.h"
#include "app/vouchers/OrderFulfilment.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/FOGLAL.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include <cstring>

namespace entrytest {
namespace {

namespace op = engine::op;

class OrderFulfilmentWindowTest : public HeaderTest {
protected:
    OrderFulfilmentWindowTest() { PrgIni().AutoNumbering = true; }  // as the program starts
    ~OrderFulfilmentWindowTest() override { PrgIni().AutoNumbering = false; }
    std::vector<THeaderStored> Vouchers(uint8_t btip)
    {
        std::vector<THeaderStored> found;
        THeaderStored header{};
        uint8_t key[255] = {btip};
        for (bool more = man().Bizfej()->btrv(op::kGetGreaterOrEqual, &header, 0, key);
             more && header.btip == btip; more = man().Bizfej()->btrv(op::kGetNext, &header, 0, key))
            found.push_back(header);
        return found;
    }
    double Reserved(const THeaderStored& order)
    {
        double total = 0;
        schema::FOGLAL_Record reservation{};
        uint8_t key[255] = {};
        for (bool more = man().Foglal()->btrv(op::kGetFirst, &reservation, 0, key); more;
             more = man().Foglal()->btrv(op::kGetNext, &reservation, 0, key))
            if (std::memcmp(reservation.bszam, order.bszam, 8) == 0)
                total += reservation.menny;
        return total;
    }
    // A voucher of one row (the article, quantity x 100) saved through the
    // window, referring to the order when one is given.
    THeaderStored SaveRowOf(int type, const QString& number, const char* article,
                            const THeaderStored* referred = nullptr, int quantity = 1)
    {
        QPointer<TBizfejForm> form = NewHeader(type);
        form->bszam->setText(number);
        form->ugyf->setText(QString::fromLatin1(kCustomer));
        form->kulso_rakt->setText(QString::fromLatin1(kWarehouse));
        if (referred) {
            form->htip->setCurrentIndex(referred->btip);
            form->hszam->setText(FieldText(referred->bszam));
            form->hdatEvHoNap->setText(TPrfStdDates::Datum3ToStr(Date3{referred->bdatum[0], referred->bdatum[1],
                                                                       referred->bdatum[2]})
                                           .prepend(QStringLiteral("20")));
        }
        form->BtnUj->click();
        EXPECT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
        TypeRow(form->ItemWindow(), {QString::fromLatin1(article), QString::number(quantity), QStringLiteral("100")});
        form->ItemWindow()->BtnRendben->click();
        QApplication::processEvents();
        delete form.data();
        THeaderStored stored{};
        EXPECT_TRUE(Stored(type, number.toLatin1().constData(), stored)) << Boxes();
        return stored;
    }
};

// A customer order saved in the window is delivered at once in modes D and
// R only; mode C waits for the delivery notes that refer to it.
TEST_F(OrderFulfilmentWindowTest, ACustomerOrderGetsItsDeliveryNoteInModesDAndROnly)
{
    Ert().kiszallito = 1;  // the demo's issuing sale code
    const struct {
        const char* mode;
        const char* number;
        bool delivered;
    } cases[] = {{"D", "RV000001", true}, {"R", "RV000002", true}, {"C", "RV000003", false}, {"", "RV000004", false}};
    size_t notes = Vouchers(12).size();  // the demo's own
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Ert().rendeluj = c.mode;
        const THeaderStored order = SaveVoucher(10, QString::fromLatin1(c.number));
        if (c.delivered)
            ++notes;
        ASSERT_EQ(Vouchers(12).size(), notes) << Boxes();
        EXPECT_EQ(Reread(order).stat == 4, c.delivered);
    }
}

// Mode C: a delivery note referring to an order takes the order's
// reservations of what it delivered, and the order left without any is
// closed with its rows.
TEST_F(OrderFulfilmentWindowTest, ADeliveryNoteClosesItsOrderInModeC)
{
    Ert().rendeluj = "C";
    // RT0001 reserves its orders' whole rows; the demo's order code reserves nothing itself.
    const THeaderStored order = SaveRowOf(10, QStringLiteral("RV000010"), "RT0001");
    ASSERT_TRUE(vouchers::ReserveOrder(man(), order));
    ASSERT_GT(Reserved(order), 0) << Boxes();
    const size_t notes = Vouchers(12).size();
    ASSERT_NE(Reread(order).stat, 4);
    SaveRowOf(12, QStringLiteral("SL000010"), "RT0001", &order);
    ASSERT_EQ(Vouchers(12).size(), notes + 1) << Boxes();
    EXPECT_EQ(Reserved(order), 0);
    const THeaderStored closed = Reread(order);
    EXPECT_EQ(closed.stat, 4);
    uint8_t key[255] = {};
    std::memcpy(key, &closed, 12);
    key[12] = 1;
    schema::BIZTET_Record row{};
    ASSERT_TRUE(man().Biztet()->btrv(op::kGetEqual, &row, 0, key));
    EXPECT_EQ(row.stat, 4);
}

// Mode D: what the free stock leaves open of an order saved in the window
// stays reserved as far as its article's reservation property allows.
TEST_F(OrderFulfilmentWindowTest, WhatAnOrderLeavesOpenIsReservedAsItsArticleAllows)
{
    Ert().kiszallito = 1;  // the demo's issuing sale code
    Ert().rendeluj = "D";
    schema::AKESZL_Record stock{};
    SetFieldText(stock.raktar, QString::fromLatin1(kWarehouse));
    SetFieldText(stock.cikk, QStringLiteral("RT0001"));
    stock.menny = 8;
    uint8_t key[255] = {};
    ASSERT_TRUE(man().Akeszl()->btrv(op::kInsert, &stock, 0, key));
    const struct {
        const char* article;
        const char* number;
        int quantity;
        double reserved;
    } cases[] = {// The order's row itself takes its quantity off the stock as it is saved.
                 {"P0001", "RV000030", 60, 0},  // no reservation: 36 free delivered, the other 24 not held
                 {"RT0001", "RV000031", 5, 2}};  // whole rows: 3 free delivered, the other 2 held
    for (const auto& c : cases) {
        SCOPED_TRACE(c.article);
        const size_t notes = Vouchers(12).size();
        const THeaderStored order = SaveRowOf(10, QString::fromLatin1(c.number), c.article, nullptr, c.quantity);
        ASSERT_EQ(Vouchers(12).size(), notes + 1) << Boxes();
        ASSERT_NE(Reread(order).stat, 4);
        EXPECT_DOUBLE_EQ(Reserved(order), c.reserved);
    }
}

// Mode D: goods received on an incoming delivery note saved in the window
// go to the order waiting for them, on a delivery note of their own.
TEST_F(OrderFulfilmentWindowTest, GoodsArrivingServeAWaitingOrder)
{
    Ert().kiszallito = 1;  // the demo's issuing sale code
    THeaderStored demoOrder{};
    ASSERT_TRUE(Stored(10, "VR000901", demoOrder));
    ChangeStored(demoOrder, [](THeaderStored& h) { h.stat = 4; }, true);  // delivered already
    const THeaderStored order = SaveVoucher(10, QStringLiteral("RV000020"));  // no mode: it waits
    ASSERT_NE(Reread(order).stat, 4);
    const size_t notes = Vouchers(12).size();
    Ert().rendeluj = "D";
    SaveVoucher(13, QStringLiteral("BE000020"));
    const std::vector<THeaderStored> after = Vouchers(12);
    ASSERT_EQ(after.size(), notes + 1) << Boxes();
    EXPECT_EQ(Reread(order).stat, 4);
}

} // namespace
} // namespace entrytest
