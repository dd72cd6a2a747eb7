// The workbook's corrections written into the count sheets: a changed
// count spread over its chain, the rows the user added, and a refused row
// that leaves every sheet of the run as it was.
#include "app/stocktaking/rules/CountCorrections.h"

#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace stocktaking;
namespace op = engine::op;

// Checks how a corrected total reaches the count sheets, first as plain arithmetic on vectors,
// then through WriteCorrections on a real count table. In the fixture, Count stores sheets, Row
// builds workbook rows that point at them by number, article, warehouse and box, and the outcome
// is read back by number or by comparing copies of the file. The stored sheets and the corrections
// start from the same template record, so they belong to one stock-taking; it has to be filled
// before either is used.
TEST(SpreadChainTotalTest, AnIncreaseGoesFirstADecreaseFromTheLast)
{
    struct Case {
        std::vector<double> chain;
        double total;
        std::vector<double> spread;
    };
    // The chain 5, 3, 2 adds up to 10. A total of 12 puts the extra 2 on the first sheet; a total
    // of 6 takes 4 away from the back, 2 from the last sheet and 2 from the middle one, giving 5,
    // 1, 0. Once all are at zero, what is left of a negative total lands on the first sheet.
    const std::vector<Case> cases = {
        {{5, 3, 2}, 4, {4, 0, 0}},
        {{5, 3, 2}, 12, {7, 3, 2}},
        {{5, 3, 2}, 9, {5, 3, 1}},
        {{5, 3, 2}, 6, {5, 1, 0}},
        {{5, 3, 2}, 0, {0, 0, 0}},
        {{5, 3, 2}, -1, {-1, 0, 0}},
        {{5, 3, 2}, 10, {5, 3, 2}},
        {{4}, 1.5, {1.5}},
        {{0, 2}, 1, {0, 1}},
    };
    // The doubles are compared exactly, which holds because each value in the table is a whole or
    // half number.
    for (const Case& c : cases)
        EXPECT_EQ(SpreadChainTotal(c.chain, c.total), c.spread) << c.total;
}

// The same list creates the tables and picks the files that Copy compares.
const QStringList kTables{QStringLiteral("LKESZL.BDT")};

class CountCorrectionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), kTables);
        // Stock-taking 3 is why the sheet numbers in these tests begin with A03.
        sheet_ = EmptyCount(3, Date3{26, 12, 20}, 1, 'K');
    }
    // The blanks matter to the fixed-size memcpy calls, which read the full 8 or 6 bytes however
    // short the text is. An empty number becomes eight blanks.
    static QByteArray Padded(const char* text, int size) { return QByteArray(text).leftJustified(size, ' '); }
    void Count(const char* number, const char* warehouse, std::int32_t box, float quantity,
               std::uint8_t stat = kCountRecorded)
    {
        TCount count = sheet_;
        std::memcpy(count.lbszam, Padded(number, 8).constData(), 8);
        std::memcpy(count.cikk, Padded("CIKK1", 8).constData(), 8);
        std::memcpy(count.raktar, Padded(warehouse, 6).constData(), 6);
        count.lokazon = box;
        count.menny = quantity;
        count.stat = stat;
        InsertRecord(man_.Lkeszl(), count);
    }
    // A sheet that is not found gives -999, a quantity no test stores, so a missing sheet fails
    // the comparison instead of passing as zero.
    float Quantity(const char* number)
    {
        TCount count{};
        char key[255] = {};
        std::memcpy(key, Padded(number, 8).constData(), 8);
        return man_.Lkeszl()->btrv(op::kGetEqual, &count, 1, key) ? count.menny : -999;
    }
    // Sheet and Row only show up in the refusal messages, as in "(RAKT01/7)". A blank number marks
    // a row the user added.
    TCorrectionRow Row(const char* number, const char* warehouse, std::int32_t box, double counted)
    {
        TCorrectionRow row;
        row.Sheet = QString::fromLatin1(warehouse);
        row.Row = 7;
        row.Number = Padded(number, 8);
        row.Article = Padded("CIKK1", 8);
        row.Warehouse = Padded(warehouse, 6);
        row.Box = box;
        row.Counted = counted;
        return row;
    }
    TStoreCopy Copy() { return CopyOfCompanyTables(installation_, QStringLiteral("07"), kTables); }

    // Members are destroyed in reverse order, so man_ goes before the installation whose files it
    // opens.
    TTestInstallation installation_;
    TTopMan man_;
    TCount sheet_{};
};

