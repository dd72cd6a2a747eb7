// The disposal of an asset through the voucher saver: a single piece sold
// whole, two of five pieces with the depreciation due, the refusals that
// write nothing, the sale value of the invoice, a change that moves the
// asset by the difference, a change met by another user's, and a refused
// voucher that takes the due depreciation back with the rest.
#include "app/assets/disposal/AssetDisposal.h"
#include "app/assets/rules/DepreciationRun.h"

#include "base/core/Exceptions.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "tests/app/assets/LedgerFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace {

using namespace assets;
using namespace assettest;

// The texts are found by position: the removal of the gross value stands at index 7 and that of
// the depreciation at index 8, so an entry put in or taken out before them moves both.
const QStringList kTexts{QStringLiteral("Bizonylat"), QStringLiteral("Tartozik"), QStringLiteral("Követel"),
                         QString(), QString(), QString(), QString(), QStringLiteral("Bruttó érték kivezetése"),
                         QStringLiteral("Értékcsökkenés kivezetése")};

// Sixteen characters long, because the tests copy exactly sixteen bytes of an asset number into
// lszam.
constexpr const char* kAsset = "GEP0000000000001";

class AssetDisposalTest : public AssetLedgerTest {
protected:
    // The window's entry after the asset and the quantity were typed.
    TDisposalEntry Entry(TDisposalAction action, PackedDate date, int quantity)
    {
        // The asset is read from the file here, so a test has to store its asset and documents
        // before it calls this. DefaultAccounts then fills in the accounts, and ComputeValues
        // works out gross, depreciation and timeProportional from the quantity and the date.
        TDisposalEntry entry;
        entry.inventory = kAsset;
        entry.date = date;
        entry.quantity = quantity;
        entry.salesVoucher = QByteArray(8, ' ');
        schema::ESZKOZ_Record asset = Stored(kAsset);
        QList<uint16_t> missing;
        DefaultAccounts(man_, asset, action, entry, missing);
        // An account without a default would be listed here and spoil the later ledger checks, so
        // it is reported at once.
        EXPECT_TRUE(missing.isEmpty());
        ComputeValues(man_, asset, entry);
        return entry;
    }
    // A new object for each call, so a SaveChange after a SaveNew works from the files and from
    // what it is given, not from state left over by the first save.
    TAssetDisposal Disposal() { return TAssetDisposal(man_, settings_, kTexts); }
    // Five pieces of 1 000 000 activated on 1 January with 300 000
    // depreciated up to 30 June.
    void FivePieces()
    {
        LedgerAsset(kAsset, 1000000, Day(2026, 1, 1), kArticle, 5);
        AddDocument(kAsset, kActivation, Day(2026, 1, 1), 1000000);
        // The accounting journal gets 300 000 and the tax journal 50 000, so that a removal
        // computed from the wrong journal shows up as a wrong amount.
        AddDocument(kAsset, kDepreciation, Day(2026, 1, 1), 300000, Day(2026, 6, 30));
        AddDocument(kAsset, kActivation, Day(2026, 1, 1), 1000000, {}, 1, man_.Bizado());
        AddDocument(kAsset, kDepreciation, Day(2026, 1, 1), 50000, Day(2026, 6, 30), 1, man_.Bizado());
        schema::ESZKOZ_Record asset = Stored(kAsset);
        // 1 000 000 less the 300 000 of depreciation. The value is written after the documents,
        // and the net value checks of the tests count from it.
        asset.netto = 700000;
        Rewrite(asset);
    }
};

