// The posting of asset documents through the voucher saver: vouchers by
// date of at most 50 items, the "AE" numbers, the net value after a
// depreciation, the documents that stay unposted and why, the firm's type-0
// prefix left alone, and a refused voucher that leaves the store as it was.
#include "app/assets/posting/AssetPosting.h"

#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "engine/btrcall.h"
#include "tests/app/assets/LedgerFixture.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestRecords.h"

#include <QStringList>

#include <cstring>

namespace {

using namespace assets;
using namespace assettest;

// The first two texts are expected word for word by the Investment and MissingAsset cases below.
// The other stop texts are not in this list.
const QStringList kAssetPostingTexts{QStringLiteral("Beruházás nem könyvelhető"), QStringLiteral("Hiányzó tárgyi eszköz"),
                         QString(), QStringLiteral("Részletes"), QStringLiteral("a|b|c|d|e|f|g|h"),
                         QStringLiteral("6,10,10,16,30,20,14,40"), QStringLiteral("Összesítő"),
                         QStringLiteral("a|b|c|d"), QString(), QStringLiteral("Hibás főkönyvi szám"),
                         QStringLiteral("Hiányzó mozgáskód"), QStringLiteral("Összesítés")};

struct TReport {
    QString text, number;
};

// Another workstation posts every unposted document.
const bool kOtherWorkstationPosts = otherworkstation::Register("asset-documents-posted", [] {
    // This runs without the fixture's SetUp, so it has to set the day, the event codes and the
    // voucher settings itself before posting.
    AssetSettings();
    vouchers::TVoucherSettings settings;
    LedgerSettings(settings);
    TMessageBoxAnswerer boxes;
    TTopMan man;
    TAssetPosting posting(man, settings, kAssetPostingTexts, [](const QString&, const QString&) {});
    posting.Run();
    // Succeeds only if exactly one document was posted, so a run that found nothing to do counts
    // as a failure in the test that starts it.
    return posting.Posted() == 1 ? 0 : 1;
});

class AssetPostingTest : public AssetLedgerTest {
protected:
    // Returns what the run reported, one entry for each call of the callback. An empty result does
    // not mean that all was posted: documents outside the year stay unposted without a report.
    std::vector<TReport> Post()
    {
        std::vector<TReport> reports;
        TAssetPosting posting(man_, settings_, kAssetPostingTexts, [&](const QString& text, const QString& number) {
            reports.push_back({text, number});
        });
        // Runs between construction and Run, the only moment at which a test can reach the voucher
        // saver inside the posting.
        if (prepare_)
            prepare_(posting);
        posting.Run();
        return reports;
    }
    // Counts documents whose voucher number is still eight spaces. A document that carries any
    // other mark there is not counted.
    int Unposted()
    {
        int count = 0;
        TAssetDocument document{};
        uint8_t key[engine::kMaxKeyLength] = {};
        for (bool on = man_.Bizall()->btrv(engine::op::kGetFirst, &document, 0, key); on;
             on = man_.Bizall()->btrv(engine::op::kGetNext, &document, 0, key))
            count += std::memcmp(document.fbszam, "        ", 8) == 0;
        return count;
    }
    std::function<void(TAssetPosting&)> prepare_;
};

// One document is made for each date. The item counts are those expected in the order of the
// voucher numbers, and unposted is what must remain afterwards.
struct TQueueCase {
    const char* name;
    std::vector<PackedDate> dates;
    std::vector<int> itemsPerVoucher;
    int unposted;
};

class PostingQueueTest : public AssetPostingTest, public ::testing::WithParamInterface<TQueueCase> {};

TEST_P(PostingQueueTest, VouchersByDateOfAtMostFiftyItems)
{
    const TQueueCase& c = GetParam();
    LedgerAsset("GEP0000000000001", 1000000, Day(2026, 1, 1));
    for (const PackedDate& date : c.dates)
        AddDocument("GEP0000000000001", kActivation, date, 1000);
    // The cases with documents outside the year must come out without a report too.
    EXPECT_TRUE(Post().empty());
    const auto vouchers = AeVouchers();
    ASSERT_EQ(vouchers.size(), c.itemsPerVoucher.size());
    for (size_t n = 0; n < vouchers.size(); ++n) {
        // The count in the header must agree with the items actually stored, not only with the
        // expected number.
        EXPECT_EQ(vouchers[n].tetdb, c.itemsPerVoucher[n]);
        EXPECT_EQ(Rows(vouchers[n]).size(), size_t(c.itemsPerVoucher[n]));
        EXPECT_EQ(vouchers[n].etip, kAssetVoucherEtip);
        EXPECT_EQ(vouchers[n].stat, 2);
        EXPECT_EQ(QByteArray(vouchers[n].ugyf, 6), QByteArray("TAE001"));
    }
    EXPECT_EQ(Unposted(), c.unposted);
    // What the posting left must also be what the examination finds, including the documents dated
    // outside the year.
    EXPECT_EQ(ExamineUnposted(man_, kAssetPostingTexts).size(), size_t(c.unposted));
}

// Fifty-one documents of one date give vouchers of 50 and 1. TwoDates gives the later date first
// and still needs a voucher for each. OutsideTheYear uses the last day before the year and the
// first day after it, so both limits are tried.
INSTANTIATE_TEST_SUITE_P(
    Cases, PostingQueueTest,
    ::testing::Values(TQueueCase{"TwoOfOneDate", {Day(2026, 3, 1), Day(2026, 3, 1)}, {2}, 0},
                      TQueueCase{"TwoDates", {Day(2026, 3, 2), Day(2026, 3, 1)}, {1, 1}, 0},
                      TQueueCase{"FiftyOneOfOneDate", std::vector<PackedDate>(51, Day(2026, 4, 1)), {50, 1}, 0},
                      TQueueCase{"OutsideTheYear", {Day(2025, 12, 31), Day(2027, 1, 1), Day(2026, 6, 1)}, {1}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// More documents than the old 10 000-record queue held: every one is posted.
TEST_F(AssetPostingTest, EveryUnpostedDocumentIsPostedHoweverMany)
{
    constexpr int kDocuments = 10001;
    LedgerAsset("GEP0000000000001", 1000000, Day(2026, 1, 1));
    BeginTransaction();
    // Days stop at 28, so every month has them. The dates repeat after 84 documents, which puts
    // 119 or 120 on each date and makes the limit of 50 split every one of them into three
    // vouchers.
    for (int n = 0; n < kDocuments; ++n)
        AddDocument("GEP0000000000001", kActivation, Day(2026, 1 + n % 12, 1 + n % 28), 1);
    EndTransaction();
    TAssetPosting posting(man_, settings_, kAssetPostingTexts, [](const QString&, const QString&) {});
    posting.Run();
    EXPECT_EQ(posting.Posted(), kDocuments);
    EXPECT_EQ(Unposted(), 0);
}

TEST_F(AssetPostingTest, ADocumentAnotherWorkstationPostedAfterTheQueueIsPassedOverAndReported)
{
    LedgerAsset("GEP0000000000001", 1000000, Day(2026, 1, 1));
    const TAssetDocument document = AddDocument("GEP0000000000001", kActivation, Day(2026, 1, 1), 1000000);
    std::vector<TReport> reports;
    TAssetPosting posting(man_, settings_, kAssetPostingTexts, [&](const QString& text, const QString& number) {
        reports.push_back({text, number});
    });
    // Starts at -1, so the assertion below also fails if the progress callback never gets to start
    // the other workstation.
    int other = -1;
    // The window's progress runs after the queue is read, before the
    // first document is written.
    posting.Run([&](int done, int) {
        // Only the first call starts the other workstation. By then this run has the document in
        // its queue as unposted, so it must look at the stored record again before writing.
        if (done == 1)
            other = otherworkstation::Run("asset-documents-posted");
    });
    ASSERT_EQ(other, 0);

    // The one voucher is the other workstation's; this run's own count stays at 0.
    EXPECT_EQ(AeVouchers().size(), 1u) << "posted once";
    EXPECT_EQ(posting.Posted(), 0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text, QStringLiteral("Közben másik munkaállomás feldolgozta, kimaradt"));
    EXPECT_EQ(reports[0].number, QString::number(document.bizszam));
}

TEST_F(AssetPostingTest, NumbersFollowTheHighestAeVoucher)
{
    // With no voucher stored yet the series begins at 1.
    EXPECT_EQ(NextAeNumber(man_.Bizfej()), QByteArray("AE000001"));
    vouchers::THeader header = vouchers::ZeroHeader();
    // A gap before 41 does not matter: the next number is the highest plus one, not the first free
    // one.
    std::memcpy(header.bszam, "AE000041", 8);
    header.bdatum[0] = 26;
    header.bdatum[1] = header.bdatum[2] = 1;
    InsertRecord(man_.Bizfej(), header);
    EXPECT_EQ(NextAeNumber(man_.Bizfej()), QByteArray("AE000042"));
    // A later series of another prefix does not count.
    std::memcpy(header.bszam, "AF000099", 8);
    InsertRecord(man_.Bizfej(), header);
    EXPECT_EQ(NextAeNumber(man_.Bizfej()), QByteArray("AE000042"));
}

// The firm numbers type 0 with a prefix of its own: the asset voucher keeps
// its "AE" number and the SYSTEM prefix stays.
TEST_F(AssetPostingTest, TheFirmsTypeZeroPrefixStaysAndNumbersNothing)
{
    // The prefix is set both in the SYSTEM record and in the settings given to the posting, padded
    // to eight characters.
    Sysr().bizazon[0] = "VEGYES  ";
    settings_.bizazonmod = true;
    settings_.bizazon[0] = "VEGYES  ";
    LedgerAsset("GEP0000000000001", 1000000, Day(2026, 1, 1));
    AddDocument("GEP0000000000001", kActivation, Day(2026, 1, 1), 1000000);
    Post();
    const auto vouchers = AeVouchers();
    ASSERT_EQ(vouchers.size(), 1u);
    EXPECT_EQ(QByteArray(vouchers[0].bszam, 8), QByteArray("AE000001"));
    // Numbering the asset voucher must not leave "AE" behind as the firm's own prefix.
    EXPECT_EQ(Sysr().bizazon[0], QByteArray("VEGYES  "));
    const auto documents = Documents(man_.Bizall(), kActivation);
    EXPECT_EQ(QByteArray(documents[0].fbszam, 8), QByteArray("AE000001"));
    // The document keeps the number of its line as well as the voucher's, and that pair leads back
    // to the item.
    EXPECT_EQ(documents[0].ftetel, 1);
}

TEST_F(AssetPostingTest, APostedDepreciationLowersTheNetValueAnActivationDoesNot)
{
    LedgerAsset("GEP0000000000001", 1000000, Day(2026, 1, 1));
    schema::ESZKOZ_Record asset = Stored("GEP0000000000001");
    // A value that no sum of the documents gives. If it is still there after the first posting,
    // the activations did not recalculate it.
    asset.netto = 123;
    Rewrite(asset);
    AddDocument("GEP0000000000001", kActivation, Day(2026, 1, 1), 1000000);
    AddDocument("GEP0000000000001", kActivation, Day(2026, 2, 1), 1000, {}, 1);
    Post();
    EXPECT_EQ(Stored("GEP0000000000001").netto, 123);
    AddDocument("GEP0000000000001", kDepreciation, Day(2026, 1, 1), 150000, Day(2026, 9, 30));
    AddDocument("GEP0000000000001", kSaleDepreciation, Day(2026, 10, 1), 5000);
    AddDocument("GEP0000000000001", kSaleGross, Day(2026, 10, 1), 20000);
    Post();
    // The net value is worked out anew from the documents, not lowered from 123: activations
    // 1000000 + 1000, less 20000 sold, less 150000 depreciation, plus the 5000 of depreciation
    // removed by the sale, which is 836000.
    EXPECT_EQ(Stored("GEP0000000000001").netto, 1001000 - 20000 - 150000 + 5000);
    // The depreciation is posted on its period's end.
    const auto vouchers = AeVouchers();
    // The dates are 1 January, 1 February, 30 September and 1 October, where the two sale
    // documents share a voucher. The third is therefore the depreciation's.
    ASSERT_EQ(vouchers.size(), 4u);
    EXPECT_EQ(vouchers[2].bdatum[1], 9);
    EXPECT_EQ(vouchers[2].bdatum[2], 30);
}

// The name is also the switch by which the test sets up its case, so it must match the strings
// compared there.
struct TStopCase {
    const char* name;
    QString text;
};

class PostingStopTest : public AssetPostingTest, public ::testing::WithParamInterface<TStopCase> {};

TEST_P(PostingStopTest, DocumentsThatCannotBePostedAreReportedWithTheirNumber)
{
    const std::string which = GetParam().name;
    schema::ESZKOZ_Record asset = LedgerAsset("GEP0000000000001", 1000000, Day(2026, 1, 1),
                                               which == "MissingArticle" ? "NINCS" : kArticle);
    uint8_t event = kActivation;
    const char* inventory = "GEP0000000000001";
    if (which == "Investment")
        event = kInvestment;
    if (which == "MissingAsset")
        inventory = "GEP0000000000009";
    if (which == "MissingCode") {
        // The asset's activation now points to a movement code that was never added.
        SetKontirCode(asset, kActivation, 777);
        Rewrite(asset);
    }
    if (which == "CollectingAccount" || which == "MissingAccount") {
        // The movement itself exists in both cases; only its second account is unusable, as a
        // collecting account or as one that is not there.
        AddMovement(300, "161", which == "CollectingAccount" ? "16" : "999");
        SetKontirCode(asset, kActivation, 300);
        Rewrite(asset);
    }
    // A good document of the same day is posted beside it, unless the
    // article every item needs is missing.
    AddDocument("GEP0000000000001", kDepreciation, Day(2026, 5, 1), 10, Day(2026, 5, 1));
    // Added after the good document of the same day, so its report is the last one.
    const TAssetDocument refused = AddDocument(inventory, event, Day(2026, 5, 1), 1000);
    const std::vector<TReport> reports = Post();
    const bool articleMissing = which == "MissingArticle";
    // Without the article neither document can be posted: two reports, two unposted and no
    // voucher. Otherwise one is refused and the good one still gets a voucher with a single item.
    ASSERT_EQ(reports.size(), articleMissing ? 2u : 1u);
    EXPECT_EQ(reports.back().text, GetParam().text);
    EXPECT_EQ(reports.back().number, QString::number(refused.bizszam));
    EXPECT_EQ(Unposted(), articleMissing ? 2 : 1);
    ASSERT_EQ(AeVouchers().size(), articleMissing ? 0u : 1u);
    if (!articleMissing) {
        EXPECT_EQ(AeVouchers()[0].tetdb, 1);
    }
    const auto examined = ExamineUnposted(man_, kAssetPostingTexts);
    ASSERT_EQ(examined.size(), articleMissing ? 2u : 1u);
    // In these cases the good document is already posted, so the only entry examined is the
    // refused one.
    if (which != "Investment" && !articleMissing) {
        EXPECT_FALSE(examined[0].postable);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PostingStopTest,
    ::testing::Values(TStopCase{"Investment", QStringLiteral("Beruházás nem könyvelhető")},
                      TStopCase{"MissingAsset", QStringLiteral("Hiányzó tárgyi eszköz")},
                      TStopCase{"MissingCode", QStringLiteral("A mozgáskód hiányzik a törzsből")},
                      TStopCase{"CollectingAccount", QStringLiteral("Gyűjtő számlát nem lehet kiválasztani")},
                      TStopCase{"MissingAccount", QStringLiteral("A főkönyvi számla hiányzik a törzsből")},
                      TStopCase{"MissingArticle", QStringLiteral("A cikk hiányzik a törzsből")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetPostingTest, TheExaminationListsByMovementCodeWithItsSummary)
{
    LedgerAsset("GEP0000000000001", 1000000, Day(2026, 1, 1));
    // Stored first but listed last, because the list is ordered by movement code, 182 before 183,
    // and not by entry.
    AddDocument("GEP0000000000001", kDepreciation, Day(2026, 5, 1), 10, Day(2026, 5, 1));
    AddDocument("GEP0000000000001", kActivation, Day(2026, 1, 1), 1000);
    AddDocument("GEP0000000000001", kActivation, Day(2026, 2, 1), 500);
    const auto examined = ExamineUnposted(man_, kAssetPostingTexts);
    ASSERT_EQ(examined.size(), 3u);
    EXPECT_EQ(examined[0].code, 182);
    EXPECT_EQ(examined[2].code, 183);
    EXPECT_TRUE(examined[0].postable);
    EXPECT_EQ(examined[0].debit, QStringLiteral("161"));
    EXPECT_EQ(examined[0].credit, QStringLiteral("1619"));
    const auto codes = SummariseByCode(man_, examined);
    ASSERT_EQ(codes.size(), 2u);
    // The two activations add up under code 182, 1000 + 500, and the depreciation stands alone
    // under 183.
    EXPECT_EQ(codes[0].total, 1500);
    EXPECT_EQ(codes[1].total, 10);
}

TEST_F(AssetPostingTest, ARefusedSecondVoucherLeavesTheStoreAsItWas)
{
    LedgerAsset("GEP0000000000001", 1000000, Day(2026, 1, 1));
    AddDocument("GEP0000000000001", kActivation, Day(2026, 1, 1), 1000000);
    // Its period ends on another day than the activation, so the run needs two vouchers and the
    // second can be refused after the first was saved.
    AddDocument("GEP0000000000001", kDepreciation, Day(2026, 1, 1), 1000, Day(2026, 2, 28));
    const TStoreCopy before = CopyOfLedger();
    prepare_ = [](TAssetPosting& posting) {
        // The hook is called with before true or false, and only the calls with true are counted.
        // The first makes saves 1 and passes; the second makes it 2 and returns false, which
        // refuses the voucher.
        posting.Saver().Saver().OnSave = [saves = 0](vouchers::THeader&, bool before) mutable {
            return !before || ++saves < 2;
        };
    };
    EXPECT_THROW(Post(), ETranException);
    // The first voucher had already gone through, so an unchanged store shows that it was taken
    // back together with the second.
    EXPECT_EQ(ChangedFiles(before, CopyOfLedger()), QString());
    EXPECT_EQ(Unposted(), 2);
}

} // namespace
