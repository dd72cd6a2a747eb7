// The save books its rows on their storage boxes when the warehouse keeps
// its stock per box, through the location rules of app/stock.
#include "app/vouchers/Invalidation.h"
#include "app/vouchers/TTetelSave.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCIK.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace vouchertest {
namespace {

namespace op = engine::op;
using vouchers::SetText;

constexpr int32_t kBox = 7;

// RAKT01 is a box-managed warehouse whose box 7 holds 10 of CIKK1.
class SaveBoxesTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("LOKBOX.BDT"), QStringLiteral("LOKCIK.BDT")});
        MakeBoxManaged(kBox);
        // The starting 10 is the base of the figures below: taking 4 leaves 6, and adding 4 gives
        // 14.
        auto held = Zero<schema::LOKCIK_Record>();
        held.box = kBox;
        SetText(held.ckod, kArticle);
        held.menny = 10;
        InsertRecord(man_.Lokcik(), held);
    }
    // Adds the box contents to the base copy, so that a refused save is also caught if it leaves a
    // changed box quantity behind.
    TStoreCopy CopyWithBoxes()
    {
        TStoreCopy copy = CopyOfStore();
        copy.merge(CopyOfCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("LOKCIK.BDT")}));
        return copy;
    }
};

TEST_F(SaveBoxesTest, AnInvoiceTakesItsGoodsOutOfTheBoxAndABoxGoingBelowZeroRefusesTheSave)
{
    auto settings = Settings();
    settings.rakthely = true;
    vouchers::TTetelSave saver(settings);
    saver.BindTables(&man_);
    vouchers::TSideLists sides(1);
    // An item's sideList counts from one: the value 1 set on items[0] below means sides[0], and so
    // box 7.
    sides[0].box = kBox;
    // The saver is given the address only, so the list has to stay alive through each save made
    // with it.
    saver.SideLists = &sides;
    TItems items;
    THeader header = Invoice("SZ1", {{400, 4}}, items);
    SetText(header.kulso_rakt, kWarehouse);
    items[0].sideList = 1;
    ASSERT_TRUE(SaveNew(saver, header, items, 1)) << boxes_.LastBox().Text.toStdString();
    EXPECT_DOUBLE_EQ(InBox(kBox), 6);

    THeader over = Invoice("SZ2", {{2000, 20}}, items);
    SetText(over.kulso_rakt, kWarehouse);
    // Invoice has filled the items anew, so the link to the side list must be set again. Asking
    // for 20 when 6 are left gives the -14 in the message.
    items[0].sideList = 1;
    const TStoreCopy before = CopyWithBoxes();
    EXPECT_FALSE(SaveNew(saver, over, items, 1));
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A CIKK1 cikkből a mennyiség negatív értékre csökkent (-14)"));
    // The refusal comes from a box movement inside the save, so this proves that nothing posted
    // along the way stays in the store.
    EXPECT_EQ(CopyWithBoxes(), before);
}

TEST_F(SaveBoxesTest, ARevalidationTheBoxCannotServeIsRefusedWithTheBoxesReason)
{
    auto settings = Settings();
    settings.rakthely = true;
    vouchers::TTetelSave saver(settings);
    saver.BindTables(&man_);
    vouchers::TSideLists sides(1);
    sides[0].box = kBox;
    saver.SideLists = &sides;
    TItems items;
    THeader header = Invoice("SZ1", {{400, 4}}, items);
    SetText(header.kulso_rakt, kWarehouse);
    items[0].sideList = 1;
    ASSERT_TRUE(SaveNew(saver, header, items, 1)) << boxes_.LastBox().Text.toStdString();
    // Both headers start from the stored record, and the same pair is handed on to the
    // revalidation, together with pos.
    THeader copy = Stored(header), work = copy;
    int32_t pos = 0;
    bool stopped = false;
    ASSERT_TRUE(vouchers::InvalidateVoucher(man_, settings, true, 0, stopped, pos, copy, work));
    // The void returns the 4 pieces: 6 + 4 = 10.
    EXPECT_DOUBLE_EQ(InBox(kBox), 10);

    // Meanwhile the box gave away all but 2.
    schema::LOKCIK_Record held{};
    uint8_t key[255] = {};
    // The key of a box's stock is the box number in four bytes followed by the article code in
    // eight.
    std::memcpy(key, &kBox, 4);
    // The cast gives SetText an array of eight characters, so it knows the field length inside the
    // raw key buffer.
    SetText(*reinterpret_cast<char(*)[8]>(key + 4), kArticle);
    ASSERT_TRUE(man_.Lokcik()->btrv(op::kGetEqual, &held, 0, key));
    // Written straight into the table, past the save. The voucher needs 4, so its revalidation
    // would end at 2 - 4 = -2.
    held.menny = 2;
    ASSERT_TRUE(man_.Lokcik()->btrv(op::kUpdate, &held, 0, key));
    const TStoreCopy before = CopyWithBoxes();
    // Counted beforehand so that the check after the call proves a new message, and LastBox cannot
    // be one left from an earlier step.
    const size_t shown = boxes_.Boxes().size();
    vouchers::ValidateVoucher(man_, settings, 0, stopped, pos, copy, work);
    ASSERT_GT(boxes_.Boxes().size(), shown);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A CIKK1 cikkből a mennyiség negatív értékre csökkent (-2)"));
    // The voucher must remain void: its status is still 0 and, by the next check, neither the
    // store nor the box has moved.
    EXPECT_EQ(Stored(header).stat, 0);
    EXPECT_EQ(CopyWithBoxes(), before);
}

// A delivery note to the box-managed warehouse as partner puts its goods
// into the box; its void takes them out again and its revalidation puts
// them back.
TEST_F(SaveBoxesTest, TheVoidOfANoteToTheBoxManagedWarehouseUndoesItsBoxMovement)
{
    auto settings = Settings();
    settings.rakthely = true;
    vouchers::TTetelSave saver(settings);
    saver.BindTables(&man_);
    vouchers::TSideLists sides(1);
    sides[0].box = kBox;
    saver.SideLists = &sides;
    TItems items;
    THeader header = Invoice("SL1", {{400, 4}}, items);
    // Type 12 with the warehouse as partner turns the movement round: the goods go into the box,
    // 10 + 4 = 14, where the invoices of the other tests take them out.
    header.btip = 12;
    SetText(header.ugyf, kWarehouse);
    items[0].sideList = 1;
    ASSERT_TRUE(SaveNew(saver, header, items, 1)) << boxes_.LastBox().Text.toStdString();
    EXPECT_DOUBLE_EQ(InBox(kBox), 14);
    THeader copy = Stored(header), work = copy;
    int32_t pos = 0;
    bool stopped = false;
    ASSERT_TRUE(vouchers::InvalidateVoucher(man_, settings, true, 0, stopped, pos, copy, work));
    // The void has to take out what the note put in, 14 - 4 = 10. Repeating the original direction
    // would give 18.
    EXPECT_DOUBLE_EQ(InBox(kBox), 10);
    vouchers::ValidateVoucher(man_, settings, 0, stopped, pos, copy, work);
    EXPECT_NE(Stored(header).stat, 0);
    EXPECT_DOUBLE_EQ(InBox(kBox), 14);
}

} // namespace
} // namespace vouchertest