TEST_F(AssetDisposalTest, ASinglePieceSoldWholeEndsItsDepreciation)
{
    LedgerAsset(kAsset, 1000000, Day(2026, 1, 1));
    AddDocument(kAsset, kActivation, Day(2026, 1, 1), 1000000);
    AddDocument(kAsset, kDepreciation, Day(2026, 1, 1), 1000000, Day(2026, 6, 30));
    schema::ESZKOZ_Record asset = Stored(kAsset);
    // Fully depreciated: 1 000 000 of activation less 1 000 000 of depreciation leaves a net value
    // of 0.
    asset.netto = 0;
    Rewrite(asset);
    // One piece of one is sold, so the share is the whole and both amounts come out undivided at 1
    // 000 000.
    const TDisposalEntry entry = Entry(TDisposalAction::Sale, Day(2026, 10, 1), 1);
    EXPECT_EQ(entry.gross, 1000000);
    EXPECT_EQ(entry.depreciation, 1000000);
    Disposal().SaveNew(TDisposalAction::Sale, entry);
    asset = Stored(kAsset);
    EXPECT_EQ(asset.brutto, 0);
    EXPECT_EQ(asset.elszamol, 0);
    // A run over the whole year finds nothing more to book for the sold asset, although its
    // activation document is still in the journal.
    EXPECT_EQ(RunDepreciation(man_, Day(2026, 1, 1), Day(2026, 12, 31), QString(), {}), 0);
}

TEST_F(AssetDisposalTest, TwoOfFivePiecesWithTheDepreciationDue)
{
    FivePieces();
    const TDisposalEntry entry = Entry(TDisposalAction::Sale, Day(2026, 10, 1), 2);
    // The fixture depreciates up to 30 June and the sale is on 1 October, so an amount has to be
    // due between them. If it were 0, the checks of the extra depreciation document would lose
    // their sense.
    ASSERT_GT(entry.timeProportional, 0);
    // 1 000 000 / 5 * 2 = 400 000. The depreciation is shared out in the same way, after the
    // amount due has been added to the 300 000 already booked.
    EXPECT_EQ(entry.gross, 400000);
    EXPECT_DOUBLE_EQ(entry.depreciation, (300000 + entry.timeProportional) / 5 * 2);
    const TAssetDocument gross = Disposal().SaveNew(TDisposalAction::Sale, entry);

    const schema::ESZKOZ_Record asset = Stored(kAsset);
    EXPECT_EQ(asset.brutto, 600000);
    EXPECT_EQ(asset.darab, 3);
    EXPECT_DOUBLE_EQ(asset.netto, 700000 - entry.depreciation);
    // The due depreciation was booked up to the day before.
    EXPECT_EQ(Documents(man_.Bizall(), kDepreciation).size(), 2u);
    const auto sold = Documents(man_.Bizall(), kSaleGross);
    const auto removed = Documents(man_.Bizall(), kSaleDepreciation);
    ASSERT_EQ(sold.size(), 1u);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(sold[0].bizszam, gross.bizszam);
    // The two removals take consecutive numbers, gross first. SaveNew returns the gross one, which
    // is also what SaveChange expects later.
    EXPECT_EQ(removed[0].bizszam, gross.bizszam + 1);
    // The field has eight characters and no closing zero, so the length has to be given.
    EXPECT_EQ(QByteArray(sold[0].fbszam, 8), QByteArray("AE000001"));
    // The number of the voucher's line: the depreciation removal is the second of the two rows
    // checked below.
    EXPECT_EQ(removed[0].ftetel, 2);
    const auto taxSold = Documents(man_.Bizado(), kSaleGross);
    const auto taxRemoved = Documents(man_.Bizado(), kSaleDepreciation);
    ASSERT_EQ(taxSold.size(), 1u);
    ASSERT_EQ(taxRemoved.size(), 1u);
    EXPECT_EQ(taxSold[0].ertek, 400000);
    // Each tax document carries the number of its accounting counterpart in bizall; the link is
    // per document, not per sale.
    EXPECT_EQ(taxSold[0].bizall, gross.bizszam);
    EXPECT_EQ(taxRemoved[0].bizall, gross.bizszam + 1);
    // The tax depreciation, with the due one booked, times 2/5.
    const double taxDepreciation = SumEventAmounts(kDepreciation, kAsset, man_.Bizado());
    EXPECT_GT(taxDepreciation, 50000);
    EXPECT_DOUBLE_EQ(taxRemoved[0].ertek, taxDepreciation * 0.4);

    const auto vouchers = AeVouchers();
    // Both removals go into a single voucher, the gross value as its first row and the
    // depreciation as its second.
    ASSERT_EQ(vouchers.size(), 1u);
    EXPECT_EQ(vouchers[0].etip, kAssetVoucherEtip);
    const auto rows = Rows(vouchers[0]);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].ertek, 400000);
    EXPECT_DOUBLE_EQ(rows[1].ertek, entry.depreciation);
    EXPECT_EQ(rows[0].kod, 199);
    EXPECT_EQ(QByteArray(rows[0].fk1, 8).trimmed(), QByteArray("161"));
    EXPECT_EQ(QByteArray(rows[0].ckod, 8).trimmed(), QByteArray(kArticle));
}

