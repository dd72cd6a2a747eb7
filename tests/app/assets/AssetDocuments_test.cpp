// The asset documents: the asset kept in step by new and changed documents,
// the mirror of an activation, the checks (dates, a further activation), the
// posting switch's marks, validation and invalidation once each with their
// ledger effect, and a refused mirror that leaves the files as they were.
#include "tests/app/assets/AssetFixture.h"

#include "app/assets/rules/AssetDocuments.h"
#include "app/assets/rules/DepreciationEngine.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "engine/btrcall.h"
#include "tests/kit/TestRecords.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using namespace assets;
using namespace assettest;

// Sixteen characters, as many as the copies and comparisons of lszam below take.
constexpr char kAssetDocumentsAsset[] = "GEP0000000000001";

// The ledger tables of the year: voucher headers, voucher rows, movement codes and accounts.
// Posting, invalidation and the voucher totals need them besides the asset files.
const QStringList kLedgerTables{QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"),
                                QStringLiteral("MOZGAS.BDT"), QStringLiteral("SZAMLA.BDT")};

class AssetDocumentsTest : public AssetTest {
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        // The tables have to exist before year_ is made, and the base class has to have set up the
        // installation before either.
        CreateCompanyTables(installation_, QStringLiteral("26"), kLedgerTables);
        // The year's files of business year 26.
        year_ = std::make_unique<TTopMan>();
        // Each text is named after its line, counted from 1, so a refusal such as sor12 tells
        // which line of the list the code chose.
        texts_ = TDocumentTexts::FromLines({"", "", "", "", "", "", "", "", "", "", "sor11", "sor12", "sor13",
                                            "sor14", "", "sor16", "sor17"});
    }
    // A document as typed but not yet stored. An empty until date stands for a field left blank.
    TAssetDocument Typed(uint8_t event, PackedDate from, double amount, PackedDate until = {})
    {
        TAssetDocument document;
        InitBizallRecord(document, man_.Bizall());
        std::memset(document.lszam, ' ', sizeof document.lszam);
        std::memcpy(document.lszam, kAssetDocumentsAsset, 16);
        document.aktiv = event;
        SetDate(document.toldatum, from);
        SetDate(document.igdatum, until);
        document.ertek = amount;
        // Not linked to any counterpart yet; the insert sets the link when it writes the mirror.
        document.bizall = 0;
        return document;
    }
    // Returns the text of the refusal, empty on success. The document is passed by reference
    // because the insert fills in its number and, from the tax side, its link.
    QString Insert(TJournal journal, TAssetDocument& document)
    {
        int32_t position = 0;
        return InsertAssetDocument(Files(), journal, document, texts_, position);
    }
    TAssetDocument StoredDocument(TTopFile* journal, int32_t number, int32_t* position = nullptr)
    {
        TAssetDocument document{};
        int32_t key[engine::kMaxKeyLength / 4] = {number};
        EXPECT_TRUE(journal->btrv(engine::op::kGetEqual, &document, 0, key));
        // The position belongs to the record just read, so it has to be asked for before any other
        // call on the journal. The update functions find the record by it.
        if (position != nullptr)
            journal->GetPosition(*position);
        return document;
    }
    // A posted voucher of kind 0 with the document as its line 1 and
    // another line of 100.
    void Posted(TAssetDocument& document, const char* voucher)
    {
        std::memcpy(document.fbszam, voucher, 8);
        document.ftetel = 1;
        // The update applies to the journal's current record, so the document handed in should be
        // the one added last.
        int32_t key[engine::kMaxKeyLength / 4] = {document.bizszam};
        ASSERT_TRUE(man_.Bizall()->btrv(engine::op::kUpdate, &document, 0, key));
        schema::BIZFEJ_Record header{};
        header.btip = 0;
        std::memcpy(header.bszam, voucher, 8);
        header.bdatum[0] = 26;
        header.bdatum[1] = 3;
        header.bdatum[2] = 1;
        header.tetdb = 2;
        // The total covers both rows: a document of 250 000 gives 250 100. The extra 100 shows
        // later that only the document's own amount is taken out.
        header.ertek = document.ertek + 100;
        InsertRecord(year_->Bizfej(), header);
        for (uint8_t line : {uint8_t(1), uint8_t(2)}) {
            schema::BIZTET_Record item{};
            // Type, number and date, the twelve bytes that a row shares with its header.
            std::memcpy(&item, &header, 12);
            item.sor = line;
            item.ertek = line == 1 ? document.ertek : 100;
            InsertRecord(year_->Biztet(), item);
        }
    }
    schema::BIZFEJ_Record Header(const char* voucher)
    {
        schema::BIZFEJ_Record header{};
        uint8_t key[engine::kMaxKeyLength] = {};
        // Byte 0 of the key stays 0 for the voucher kind and the number follows it. The date bytes
        // are left 0, so the read asks for the first key at or after them and lands on the
        // voucher, whatever its date. The voucher has to exist.
        std::memcpy(key + 1, voucher, 8);
        EXPECT_TRUE(year_->Bizfej()->btrv(engine::op::kGetGreaterOrEqual, &header, 0, key));
        return header;
    }
    // The functions under test work through the files of year_, while most checks of the journals
    // and the asset read through man_.
    TDocumentFiles Files() { return TDocumentFiles::Of(*year_); }
    TDocumentTexts texts_;
    std::unique_ptr<TTopMan> year_;
};

