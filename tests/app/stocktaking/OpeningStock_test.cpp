// The new year's opening stock from last year's valued workbook: vouchers
// of 250 items in the "N" series dated the year's first day, only rows of
// count sheets last year's posting closed, the quantity read with either
// decimal separator at the quantity decimals, nothing from the base sheet
// while warehouse letters are on, and one transaction for the whole run.
#include "app/stocktaking/rules/OpeningStock.h"

#include "app/stocktaking/rules/CountSheets.h"
#include "app/stocktaking/rules/PreparationWorkbook.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/TSysr.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/stocktaking/StocktakingRulesFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <cstdio>
#include <cstring>

namespace {

using namespace stocktaking;
using namespace stocktakingtest;
using namespace vouchertest;
using vouchers::SetText;

constexpr int kStockTaking = 3;
// Dates here are year, month and day, with the year counted from 2000: this is 31 December 2006,
// and the opening day below is 1 January 2007.
constexpr Date3 kLastYearDay{6, 12, 31};
constexpr Date3 kOpening{7, 1, 1};

// Two sets of tables are at work: count sheets are read through lastYear_, while vouchers, items
// and stock are written through the inherited man_. Tests fill both the count table and the
// workbook, run Post, and read the vouchers back by key.
class OpeningStockTest : public StocktakingRulesTest {
protected:
    void SetUp() override
    {
        StocktakingRulesTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("06"), {QStringLiteral("LKESZL.BDT")});
        // Both table managers share a folder and differ in the year, so the count sheets land in
        // the table just created for "06" and not among the current year's.
        lastYear_.DefaultFolder = man_.DefaultFolder;
        lastYear_.ResetRequest();
        lastYear_.Year = 6;
        Sysr().rendszjel = "A";
        // The opening code is a receipt unless a test replaces it, so posted rows raise the stock.
        // The setting is global and has to be given before Post.
        Kesz().nyito = kIn;
        book_.SetNumSheets(2);
        book_.SetSheetName(1, kBaseSheet);
        book_.SetSheetName(2, kSummarySheet);
        book_.SetSheet(1);
    }
    void TearDown() override
    {
        // One test switches warehouse letters on; the flag is global and would change what the
        // base sheet yields in the tests that follow.
        Sysr().defrakt = false;
        StocktakingRulesTest::TearDown();
    }
    // Last year's count sheet (posted unless told) and its row of the
    // current sheet.
    void Row(int row, const char* number, const char* article, const QString& counted, double price = 2,
             uint8_t kind = kCountPosted, int stockTaking = kStockTaking)
    {
        TCount count = EmptyCount(stockTaking, kLastYearDay, 1, ' ');
        count.stat = kind;
        SetText(count.lbszam, number);
        SetText(count.cikk, article);
        // The count goes to last year's table and the cells below to the workbook. The shared
        // number ties them together: a row whose number finds no fitting count sheet gives no
        // item.
        InsertRecord(lastYear_.Lkeszl(), count);
        book_.SetText(row, kColNumber, QString::fromLatin1(number));
        book_.SetText(row, kColArticle, QString::fromLatin1(article));
        // The quantity is stored as text, not as a number, so that a test can offer it with a
        // comma or a point.
        book_.SetText(row, kColCounted, counted);
        book_.SetNumber(row, kColPrice, price);
        book_.SetText(row, kColPost, QStringLiteral("*"));
        book_.SetNumber(row, kColBoxId, 0);
    }
    TOpeningRun Post(const vouchers::TVoucherSettings& settings = Settings())
    {
        return PostOpeningStock(book_, man_, *lastYear_.Lkeszl(), settings, kStockTaking, kOpening);
    }
    // Reads a voucher of type 0 by its number and the opening day, so a voucher with another date
    // is not found. A miss fails the expectation but does not stop the test, so callers that index
    // into the items assert the item count first.
    THeader Voucher(const char* number)
    {
        THeader key = vouchers::ZeroHeader();
        SetText(key.bszam, number);
        std::memcpy(key.bdatum, &kOpening, 3);
        THeader header{};
        uint8_t buffer[255] = {};
        std::memcpy(buffer, &key, vouchers::kVoucherKeyLength);
        EXPECT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, buffer)) << number;
        return header;
    }
    // Walks the item rows by extending the voucher key with a one-byte line number, starting at 1.
    // The 250-item limit keeps the number within the byte. A row that is not found is skipped, so
    // the result can be shorter than tetdb.
    std::vector<schema::BIZTET_Record> Items(const THeader& header)
    {
        std::vector<schema::BIZTET_Record> items;
        for (int line = 1; line <= header.tetdb; ++line) {
            uint8_t key[255] = {};
            std::memcpy(key, &header, vouchers::kVoucherKeyLength);
            key[vouchers::kVoucherKeyLength] = uint8_t(line);
            schema::BIZTET_Record item{};
            if (man_.Biztet()->btrv(engine::op::kGetEqual, &item, 0, key))
                items.push_back(item);
        }
        return items;
    }

    TTopMan lastYear_;
    TF1Book6 book_;
};