// The name picks the disturbance in the test body and also becomes the test's name; the text is
// the beginning of the expected message.
struct TRefusal {
    const char* name;
    QString text;
};

class DisposalRefusalTest : public AssetDisposalTest, public ::testing::WithParamInterface<TRefusal> {};

TEST_P(DisposalRefusalTest, WritesNothing)
{
    FivePieces();
    // Held as a std::string so that the comparisons below compare characters and not the addresses
    // of literals.
    const std::string which = GetParam().name;
    PackedDate date = Day(2026, 10, 1);
    // The fixture lives in 2026, so 5 January 2027 falls outside the open year.
    if (which == "OutsideTheYear")
        date = Day(2027, 1, 5);
    if (which == "GrossZero") {
        schema::ESZKOZ_Record asset = Stored(kAsset);
        // Only the asset record is changed; its activation documents stay, so the refusal has to
        // come from the stored gross value.
        asset.brutto = 0;
        Rewrite(asset);
    }
    if (which == "MissingPartner")
        Sysr().ugyf = "NINCS ";
    // Built after the disturbance, so the entry is computed from the changed asset, as it would be
    // in the window.
    const TDisposalEntry entry = Entry(TDisposalAction::Scrap, date, 2);
    // Copied after the set-up has made its own changes; only what SaveNew writes can show up as a
    // difference.
    const TStoreCopy before = CopyOfLedger();
    try {
        Disposal().SaveNew(TDisposalAction::Scrap, entry);
        ADD_FAILURE() << "saved";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().startsWith(GetParam().text)) << error.Message().toStdString();
    }
    EXPECT_EQ(ChangedFiles(before, CopyOfLedger()), QString());
}