TEST_F(AssetDocumentsTest, ANewActivationKeepsTheAssetInStepAndIsMirroredOnce)
{
    // 800 000 is the activation of 1 000 000 less the sale of 200 000, so the asset agrees with
    // its documents before the insert.
    AddAsset(kAssetDocumentsAsset, 800000, Linear, Day(2025, 1, 1));
    AddDocument(kAssetDocumentsAsset, kActivation, Day(2025, 1, 1), 1000000);
    AddDocument(kAssetDocumentsAsset, kSaleGross, Day(2025, 6, 1), 200000);
    TAssetDocument document = Typed(kActivation, Day(2026, 1, 1), 500000);
    ASSERT_EQ(Insert(TJournal::Accounting, document), QString());
    // 800 000 + 500 000.
    EXPECT_EQ(Stored(kAssetDocumentsAsset).brutto, 1300000);
    EXPECT_EQ(Documents(man_.Bizall(), kActivation).size(), 2u);
    const auto mirrored = Documents(man_.Bizado(), kActivation);
    // The fixture's own activation was written to the accounting journal alone, so the single tax
    // document is the mirror of the new one.
    ASSERT_EQ(mirrored.size(), 1u);
    EXPECT_EQ(mirrored[0].ertek, 500000);
    EXPECT_EQ(mirrored[0].bizall, document.bizszam);

    // From the tax tab: once in each journal, the asset left alone.
    TAssetDocument tax = Typed(kActivation, Day(2026, 2, 1), 70000);
    // No asset with this number was added, so the insert has to succeed without an asset record to
    // update.
    std::memcpy(tax.lszam, "GEP0000000000009", 16);
    ASSERT_EQ(Insert(TJournal::Tax, tax), QString());
    // Compares by length, as the number fills its sixteen bytes without a closing zero.
    const auto isNine = [](const TAssetDocument& d) { return std::memcmp(d.lszam, "GEP0000000000009", 16) == 0; };
    for (TTopFile* journal : {man_.Bizall(), man_.Bizado()}) {
        const auto found = Documents(journal, kActivation);
        EXPECT_EQ(std::count_if(found.begin(), found.end(), isNine), 1);
    }
    // The tax document is linked to its accounting copy, so that an
    // invalidation of the copy reaches it.
    const auto accounting = Documents(man_.Bizall(), kActivation);
    const auto copy = std::find_if(accounting.begin(), accounting.end(), isNine);
    ASSERT_NE(copy, accounting.end());
    // The link is read from the caller's own document, so the insert has to write it back there
    // and not only to the file.
    EXPECT_EQ(tax.bizall, copy->bizszam);
    ASSERT_EQ(SetDocumentValid(Files(), TJournal::Accounting, copy->bizszam, 0), QString());
    const auto taxes = Documents(man_.Bizado(), kActivation);
    const auto taxCopy = std::find_if(taxes.begin(), taxes.end(), isNine);
    ASSERT_NE(taxCopy, taxes.end());
    EXPECT_EQ(taxCopy->stat, 0);
}