TEST_F(OpeningStockTest, TwoHundredFiftyOneRowsGiveTwoOpeningVouchersOfTheYearsFirstDay)
{
    // 251 is one more than a voucher holds: rows 1 to 250 fill the first, and NC0251 alone must
    // open the second.
    for (int n = 1; n <= 251; ++n) {
        // The number takes eight characters and the terminator, exactly nine bytes: for 251 it is
        // "A0300251".
        char article[9], number[9];
        std::snprintf(article, sizeof article, "NC%04d", n);
        std::snprintf(number, sizeof number, "A03%05d", n);
        AddStockedArticle(article, 0);
        Row(kFirstDataRow + n - 1, number, article, QStringLiteral("4"));
    }
    const TOpeningRun run = Post();
    ASSERT_EQ(run.Failure, QString());
    EXPECT_EQ(run.Vouchers, (QStringList{QStringLiteral("NA000001"), QStringLiteral("NA000002")}));
    const THeader first = Voucher("NA000001");
    EXPECT_EQ(first.tetdb, 250);
    EXPECT_EQ(first.btip, 0);
    EXPECT_EQ(first.stat, 1);
    EXPECT_EQ(first.res71, 'c');
    EXPECT_EQ(QByteArray(first.ugyf, 6).trimmed(), QByteArray(kPlainPartner));
    // Index 0 is the byte ahead of the year, so year, month and day are at 1 to 3 and read 7, 1,
    // 1.
    EXPECT_EQ(first.kdatum[1], 7);
    EXPECT_EQ(first.kdatum[2], 1);
    EXPECT_EQ(first.kdatum[3], 1);
    const THeader second = Voucher("NA000002");
    // Asserted, not just expected, because at(0) on an empty list would throw.
    ASSERT_EQ(second.tetdb, 1);
    const schema::BIZTET_Record item = Items(second).at(0);
    EXPECT_EQ(item.kod, kIn);
    EXPECT_FLOAT_EQ(item.menny, 4);
    // 4 pieces at the price of 2 that Row writes when none is given.
    EXPECT_DOUBLE_EQ(item.ertek, 8);
    // The article began with a stock of 0, so this shows that the run books the stock as well as
    // writing the voucher.
    EXPECT_FLOAT_EQ(Stock("NC0251", kWarehouse), 4);
}

// Only a row with its article, its mark and a count sheet the posting
// closed in the chosen stock-taking, whose quantity is not 0 at the
// quantity decimals, becomes an item; either decimal separator reads.
TEST_F(OpeningStockTest, OnlyPostedCountsWithAQuantityBecomeItems)
{
    // At two decimals 0,004 becomes 0 and its row drops out, while 12,5 keeps its value.
    Sysr().kpmenytiz = 2;
    // NINCS is not among them: the last row below has a posted count and a mark, but no article
    // record behind it.
    for (const char* code : {"NC0001", "NC0002", "NC0003", "NC0004", "NC0005", "NC0006"})
        AddStockedArticle(code, 0);
    int row = kFirstDataRow;
    Row(row++, "A0300001", "NC0001", QStringLiteral("12,5"));
    Row(row++, "A0300002", "NC0002", QStringLiteral("12.5"));
    Row(row++, "A0300003", "NC0003", QStringLiteral("0,004"));
    Row(row++, "A0300004", "NC0004", QStringLiteral("3"), 2, kCountRecorded);
    Row(row++, "A0300005", "NC0005", QStringLiteral("3"), 2, kCountPosted, kStockTaking + 1);
    Row(row, "A0300006", "NC0006", QStringLiteral("3"));
    // Row always writes the mark, so it is cleared afterwards. The row counter moves on here,
    // because the call before still needed the same row.
    book_.SetText(row++, kColPost, QString());
    Row(row++, "A0300007", "NINCS", QStringLiteral("3"));
    const TOpeningRun run = Post();
    ASSERT_EQ(run.Failure, QString());
    ASSERT_EQ(run.Vouchers, QStringList{QStringLiteral("NA000001")});
    const std::vector<schema::BIZTET_Record> items = Items(Voucher("NA000001"));
    ASSERT_EQ(items.size(), 2u);
    for (const auto& item : items)
        EXPECT_FLOAT_EQ(item.menny, 12.5f) << QByteArray(item.ckod, 8).constData();
    // Items follow the order of the workbook's rows, and the dropped rows leave no gap between
    // their line numbers.
    EXPECT_EQ(QByteArray(items[0].ckod, 6), QByteArray("NC0001"));
    EXPECT_EQ(QByteArray(items[1].ckod, 6), QByteArray("NC0002"));
}

