// The asset listings over the test kit's company: who the value list, the
// inventory sheet and the schedule take, their figures by journal, the card
// rows, and the posting check's pairs; none of them writes.
#include "app/assets/listings/AssetListings.h"
#include "app/assets/posting/AssetPosting.h"

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/ALHELY.h"
#include "schema/records/BIZTET.h"
#include "tests/app/assets/LedgerFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstdio>
#include <cstring>

namespace {

using namespace assets;
using namespace assettest;
namespace op = engine::op;

// Fills the field with spaces first, so a short code such as "M" becomes one letter and seven
// spaces. The text must fit the width.
void Put(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

class AssetListingsTest : public AssetLedgerTest {
protected:
    // A location of the three-level path (top first).
    void AddLocation(std::vector<const char*> codes, const char* name)
    {
        // The path is turned round: the record's own code is the last one, kod1 its parent and
        // kod2 the top. {"A","M","L"} gives szint 2 with "L", szint1 1 with "M" and szint2 0 with
        // "A". Parent fields beyond the path's depth stay zero.
        auto location = Zero<schema::ALHELY_Record>();
        const int level = int(codes.size()) - 1;
        location.szint = uint8_t(level);
        Put(location.kod, 8, codes.back());
        if (level >= 1) {
            location.szint1 = uint8_t(level - 1);
            Put(location.kod1, 8, codes[codes.size() - 2]);
        }
        if (level >= 2) {
            location.szint2 = 0;
            Put(location.kod2, 8, codes[0]);
        }
        Put(location.nev, 40, name);
        InsertRecord(man_.Alhely(), location);
    }
    void Place(const char* inventory, std::vector<const char*> codes)
    {
        // Reads the stored asset afresh, so that only its location changes and earlier edits are
        // kept.
        schema::ESZKOZ_Record asset = Stored(inventory);
        std::memset(asset.hely, 0, sizeof asset.hely);
        const int level = int(codes.size()) - 1;
        // The 27 bytes of hely are three slots of nine, deepest location first: a level byte, then
        // a code of eight characters. The slots begin at 0, 9 and 18.
        asset.hely[0] = uint8_t(level);
        Put(reinterpret_cast<char*>(asset.hely + 1), 8, codes.back());
        if (level >= 1) {
            asset.hely[9] = uint8_t(level - 1);
            Put(reinterpret_cast<char*>(asset.hely + 10), 8, codes[codes.size() - 2]);
        }
        // Byte 18, the level of the top location, is already 0 from the memset, so only the code
        // is written.
        if (level >= 2)
            Put(reinterpret_cast<char*>(asset.hely + 19), 8, codes[0]);
        Rewrite(asset);
    }
    schema::ESZKOZ_Record Activated(const char* inventory, double gross, PackedDate day = Day(2026, 1, 1))
    {
        // Puts the activation into both journals, so the asset appears in the tax listings as well
        // as in those of BIZALL. The stored record is returned for tests that change a field and
        // rewrite it.
        LedgerAsset(inventory, gross, day);
        AddDocument(inventory, kActivation, day, gross);
        AddDocument(inventory, kActivation, day, gross, {}, 1, man_.Bizado());
        return Stored(inventory);
    }
    static QStringList Inventories(const std::vector<TValueRow>& rows)
    {
        // The numbers are compared as the list gives them, without trimming, so a padded inventory
        // number would fail the test.
        QStringList names;
        for (const TValueRow& row : rows)
            names << row.inventory;
        return names;
    }
};

TEST_F(AssetListingsTest, TheValueListTakesValidAssetsActivatedByTheYearsEnd)
{
    // A1 meets every condition and each of the others misses one: A2 is not valid, A3 has no
    // activation document, A4 is activated after the year's end, and A5 has a gross value of only
    // 0.5.
    Activated("A1", 1000);
    schema::ESZKOZ_Record invalid = Activated("A2", 1000);
    invalid.stat = 0;
    Rewrite(invalid);
    LedgerAsset("A3", 1000, Day(2026, 1, 1));  // no activation document
    Activated("A4", 1000, Day(2027, 1, 1));
    schema::ESZKOZ_Record gone = Activated("A5", 1000);
    gone.brutto = 0.5;
    Rewrite(gone);
    // Taken after the last Rewrite, so that a difference found later can come only from the
    // listing.
    const TStoreCopy before = CopyOfLedger();
    // The bounds are the lowest and highest values a packed date can hold, so the period itself
    // shuts nothing out; A4 must fall out by the year's end.
    EXPECT_EQ(Inventories(ValueList(man_, man_.Bizall(), {}, {0xFF, 0xFF, 0xFF, 0xFF})), QStringList{"A1"});
    // The list never writes the asset back.
    EXPECT_EQ(ChangedFiles(before, CopyOfLedger()), QString());
}

TEST_F(AssetListingsTest, TheValueListsFiguresByJournalAndPeriod)
{
    // One depreciation lies in the year before and one in business year 26, so before is 200000,
    // year is 100000 and total is 300000. The net value is 1000000 - 300000 = 700000.
    Activated("A1", 1000000, Day(2025, 1, 1));
    AddDocument("A1", kDepreciation, Day(2025, 1, 1), 200000, Day(2025, 12, 31));
    AddDocument("A1", kDepreciation, Day(2026, 1, 1), 100000, Day(2026, 6, 30));
    AddDocument("A1", kDepreciation, Day(2025, 1, 1), 50000, Day(2025, 12, 31), 1, man_.Bizado());
    const auto whole = ValueList(man_, man_.Bizall(), {}, {0xFF, 0xFF, 0xFF, 0xFF});
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].gross, 1000000);
    EXPECT_EQ(whole[0].total, 300000);
    EXPECT_EQ(whole[0].year, 100000);
    EXPECT_EQ(whole[0].before, 200000);
    EXPECT_EQ(whole[0].net, 700000);
    EXPECT_EQ(whole[0].account, QStringLiteral("161"));
    // The tax journal holds only the 50000 of 2025, so the total shows it while the year's figure
    // is 0. A figure mixed in from BIZALL would show here.
    const auto tax = ValueList(man_, man_.Bizado(), {}, {0xFF, 0xFF, 0xFF, 0xFF});
    ASSERT_EQ(tax.size(), 1u);
    EXPECT_EQ(tax[0].total, 50000);
    EXPECT_EQ(tax[0].year, 0);
}

