// Boxes and items of the process manager's item lists, with memo records
// of their own and the year's voucher files.
#pragma once

#include "tests/app/processes/rules/ForwardingFixture.h"

#include <QByteArray>

namespace forwardtest {

// Works on the stored records behind man_: Memo and Change read an item by id, alter the image and
// write it back with UpdateItem, while Box and StoredIds read the files again, so a test compares
// what is stored. The voucher tables are created after the base SetUp because they go into its
// installation_. A failed ASSERT leaves only the helper, and the test body runs on.
class ItemsTest : public ForwardingTest {
protected:
    void SetUp() override
    {
        ForwardingTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("ALTFEJ.BDT"),
                             QStringLiteral("ALTTET.BDT")});
    }
    // Gives the item a memo record (id memoId) in its box holding text.
    void Memo(int32_t itemId, int32_t memoId, const QByteArray& text)
    {
        processes::TItemImage item;
        ASSERT_TRUE(processes::ReadItem(man_.Protet(), itemId, item));
        // The fixed head is followed by the text without a terminator: five bytes of text make
        // kFixedFilingLength + 5. DataLen carries that sum in 16 bits, so it must stay below
        // 65536.
        std::vector<uint8_t> bytes(vouchers::kFixedFilingLength + size_t(text.size()), 0);
        auto& head = *reinterpret_cast<schema::PROTET_Record*>(bytes.data());
        head.folyamat = item.Head().folyamat;
        head.tipus = vouchers::kMemoItem;
        head.azon = memoId;
        std::memcpy(bytes.data() + vouchers::kFixedFilingLength, text.constData(), size_t(text.size()));
        uint8_t key[255] = {};
        man_.Protet()->DataLen = uint16_t(bytes.size());
        ASSERT_TRUE(man_.Protet()->btrv(engine::op::kInsert, bytes.data(), 0, key)) << man_.Protet()->Status;
        // Reads the item again so that UpdateItem follows a read of this item and not the insert
        // of the memo.
        ASSERT_TRUE(processes::ReadItem(man_.Protet(), itemId, item));
        item.Head().memo = memoId;
        processes::UpdateItem(man_.Protet(), item);
    }
    // Changes the stored item.
    template <typename Edit>
    void Change(int32_t itemId, Edit change)
    {
        processes::TItemImage item;
        ASSERT_TRUE(processes::ReadItem(man_.Protet(), itemId, item));
        change(item);
        processes::UpdateItem(man_.Protet(), item);
    }
    schema::PROFEJ_Record Box(int32_t id)
    {
        schema::PROFEJ_Record box{};
        uint8_t key[255] = {};
        // The lookup on key 1 takes the id's bytes at the start of a zeroed buffer.
        std::memcpy(key, &id, sizeof id);
        EXPECT_TRUE(QuietOp(*man_.Profej(), engine::op::kGetEqual, &box, sizeof box, 1, key));
        return box;
    }
    std::vector<int32_t> StoredIds()
    {
        std::vector<int32_t> ids;
        for (const processes::TItemImage& item : StoredItems(man_.Protet()))
            ids.push_back(item.Head().azon);
        return ids;
    }
};

} // namespace forwardtest