// The case names may hold letters and digits only, as googletest forms the test names from them.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisposalRefusalTest,
    ::testing::Values(TRefusal{"OutsideTheYear", QStringLiteral("A dátum az adatbázishatáron kívülre esik")},
                      TRefusal{"GrossZero", QStringLiteral("A bruttó érték 0")},
                      TRefusal{"MissingPartner", QStringLiteral("A partner hiányzik a törzsből (NINCS)")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetDisposalTest, ARefusedVoucherTakesTheDueDepreciationBackToo)
{
    FivePieces();
    const TDisposalEntry entry = Entry(TDisposalAction::Other, Day(2026, 10, 1), 2);
    ASSERT_GT(entry.timeProportional, 0);
    const TStoreCopy before = CopyOfLedger();
    // A named object is needed here: Disposal() builds a new one at each call, and a handler set
    // on a temporary would be gone before the save.
    TAssetDisposal disposal = Disposal();
    // The voucher saver asks this handler, and false refuses the voucher. By then the due
    // depreciation may already be booked, so the empty difference below shows that it was taken
    // back too.
    disposal.Saver().Saver().OnSave = [](vouchers::THeader&, bool) { return false; };
    EXPECT_THROW(disposal.SaveNew(TDisposalAction::Other, entry), ETranException);
    EXPECT_EQ(ChangedFiles(before, CopyOfLedger()), QString());
}

TEST_F(AssetDisposalTest, TheSaleValueComesOnlyFromASalesInvoice)
{
    LedgerAsset(kAsset, 1000000, Day(2026, 1, 1));
    // Three vouchers with the same rows that differ in type and number, so a different result can
    // come only from the type.
    for (const auto& [type, number] : {std::pair{1, "SZ000001"}, std::pair{2, "BE000001"}, std::pair{7, "PJ000001"}}) {
        vouchers::THeader header = vouchers::ZeroHeader();
        header.btip = uint8_t(type);
        std::memcpy(header.bszam, number, 8);
        header.bdatum[0] = 26;
        header.bdatum[1] = header.bdatum[2] = 5;
        header.tetdb = 3;
        InsertRecord(man_.Bizfej(), header);
        for (uint8_t line = 1; line <= 3; ++line) {
            auto row = Zero<schema::BIZTET_Record>();
            // The row begins with the same twelve bytes as its header: one of type, eight of
            // number and three of date. They tie the row to its voucher.
            std::memcpy(&row, &header, 12);
            row.sor = line;
            std::memset(row.ckod, ' ', 8);
            // Row 2 has another article and row 3 another row type. Only row 1 fits both
            // conditions, so the answer is 100; row 2 would add 200 and row 3 would add 300.
            std::memcpy(row.ckod, line == 2 ? "EGYEB" : kArticle, line == 2 ? 5 : std::strlen(kArticle));
            row.tettip = line == 3 ? 3 : 2;
            row.ertek = 100 * line;
            InsertRecord(man_.Biztet(), row);
        }
    }
    EXPECT_EQ(NetSaleValue(man_, "SZ000001", "GEPCIKK "), 100);
    EXPECT_EQ(NetSaleValue(man_, "PJ000001", "GEPCIKK "), 100);
    EXPECT_EQ(NetSaleValue(man_, "BE000001", "GEPCIKK "), 0);
    // A number without a voucher gives 0 and no exception, the same answer as a voucher of the
    // wrong type.
    EXPECT_EQ(NetSaleValue(man_, "NINCS", "GEPCIKK "), 0);
}

TEST_F(AssetDisposalTest, AChangeMovesTheAssetByTheDifference)
{
    FivePieces();
    TDisposalEntry entry = Entry(TDisposalAction::Sale, Day(2026, 10, 1), 2);
    const TAssetDocument gross = Disposal().SaveNew(TDisposalAction::Sale, entry);
    // The state after the sale is the base of the comparison: the change must move the asset from
    // here, not take the whole sale off again.
    const schema::ESZKOZ_Record after = Stored(kAsset);
    // SaveNew has already booked the due depreciation, so the changed entry must not bring it a
    // second time.
    entry.timeProportional = 0;
    // 450 000 instead of 400 000, so the asset's gross value falls by another 50 000, from 600 000
    // to 550 000.
    entry.gross = 450000;
    entry.depreciation += 1000;
    Disposal().SaveChange(gross, entry);
    const schema::ESZKOZ_Record changed = Stored(kAsset);
    EXPECT_EQ(changed.brutto, after.brutto - 50000);
    EXPECT_DOUBLE_EQ(changed.netto, after.netto - 1000);
    // The quantity of the entry is still 2, so the difference in pieces is 0.
    EXPECT_EQ(changed.darab, 3);
    EXPECT_EQ(Documents(man_.Bizall(), kSaleGross)[0].ertek, 450000);
    EXPECT_EQ(Documents(man_.Bizado(), kSaleGross)[0].ertek, 450000);
    const auto vouchers = AeVouchers();
    // The change rewrites the rows of the existing voucher; a second voucher would count the sale
    // twice in the ledger.
    ASSERT_EQ(vouchers.size(), 1u);
    const auto rows = Rows(vouchers[0]);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].ertek, 450000);
    EXPECT_DOUBLE_EQ(rows[1].ertek, entry.depreciation);
}