TEST_F(AssetListingsTest, ALocationIsSelectedByItsWholePath)
{
    // A chosen path selects itself and what lies under it, compared by whole codes from the top.
    // "A.M" therefore does not select "A.MX", though the text begins the same, nor "B.A.M", where
    // it stands further down. A deeper choice does not select its parent.
    const std::vector<std::tuple<const char*, const char*, bool>> cases = {
        {"A.M", "A.M", true},   {"A.M", "A.M.L", true}, {"A.M", "A.MX", false},
        {"A.M", "B.A.M", false}, {"A", "A.M.L", true},  {"A.M.L", "A.M", false}};
    for (const auto& [chosen, path, selected] : cases)
        EXPECT_EQ(LocationSelected(QString::fromLatin1(chosen), QString::fromLatin1(path)), selected)
            << chosen << " " << path;
}

TEST_F(AssetListingsTest, TheInventorySheetListsTheLocationAndWhatLiesUnderIt)
{
    // "MX" lies beside "M" and begins with the same letter, so a plain text comparison would
    // wrongly bring A4 into the sheet of "A.M".
    AddLocation({"A"}, "Iroda");
    AddLocation({"A", "M"}, "Emelet");
    AddLocation({"A", "M", "L"}, "Szoba");
    AddLocation({"A", "MX"}, "Másik");
    for (const auto& [inventory, path] :
         {std::pair<const char*, std::vector<const char*>>{"A1", {"A"}}, {"A2", {"A", "M"}}, {"A3", {"A", "M", "L"}},
          {"A4", {"A", "MX"}}}) {
        Activated(inventory, 1000);
        Place(inventory, path);
    }
    schema::ESZKOZ_Record gone = Activated("A5", 1000);
    Place("A5", {"A", "M"});
    // Place has rewritten the asset, so it must be read again; writing back the copy from
    // Activated would lose the location.
    gone = Stored("A5");
    // With no gross value left, A5 must stay out of the sheet although its location matches.
    // Without this rule "A" would give five rows and "A.M" three.
    gone.brutto = 0;
    Rewrite(gone);
    const auto names = [](const std::vector<TInventoryRow>& rows) {
        QStringList list;
        for (const TInventoryRow& row : rows)
            list << row.inventory.trimmed();
        return list;
    };
    EXPECT_EQ(names(InventorySheet(man_, QStringLiteral("A"))).size(), 4);
    EXPECT_EQ(names(InventorySheet(man_, QStringLiteral("A.M"))), (QStringList{"A2", "A3"}));
    const auto leaf = InventorySheet(man_, QStringLiteral("A.M.L"));
    ASSERT_EQ(leaf.size(), 1u);
    // The sheet writes the name first and the path in brackets, the other way round from the card
    // rows.
    EXPECT_EQ(leaf[0].location, QStringLiteral("Szoba[A.M.L]"));
    EXPECT_EQ(leaf[0].article, QStringLiteral("Gep"));
    // The stored slots run from the deepest location up, while the text runs from the top down.
    EXPECT_EQ(LocationPathText(QByteArray(reinterpret_cast<const char*>(Stored("A3").hely), 27)),
              QStringLiteral("A.M.L"));
}

