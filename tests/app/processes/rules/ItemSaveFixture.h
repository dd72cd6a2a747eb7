// The items of ForwardingTest with the year's voucher files, and the rows
// of the process manager's lists made of stored items.
#pragma once

#include "app/processes/rules/ItemBlocks.h"
#include "app/processes/rules/ItemRecords.h"
#include "base/tables/OwnCompany.h"
#include "tests/app/processes/rules/ForwardingFixture.h"

namespace itemsavetest {

inline const QStringList kVoucherTables{QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"),
                                        QStringLiteral("BIZDEV.BDT")};

// The list row of a stored item: the item as shown and its position.
inline processes::TItemBlock StoredBlock(TTopFile* protet, int32_t id)
{
    processes::TItemBlock block;
    processes::TItemImage own;
    EXPECT_TRUE(processes::ReadItem(protet, id, own)) << id;
    EXPECT_TRUE(protet->GetPosition(block.position));
    EXPECT_TRUE(processes::ReadShownItem(protet, id, block.item));
    return block;
}

inline vouchers::TVoucherItem& Voucher(processes::TItemBlock& block)
{
    return *reinterpret_cast<vouchers::TVoucherItem*>(block.item.bytes.data());
}
inline vouchers::TDocumentItem& Document(processes::TItemBlock& block)
{
    return *reinterpret_cast<vouchers::TDocumentItem*>(block.item.bytes.data());
}

template <size_t N>
QString Text(const uint8_t (&field)[N])
{
    return FromCp1250(QByteArrayView(reinterpret_cast<const char*>(field) + 1, field[0]));
}

class ItemSaveTest : public forwardtest::ForwardingTest {
protected:
    void SetUp() override
    {
        ForwardingTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"), kVoucherTables);
        savedCompany_ = OwnCompanyRecord();
        TOwnCompanyRecord& company = OwnCompanyRecord();
        company.kezdho = company.kezdnap = 1;
        company.vegho = 12;
        company.vegnap = 31;
    }
    void TearDown() override
    {
        OwnCompanyRecord() = savedCompany_;
        ForwardingTest::TearDown();
    }
    TOwnCompanyRecord savedCompany_{};
    processes::TItemBlock Block(int32_t id) { return StoredBlock(man_.Protet(), id); }
};

} // namespace itemsavetest
