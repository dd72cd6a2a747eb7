// The save's generated vouchers as the voucher window saves: its saver takes
// the running program's settings.
#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrfStdDates.h"
#include "base/settings/Tkesz.h"
#include "engine/btrcall.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/ONKLTG.h"
#include "schema/records/UTKALK.h"
#include "tests/app/voucherentry/HeaderFixture.h"
#include "tests/kit/TestRecords.h"

#include <QDate>

#include <cstring>

namespace entrytest {
namespace {

namespace op = engine::op;

constexpr uint16_t kCostCode = 951;

class SaveEffectsTest : public HeaderTest {
protected:
    ~SaveEffectsTest() override { Kesz() = Tkesz(); }
};

// With "onlinekltg" on, an invoice saved in the window issues its article
// at the unit cost of the article's layer, on a cost voucher of its own.
TEST_F(SaveEffectsTest, AnInvoiceSavedInTheWindowGetsItsOnlineCostVoucher)
{
    Kesz().onlinekltg = true;
    schema::MOZGAS_Record movement{};
    movement.kod = kCostCode;
    Put(movement.nev, "Online költség");
    Put(movement.fk1, "5");
    Put(movement.fk2, "26");
    Put(movement.fk3, "");
    Put(movement.fk4, "");
    movement.ervenyes = 1;
    uint8_t key[255] = {};
    ASSERT_TRUE(man().Mozgas()->btrv(op::kInsert, &movement, 0, key));
    // The demo's own units (its articles' cost-of-goods codes) make way for
    // the general one below.
    schema::UTKALK_Record unit{};
    while (man().Utkalk()->btrv(op::kGetFirst, &unit, 0, key))
        ASSERT_TRUE(man().Utkalk()->btrv(op::kDelete, &unit, 0, key));
    unit = {};
    std::memset(&unit, ' ', sizeof unit);
    Put(unit.nev, "Általános");
    Put(unit.cikk, "");
    Put(unit.mszam, "");
    unit.kiad = 0;
    unit.agkltg = kCostCode;
    ASSERT_TRUE(man().Utkalk()->btrv(op::kInsert, &unit, 0, key));
    schema::ONKLTG_Record layer{};
    layer.azon = 1;
    Put(layer.cikk, "P0001");
    const QDate today = QDate::currentDate();
    layer.kezdet = TPrfStdDates::DatumToDate(PackedDate{uint8_t(today.year() / 100), uint8_t(today.year() % 100), 1, 1});
    layer.menny = 40;
    layer.ertek = 1000;
    ASSERT_TRUE(man().Onkltg()->btrv(op::kInsert, &layer, 0, key));

    const THeaderStored invoice = SaveVoucher(1, QStringLiteral("SZ990001"));
    THeaderStored cost = invoice;
    cost.btip = 0;
    THeaderStored found{};
    std::memcpy(key, &cost, vouchers::kVoucherKeyLength);
    ASSERT_TRUE(man().Bizfej()->btrv(op::kGetEqual, &found, 0, key)) << Boxes();
    EXPECT_EQ(found.etip, 24);
    EXPECT_EQ(found.stat, 2);
    vouchers::TRow row{};
    key[vouchers::kVoucherKeyLength] = 1;
    ASSERT_TRUE(man().Biztet()->btrv(op::kGetEqual, &row, 0, key));
    EXPECT_EQ(Unpacked(row.kod), kCostCode);
    EXPECT_EQ(Unpacked(row.onkltg), 1);
    EXPECT_DOUBLE_EQ(Unpacked(row.ertek), 25);  // one of the layer's 40 at 1000
}

} // namespace
} // namespace entrytest