TEST_F(AssetListingsTest, TheScheduleTakesTheYearsMovementsByAccount)
{
    // Activated in 2025, so A1's gross value is an opening value and not an addition. The sale in
    // July removes all of it, together with the 300000 of depreciation gathered over both years.
    Activated("A1", 1000000, Day(2025, 1, 1));
    AddDocument("A1", kDepreciation, Day(2025, 1, 1), 200000, Day(2025, 12, 31));
    AddDocument("A1", kDepreciation, Day(2026, 1, 1), 100000, Day(2026, 6, 30));
    AddDocument("A1", kSaleGross, Day(2026, 7, 1), 1000000);
    AddDocument("A1", kSaleDepreciation, Day(2026, 7, 1), 300000);
    Activated("A2", 500000);
    // Sold wholly last year: nothing moves in this one.
    Activated("A3", 1000, Day(2024, 1, 1));
    AddDocument("A3", kSaleGross, Day(2025, 3, 1), 1000);
    // A4 is activated after the year and A5 is not valid, so neither gives a record.
    Activated("A4", 1000, Day(2027, 1, 1));
    schema::ESZKOZ_Record invalid = Activated("A5", 1000);
    invalid.stat = 0;
    Rewrite(invalid);
    schema::ESZKOZ_Record unknown = Activated("A6", 1000);
    // A code that leads to no account still gives a record, under kUnknownAccount, while A7 with
    // code 0 gives none. That leaves A1, A2 and A6.
    SetKontirCode(unknown, kActivation, 777);
    Rewrite(unknown);
    schema::ESZKOZ_Record uncoded = Activated("A7", 1000);
    SetKontirCode(uncoded, kActivation, 0);
    Rewrite(uncoded);

    const auto records = MovementSchedule(man_, man_.Bizall());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].account, QStringLiteral("161"));
    EXPECT_EQ(records[0].inventory, QStringLiteral("A1"));
    EXPECT_EQ(records[0].opening, 1000000);
    EXPECT_EQ(records[0].additions, 0);
    EXPECT_EQ(records[0].disposals, 1000000);
    // Only the 2026 document counts as the year's depreciation. The figure to the year's end is
    // 200000 + 100000 = 300000 and is not lowered by what the sale removed.
    EXPECT_EQ(records[0].yearDepreciation, 100000);
    EXPECT_EQ(records[0].removedInYear, 300000);
    EXPECT_EQ(records[0].depreciationToYearEnd, 300000);
    EXPECT_EQ(records[1].account, QStringLiteral("161"));
    EXPECT_EQ(records[1].additions, 500000);
    EXPECT_EQ(records[2].account, QString::fromLatin1(kUnknownAccount));
    EXPECT_EQ(records[2].inventory, QStringLiteral("A6"));
    // The tax journal has no depreciation and no sales: A3 is still held.
    const auto tax = MovementSchedule(man_, man_.Bizado());
    // The four are A1, A2, A3 and A6. A3 stands third because the records of account 161 come
    // before the unknown account.
    ASSERT_EQ(tax.size(), 4u);
    EXPECT_EQ(tax[2].inventory, QStringLiteral("A3"));
    EXPECT_EQ(tax[0].yearDepreciation, 0);
    EXPECT_EQ(tax[0].disposals, 0);
}

// More rows than the old 10 000-record schedule held: every one is listed.
TEST_F(AssetListingsTest, TheScheduleListsEveryAssetHoweverMany)
{
    constexpr int kAssets = 10001;
    BeginTransaction();
    for (int n = 0; n < kAssets; ++n) {
        // Room for 16 characters and the closing zero. The format gives seven, from A000000 to
        // A010000, so each number is different.
        char inventory[17];
        std::snprintf(inventory, sizeof inventory, "A%06d", n);
        LedgerAsset(inventory, 1000, Day(2026, 1, 1));
        // Only BIZALL gets the activation, as the schedule below is read from that journal alone.
        AddDocument(inventory, kActivation, Day(2026, 1, 1), 1000);
    }
    EndTransaction();
    EXPECT_EQ(MovementSchedule(man_, man_.Bizall()).size(), size_t(kAssets));
}