TEST_F(AssetDocumentsTest, AChangedDepreciationRaisesTheNetValueByTheDifference)
{
    AddAsset(kAssetDocumentsAsset, 1000000, Linear, Day(2025, 1, 1));
    AddDocument(kAssetDocumentsAsset, kActivation, Day(2025, 1, 1), 1000000);
    const TAssetDocument stored = AddDocument(kAssetDocumentsAsset, kDepreciation, Day(2025, 1, 1), 50000, Day(2025, 12, 31));
    int32_t position = 0;
    // Copy and position come from the same read. The update finds the record by the position and
    // compares it with the copy before it writes.
    TAssetDocument copy = StoredDocument(man_.Bizall(), stored.bizszam, &position);
    TAssetDocument changed = copy;
    changed.ertek = 40000;
    ASSERT_EQ(UpdateAssetDocument(Files(), TJournal::Accounting, changed, copy, texts_, position),
              QString());
    // The depreciation falls from 50 000 to 40 000, so the net value rises by 10 000 to 960 000.
    EXPECT_EQ(Stored(kAssetDocumentsAsset).netto, 1000000 - 40000);

    // Against a copy another user changed meanwhile: refused.
    TAssetDocument stale = copy;
    stale.ertek = 30000;
    EXPECT_EQ(UpdateAssetDocument(Files(), TJournal::Accounting, stale, copy, texts_, position),
              QStringLiteral("Másik felhasználó által módosítva lett"));
    EXPECT_EQ(StoredDocument(man_.Bizall(), stored.bizszam).ertek, 40000);
}

TEST_F(AssetDocumentsTest, ChecksOfDatesAndOfAFurtherActivation)
{
    AddAsset(kAssetDocumentsAsset, 1000000, Linear, Day(2025, 1, 1));
    AddDocument(kAssetDocumentsAsset, kActivation, Day(2025, 1, 1), 1000000);
    // The last valid depreciation ends on 30 June 2025; the activation cases below are measured
    // against that day.
    AddDocument(kAssetDocumentsAsset, kDepreciation, Day(2025, 1, 1), 100000, Day(2025, 6, 30));
    // An invalid depreciation further on counts for nothing.
    AddDocument(kAssetDocumentsAsset, kDepreciation, Day(2025, 7, 1), 100000, Day(2025, 12, 31), 0);
    const TDocumentFiles files = Files();
    // The first two cases lack a date, the end of a depreciation and the start of an activation.
    // An activation on 30 June meets depreciation already booked for that day, one on 3 July
    // leaves 1 and 2 July uncovered, and 1 July follows on exactly and is accepted.
    struct Case {
        uint8_t Event;
        PackedDate From;
        PackedDate Until;
        const char* Refusal;
    } const cases[] = {
        {kDepreciation, Day(2025, 7, 1), {}, "sor12"},
        {kActivation, {}, {}, "sor12"},
        {kActivation, Day(2025, 6, 30), {}, "Az aktíválás idopontja után is van leírás"},
        {kActivation, Day(2025, 7, 3), {}, "Az aktíválás idopontjáig van leírás nélküli idöszak"},
        {kActivation, Day(2025, 7, 1), {}, ""},
        {kDepreciation, Day(2025, 7, 1), Day(2025, 7, 31), ""},
    };
    for (const Case& c : cases) {
        // The document is checked but never stored, so the cases do not influence each other.
        const TAssetDocument document = Typed(c.Event, c.From, 1000, c.Until);
        EXPECT_EQ(CheckDocument(files, document, texts_), QString::fromUtf8(c.Refusal))
            << int(c.Event) << " " << TPrfStdDates::DatumToStr(c.From).toStdString();
    }
    // Not to be posted: no activation checks.
    TAssetDocument unposted = Typed(kActivation, Day(2025, 6, 30), 1000);
    std::memcpy(unposted.fbszam, kNotToBePosted, 8);
    EXPECT_EQ(CheckDocument(files, unposted, texts_), QString());
    // No event and no location.
    EXPECT_EQ(CheckDocument(files, Typed(0, Day(2025, 6, 30), 1000), texts_), QStringLiteral("sor11"));
}

