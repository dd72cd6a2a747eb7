// The row companions of the item window: they move with their grid rows,
// and a stored voucher's batch rows come back with its rows, so changing the
// voucher keeps them.
#include "tests/app/voucherentry/EntryFixture.h"

#include "app/voucherentry/TfrmGyariszamKi.h"
#include "app/vouchers/TetelRow.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QTest>

#include <cstring>
#include <vector>

namespace entrytest {
namespace {

using vouchers::TTetelRow;

const TTypedRow kRowCompanionsRow{QStringLiteral("P0001"), QStringLiteral("3"), QStringLiteral("100")};

// A companion holding one batch number, as the serial-number entry leaves it.
uint32_t CompanionWithBatch(TBizfejForm* form, const char* charge, double quantity)
{
    const TTetelRow companion = TTetelRow::Create(form->SideLists);
    char number[15];
    std::memset(number, ' ', 15);
    std::memcpy(number, charge, std::strlen(charge));
    companion.AddCharge(number, quantity);
    return companion.Handle();
}

QByteArray FirstCharge(const TTetelRow& companion)
{
    if (companion.IsNone() || companion.Lists().batches.empty())
        return {};
    return QByteArray(companion.Lists().batches[0].charge, 15).trimmed();
}

class RowCompanionsTest : public EntryTest {
protected:
    // P0001 kept by batches, with 10 of batch B1 in the warehouse.
    void BatchArticle() { PutBatchArticle(2, 10); }
    // The stored batch rows of the voucher's own items.
    std::vector<QByteArray> StoredCharges(const vouchers::THeader& header)
    {
        std::vector<QByteArray> charges;
        schema::BIZMIN_Record batch{};
        uint8_t key[255] = {};
        std::memcpy(key, &header, 12);
        for (bool found = man().Bizmin()->btrv(engine::op::kGetGreaterOrEqual, &batch, 0, key);
             found && std::memcmp(&batch, &header, 12) == 0;
             found = man().Bizmin()->btrv(engine::op::kGetNext, &batch, 0, key))
            charges.push_back(QByteArray(batch.charge, 15).trimmed());
        return charges;
    }
    ~RowCompanionsTest() override { Sysr().bizmin = false; }
};

TEST_F(RowCompanionsTest, ADeletedRowTakesItsCompanionAndTheOthersKeepTheirs)
{
    TBizfejForm* form = Open(1);
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("TR000001"), QString::fromLatin1(kCustomer))) << Boxes();
    TFkv32Tet* items = form->ItemWindow();
    for (int i = 0; i < 3; ++i)
        TypeRow(items, kRowCompanionsRow);
    items->BtnUj->click();     // the third row closed, a fourth begun
    items->tetelek->Escape();  // the fourth dropped
    items->tetelek->Escape();  // browse
    ASSERT_EQ(items->tetelek->DataRowCount(), 3);
    const char* charges[] = {"A1", "B2", "C3"};
    for (int row = 1; row <= 3; ++row)
        items->tetelek->SetRowObject(row, CompanionWithBatch(form, charges[row - 1], 3));
    items->tetelek->SetCellPos(TFkv32Tet::cKod, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return items->tetelek->Row() == 2; }));
    items->BtnTorol->click();
    ASSERT_EQ(items->tetelek->DataRowCount(), 2);
    items->tetelek->FillVar();
    items->FillTetelRow(2);
    EXPECT_EQ(FirstCharge(TTetelRow(form->SideLists, form->Items()[0].sideList)), QByteArray("A1"));
    EXPECT_EQ(FirstCharge(TTetelRow(form->SideLists, form->Items()[1].sideList)), QByteArray("C3"))
        << "the third row's companion moved up with it, not the deleted one's";
}

TEST_F(RowCompanionsTest, AChangedVoucherKeepsTheBatchRowsOfItsItems)
{
    BatchArticle();
    TBizfejForm* form = Open(1);
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("TB000001"), QString::fromLatin1(kCustomer))) << Boxes();
    TFkv32Tet* items = form->ItemWindow();
    // The batch row opens the serial window by itself; the batch is given below.
    bool asked = false;
    WhenModal<TfrmGyariszamKi>([&asked](TfrmGyariszamKi* window) {
        asked = true;
        window->reject();
    });
    TypeRow(items, kRowCompanionsRow);
    EXPECT_TRUE(asked);
    items->tetelek->SetRowObject(1, CompanionWithBatch(form, "B1", 3));
    items->BtnRendben->click();
    ASSERT_FALSE(items->isVisible()) << Boxes();
    form->BtnPardon->click();
    vouchers::THeader stored{};
    ASSERT_TRUE(Stored(1, "TB000001", stored)) << Boxes();
    ASSERT_EQ(StoredCharges(stored), std::vector<QByteArray>{"B1"});
    const double firstValue = stored.ertek;

    // The voucher opened for change: its row shows its batch again.
    form->Header = stored;
    man().Bizfej()->GetPosition(form->CurrentPosition);
    form->BtnModos->click();
    ASSERT_EQ(form->EditMode, 2) << Boxes();
    form->BtnModos->click();
    ASSERT_TRUE(items->isVisible()) << Boxes();
    EXPECT_EQ(FirstCharge(items->TetelRow(1)), QByteArray("B1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return items->tetelek->Mode() == TXGrid::mdModify; }, 3000));
    TypeInto(items, TFkv32Tet::cEgysegar, QStringLiteral("120"));
    Tab(items);
    items->BtnRendben->click();
    EXPECT_FALSE(items->isVisible()) << Boxes();
    ASSERT_TRUE(Stored(1, "TB000001", stored));
    EXPECT_GT(Unpacked(stored.ertek), firstValue) << "the dearer price is saved";
    EXPECT_EQ(StoredCharges(stored), std::vector<QByteArray>{"B1"}) << "and the batch row with it";
}

} // namespace
} // namespace entrytest