TEST_F(AssetListingsTest, TheCardRowsRunTheTotals)
{
    AddLocation({"A"}, "Iroda");
    AddLocation({"A", "M"}, "Emelet");
    AddLocation({"A", "M", "L"}, "Szoba");
    Activated("A1", 1000);
    AddDocument("A1", kDepreciation, Day(2026, 1, 1), 400, Day(2026, 6, 30));
    AddDocument("A1", kSaleGross, Day(2026, 7, 1), 1000);
    // Kept because its bizszam is the key by which the document is found again after the posting.
    TAssetDocument removed = AddDocument("A1", kSaleDepreciation, Day(2026, 7, 1), 400);
    LedgerAsset("A2", 1000, Day(2026, 1, 1));  // no document: no card
    Activated("A3", 1000, Day(2026, 11, 1));   // after the date: a card without rows
    // A1's activation is posted; its sale depreciation is not to be posted
    // and sits three levels deep.
    TAssetPosting posting(man_, settings_, {}, [](const QString&, const QString&) {});
    // The run must come before the marker is written below: it gives A1's activation its voucher
    // number, and whatever it leaves in the sale depreciation's fbszam is then replaced.
    posting.Run();
    TAssetDocument document{};
    // Key 0 of the journal is the document's number, so it goes into the first four bytes of a
    // buffer of full key length.
    int32_t key[engine::kMaxKeyLength / 4] = {removed.bizszam};
    // The read also makes this the current record, which the update below needs.
    ASSERT_TRUE(man_.Bizall()->btrv(op::kGetEqual, &document, 0, key));
    std::memcpy(document.fbszam, kNotToBePosted, 8);
    // The same slots as in Place, deepest first: "L" at level 2, "M" at level 1, then "A" at the
    // top.
    document.hely[0] = 2;
    Put(reinterpret_cast<char*>(document.hely + 1), 8, "L");
    document.hely[9] = 1;
    Put(reinterpret_cast<char*>(document.hely + 10), 8, "M");
    Put(reinterpret_cast<char*>(document.hely + 19), 8, "A");
    ASSERT_TRUE(man_.Bizall()->btrv(op::kUpdate, &document, 0, key));

    std::vector<TCard> cards;
    // Rows run up to 31 October, one day short of A3's activation, so A3 gets a card with no rows.
    // A2 has no document at all and gets no card.
    AssetCards(man_, man_.Bizall(), "A1", "", Day(2026, 10, 31), [&](const TCard& card) { cards.push_back(card); });
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(QByteArray(cards[1].asset.lszam, 2), QByteArray("A3"));
    EXPECT_TRUE(cards[1].rows.empty());
    const auto& rows = cards[0].rows;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].voucher, QStringLiteral("AE000001"));
    EXPECT_EQ(rows[0].debit, QStringLiteral("161"));
    // A sale takes the gross value out as a negative move, and its depreciation likewise. After
    // the four rows gross is 1000 - 1000 and depreciation 400 - 400, so nothing is left.
    EXPECT_EQ(rows[2].grossMove, -1000);
    EXPECT_EQ(rows[3].depreciationMove, -400);
    EXPECT_EQ(rows[3].gross - rows[3].depreciation, 0);
    // A document marked as not to be posted shows neither a voucher number nor an account.
    EXPECT_TRUE(rows[3].voucher.isEmpty());
    EXPECT_TRUE(rows[3].debit.isEmpty());
    EXPECT_EQ(rows[3].location, QStringLiteral("A.M.L[Szoba]"));

    // The posted item removed: it cannot be read, the row stays.
    schema::BIZTET_Record item{};
    uint8_t itemKey[engine::kMaxKeyLength] = {};
    std::memcpy(itemKey, &AeVouchers()[0], 12);
    itemKey[12] = 1;
    // The delete works on the current record, so the item has to be read first.
    ASSERT_TRUE(man_.Biztet()->btrv(op::kGetEqual, &item, 0, itemKey));
    ASSERT_TRUE(man_.Biztet()->btrv(op::kDelete, &item, 0, itemKey));
    cards.clear();
    AssetCards(man_, man_.Bizall(), "A1", "A1", Day(2026, 10, 31), [&](const TCard& card) { cards.push_back(card); });
    ASSERT_EQ(cards.size(), 1u);
    // The document still names its voucher, so the row must say that the item cannot be read
    // instead of dropping out or showing blank accounts.
    EXPECT_EQ(cards[0].rows[0].debit, QString::fromLatin1(kUnreadableItem));
    EXPECT_EQ(cards[0].rows[0].credit, QString::fromLatin1(kUnreadableItem));
    // The tax card lists the tax journal.
    cards.clear();
    AssetCards(man_, man_.Bizado(), "A1", "A1", Day(2026, 10, 31), [&](const TCard& card) { cards.push_back(card); });
    ASSERT_EQ(cards.size(), 1u);
    // Only the activation went into BIZADO, so the depreciation and the sale must not appear here.
    ASSERT_EQ(cards[0].rows.size(), 1u);
    EXPECT_EQ(cards[0].rows[0].gross, 1000);
}

