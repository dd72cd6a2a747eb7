// The external warehouse of a voucher whose save was refused: posting it
// again stores the warehouse the user gave, under a parameter set that does
// not keep the warehouse between vouchers.
#include "tests/app/voucherentry/EntryFixture.h"

#include "app/voucherentry/TBizfejFormInt.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/WINPAR.h"
#include "tests/kit/TestRecords.h"

#include <QLineEdit>

#include <cstring>

namespace entrytest {
namespace {

namespace op = engine::op;

constexpr const char* kOtherWarehouse = "R00002";

class WarehouseAfterRefusedSaveTest : public EntryTest {
protected:
    // The demo's parameter sets show the warehouse but do not keep it (1).
    void ShowWarehouseOnly()
    {
        auto set = Zero<schema::WINPAR_Record>();
        uint8_t key[255] = {};
        for (bool more = man().Winpar()->btrv(op::kGetFirst, &set, 0, key); more;
             more = man().Winpar()->btrv(op::kGetNext, &set, 0, key)) {
            set.kulsrakt = 1;
            ASSERT_TRUE(man().Winpar()->btrv(op::kUpdate, &set, 0, key));
        }
    }
    // A second external warehouse, a copy of the demo's.
    void AddOtherWarehouse()
    {
        schema::UGYFEL_Record warehouse{};
        uint8_t key[255] = {};
        std::memcpy(key, kWarehouse, 6);
        ASSERT_TRUE(man().Ugyfel()->btrv(op::kGetEqual, &warehouse, 0, key));
        std::memcpy(warehouse.kod, kOtherWarehouse, 6);
        InsertRecord(man().Ugyfel(), warehouse);
    }
    // The total stock record of the article in the other warehouse.
    void PutOtherStock(const char* article, float quantity)
    {
        auto balance = Zero<schema::AKESZL_Record>();
        std::memcpy(balance.raktar, kOtherWarehouse, 6);
        Put(balance.cikk, article);
        balance.menny = quantity;
        InsertRecord(man().Akeszl(), balance);
    }
    float OtherStock(const char* article)
    {
        auto balance = Zero<schema::AKESZL_Record>();
        uint8_t key[255] = {};
        std::memcpy(key, kOtherWarehouse, 6);
        Put(reinterpret_cast<char(&)[8]>(key[6]), article);
        return man().Akeszl()->btrv(op::kGetEqual, &balance, 0, key) ? balance.menny : -99999;
    }
};

TEST_F(WarehouseAfterRefusedSaveTest, AVoucherPostedAgainAfterARefusedSaveKeepsItsWarehouse)
{
    ShowWarehouseOnly();
    AddOtherWarehouse();
    Sysr().minkeszl = Sysr().minstop = true;
    TBizfejForm* form = Open(1);
    ASSERT_TRUE(form);
    ASSERT_EQ(form->ParamSet.kulsrakt, 1);
    const double ownWarehouse = Stock("P0001");

    form->BtnUj->click();
    form->bszam->setText(QStringLiteral("SZ000201"));
    form->ugyf->setText(QString::fromLatin1(kCustomer));
    // The warehouse comes with the voucher (a note, an order): the field
    // itself is shown, not typed, under this set.
    form->kulso_rakt->setText(QString::fromLatin1(kOtherWarehouse));
    form->BtnUj->click();
    TFkv32Tet* items = form->ItemWindow();
    ASSERT_TRUE(items->isVisible()) << Boxes();
    TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("2"), QStringLiteral("2490")});

    // No stock there yet: the save is refused and changes nothing.
    const TStoreCopy before = EveryRecordFile();
    items->BtnRendben->click();
    ASSERT_TRUE(items->isVisible()) << Boxes();
    EXPECT_TRUE(Shown(QStringLiteral("Mínusz készlet"))) << Boxes();
    EXPECT_EQ(ChangedFiles(before, EveryRecordFile()), QString()) << "the store is as before";
    EXPECT_EQ(FieldText(form->Header.kulso_rakt), QString::fromLatin1(kOtherWarehouse));

    // The stock arrives meanwhile; posted again, the voucher is saved there.
    PutOtherStock("P0001", 5);
    items->BtnRendben->click();
    vouchers::THeader stored{};
    ASSERT_TRUE(Stored(1, "SZ000201", stored)) << Boxes();
    EXPECT_EQ(QByteArray(stored.kulso_rakt, 6), QByteArray(kOtherWarehouse));
    EXPECT_FLOAT_EQ(OtherStock("P0001"), 3);
    EXPECT_FLOAT_EQ(Stock("P0001"), ownWarehouse) << "the article's own warehouse did not move";
    // The next voucher starts without it, as the set asks.
    EXPECT_TRUE(form->kulso_rakt->text().trimmed().isEmpty());
}

} // namespace
} // namespace entrytest
