// The posting of an evaluation workbook: vouchers of 250 items numbered on
// in the "Z" series, the count sheets posted under their voucher's number
// (also those of a row without a difference), and a refused save or a
// movement code that is no number leaving every file as it was.
#include "app/stocktaking/rules/CountPosting.h"

#include "app/stocktaking/rules/CountSheets.h"
#include "app/stocktaking/rules/PreparationWorkbook.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/TSysr.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCIK.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/stocktaking/StocktakingRulesFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <cstdio>
#include <cstring>
#include <tuple>

namespace {

using namespace stocktaking;
using namespace vouchertest;
using namespace stocktakingtest;
using vouchers::SetText;

// Posts small evaluation workbooks into real tables and checks the vouchers, count sheets and
// stock that result. Each workbook row is written together with its stored count sheet under the
// same number, because the posting marks the sheets by the numbers it reads from the workbook.
// Articles, partners and boxes are set up first, then the rows, then the posting runs, and the
// records are read back by key. The refusal test compares copies of all the files instead.
constexpr uint16_t kSurplus = kIn, kShortage = kOut;
// The day is part of the voucher's key, so Voucher finds only what was posted with this same date.
constexpr Date3 kCountPostingDay{7, 6, 30};

class CountPostingTest : public StocktakingRulesTest {
protected:
    void SetUp() override
    {
        StocktakingRulesTest::SetUp();
        // Set before any posting, as the tests expect voucher numbers that begin with ZA.
        Sysr().rendszjel = "A";
        book_.SetNumSheets(2);
        book_.SetSheetName(1, kBaseSheet);
        book_.SetSheetName(2, kSummarySheet);
        // Row writes to whichever sheet is current, so the base sheet is selected last.
        book_.SetSheet(1);
    }
    // A count sheet of the base warehouse (or of the box's warehouse) and
    // its row on the current sheet.
    void Row(int row, const char* number, const char* article, double difference, uint16_t code = 0,
             const char* warehouse = "", int32_t box = 0)
    {
        TCount count = EmptyCount(1, kCountPostingDay, 1, ' ');
        // EmptyCount leaves the status at 0, so the sheet has to be made a recorded one here. Its
        // quantity stays 0: the stock changes seen in the tests come from the difference in the
        // workbook.
        count.stat = kCountRecorded;
        SetText(count.lbszam, number);
        SetText(count.cikk, article);
        SetText(count.raktar, warehouse);
        count.lokazon = box;
        InsertRecord(man_.Lkeszl(), count);
        book_.SetText(row, kColNumber, QString::fromLatin1(number));
        book_.SetText(row, kColArticle, QString::fromLatin1(article));
        book_.SetNumber(row, kColDifference, difference);
        book_.SetNumber(row, kColPrice, 10);
        // Without an explicit code the sign decides: -3 is a shortage, 2 a surplus, and 0 counts
        // as a surplus too.
        book_.SetNumber(row, kColMovement, code ? code : difference >= 0 ? kSurplus : kShortage);
        book_.SetText(row, kColPost, QStringLiteral("*"));
        book_.SetNumber(row, kColBoxId, box);
    }
    TPostingRun Post(const vouchers::TVoucherSettings& settings = Settings())
    {
        return PostWorkbook(book_, man_, settings, 1, kCountPostingDay);
    }
    // Status and voucher number of a count sheet.
    std::pair<int, QByteArray> Posted(const char* number)
    {
        uint8_t key[255] = {};
        std::memcpy(key, QByteArray(number).leftJustified(8, ' ').constData(), 8);
        TCount count{};
        // A missing sheet is reported but does not end the test, as the helper still has to return
        // a value.
        EXPECT_TRUE(man_.Lkeszl()->btrv(engine::op::kGetEqual, &count, 1, key)) << number;
        return {count.stat, QByteArray(count.kbszam, 8).trimmed()};
    }
    THeader Voucher(const char* number)
    {
        // The key is the first kVoucherKeyLength bytes of a header, so number and date are set in
        // an otherwise empty header and that leading part is copied into the key buffer.
        THeader key = vouchers::ZeroHeader();
        SetText(key.bszam, number);
        std::memcpy(key.bdatum, &kCountPostingDay, 3);
        THeader header{};
        uint8_t buffer[255] = {};
        std::memcpy(buffer, &key, vouchers::kVoucherKeyLength);
        EXPECT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, buffer)) << number;
        return header;
    }
    TStoreCopy Everything()
    {
        TStoreCopy all = CopyOfStore();
        // The count sheets are merged in so that one comparison covers them together with the
        // voucher files.
        all.merge(CopyOfCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("LKESZL.BDT")}));
        return all;
    }

    TF1Book6 book_;
};