class PostingCheckTest : public AssetListingsTest {
protected:
    // Two posted assets: A1's activation (AE000001 line 1) and A2's (line 2).
    void TwoPosted()
    {
        // Both activations fall on 1 January 2026 and so share one voucher. The amounts differ, so
        // a document paired with the wrong line would show.
        Activated("A1", 1000);
        Activated("A2", 2000);
        TAssetPosting posting(man_, settings_, {}, [](const QString&, const QString&) {});
        posting.Run();
    }
    void ChangeItem(uint8_t line, const std::function<void(schema::BIZTET_Record&)>& change, bool remove = false)
    {
        // Reads the item, lets the caller change it and writes it back, so untouched fields keep
        // their values. The read must come first because update and delete act on the current
        // record. A failed ASSERT leaves only this helper, and the calling test goes on.
        schema::BIZTET_Record item{};
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, &AeVouchers()[0], 12);
        key[12] = line;
        ASSERT_TRUE(man_.Biztet()->btrv(op::kGetEqual, &item, 0, key));
        change(item);
        ASSERT_TRUE(man_.Biztet()->btrv(remove ? op::kDelete : op::kUpdate, &item, 0, key));
    }
};

TEST_F(PostingCheckTest, AgreeingDocumentsListNothingTwice)
{
    TwoPosted();
    AddDocument("A1", kDepreciation, Day(2026, 1, 1), 10, Day(2026, 1, 31));  // unposted
    // Dated in the year before and given a voucher number that has no items. The check must pass
    // it over; the same number on a document of this year would be a missing voucher.
    TAssetDocument other = AddDocument("A1", kDepreciation, Day(2025, 1, 1), 10, Day(2025, 1, 31));
    TAssetDocument skipped = AddDocument("A2", kDepreciation, Day(2026, 2, 1), 10, Day(2026, 2, 28));
    for (TAssetDocument* document : {&other, &skipped}) {
        int32_t key[engine::kMaxKeyLength / 4] = {document->bizszam};
        ASSERT_TRUE(man_.Bizall()->btrv(op::kGetEqual, document, 0, key));
        std::memcpy(document->fbszam, document == &other ? "AE000009" : "xxxxxxxx", 8);
        ASSERT_TRUE(man_.Bizall()->btrv(op::kUpdate, document, 0, key));
    }
    EXPECT_TRUE(PostingCheck(man_).empty());
    // A second run must give the same answer, so nothing may be left over from the first.
    EXPECT_TRUE(PostingCheck(man_).empty());
}

TEST_F(PostingCheckTest, ListsWhatDisagrees)
{
    TwoPosted();
    // A1's amount changed alone; A2's item deleted; a third item of the
    // voucher that no document claims.
    ChangeItem(1, [](schema::BIZTET_Record& item) { item.ertek = 999; });
    // The change does nothing here; the item is only read and then deleted.
    ChangeItem(2, [](schema::BIZTET_Record&) {}, true);
    auto extra = Zero<schema::BIZTET_Record>();
    std::memcpy(&extra, &AeVouchers()[0], 12);
    extra.sor = 3;
    extra.kod = 182;
    extra.ertek = 5;
    InsertRecord(man_.Biztet(), extra);
    const auto listed = PostingCheck(man_);
    ASSERT_EQ(listed.size(), 3u);
    // Document number 0 means that no document claims the item. It comes first, before the two
    // entries that belong to documents.
    EXPECT_EQ(listed[0].document, 0);
    EXPECT_EQ(listed[0].line, 3);
    EXPECT_EQ(listed[0].itemAmount, 5);
    EXPECT_EQ(QByteArray(listed[1].inventory).trimmed(), QByteArray("A1"));
    EXPECT_EQ(listed[1].itemAmount, 999);
    EXPECT_EQ(listed[1].documentAmount, 1000);
    // The codes still agree, so the amount alone, 999 against 1000, is enough to list the pair.
    EXPECT_EQ(listed[1].itemCode, listed[1].documentCode);
    // A2's document names a voucher line that is gone, so its entry carries the missing mark in
    // place of a number.
    EXPECT_EQ(listed[2].voucher, QByteArray(kMissingVoucher));
}

} // namespace
