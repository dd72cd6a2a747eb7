// The row companion: its handle, its batch numbers held once, the side rows
// of a stored item read back, and the companions a voucher no longer holds.
#include "app/vouchers/TetelRow.h"

#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"
#include "schema/records/BIZVAR.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

using namespace vouchertest;
using vouchers::TItems;
using vouchers::TSideLists;
using vouchers::TTetelRow;

namespace {

// Fills a batch number field as the tables hold it: the text, then blanks up to 15 characters,
// with no terminator. "B1" is followed by 13 blanks. The text may have at most 15 characters,
// because its full length is copied.
void Charge(char (&field)[15], const char* text)
{
    std::memset(field, ' ', 15);
    std::memcpy(field, text, std::strlen(text));
}

// Handles count from one, so handle 1 is the first element of the lists and 0 means no companion.
// With two companions 3 is already outside, and the largest 32-bit value checks that the range
// test does not wrap round.
TEST(TetelRow, AHandleOutsideTheListsIsNone)
{
    TSideLists lists;
    const TTetelRow first = TTetelRow::Create(lists);
    const TTetelRow second = TTetelRow::Create(lists);
    EXPECT_EQ(first.Handle(), 1U);
    EXPECT_EQ(second.Handle(), 2U);
    const struct {
        uint32_t handle;
        bool none;
    } cases[] = {{0, true}, {1, false}, {2, false}, {3, true}, {0xFFFFFFFF, true}};
    for (const auto& c : cases)
        EXPECT_EQ(TTetelRow(lists, c.handle).IsNone(), c.none) << c.handle;
}

TEST(TetelRow, ABatchNumberIsHeldOnce)
{
    TSideLists lists;
    const TTetelRow row = TTetelRow::Create(lists);
    char b1[15], b2[15];
    Charge(b1, "B1");
    Charge(b2, "B2");
    EXPECT_TRUE(row.AddCharge(b1, 5));
    EXPECT_TRUE(row.AddCharge(b2, 1));
    EXPECT_FALSE(row.AddCharge(b1, 7)) << "the same 15 characters again";
    ASSERT_EQ(row.Lists().batches.size(), 2U);
    // The first quantity stays: a repeated number neither replaces 5 by 7 nor adds up to 12.
    EXPECT_DOUBLE_EQ(row.Lists().batches[0].menny, 5);
}

// The kept companions are renumbered in the order in which the items first name them. Item 0 names
// 4, which becomes 1; item 2 names 2, which becomes 2; item 3 names 4 again and gets 1 as well.
// Companions 1 and 3 are named by no item and go, and the handle 9 becomes 0.
TEST(TetelRow, CompanionsNoItemHoldsAreDroppedAndTheHandlesFollow)
{
    TSideLists lists(4);
    // The box numbers mark companions 2 and 4, so the checks can tell which one ended up in which
    // place.
    lists[1].box = 22;
    lists[3].box = 44;
    TItems items{};
    items[0].sideList = 4;
    items[1].sideList = 0;
    items[2].sideList = 2;
    items[3].sideList = 4;  // two rows on one companion keep sharing it
    items[4].sideList = 9;  // no such companion
    vouchers::DropUnheldTetelRows(lists, items, 5);
    ASSERT_EQ(lists.size(), 2U);
    EXPECT_EQ(Unpacked(items[0].sideList), 1U);
    EXPECT_EQ(lists[0].box, 44);
    EXPECT_EQ(Unpacked(items[2].sideList), 2U);
    EXPECT_EQ(lists[1].box, 22);
    EXPECT_EQ(Unpacked(items[3].sideList), 1U);
    EXPECT_EQ(Unpacked(items[1].sideList), 0U);
    EXPECT_EQ(Unpacked(items[4].sideList), 0U);
}

// Adds nothing to VoucherTest but a suite name of its own, and uses its manager to write the rows
// that Load reads back.
class TetelRowLoadTest : public VoucherTest {};

TEST_F(TetelRowLoadTest, TheStoredSideRowsOfTheItemLineComeBack)
{
    vouchers::THeader header{};
    header.btip = 2;
    std::memcpy(header.bszam, "BE000001", 8);
    header.bdatum[0] = 7;
    header.bdatum[1] = 3;
    header.bdatum[2] = 10;
    // Gives a side row its key: the first 12 bytes of the header, then the item line and the
    // component line. The copy overwrites the start of the record, so it comes before the other
    // fields are filled.
    const auto keyed = [&](auto& record, uint8_t line, uint8_t component) {
        std::memcpy(&record, &header, 12);
        record.sor = line;
        record.komp = component;
    };
    auto row = Zero<schema::BIZTET_Record>();
    std::memcpy(&row, &header, 12);
    row.sor = 2;
    row.lokazon = 77;
    InsertRecord(man_.Biztet(), row);
    for (uint8_t component : {1, 2}) {
        auto part = Zero<schema::BIZVAR_Record>();
        keyed(part, 2, component);
        std::memcpy(part.kckod, component == 1 ? "ALKAT1  " : "ALKAT2  ", 8);
        // The quantity equals the component's number, so a swapped pair of rows would fail the
        // check for 2 below.
        part.menny = float(component);
        InsertRecord(man_.Bizvar(), part);
    }
    auto otherLine = Zero<schema::BIZVAR_Record>();
    keyed(otherLine, 3, 1);
    InsertRecord(man_.Bizvar(), otherLine);
    // Component 0 stands for the item itself, and a higher number gives the batch row to that
    // component. Two of the four rows end up in the item's own list, B1 with 5 and S9 with 1.
    const struct {
        uint8_t component;
        const char* charge;
        uint8_t kind;
        double quantity;
    } batches[] = {
        {0, "B1", 2, 5},  {0, "S9", 1, 0},  // a serial number counts one piece
        {0, "B1", 2, 5},                    // the second leg of a consignment
        {1, "B1", 2, 10},                   // the component's own rows
    };
    for (const auto& b : batches) {
        auto batch = Zero<schema::BIZMIN_Record>();
        keyed(batch, 2, b.component);
        Charge(batch.charge, b.charge);
        batch.sarzstip = b.kind;
        batch.menny = b.quantity;
        InsertRecord(man_.Bizmin(), batch);
    }

    TSideLists lists;
    const TTetelRow companion = TTetelRow::Create(lists);
    companion.Load(*man_.Biztet(), *man_.Bizvar(), man_.Bizmin(), header, 2, true);
    const vouchers::TItemSideList& side = companion.Lists();
    EXPECT_EQ(side.box, 77);
    ASSERT_EQ(side.components.size(), 2U);
    EXPECT_EQ(QByteArray(side.components[1].kckod, 8), QByteArray("ALKAT2  "));
    EXPECT_FLOAT_EQ(Unpacked(side.components[1].menny), 2);
    // The component's own rows are its serial table, the other has none.
    const std::vector<vouchers::TBatchEntry>* own = vouchers::ComponentSerials(side, side.components[0]);
    ASSERT_TRUE(own);
    ASSERT_EQ(own->size(), 1U);
    // The same text B1 is held for the item with 5 and for component 1 with 10. Numbers are
    // compared within one owner and not across the whole line.
    EXPECT_DOUBLE_EQ((*own)[0].menny, 10);
    EXPECT_FALSE(vouchers::ComponentSerials(side, side.components[1]));
    ASSERT_EQ(side.batches.size(), 2U);
    EXPECT_EQ(QByteArray(side.batches[0].charge, 2), QByteArray("B1"));
    EXPECT_DOUBLE_EQ(side.batches[0].menny, 5);
    EXPECT_EQ(QByteArray(side.batches[1].charge, 2), QByteArray("S9"));
    EXPECT_DOUBLE_EQ(side.batches[1].menny, 1);

    // A second companion over the same stored line, loaded with no batch table and with the box
    // switched off. Both are optional inputs of Load, and the null table pointer must be accepted.
    const TTetelRow plain = TTetelRow::Create(lists);
    plain.Load(*man_.Biztet(), *man_.Bizvar(), nullptr, header, 2, false);
    EXPECT_EQ(plain.Lists().box, 0) << "without boxes the stored box is not read";
    EXPECT_TRUE(plain.Lists().batches.empty()) << "without batch rows none are read";
}

// Lines stored as 1 and 3 keep their numbers, and the batch rows of 3 go
// to line 3 (the second), not to a line renumbered away; a row of a line
// the item has not (2) is left.
TEST_F(TetelRowLoadTest, ComponentLinesKeepTheirStoredNumbersAndTheirBatchRows)
{
    vouchers::THeader header{};
    header.btip = 2;
    std::memcpy(header.bszam, "BE000002", 8);
    const auto keyed = [&](auto& record, uint8_t component) {
        std::memcpy(&record, &header, 12);
        record.sor = 1;
        record.komp = component;
    };
    // The numbers leave a gap on purpose: numbered by place, the second component would be 2 and
    // would wrongly pick up K2.
    for (uint8_t component : {1, 3}) {
        auto part = Zero<schema::BIZVAR_Record>();
        keyed(part, component);
        // The first character of the code repeats the stored number, '1' or '3', so the check can
        // tell that number and record still belong together.
        part.kckod[0] = char('0' + component);
        InsertRecord(man_.Bizvar(), part);
    }
    // K2 points at component 2, which the item has not, and K3 comes twice to show that numbers
    // are held once within a component too.
    const struct {
        uint8_t component;
        const char* charge;
    } batches[] = {{2, "K2"}, {3, "K3"}, {3, "K3"}, {3, "L3"}};
    for (const auto& b : batches) {
        auto batch = Zero<schema::BIZMIN_Record>();
        keyed(batch, b.component);
        Charge(batch.charge, b.charge);
        batch.sarzstip = 2;
        batch.menny = 1;
        InsertRecord(man_.Bizmin(), batch);
    }
    TSideLists lists;
    const TTetelRow companion = TTetelRow::Create(lists);
    companion.Load(*man_.Biztet(), *man_.Bizvar(), man_.Bizmin(), header, 1, false);
    const vouchers::TItemSideList& side = companion.Lists();
    ASSERT_EQ(side.components.size(), 2U);
    EXPECT_EQ(side.components[0].sor, 1);
    EXPECT_EQ(side.components[1].sor, 3);
    EXPECT_EQ(side.components[1].kckod[0], '3');
    EXPECT_FALSE(vouchers::ComponentSerials(side, side.components[0]));
    const std::vector<vouchers::TBatchEntry>* third = vouchers::ComponentSerials(side, side.components[1]);
    ASSERT_TRUE(third);
    ASSERT_EQ(third->size(), 2U) << "K3 once, L3";
    EXPECT_EQ(QByteArray((*third)[0].charge, 2), QByteArray("K3"));
    EXPECT_EQ(QByteArray((*third)[1].charge, 2), QByteArray("L3"));
    // The row of component 2 is not handed to the item either; just rows with component 0 belong
    // in this list.
    EXPECT_TRUE(side.batches.empty());
}

} // namespace