TEST_F(AssetDisposalTest, AChangeMetByAnotherUsersChangeWritesNothing)
{
    FivePieces();
    TDisposalEntry entry = Entry(TDisposalAction::Sale, Day(2026, 10, 1), 2);
    const TAssetDocument started = Disposal().SaveNew(TDisposalAction::Sale, entry);
    // Another workstation changed the document meanwhile.
    TAssetDocument other{};
    // The key buffer has to be kMaxKeyLength bytes long; as an array of four-byte integers that is
    // a quarter as many elements, with the number in the first.
    int32_t key[engine::kMaxKeyLength / 4] = {started.bizszam};
    // The read makes the document the current record, which the update that follows then
    // overwrites.
    ASSERT_TRUE(man_.Bizall()->btrv(engine::op::kGetEqual, &other, 0, key));
    other.modosito = 9;
    ASSERT_TRUE(man_.Bizall()->btrv(engine::op::kUpdate, &other, 0, key));
    const TStoreCopy before = CopyOfLedger();
    entry.gross = 450000;
    try {
        // The document as it was before the other user's change is passed on, and the save notices
        // that the file no longer agrees with it.
        Disposal().SaveChange(started, entry);
        ADD_FAILURE() << "saved";
    } catch (const ETranException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Másik felhasználó által módosítva lett"));
    }
    EXPECT_EQ(ChangedFiles(before, CopyOfLedger()), QString());
}

TEST_F(AssetDisposalTest, AChangeWhoseLedgerVoucherIsGoneIsRefusedAndWritesNothing)
{
    FivePieces();
    TDisposalEntry entry = Entry(TDisposalAction::Sale, Day(2026, 10, 1), 2);
    const TAssetDocument started = Disposal().SaveNew(TDisposalAction::Sale, entry);
    const auto ae = AeVouchers();
    ASSERT_EQ(ae.size(), 1u);
    vouchers::THeader voucher = ae[0];
    uint8_t key[engine::kMaxKeyLength] = {};
    // The first twelve bytes of the header are its key.
    std::memcpy(key, &voucher, 12);
    // A delete removes the current record, so the header has to be read first. The asset document
    // keeps its voucher number and now points to nothing.
    ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &voucher, 0, key));
    ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kDelete, &voucher, 0, key));
    const TStoreCopy before = CopyOfLedger();
    entry.gross = 450000;
    try {
        Disposal().SaveChange(started, entry);
        ADD_FAILURE() << "saved";
    } catch (const ETranException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nemlétező bizonylatszám! (%1)")
                                       .arg(QString::fromLatin1(started.fbszam, 8).trimmed()));
    }
    EXPECT_EQ(ChangedFiles(before, CopyOfLedger()), QString());
}

TEST_F(AssetDisposalTest, TheBrowseTableHoldsTheActionsDocumentsByWholeNumber)
{
    LedgerAsset(kAsset, 1000000, Day(2026, 1, 1));
    for (int n = 0; n < 3; ++n)
        AddDocument(kAsset, kScrapGross, Day(2026, 2, 1), 10);
    AddDocument(kAsset, kSaleGross, Day(2026, 2, 1), 10);
    // Numbers that share their low bytes stay apart.
    TAssetDocument far{};
    InitBizallRecord(far, man_.Bizall());
    std::memcpy(far.lszam, kAsset, 16);
    // 65537 and 1 are equal in their lower sixteen bits. A table that kept only those would merge
    // this document with number 1 and return three rows, not four.
    far.bizszam = 65536 + 1;
    far.aktiv = kScrapGross;
    InsertRecord(man_.Bizall(), far);
    const auto scrapped = DisposalDocuments(man_, TDisposalAction::Scrap);
    EXPECT_EQ(scrapped.size(), 4u);
    EXPECT_EQ(DisposalDocuments(man_, TDisposalAction::Sale).size(), 1u);
    EXPECT_TRUE(DisposalDocuments(man_, TDisposalAction::Other).empty());
}

} // namespace
