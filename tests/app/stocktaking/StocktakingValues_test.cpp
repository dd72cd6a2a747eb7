// The value posting from the valued workbook's summary: the valid vouchers
// of the series and day get each listed article's value times the item's
// quantity, the header the sum of all its items afterwards; other days,
// other series and voided vouchers stay, and a refused write leaves
// every table as it was.
#include "app/stocktaking/rules/StocktakingValues.h"

#include "app/stocktaking/rules/PreparationWorkbook.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "tests/app/stocktaking/StocktakingRulesFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <cstring>
#include <tuple>
#include <vector>

namespace {

using namespace stocktaking;
using namespace stocktakingtest;
using namespace vouchertest;
using vouchers::SetText;

constexpr Date3 kClosing{7, 12, 31};
constexpr Date3 kOtherDay{7, 12, 30};

struct TItemCase {
    const char* article;
    float quantity;
    double value;  // before
};

// SetUp prepares the summary sheet; a test stores vouchers with Voucher, runs PostValues and reads
// header and items back with Values.
class StocktakingValuesTest : public StocktakingRulesTest {
protected:
    void SetUp() override
    {
        StocktakingRulesTest::SetUp();
        // The second letter of the series: with the 'Z' given to PostValues it selects numbers
        // beginning "ZA". The base TearDown puts the old mark back.
        Sysr().rendszjel = "A";
        book_.SetNumSheets(2);
        book_.SetSheetName(1, kBaseSheet);
        book_.SetSheetName(2, kSummarySheet);
        book_.SetSheet(2);
        // A at 10, B at 4 ("4,0" with a decimal comma), then the list ends.
        book_.SetText(6, 1, QStringLiteral("A"));
        // One value is a number cell and the other a text cell, and both forms have to be read.
        book_.SetNumber(6, 6, 10);
        book_.SetText(7, 1, QStringLiteral("B"));
        book_.SetText(7, 6, QStringLiteral("4,0"));
        // Row 8 is left empty and ends the list, so C's 99 must never reach a voucher.
        book_.SetText(9, 1, QStringLiteral("C"));
        book_.SetNumber(9, 6, 99);
        // The base sheet is left selected, so PostValues has to find the summary by itself and
        // return to this sheet.
        book_.SetSheet(1);
    }
    // A stored type-0 voucher with its items.
    void Voucher(const char* number, const Date3& date, uint8_t status, const std::vector<TItemCase>& items,
                 double total = 1)
    {
        THeader header = vouchers::ZeroHeader();
        SetText(header.bszam, number);
        std::memcpy(header.bdatum, &date, 3);
        header.stat = status;
        // Values reads as many lines as this says, so it must equal the number of items stored
        // below.
        header.tetdb = uint8_t(items.size());
        header.ertek = total;
        InsertRecord(man_.Bizfej(), header);
        uint8_t line = 0;
        for (const TItemCase& item : items) {
            auto row = Zero<schema::BIZTET_Record>();
            // The item takes its voucher's key as its own beginning; with the line number after
            // it, this is the key Values looks up.
            std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
            row.sor = ++line;
            SetText(row.ckod, item.article);
            row.menny = item.quantity;
            row.ertek = item.value;
            row.stat = status;
            InsertRecord(man_.Biztet(), row);
        }
    }
    // The header's value and its items' values.
    std::pair<double, std::vector<double>> Values(const char* number, const Date3& date)
    {
        THeader key = vouchers::ZeroHeader();
        SetText(key.bszam, number);
        std::memcpy(key.bdatum, &date, 3);
        uint8_t buffer[255] = {};
        std::memcpy(buffer, &key, vouchers::kVoucherKeyLength);
        THeader header{};
        EXPECT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, buffer)) << number;
        std::vector<double> items;
        for (int line = 1; line <= header.tetdb; ++line) {
            // The buffer still begins with the voucher's key, so only the line byte after it
            // changes from item to item.
            buffer[vouchers::kVoucherKeyLength] = uint8_t(line);
            schema::BIZTET_Record item{};
            EXPECT_TRUE(man_.Biztet()->btrv(engine::op::kGetEqual, &item, 0, buffer));
            items.push_back(item.ertek);
        }
        return {header.ertek, items};
    }

    TF1Book6 book_;
};

