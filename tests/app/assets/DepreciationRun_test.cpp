// The depreciation run over the asset file: which assets take part, the
// asset asked for, a period that starts nothing, a second run, and the
// location tree's records (three levels, a subtree deleted at once).
#include "app/assets/rules/DepreciationEngine.h"
#include "app/assets/rules/DepreciationRun.h"
#include "app/assets/rules/LocationTree.h"

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "tests/app/assets/AssetFixture.h"

#include <cstring>

namespace {

using namespace assets;
using namespace assettest;

class DepreciationRunTest : public AssetTest {
protected:
    // Activated at the start of 2026 and not depreciated yet.
    void Asset(const char* inventory, uint8_t posting = 1, uint8_t valid = 1, double sold = 0)
    {
        auto asset = AddAsset(inventory, 1000000, Linear, Day(2026, 1, 1));
        asset.elszamol = posting;
        asset.stat = valid;
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, asset.lszam, 16);
        schema::ESZKOZ_Record stored{};
        ASSERT_TRUE(man_.Eszkoz()->btrv(engine::op::kGetEqual, &stored, 0, key));
        ASSERT_TRUE(man_.Eszkoz()->btrv(engine::op::kUpdate, &asset, 0, key));
        AddDocument(inventory, kActivation, Day(2026, 1, 1), 1000000);
        AddDocument(inventory, kActivation, Day(2026, 1, 1), 1000000, {}, 1, man_.Bizado());
        if (sold != 0)
            AddDocument(inventory, kSaleGross, Day(2026, 2, 1), sold);
    }
    // The assets that have a depreciation document, in key order.
    QStringList Depreciated()
    {
        QStringList names;
        for (const TAssetDocument& document : Documents(man_.Bizall(), kDepreciation))
            names << QString::fromLatin1(document.lszam, 16).trimmed();
        return names;
    }
};

TEST_F(DepreciationRunTest, TakesOnlyAssetsThatTakePart)
{
    Asset("A1");
    Asset("A2", 0);        // posting off
    Asset("A3", 1, 0);     // invalid
    Asset("A4", 1, 1, 1000000);  // sold at its whole value
    Asset("A5", 1, 1, 400000);   // sold in part
    struct TCase {
        const char* code;
        PackedDate from, to;
        QStringList depreciated;
        int taken;
    };
    const TCase cases[] = {
        {"A2", Day(2026, 1, 1), Day(2026, 1, 31), {}, 0},
        {"A3", Day(2026, 1, 1), Day(2026, 1, 31), {}, 0},
        {"NINCS", Day(2026, 1, 1), Day(2026, 1, 31), {}, 0},
        {"", Day(2026, 1, 31), Day(2026, 1, 31), {}, 0},  // an empty period
        {"", Day(2026, 2, 1), Day(2026, 1, 31), {}, 0},   // reversed
        {"A5", Day(2026, 1, 1), Day(2026, 1, 31), {"A5"}, 1},
        {"", Day(2026, 1, 1), Day(2026, 1, 31), {"A1", "A5"}, 2},
        // Already depreciated to the end: the engine books nothing again.
        {"", Day(2026, 1, 1), Day(2026, 1, 31), {"A1", "A5"}, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(RunDepreciation(man_, c.from, c.to, QString::fromLatin1(c.code)), c.taken);
        EXPECT_EQ(Depreciated(), c.depreciated);
    }
}

TEST_F(DepreciationRunTest, LocationTreeOfThreeLevelsLosesASubtreeAtOnce)
{
    TTopFile* file = man_.Alhely();
    schema::ALHELY_Record top{}, floor{}, room{}, other{};
    ASSERT_TRUE(InsertLocation(file, QByteArray(), QStringLiteral("IRODA"), top));
    ASSERT_TRUE(InsertLocation(file, LocationPath(top), QStringLiteral("EMELET"), floor));
    ASSERT_TRUE(InsertLocation(file, LocationPath(floor), QStringLiteral("SZOBA1"), room));
    ASSERT_TRUE(InsertLocation(file, QByteArray(), QStringLiteral("RAKTAR"), other));
    EXPECT_EQ(room.szint, 2);
    EXPECT_EQ(room.szint1, 1);
    EXPECT_EQ(room.szint2, 0);
    EXPECT_EQ(std::memcmp(room.kod1, "EMELET  ", 8), 0);
    EXPECT_EQ(std::memcmp(room.kod2, "IRODA   ", 8), 0);
    uint8_t path[kLocationLength];
    std::memcpy(path, &room, kLocationLength);
    EXPECT_EQ(LocationText(path), QStringLiteral("IRODA.EMELET.SZOBA1"));
    // A new location is named as its code.
    EXPECT_EQ(QString::fromLatin1(room.nev, 40).trimmed(), QStringLiteral("SZOBA1"));
    // The same code under the same parent is refused.
    schema::ALHELY_Record twice{};
    EXPECT_FALSE(InsertLocation(file, LocationPath(floor), QStringLiteral("SZOBA1"), twice));

    schema::ALHELY_Record renamed{};
    ASSERT_TRUE(RenameLocation(file, LocationPath(room), QStringLiteral("Tárgyaló"), renamed));
    schema::ALHELY_Record read{};
    ASSERT_TRUE(ReadLocation(file, LocationPath(room), read));
    EXPECT_EQ(std::memcmp(read.nev, renamed.nev, 40), 0);

    const auto all = ReadLocations(file);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].szint, 0);  // parents first
    EXPECT_EQ(all[3].szint, 2);

    EXPECT_EQ(DeleteLocations(file, {LocationPath(room), LocationPath(floor), LocationPath(top)}), QString());
    const auto left = ReadLocations(file);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(std::memcmp(left[0].kod, "RAKTAR  ", 8), 0);
}

} // namespace