TEST_F(CountPostingTest, TwoHundredFiftyOneRowsGiveTwoVouchersNumberedOn)
{
    // 251 is one row more than a voucher holds, so the last row alone has to open the second
    // voucher. The nine-byte buffers just fit an eight-character number and its terminator.
    for (int n = 1; n <= 251; ++n) {
        char article[9], number[9];
        std::snprintf(article, sizeof article, "LC%04d", n);
        std::snprintf(number, sizeof number, "A01%05d", n);
        AddStockedArticle(article, 100);
        Row(kFirstDataRow + n - 1, number, article, 1);
    }
    const TPostingRun run = Post();
    ASSERT_EQ(run.Failure, QString());
    EXPECT_EQ(run.Vouchers, (QStringList{QStringLiteral("ZA000001"), QStringLiteral("ZA000002")}));
    const THeader first = Voucher("ZA000001");
    EXPECT_EQ(first.tetdb, 250);
    EXPECT_EQ(first.btip, 0);
    EXPECT_EQ(QByteArray(first.ugyf, 6).trimmed(), QByteArray(kPlainPartner));
    EXPECT_EQ(Voucher("ZA000002").tetdb, 1);
    // Sheets 250 and 251 lie on either side of the split, so a limit off by one would show here.
    EXPECT_EQ(Posted("A0100250"), (std::pair<int, QByteArray>{kCountPosted, "ZA000001"}));
    EXPECT_EQ(Posted("A0100251"), (std::pair<int, QByteArray>{kCountPosted, "ZA000002"}));
    EXPECT_FLOAT_EQ(Stock("LC0251", kWarehouse), 101);
}

// A row without a difference adds no item; its sheet is posted with the
// voucher of its sheet, or alone when the sheet has no item.
TEST_F(CountPostingTest, ARowWithoutADifferencePostsItsCountsWithoutAnItem)
{
    AddStockedArticle("LC0001", 10);
    AddStockedArticle("LC0002", 10);
    Row(kFirstDataRow, "A0100001", "LC0001", 0);
    Row(kFirstDataRow + 1, "A0100002", "LC0002", -3);
    // The first row has no difference but shares its workbook sheet with the second, whose
    // shortage of 3 makes the voucher. Both count sheets therefore carry ZA000001, while the
    // voucher has one item.
    ASSERT_EQ(Post().Vouchers, QStringList{QStringLiteral("ZA000001")});
    EXPECT_EQ(Voucher("ZA000001").tetdb, 1);
    EXPECT_EQ(Posted("A0100001"), (std::pair<int, QByteArray>{kCountPosted, "ZA000001"}));
    EXPECT_FLOAT_EQ(Stock("LC0002", kWarehouse), 7);

    // Both old rows are cleared, so the sheet holds nothing but a row without a difference and no
    // voucher can arise.
    book_.ClearRange(kFirstDataRow, 1, kFirstDataRow + 1, kColBoxId, SheetClearAll);
    Row(kFirstDataRow, "A0100003", "LC0001", 0);
    const TPostingRun alone = Post();
    EXPECT_EQ(alone.Failure, QString());
    EXPECT_TRUE(alone.Vouchers.isEmpty());
    // The status still changes to posted, with the voucher number left blank.
    EXPECT_EQ(Posted("A0100003"), (std::pair<int, QByteArray>{kCountPosted, ""}));
}