TEST_F(CountCorrectionsTest, AChainOfThreeSheetsTakesTheNewTotal)
{
    Count("A0300001", "RAKT01", 0, 5);
    Count("A0300002", "RAKT01", 0, 3);
    Count("A0300003", "RAKT01", 0, 2);
    // Another box, a posted sheet: not of the chain.
    Count("A0300004", "RAKT01", 7, 9);
    Count("A0300005", "RAKT01", 0, 1, kCountPosted);

    // The row names only the first sheet; the other two are found through the article, warehouse
    // and box they share with it.
    TCorrectionRun run = WriteCorrections(*man_.Lkeszl(), {Row("A0300001", "RAKT01", 0, 4)}, sheet_, 'A');
    ASSERT_EQ(run.Failure, QString());
    EXPECT_EQ(Quantity("A0300001"), 4);
    EXPECT_EQ(Quantity("A0300002"), 0);
    EXPECT_EQ(Quantity("A0300003"), 0);
    EXPECT_EQ(Quantity("A0300004"), 9);
    EXPECT_EQ(Quantity("A0300005"), 1);

    // This run starts from the 4, 0, 0 left by the first one, so the 8 missing all go to the first
    // sheet. Spread over the old 5, 3, 2 it would have been 7, 3, 2.
    run = WriteCorrections(*man_.Lkeszl(), {Row("A0300001", "RAKT01", 0, 12)}, sheet_, 'A');
    ASSERT_EQ(run.Failure, QString());
    EXPECT_EQ(Quantity("A0300001"), 12);
    EXPECT_EQ(Quantity("A0300002"), 0);
}

TEST_F(CountCorrectionsTest, AnAddedRowBecomesANewSheetWithTheNextNumber)
{
    Count("A0300001", "R00002", 4, 5);
    TCorrectionRow added = Row("", "R00002", 4, 6);
    // A location sheet needs a box, here 4; the same row with box 0 is refused in the next test.
    added.LocationSheet = true;
    const TCorrectionRun run = WriteCorrections(*man_.Lkeszl(), {Row("A0300001", "R00002", 4, 5), added}, sheet_, 'A');
    ASSERT_EQ(run.Failure, QString());
    // Numbers has one entry for each row passed in, and it stays empty for a row that already had
    // a sheet.
    ASSERT_EQ(run.Numbers.size(), 2u);
    EXPECT_TRUE(run.Numbers[0].isEmpty());
    EXPECT_EQ(run.Numbers[1], QByteArray("A0300002"));
    EXPECT_EQ(Quantity("A0300002"), 6);
}

TEST_F(CountCorrectionsTest, ARefusedRowLeavesEverySheetOfTheRunAsItWas)
{
    Count("A0300001", "R00002", 4, 5);
    Count("A0300002", "RAKT01", 0, 3);
    TCorrectionRow noBox = Row("", "R00002", 0, 6);
    noBox.LocationSheet = true;
    TCorrectionRow noArticle = Row("", "RAKT01", 0, 6);
    noArticle.Article = QByteArray(8, ' ');
    TCorrectionRow boxOnPlainSheet = Row("", "RAKT01", 3, 6);
    TCorrectionRow zero = Row("", "RAKT01", 0, 0);
    struct Case {
        TCorrectionRow failing;
        QString message;
    };
    const std::vector<Case> cases = {
        {noBox, QStringLiteral("Nincs minden adat kitöltve! (R00002/7)")},
        {noArticle, QStringLiteral("Nincs minden adat kitöltve! (RAKT01/7)")},
        {boxOnPlainSheet, QStringLiteral("Nincs minden adat kitöltve! (RAKT01/7)")},
        {zero, QStringLiteral("Nincs minden adat kitöltve! (RAKT01/7)")},
        {Row("A0300009", "RAKT01", 0, 2), QStringLiteral("Nincs mód leltározásra (A0300009)")},
        // The sheet of another box is no chain of this row.
        {Row("A0300001", "R00002", 5, 2), QStringLiteral("Nincs mód leltározásra (A0300001)")},
    };
    // Two valid rows stand before the failing one, a change and an addition, so a refusal must
    // also leave no trace of them. The cases share one set of tables, which works because each
    // refused run leaves them unchanged.
    for (const Case& c : cases) {
        const TStoreCopy before = Copy();
        TCorrectionRow added = Row("", "RAKT01", 0, 2);
        const TCorrectionRun run = WriteCorrections(
            *man_.Lkeszl(), {Row("A0300002", "RAKT01", 0, 8), added, c.failing}, sheet_, 'A');
        EXPECT_EQ(run.Failure, c.message);
        EXPECT_TRUE(run.Numbers.empty());
        EXPECT_EQ(ChangedFiles(before, Copy()), QString()) << c.message.toStdString();
    }
}

} // namespace