TEST_F(OpeningStockTest, WithWarehouseLettersTheBaseSheetAloneGivesNothing)
{
    AddStockedArticle("NC0001", 0);
    Row(kFirstDataRow, "A0300001", "NC0001", QStringLiteral("5"));
    // Cuts the summary off as well, leaving the base sheet as the only one. The row on it would
    // otherwise qualify, so the empty result comes from the warehouse letters.
    book_.SetNumSheets(1);
    Sysr().defrakt = true;
    // Taken after all set-up writes, so any difference found later is the run's own. Having
    // nothing to post is not a failure: the text stays empty and so does the voucher list.
    const TStoreCopy before = CopyOfStore();
    const TOpeningRun run = Post();
    EXPECT_EQ(run.Failure, QString());
    EXPECT_TRUE(run.Vouchers.isEmpty());
    EXPECT_EQ(CopyOfStore(), before);
}

// The second voucher refused (its article would go below 0): the first one
// goes too, and a missing opening code stops before anything is written.
TEST_F(OpeningStockTest, ARefusedVoucherOrAMissingCodeLeavesEveryTableAsItWas)
{
    // With an issue as opening code each row takes 1 away from the stock, which lets a voucher be
    // refused for want of stock.
    Kesz().nyito = kOut;
    for (int n = 1; n <= 251; ++n) {
        char article[9], number[9];
        std::snprintf(article, sizeof article, "NC%04d", n);
        std::snprintf(number, sizeof number, "A03%05d", n);
        // The first 250 articles have 100 each and pass. The 251st has 0 and would fall to -1, and
        // it is the one that lands in the second voucher, after the first has gone through.
        AddStockedArticle(article, n < 251 ? 100 : 0);
        Row(kFirstDataRow + n - 1, number, article, QStringLiteral("1"));
    }
    auto settings = Settings();
    // Both switches are needed for this case: together they make a stock below zero refuse the
    // voucher.
    settings.minKeszl = settings.minStop = true;
    const TStoreCopy before = CopyOfStore();
    const TOpeningRun refused = Post(settings);
    EXPECT_FALSE(refused.Failure.isEmpty());
    EXPECT_TRUE(refused.Vouchers.isEmpty());
    EXPECT_EQ(CopyOfStore(), before) << ChangedFiles(before, CopyOfStore()).toStdString();

    // No movement has this code. Comparing with the same copy again is valid because the refused
    // run before it left the tables unchanged.
    Kesz().nyito = 999;
    const TOpeningRun missing = Post();
    EXPECT_EQ(missing.Failure, QStringLiteral("Nem található mozgáskód (999)"));
    EXPECT_EQ(CopyOfStore(), before);
}

// A foreign stock's warehouse (its partner's flag) opens on KESZLET
// "nyitoid", the others on "nyitó".
TEST_F(OpeningStockTest, AForeignStocksSheetOpensOnItsOwnCode)
{
    // The ordinary code is made an issue and the foreign one a receipt, so a wrong choice shows in
    // the item's code.
    Kesz().nyito = kOut;
    Kesz().nyitoid = kIn;
    auto partner = Zero<schema::UGYFEL_Record>();
    SetText(partner.kod, "IDEGEN");
    SetText(partner.nev, "IDEGEN");
    SetText(partner.raktar, "");
    partner.kapcs = (1 << 4) | (1 << 5);
    partner.kapcs2 = 1;
    partner.ervenyes = 1;
    InsertRecord(man_.Ugyfel(), partner);
    AddStockedArticle("NC0001", 0);
    // Written by hand, because Row sets no warehouse on the count, and this one has to name the
    // same warehouse as the sheet its row stands on.
    TCount count = EmptyCount(kStockTaking, kLastYearDay, 1, ' ');
    count.stat = kCountPosted;
    SetText(count.lbszam, "A0300001");
    SetText(count.cikk, "NC0001");
    SetText(count.raktar, "IDEGEN");
    InsertRecord(lastYear_.Lkeszl(), count);
    // SetUp named sheet 2 the summary; the foreign sheet takes that place and the summary moves to
    // the end.
    book_.SetNumSheets(3);
    book_.SetSheetName(2, QStringLiteral("IDEGEN"));
    book_.SetSheetName(3, kSummarySheet);
    // Cells go to the selected sheet, so the choice has to come before the writes. No price is
    // given, and the test does not look at the value.
    book_.SetSheet(2);
    book_.SetText(kFirstDataRow, kColNumber, QStringLiteral("A0300001"));
    book_.SetText(kFirstDataRow, kColArticle, QStringLiteral("NC0001"));
    book_.SetText(kFirstDataRow, kColCounted, QStringLiteral("3"));
    book_.SetText(kFirstDataRow, kColPost, QStringLiteral("*"));
    const TOpeningRun run = Post();
    ASSERT_EQ(run.Failure, QString());
    ASSERT_EQ(run.Vouchers, QStringList{QStringLiteral("NA000001")});
    const THeader header = Voucher("NA000001");
    EXPECT_EQ(QByteArray(header.kulso_rakt, 6), QByteArray("IDEGEN"));
    ASSERT_EQ(header.tetdb, 1);
    EXPECT_EQ(Items(header).at(0).kod, kIn);
}

} // namespace