TEST_F(AssetDocumentsTest, ValidatingTwiceAddsOnceAndInvalidationTakesTheLedgerAmountOut)
{
    AddAsset(kAssetDocumentsAsset, 1000000, Linear, Day(2025, 1, 1));
    TAssetDocument document = AddDocument(kAssetDocumentsAsset, kActivation, Day(2026, 3, 1), 250000);
    Posted(document, "AE000001");
    TAssetDocument tax = AddDocument(kAssetDocumentsAsset, kActivation, Day(2026, 3, 1), 250000, {}, 1, man_.Bizado());
    // The fixture does not link the two journals, so the link is written by hand. Without it the
    // invalidation could not reach the tax document.
    tax.bizall = document.bizszam;
    {
        int32_t key[engine::kMaxKeyLength / 4] = {tax.bizszam};
        ASSERT_TRUE(man_.Bizado()->btrv(engine::op::kUpdate, &tax, 0, key));
    }
    const TDocumentFiles files = Files();

    // Valid already: nothing changes.
    const TStoreCopy before = CopyOfStore();
    EXPECT_EQ(SetDocumentValid(files, TJournal::Accounting, document.bizszam, 1), QString());
    man_.CloseAll();
    EXPECT_EQ(CopyOfStore(), before);

    EXPECT_EQ(SetDocumentValid(files, TJournal::Accounting, document.bizszam, 0), QString());
    EXPECT_EQ(StoredDocument(man_.Bizall(), document.bizszam).stat, 0);
    EXPECT_EQ(StoredDocument(man_.Bizado(), tax.bizszam).stat, 0);
    // 1 000 000 less the 250 000 of the invalidated activation. The voucher total drops from 250
    // 100 to the 100 of the other row.
    EXPECT_EQ(Stored(kAssetDocumentsAsset).brutto, 750000);
    EXPECT_EQ(Header("AE000001").ertek, 100);
    // Invalid already: nothing more.
    EXPECT_EQ(SetDocumentValid(files, TJournal::Accounting, document.bizszam, 0), QString());
    EXPECT_EQ(Stored(kAssetDocumentsAsset).brutto, 750000);
    EXPECT_EQ(Header("AE000001").ertek, 100);

    // The first round turns the document valid again and the second finds it valid. If the second
    // added as well, the asset would end at 1 250 000 and the voucher at 500 100.
    for (int twice = 0; twice < 2; ++twice)
        EXPECT_EQ(SetDocumentValid(files, TJournal::Accounting, document.bizszam, 1), QString());
    EXPECT_EQ(StoredDocument(man_.Bizall(), document.bizszam).stat, 1);
    EXPECT_EQ(StoredDocument(man_.Bizado(), tax.bizszam).stat, 1);
    EXPECT_EQ(Stored(kAssetDocumentsAsset).brutto, 1000000);
    EXPECT_EQ(Header("AE000001").ertek, 250100);
}

TEST_F(AssetDocumentsTest, APostedDocumentWithoutItsVoucherCannotBeInvalidated)
{
    AddAsset(kAssetDocumentsAsset, 1000000, Linear, Day(2025, 1, 1));
    TAssetDocument document = AddDocument(kAssetDocumentsAsset, kActivation, Day(2026, 3, 1), 250000);
    // The document claims a voucher for which no header was written. The refusal has to come
    // before the asset or the document is touched.
    std::memcpy(document.fbszam, "AE000099", 8);
    int32_t key[engine::kMaxKeyLength / 4] = {document.bizszam};
    ASSERT_TRUE(man_.Bizall()->btrv(engine::op::kUpdate, &document, 0, key));
    const TStoreCopy before = CopyOfStore();
    EXPECT_EQ(SetDocumentValid(Files(), TJournal::Accounting, document.bizszam, 0),
              QStringLiteral("Nem módosítható (AE000099)"));
    man_.CloseAll();
    EXPECT_EQ(CopyOfStore(), before);
}

