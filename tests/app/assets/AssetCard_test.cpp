// The asset card's record work: the next inventory number of a prefix, the
// duplicate and the changed-meanwhile refusals, and the documents of an
// earlier card, written whole or not at all.
#include "tests/app/assets/AssetFixture.h"

#include "app/assets/rules/AssetCard.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "engine/btrcall.h"

#include <cstring>

namespace {

using namespace assets;
using namespace assettest;

class AssetCardTest : public AssetTest {
protected:
    // Builds a card in memory only; storing it is left to the test. The number is padded with
    // blanks and has no terminating zero, so the text must not be longer than the lszam field.
    schema::ESZKOZ_Record NewAsset(const char* inventory, double gross, double net)
    {
        schema::ESZKOZ_Record asset;
        InitAssetRecord(asset);
        std::memset(asset.lszam, ' ', sizeof asset.lszam);
        std::memcpy(asset.lszam, inventory, std::strlen(inventory));
        asset.brutto = gross;
        asset.netto = net;
        return asset;
    }
};

TEST_F(AssetCardTest, NextInventoryNumberFollowsTheHighestOfThePrefix)
{
    // The highest GEP number is 41, not the first one stored, and the other prefixes have numbers
    // of their own that must not influence it.
    for (const char* stored : {"GEP0000000000007", "GEP0000000000041", "IRO0000000000003", "X000000000000009"})
        AddAsset(stored, 0, Linear, {});
    struct Case {
        const char* Prefix;
        const char* Current;
        const char* Expected;
    } const cases[] = {
        {"GEP", "", "GEP0000000000042"},
        {"ASZ", "", "ASZ0000000000001"},  // none of the prefix yet
        {"", "", "0000000000000001"},
        // The card's own letters of the prefix's length win.
        {"GEP", "IRO0000000000001", "IRO0000000000004"},
        {"X", "", "X000000000000010"},
    };
    // Results keep 16 characters whatever the prefix: GEP leaves 13 digits and X leaves 15, so 9
    // is followed by 000000000000010.
    for (const Case& c : cases)
        EXPECT_EQ(NextInventoryNumber(man_.Eszkoz(), QString::fromLatin1(c.Current), QString::fromLatin1(c.Prefix)),
                  QString::fromLatin1(c.Expected))
            << c.Prefix << " " << c.Current;
}

TEST_F(AssetCardTest, ADuplicateIsRefusedAndNothingChanges)
{
    AddAsset("GEP0000000000001", 500, Linear, {});
    const TStoreCopy before = CopyOfStore();
    schema::ESZKOZ_Record asset = NewAsset("GEP0000000000001", 1000, 1000);
    int32_t position = 0;
    EXPECT_EQ(InsertAsset(TDepreciationFiles::Of(man_), asset, std::nullopt, position),
              QStringLiteral("Már létezik (GEP0000000000001)"));
    // The files are closed before the second copy of the store is taken.
    man_.CloseAll();
    EXPECT_EQ(CopyOfStore(), before);
}

TEST_F(AssetCardTest, AChangeUnderAnotherUsersUpdateIsRefused)
{
    // This is the version the user started from. It goes to UpdateAsset as the original, to be
    // compared with what is stored by then.
    const schema::ESZKOZ_Record copy = AddAsset("GEP0000000000001", 500, Linear, {});
    int32_t position = 0;
    {
        schema::ESZKOZ_Record found{};
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, copy.lszam, 16);
        // Reading the record first makes it the current one, which is what GetPosition reports and
        // what the update below changes.
        ASSERT_TRUE(man_.Eszkoz()->btrv(engine::op::kGetEqual, &found, 0, key));
        man_.Eszkoz()->GetPosition(position);
        // Another user's change.
        found.brutto = 777;
        ASSERT_TRUE(man_.Eszkoz()->btrv(engine::op::kUpdate, &found, 0, key));
    }
    schema::ESZKOZ_Record mine = copy;
    mine.brutto = 999;
    EXPECT_EQ(UpdateAsset(TDepreciationFiles::Of(man_), mine, copy, std::nullopt, position),
              QStringLiteral("Másik felhasználó által módosítva lett"));
    // The other user's 777 has to survive; 999 here would mean that the refused update was written
    // after all.
    EXPECT_EQ(Stored("GEP0000000000001").brutto, 777);

    // Against the stored version it is written.
    const schema::ESZKOZ_Record now = Stored("GEP0000000000001");
    mine = now;
    mine.brutto = 999;
    EXPECT_EQ(UpdateAsset(TDepreciationFiles::Of(man_), mine, now, std::nullopt, position), QString());
    EXPECT_EQ(Stored("GEP0000000000001").brutto, 999);
}