TEST_F(StocktakingValuesTest, TheSeriesVouchersOfTheDayTakeTheSummarysValues)
{
    // A gives 2 × 10 = 20 and B 3 × 4 = 12, so the header becomes 32.
    Voucher("ZA000001", kClosing, 1, {{"A", 2, 1}, {"B", 3, 1}});
    // C stands after the summary's first empty article: it keeps its 5.
    Voucher("ZA000002", kClosing, 1, {{"A", 1, 1}, {"C", 1, 5}});
    // This voucher and the next three each miss the selection by one trait: the status, the day,
    // the first letter, the second letter.
    Voucher("ZA000003", kClosing, 0, {{"A", 2, 1}});
    Voucher("ZA000004", kOtherDay, 1, {{"A", 2, 1}});
    Voucher("NA000001", kClosing, 1, {{"A", 2, 1}});
    Voucher("ZB000001", kClosing, 1, {{"A", 2, 1}});
    const TValueRun run = PostValues(book_, *man_.Bizfej(), *man_.Biztet(), 'Z', kClosing);
    ASSERT_EQ(run.Failure, QString());
    EXPECT_EQ(run.Vouchers, 2);
    using TValues = std::pair<double, std::vector<double>>;
    for (const auto& [number, date, expected] : {
             std::tuple{"ZA000001", kClosing, TValues{32, {20, 12}}},
             std::tuple{"ZA000002", kClosing, TValues{15, {10, 5}}},
             std::tuple{"ZA000003", kClosing, TValues{1, {1}}},
             std::tuple{"ZA000004", kOtherDay, TValues{1, {1}}},
             std::tuple{"NA000001", kClosing, TValues{1, {1}}},
             std::tuple{"ZB000001", kClosing, TValues{1, {1}}},
         })
        EXPECT_EQ(Values(number, date), expected) << number;
    EXPECT_EQ(book_.Sheet(), 1) << "the sheet shown stays";
}

// Items written, then the header refused (its file only read): nothing
// stays.
TEST_F(StocktakingValuesTest, ARefusedHeaderLeavesEveryTableAsItWas)
{
    Voucher("ZA000001", kClosing, 1, {{"A", 2, 1}, {"B", 3, 1}});
    // Copied after the voucher is stored, so any difference later comes from the posting alone.
    const TStoreCopy before = CopyOfStore();
    // Only the headers go through this read-only handle. The items are written through man_, so
    // there are real changes to take back when the header is refused.
    TTopFile readOnly(man_.DefaultFolder, man_.FileNameOf(QStringLiteral("BIZFEJ"), true), engine::openmode::kReadOnly,
                      nullptr);
    const TValueRun run = PostValues(book_, readOnly, *man_.Biztet(), 'Z', kClosing);
    EXPECT_FALSE(run.Failure.isEmpty());
    EXPECT_EQ(run.Vouchers, 0);
    EXPECT_EQ(CopyOfStore(), before) << ChangedFiles(before, CopyOfStore()).toStdString();
}

TEST_F(StocktakingValuesTest, TheSummaryIsTheLastSheetNamedOsszes)
{
    EXPECT_TRUE(HasSummarySheet(book_));
    // The base sheet keeps its name; renaming the last sheet alone is enough to lose the summary.
    book_.SetSheetName(2, QStringLiteral("Alap2"));
    EXPECT_FALSE(HasSummarySheet(book_));
    TF1Book6 empty;
    empty.SetNumSheets(1);
    EXPECT_FALSE(HasSummarySheet(empty));
}

} // namespace