TEST_F(AssetDocumentsTest, ARefusedMirrorLeavesEveryFileAsItWas)
{
    AddAsset(kAssetDocumentsAsset, 1000000, Linear, Day(2025, 1, 1));
    AddDocument(kAssetDocumentsAsset, kActivation, Day(2025, 1, 1), 1000000);
    const TStoreCopy before = CopyOfStore();
    // Stands in for the tax journal and refuses the mirror. It is declared before the files that
    // point to it and has to outlive the call.
    TRefusingFile refusing(QStringLiteral("BIZADO.BDT"));
    // Only this copy of the file set is altered; the accounting journal and the asset file stay
    // the real ones, so anything written to them has to be rolled back.
    TDocumentFiles files = Files();
    files.bizado = &refusing;
    TAssetDocument document = Typed(kActivation, Day(2026, 1, 1), 500000);
    // Under this mark the activation checks are skipped, so they cannot be the reason for the
    // refusal.
    std::memcpy(document.fbszam, kNotToBePosted, 8);
    int32_t position = 0;
    EXPECT_FALSE(InsertAssetDocument(files, TJournal::Accounting, document, texts_, position).isEmpty());
    man_.CloseAll();
    EXPECT_EQ(CopyOfStore(), before) << ChangedFiles(before, CopyOfStore()).toStdString();
}

TEST_F(AssetDocumentsTest, AChangedPostedDocumentRepostsItsItemAndTheVoucherTotal)
{
    // The movement code for activations comes from this setting; the assertion on KontirCode below
    // makes sure that the asset really gets 181.
    Kesz().mnum[kActivation] = 181;
    schema::ESZKOZ_Record asset = AddAsset(kAssetDocumentsAsset, 1000000, Linear, Day(2025, 1, 1));
    TAssetDocument document = AddDocument(kAssetDocumentsAsset, kActivation, Day(2026, 3, 1), 250000);
    Posted(document, "AE000002");
    // The asset's movement code of activations and its two accounts.
    schema::MOZGAS_Record movement{};
    movement.kod = KontirCode(asset, kActivation);
    ASSERT_EQ(movement.kod, 181);
    std::memcpy(movement.fk1, "161     ", 8);
    std::memcpy(movement.fk2, "454     ", 8);
    // The code counts as usable only while this is set; the second half of the test clears it.
    movement.ervenyes = 1;
    InsertRecord(year_->Mozgas(), movement);
    // Both accounts named by the movement code are put into the account table, so that the
    // reposting finds them.
    for (const char* number : {"161     ", "454     "}) {
        schema::SZAMLA_Record account{};
        std::memcpy(&account, number, 8);
        account.tipus = 1;
        InsertRecord(year_->Szamla(), account);
    }
    int32_t position = 0;
    const TAssetDocument copy = StoredDocument(man_.Bizall(), document.bizszam, &position);
    TAssetDocument changed = copy;
    changed.ertek = 300000;
    ASSERT_EQ(UpdateAssetDocument(Files(), TJournal::Accounting, changed, copy, texts_, position),
              QString());
    // 300 000 for the changed document and 100 for the other row; the voucher is adjusted, not
    // doubled.
    EXPECT_EQ(Header("AE000002").ertek, 300100);

    // Without a usable movement code nothing is written.
    movement.ervenyes = 0;
    uint8_t key[engine::kMaxKeyLength] = {};
    // The key of a movement code is the code itself, two bytes long.
    std::memcpy(key, &movement.kod, 2);
    ASSERT_TRUE(year_->Mozgas()->btrv(engine::op::kUpdate, &movement, 0, key));
    // Read again because the first change altered the stored document. With the old copy the
    // update would be refused as another user's change, and the movement code would not be tested.
    const TAssetDocument now = StoredDocument(man_.Bizall(), document.bizszam, &position);
    changed = now;
    changed.ertek = 1;
    EXPECT_EQ(UpdateAssetDocument(Files(), TJournal::Accounting, changed, now, texts_, position),
              QStringLiteral("sor17 (%1)").arg(movement.kod));
    // The amount of the first change is still there, so the refusal came before the document was
    // written.
    EXPECT_EQ(StoredDocument(man_.Bizall(), document.bizszam).ertek, 300000);
}

} // namespace