TEST_F(AssetCardTest, AnEarlierCardWritesItsDepreciationAndActivationWithTaxCopies)
{
    // Gross 1000000 less net 600000 leaves 400000 already written off, the amount expected on the
    // depreciation document. The activation carries the full gross value.
    schema::ESZKOZ_Record asset = NewAsset("GEP0000000000005", 1000000, 600000);
    int32_t position = 0;
    const TEarlierCard card{Day(2020, 3, 1), Day(2025, 12, 31)};
    ASSERT_EQ(InsertAsset(TDepreciationFiles::Of(man_), asset, card, position), QString());
    EXPECT_NE(position, 0);
    // The stored record is marked as an earlier card, although the test never sets this field
    // itself.
    EXPECT_EQ(Stored("GEP0000000000005").korabbi, 1);

    const auto depreciation = Documents(man_.Bizall(), kDepreciation);
    const auto activation = Documents(man_.Bizall(), kActivation);
    ASSERT_EQ(depreciation.size(), 1u);
    ASSERT_EQ(activation.size(), 1u);
    EXPECT_EQ(depreciation[0].ertek, 400000);
    EXPECT_EQ(activation[0].ertek, 1000000);
    // Both documents carry the mark that keeps them from being posted, and both start on the
    // activation date; only their end dates differ.
    for (const TAssetDocument* document : {&depreciation[0], &activation[0]}) {
        EXPECT_EQ(QByteArray(document->fbszam, 8), QByteArray(kNotToBePosted));
        EXPECT_EQ(CompareDates(DateOf(document->toldatum), card.Activated), 0);
    }
    EXPECT_EQ(CompareDates(DateOf(depreciation[0].igdatum), card.LastDepreciation), 0);
    // An activation has no end, so its date is the empty one.
    EXPECT_EQ(CompareDates(DateOf(activation[0].igdatum), PackedDate{}), 0);

    const auto taxDepreciation = Documents(man_.Bizado(), kDepreciation);
    const auto taxActivation = Documents(man_.Bizado(), kActivation);
    ASSERT_EQ(taxDepreciation.size(), 1u);
    ASSERT_EQ(taxActivation.size(), 1u);
    EXPECT_EQ(taxDepreciation[0].ertek, 400000);
    // The tax copy points back to its original: its bizall field holds the document number given
    // in the other file. Amounts alone would not show a copy linked to the wrong document.
    EXPECT_EQ(taxDepreciation[0].bizall, depreciation[0].bizszam);
    EXPECT_EQ(taxActivation[0].ertek, 1000000);
    EXPECT_EQ(taxActivation[0].bizall, activation[0].bizszam);
}

TEST_F(AssetCardTest, ARefusedTaxCopyLeavesEveryFileAsItWas)
{
    AddAsset("GEP0000000000001", 500, Linear, {});
    // Gives the document file some content before the copy, so the comparison covers existing
    // documents as well as added ones.
    AddDocument("GEP0000000000001", kActivation, Day(2026, 1, 1), 500);
    const TStoreCopy before = CopyOfStore();
    TRefusingFile refusing(QStringLiteral("BIZADO.BDT"));
    TDepreciationFiles files = TDepreciationFiles::Of(man_);
    // Only the tax file is swapped, the rest are the real ones, so whatever was written to them
    // before the refusal has to be taken back.
    files.bizado = &refusing;
    schema::ESZKOZ_Record asset = NewAsset("GEP0000000000002", 1000000, 600000);
    int32_t position = 0;
    const QString refused = InsertAsset(files, asset, TEarlierCard{Day(2020, 3, 1), Day(2025, 12, 31)}, position);
    // Only the start of the message is fixed; what follows the colon is left open.
    EXPECT_TRUE(refused.startsWith(QStringLiteral("Tárgyi eszköz írás hiba:"))) << refused.toStdString();
    man_.CloseAll();
    EXPECT_EQ(CopyOfStore(), before) << ChangedFiles(before, CopyOfStore()).toStdString();
}

TEST_F(AssetCardTest, NetValueIsTheGrossLessThePlannedDepreciationToTheDay)
{
    // 20 % linear on 1 000 000 from 1 January 2025 to the end of 2025.
    schema::ESZKOZ_Record asset = NewAsset("GEP0000000000003", 1000000, 0);
    asset.szkulcs = 20;
    // Year, month and day take one byte each, the year counted from 2000.
    const uint8_t activated[3] = {25, 1, 1};
    std::memcpy(asset.akdatum, activated, 3);
    // One full year at 20 % is 200000, which leaves 800000. The record's own net value is 0, so
    // the result cannot have been copied from it.
    EXPECT_EQ(NetValue(TDepreciationFiles::Of(man_), asset, Day(2025, 12, 31)), 800000);
}

TEST_F(AssetCardTest, KeyCountCountsTheLeadingKeysOfAKeyedMethod)
{
    schema::ESZKOZ_Record asset = NewAsset("GEP0000000000004", 0, 0);
    // The third key is not set, so counting ends at 2 and the 10 in the fourth place is not
    // reached.
    asset.kulcs[0] = 30;
    asset.kulcs[1] = 25;
    asset.kulcs[3] = 10;
    asset.leirtip = Degressive;
    EXPECT_EQ(KeyCount(asset), 2);
    // The same keys count as 0 under the linear method, which does not use them.
    asset.leirtip = Linear;
    EXPECT_EQ(KeyCount(asset), 0);
}

} // namespace
