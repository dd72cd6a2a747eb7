// The small lookups: the next record id of a table and the warehouse
// partners of the letters.
#include "app/vouchers/procedures/Lookups.h"

#include "base/core/TSysr.h"
#include "tests/app/vouchers/PriceFixture.h"

#include <gtest/gtest.h>

using namespace vouchers;
using namespace pricetest;

namespace {

class LookupsTest : public PriceTest {
protected:
    void TearDown() override { Sysr() = TSysr(); }
};

TEST_F(LookupsTest, TheNextRecordIdFollowsTheLastRecordAndIsOneForAnEmptyTable)
{
    EXPECT_EQ(NextRecordId(*man_.Ugyfel()), 1);
    // UGYFEL's first 32 bits are the first four code characters.
    for (const char* code : {"\x05\x00\x00\x00  ", "\x07\x01\x00\x00  "}) {
        auto partner = Zero<schema::UGYFEL_Record>();
        std::memcpy(partner.kod, code, 6);
        InsertRecord(man_.Ugyfel(), partner);
    }
    EXPECT_EQ(NextRecordId(*man_.Ugyfel()), 0x0107 + 1);
}

TEST_F(LookupsTest, TheCommaFormOfTheLettersMapsEachLetterToItsPartner)
{
    Sysr().raktstr = QStringLiteral("A:123456, B:654321");
    EXPECT_EQ(WarehousePartnerPairs(), (QStringList{QStringLiteral("A=123456"), QStringLiteral("B=654321")}));
    EXPECT_EQ(WarehousePartnerCode('A'), QByteArray("123456"));
    EXPECT_EQ(WarehousePartnerCode('B'), QByteArray("654321"));
    EXPECT_EQ(WarehousePartnerCode('C'), QByteArray(6, ' '));

    auto partner = AddPartner("654321");
    Put(partner.varos, 30, "Szeged");
    Put(partner.utca, 30, "Fo utca 1.");
    uint8_t key[255] = {};
    std::memcpy(key, partner.kod, 6);
    schema::UGYFEL_Record stored{};
    ASSERT_TRUE(man_.Ugyfel()->btrv(engine::op::kGetEqual, &stored, 0, key));
    ASSERT_TRUE(man_.Ugyfel()->btrv(engine::op::kUpdate, &partner, 0, key));
    EXPECT_EQ(WarehousePartnerName(*man_.Ugyfel(), 'B'), QStringLiteral("654321"));
    EXPECT_EQ(WarehousePartnerAddress(*man_.Ugyfel(), 'B'), QStringLiteral("Szeged, Fo utca 1."));
    EXPECT_EQ(WarehousePartnerName(*man_.Ugyfel(), 'A'), QString());
}

} // namespace
