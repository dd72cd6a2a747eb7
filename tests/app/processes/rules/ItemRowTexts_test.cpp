// The texts of document and voucher rows in the three item lists.
#include "app/processes/rules/ItemRowTexts.h"

#include "base/core/TSysr.h"
#include "tests/app/processes/rules/ItemSaveFixture.h"

#include <QLocale>

using namespace forwardtest;
using namespace itemsavetest;
using namespace processes;

namespace {

class ItemRowTextsTest : public ItemSaveTest {
protected:
    void SetUp() override
    {
        ItemSaveTest::SetUp();
        savedSysr_ = Sysr();
        Boxes({{.id = 1, .name = "Bejövő", .numbers = true}, {.id = 2, .name = "Pénzügy"}});
    }
    void TearDown() override
    {
        Sysr() = savedSysr_;
        ItemSaveTest::TearDown();
    }
    TItemBlock Row(int32_t id, TItemList list)
    {
        TItemBlock block = Block(id);
        FillItemRow(block, list, {man_.Protet(), man_.Profej(), man_.Prolog(), names_, {}, kUser});
        return block;
    }
    // Sets the stored voucher's value, type, partner and key.
    void SetVoucher(int32_t id, double value, uint8_t type, bool mailed)
    {
        TItemImage item;
        ASSERT_TRUE(ReadItem(man_.Protet(), id, item));
        auto& voucher = *reinterpret_cast<vouchers::TVoucherItem*>(item.bytes.data());
        voucher.ertek = value;
        voucher.btip = type;
        SetShortString(voucher.kitol, "Kovács Kft.");
        item.Head().postazva = mailed ? 1 : 0;
        const char key[] = "\x01" "SZ000015" "\x07\x03\x0f";
        std::memcpy(item.Head().bizkulcs, key, 12);
        UpdateItem(man_.Protet(), item);
    }

    TSysr savedSysr_;
    QStringList names_{QStringLiteral("Nincs"), QStringLiteral("Sürgős")};
};

} // namespace

// The value keeps the unit-price decimals (not a whole number); the
// identifier is the voucher key where the type is filed by key; a forwarded
// voucher is "Elküldve"; a mailed one shows image 11.
TEST_F(ItemRowTextsTest, AVoucherRowInTheVoucherList)
{
    Items({{.id = 1, .box = 1, .kind = vouchers::kVoucherItem, .number = 7, .title = "Számla 15", .userStatus = 1},
           {.id = 2, .box = 2, .kind = vouchers::kVoucherItem, .from = 1},
           {.id = 3, .box = 1, .kind = vouchers::kVoucherItem, .number = 8, .userStatus = 5}});
    SetVoucher(1, 1234.567, 1, true);
    SetVoucher(3, 10, 15, false);
    Sysr().kpartiz = 2;

    TItemBlock row = Row(1, TItemList::Vouchers);
    EXPECT_EQ(row.caption, QStringLiteral("7"));
    ASSERT_EQ(row.texts.size(), 10);
    EXPECT_EQ(row.texts[0], QStringLiteral("Számla 15"));
    EXPECT_EQ(row.texts[2], QLocale().toString(1234.57, 'f', 2));
    EXPECT_EQ(row.texts[3], QStringLiteral("1 - Vevő számla"));
    EXPECT_EQ(row.texts[4], QStringLiteral("Kovács Kft."));
    EXPECT_EQ(row.texts[5], QStringLiteral("Olvasatlan"));
    EXPECT_EQ(row.texts[7], QStringLiteral("Elküldve"));
    EXPECT_EQ(row.texts[8], QStringLiteral("Sürgős"));
    EXPECT_EQ(row.image, kMailedImage);

    Sysr().iktat[1] = true;
    EXPECT_EQ(Row(1, TItemList::Vouchers).texts[0], QStringLiteral("1-SZ000015-07.03.15"));

    // No type, no copy, a user status beyond the list, not mailed.
    const TItemBlock other = Row(3, TItemList::Vouchers);
    EXPECT_EQ(other.texts[3], QString());
    EXPECT_EQ(other.texts[7], QString());
    EXPECT_EQ(other.texts[8], QString());
    EXPECT_EQ(other.image, -1);
}

// In the list of all items a row shows its identifier, arrival and type; a
// document's row in the voucher list and a voucher's in the document list
// hold no texts.
TEST_F(ItemRowTextsTest, RowsInTheListOfAllItemsAndInTheOtherKindsList)
{
    Items({{.id = 1, .box = 1, .number = 3, .title = "Ajánlat"},
           {.id = 2, .box = 1, .kind = vouchers::kVoucherItem, .number = 4, .title = "Számla 16"}});
    SetVoucher(2, 10, 2, false);
    const TItemBlock document = Row(1, TItemList::All);
    EXPECT_EQ(document.texts, (QStringList{QStringLiteral("Ajánlat"), QStringLiteral("07.03.15"),
                                           QStringLiteral("Dokumentum")}));
    EXPECT_EQ(Row(2, TItemList::All).texts, (QStringList{QStringLiteral("Számla 16"), QStringLiteral("07.03.15"),
                                                         QStringLiteral("2 - Szállító számla")}));
    EXPECT_TRUE(Row(1, TItemList::Vouchers).texts.isEmpty());
    EXPECT_TRUE(Row(2, TItemList::Documents).texts.isEmpty());
}

TEST_F(ItemRowTextsTest, ADocumentRowInTheDocumentList)
{
    Items({{.id = 1, .box = 1, .status = vouchers::kItemAccepted, .number = 3, .title = "Ajánlat"}});
    TItemImage item;
    ASSERT_TRUE(ReadItem(man_.Protet(), 1, item));
    auto& document = *reinterpret_cast<vouchers::TDocumentItem*>(item.bytes.data());
    SetShortString(document.kitol, "Kovács Kft.");
    SetShortString(document.kinek, "Nagy Péter");
    document.doktipus = 2;
    UpdateItem(man_.Protet(), item);

    const TItemBlock row = Row(1, TItemList::Documents);
    ASSERT_EQ(row.texts.size(), 10);
    EXPECT_EQ(row.texts[0], QStringLiteral("Ajánlat"));
    EXPECT_EQ(row.texts[1], QStringLiteral("level.txt"));
    EXPECT_EQ(row.texts[3], QStringLiteral("Fax"));
    EXPECT_EQ(row.texts[4], QStringLiteral("Kovács Kft."));
    EXPECT_EQ(row.texts[5], QStringLiteral("Nagy Péter"));
    EXPECT_EQ(row.texts[6], QString());
    EXPECT_EQ(row.texts[7], QStringLiteral("Elfogadva"));
    EXPECT_EQ(row.texts[8], QStringLiteral("Elfogadva"));
    EXPECT_EQ(row.texts[9], QStringLiteral("Nincs"));
}