TEST_F(CountPostingTest, ARefusedVoucherOrABadMovementCodeLeavesEveryFileAsItWas)
{
    AddStockedArticle("LC0001", 2);
    Row(kFirstDataRow, "A0100001", "LC0001", -5);
    auto settings = Settings();
    // A stock of 2 less 5 would fall to -3, which these two settings together turn into a refusal.
    settings.minKeszl = settings.minStop = true;
    const TStoreCopy before = Everything();
    const TPostingRun refused = Post(settings);
    EXPECT_FALSE(refused.Failure.isEmpty());
    EXPECT_TRUE(refused.Vouchers.isEmpty());
    EXPECT_EQ(Everything(), before);

    // The same row and the same copy serve again, since the first refusal changed nothing. The
    // stock settings are back to normal here, and the message shows that the code is what stopped
    // the posting.
    book_.SetText(kFirstDataRow, kColMovement, QStringLiteral("8x"));
    const TPostingRun bad = Post();
    EXPECT_EQ(bad.Failure, QStringLiteral("'8x' nem érvényes egész szám"));
    EXPECT_EQ(Everything(), before);
}

// With boxes on, a box sheet's row books its difference on its box.
TEST_F(CountPostingTest, WithBoxesOnABoxRowBooksItsBox)
{
    // LOK1 keeps its stock in the boxes of FIZ1.
    AddPartner("FIZ1", 1 << 5);
    AddPartner("LOK1", (1 << 4) | (1 << 5), "FIZ1");
    auto box = Zero<schema::LOKBOX_Record>();
    box.kod = 5;
    SetText(box.azon, "B5");
    SetText(box.raktar, "FIZ1");
    box.csoport = -1;
    InsertRecord(man_.Lokbox(), box);
    // The article is stored without any stock, so the 2 found in the box at the end can only come
    // from this posting.
    auto article = Zero<schema::CTORZS_Record>();
    SetText(article.ckod, "LC0001");
    SetText(article.mee, "db");
    article.kjel = 1;
    article.lokacio = 1;
    InsertRecord(man_.Ctorzs(), article);
    book_.SetNumSheets(3);
    // Sheet 2 gives up the summary name before sheet 3 takes it, and is then selected so that Row
    // writes to the warehouse's own sheet.
    book_.SetSheetName(2, QStringLiteral("LOK1"));
    book_.SetSheetName(3, kSummarySheet);
    book_.SetSheet(2);
    // Box 5 is the kod of the box stored above; the row carries the warehouse LOK1 although the
    // box itself lies in FIZ1.
    Row(kFirstDataRow, "A0100001", "LC0001", 2, 0, "LOK1", 5);
    auto settings = Settings();
    settings.rakthely = true;
    const TPostingRun run = Post(settings);
    ASSERT_EQ(run.Failure, QString());
    ASSERT_EQ(run.Vouchers, QStringList{QStringLiteral("ZA000001")});
    // The voucher names the warehouse of the sheet, LOK1, and not FIZ1, where the box is.
    EXPECT_EQ(QByteArray(Voucher("ZA000001").kulso_rakt, 6), QByteArray("LOK1  "));
    uint8_t key[255] = {};
    // The content key is the four-byte box number followed by the article code padded to eight
    // characters.
    std::memcpy(key, &box.kod, 4);
    std::memcpy(key + 4, "LC0001  ", 8);
    schema::LOKCIK_Record content{};
    ASSERT_TRUE(man_.Lokcik()->btrv(engine::op::kGetEqual, &content, 0, key));
    EXPECT_DOUBLE_EQ(content.menny, 2);
    EXPECT_EQ(book_.Sheet(), 2) << "the posting leaves the sheet shown";
}

} // namespace
