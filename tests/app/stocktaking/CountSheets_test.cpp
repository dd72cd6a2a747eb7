// The count sheets of a stock-taking: the generated numbers, the refused
// saves that leave the file as it was, the user number beyond one byte,
// the stock-takings of the file and the reader's code and quantity pairs.
#include "app/stocktaking/rules/CountSheets.h"

#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace stocktaking;
namespace op = engine::op;

// Exercises the rules for numbering, saving, changing and listing count sheets, and for reading in
// a hand reader's batch, on freshly created tables. Sheets needed beforehand are inserted
// directly, past the saving rules, so a test can set up whatever number, stock-taking or status it
// wants; the rule under test then runs, and the result is read back by number or checked by
// comparing file copies. The tests that loop over cases create the tables anew for each case and
// close them at its end, so no case sees the sheets of another.
template <size_t N>
void CountSheetsPut(char (&field)[N], const char* text)
{
    // The field is filled with blanks first, so a short text ends in blanks and no terminator is
    // written; a text longer than the field is cut to fit.
    std::memset(field, ' ', N);
    std::memcpy(field, text, std::min(N, std::strlen(text)));
}

// The article table is needed to turn the reader's bar codes into articles.
const QStringList kCountSheetsTables{QStringLiteral("LKESZL.BDT"), QStringLiteral("CTORZS.BDT")};

class CountSheetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), kCountSheetsTables);
    }
    TTopFile& Counts() { return *man_.Lkeszl(); }
    // A sheet of stock-taking n saved under this number.
    void Sheet(int n, const char* number, const char* article = "CIKK1", std::uint8_t stat = kCountRecorded)
    {
        TCount count = EmptyCount(n, Date3{26, 12, 20}, 1, 'K');
        CountSheetsPut(count.lbszam, number);
        CountSheetsPut(count.cikk, article);
        count.stat = stat;
        InsertRecord(man_.Lkeszl(), count);
    }
    TCount Stored(const char* number)
    {
        TCount count{};
        char key[255] = {};
        // Only the characters given are copied and the rest of the key stays zero, so the number
        // must be passed in its full eight characters.
        std::memcpy(key, number, std::strlen(number));
        EXPECT_TRUE(Counts().btrv(op::kGetEqual, &count, 1, key)) << number;
        return count;
    }
    void Article(const char* code, const char* barCode)
    {
        auto article = Zero<schema::CTORZS_Record>();
        // Every byte becomes a blank, so the text fields not set below read as empty codes. The
        // numeric fields hold blank bytes too, and no test here relies on them.
        std::memset(&article, ' ', sizeof article);
        CountSheetsPut(article.ckod, code);
        CountSheetsPut(article.vonalkod, barCode);
        InsertRecord(man_.Ctorzs(), article);
    }
    TStoreCopy Copy() { return CopyOfCompanyTables(installation_, QStringLiteral("07"), kCountSheetsTables); }

    TTestInstallation installation_;
    TTopMan man_;
};

TEST_F(CountSheetsTest, GeneratedNumbersFollowTheHighestOfTheirOwnPrefix)
{
    struct Case {
        std::vector<const char*> stored;
        const char* next;
    };
    // A number counts only if letter and stock-taking both match: A0299999 sorts right before the
    // A03 numbers and A0400002 right after them, yet neither affects the next one. The pair ending
    // in 9 and 10 shows the number carrying on to 11.
    const std::vector<Case> cases = {
        {{}, "A0300001"},
        {{"A0300001"}, "A0300002"},
        {{"A0300009", "A0300010"}, "A0300011"},
        // Other stock-takings and prefixes do not count.
        {{"A0400007"}, "A0300001"},
        {{"A0299999"}, "A0300001"},
        {{"B0300005"}, "A0300001"},
        {{"A0300004", "A0400002"}, "A0300005"},
    };
    for (const Case& c : cases) {
        // Creates the tables again, so that each case starts from an empty file.
        SetUp();
        int i = 0;
        // The third character of the number is the stock-taking, so A0400007 is stored under 4;
        // this works for single-digit stock-takings. The running counter gives each sheet an
        // article of its own.
        for (const char* number : c.stored)
            Sheet(number[2] - '0', number, QByteArray::number(++i).constData());
        EXPECT_EQ(NextCountSheetNumber(Counts(), 'A', 3), QByteArray(c.next)) << c.next;
        man_.CloseAll();
    }
}

TEST_F(CountSheetsTest, NewSheetsOfStockTakingThreeAreNumberedInTurn)
{
    TCount count = EmptyCount(3, Date3{26, 12, 20}, 1, 'K');
    CountSheetsPut(count.cikk, "CIKK1");
    count.menny = 5;
    // The sheet comes in with a blank number; the save picks the next one for the letter A and
    // writes it back into the caller's record.
    ASSERT_EQ(SaveNewCount(Counts(), count, 'A'), QString());
    EXPECT_EQ(QByteArray(count.lbszam, 8), QByteArray("A0300001"));
    TCount next = EmptyCount(3, Date3{26, 12, 20}, 1, 'K');
    CountSheetsPut(next.cikk, "CIKK2");
    ASSERT_EQ(SaveNewCount(Counts(), next, 'A'), QString());
    EXPECT_EQ(QByteArray(next.lbszam, 8), QByteArray("A0300002"));

    const TCount stored = Stored("A0300001");
    // EmptyCount starts with status 0, so the recorded status was set by the save.
    EXPECT_EQ(stored.stat, kCountRecorded);
    EXPECT_EQ(stored.ho, 3);
    EXPECT_FLOAT_EQ(stored.menny, 5);
    EXPECT_EQ(QByteArray(stored.kbszam, 8), QByteArray(8, ' '));
    EXPECT_EQ(stored.telep, 'K');
}

TEST_F(CountSheetsTest, ADuplicateNumberIsRefusedAndLeavesFileAndSheetAsTheyWere)
{
    Sheet(3, "A0300001");
    const TStoreCopy before = Copy();
    TCount count = EmptyCount(3, Date3{26, 12, 20}, 1, 'K');
    CountSheetsPut(count.lbszam, "A0300001");
    CountSheetsPut(count.cikk, "CIKK9");
    count.menny = 4;
    const TCount typed = count;
    // With 0 in place of a letter no number is generated, and the sheet is to be saved under the
    // one already typed in.
    EXPECT_EQ(SaveNewCount(Counts(), count, 0), QStringLiteral("Már létezik A0300001"));
    // The whole record is compared, so a refused save may not leave a changed status or number
    // behind in the caller's sheet.
    EXPECT_EQ(std::memcmp(&count, &typed, sizeof count), 0);
    EXPECT_EQ(ChangedFiles(before, Copy()), QString());
}

TEST_F(CountSheetsTest, TheUserNumberKeepsAllSixteenBits)
{
    struct Case {
        int user;
        std::uint8_t lowByte;
    };
    // 300 is 256 + 44, so its low byte alone would read as user 44. With 256 the low byte is 0,
    // and only the wide number can tell who it was.
    for (const Case c : {Case{300, 44}, Case{7, 7}, Case{256, 0}}) {
        const TCount count = EmptyCount(1, Date3{}, c.user, 'K');
        EXPECT_EQ(CountUser(count), c.user);
        EXPECT_EQ(count.user, c.lowByte) << c.user;
    }
    // A sheet written before the wide number reads its byte.
    TCount older{};
    // With the wide number zero, CountUser falls back on the single byte.
    older.user = 9;
    EXPECT_EQ(CountUser(older), 9);
}

TEST_F(CountSheetsTest, AnEmptySheetHasBlankCodesAndTheStockTaking)
{
    const TCount count = EmptyCount(4, Date3{26, 12, 20}, 2, 'B');
    EXPECT_EQ(QByteArray(count.cikk, 8), QByteArray(8, ' '));
    EXPECT_EQ(QByteArray(count.raktar, 6), QByteArray(6, ' '));
    EXPECT_EQ(QByteArray(count.lbszam, 8), QByteArray(8, ' '));
    EXPECT_EQ(QByteArray(count.kbszam, 8), QByteArray(8, ' '));
    EXPECT_EQ(count.stat, 0);
    EXPECT_EQ(count.ho, 4);
    // The three date parts are kept in the order given, 26, 12, 20, with the month in the middle.
    EXPECT_EQ(count.datum[0], 26);
    EXPECT_EQ(count.datum[2], 20);
    EXPECT_EQ(count.lokazon, 0);
    EXPECT_EQ(count.menny, 0);
}

TEST_F(CountSheetsTest, TheFileListsEachStockTakingOnceAndOffersTheNextNumber)
{
    EXPECT_TRUE(StockTakings(Counts()).empty());
    // With no sheets in the file the numbering of stock-takings begins at 1.
    EXPECT_EQ(NextStockTakingNumber(Counts()), 1);
    EXPECT_FALSE(StockTakingExists(Counts(), 3));
    Sheet(3, "A0300001");
    Sheet(3, "A0300002", "CIKK2", kCountPosted);
    Sheet(1, "A0100001");
    // Stored in the order 3, 3, 1, the stock-takings come back ascending and without repeats.
    const std::vector<TStockTaking> list = StockTakings(Counts());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Number, 1);
    EXPECT_EQ(list[1].Number, 3);
    EXPECT_EQ(list[1].Date.Month, 12);
    // The next number is one above the highest, 3 + 1 = 4; the gap at 2 is not filled.
    EXPECT_EQ(NextStockTakingNumber(Counts()), 4);
    EXPECT_TRUE(StockTakingExists(Counts(), 3));
    EXPECT_FALSE(StockTakingExists(Counts(), 2));
}

TEST_F(CountSheetsTest, AChangeTakesTheFieldsAndKeepsTheBoxWhenAsked)
{
    Sheet(3, "A0300001");
    TCount change = Stored("A0300001");
    CountSheetsPut(change.raktar, "RAKT02");
    change.menny = 8;
    change.lokazon = 5;
    // With true the stored box 0 stays although the change carries 5, while warehouse and quantity
    // are taken over. The same record saved with false then writes the box as well.
    ASSERT_EQ(SaveChangedCount(Counts(), change, true), QString());
    EXPECT_EQ(Stored("A0300001").lokazon, 0);
    EXPECT_FLOAT_EQ(Stored("A0300001").menny, 8);
    EXPECT_EQ(QByteArray(Stored("A0300001").raktar, 6), QByteArray("RAKT02"));
    ASSERT_EQ(SaveChangedCount(Counts(), change, false), QString());
    EXPECT_EQ(Stored("A0300001").lokazon, 5);

    const TStoreCopy before = Copy();
    // No sheet has this number, so the change is refused rather than stored as a new sheet.
    CountSheetsPut(change.lbszam, "A0300077");
    EXPECT_EQ(SaveChangedCount(Counts(), change, false), QStringLiteral("Adat rögzítési hiba A0300077"));
    EXPECT_EQ(ChangedFiles(before, Copy()), QString());
}

TEST_F(CountSheetsTest, AReaderBatchRecordsTheKnownCodesAndSkipsTheRest)
{
    struct Case {
        const char* fields;
        int saved;
        std::vector<float> quantities;
    };
    // The fields are tab-separated pairs of bar code and quantity, with a comma or a point as
    // decimal sign. A float reaches about 3.4e38, so 3e38 is saved while 1e39 and -3,4e39 are
    // dropped. Code 999 belongs to no article, and an empty quantity skips its pair too.
    const std::vector<Case> cases = {
        {"5990000000011\t3\t999\t1", 1, {3}},
        {"5990000000011\t2,5\t5990000000028\t4", 2, {2.5f, 4}},
        // A quantity that is no number skips its pair like an unknown code.
        {"5990000000011\tx\t5990000000028\t1.5", 1, {1.5f}},
        {"5990000000011\t", 0, {}},
        // Nor is one a float cannot hold: the pair is dropped, the rest saved.
        {"5990000000011\tinf\t5990000000028\t1.5", 1, {1.5f}},
        {"5990000000011\t-inf\t5990000000028\t1.5", 1, {1.5f}},
        {"5990000000011\tnan\t5990000000028\t1.5", 1, {1.5f}},
        {"5990000000011\t1e39\t5990000000028\t-3,4e39", 0, {}},
        {"5990000000011\t3e38\t5990000000028\t1.5", 2, {3e38f, 1.5f}},
    };
    for (const Case& c : cases) {
        SetUp();
        Article("CIKK1", "5990000000011");
        Article("CIKK2", "5990000000028");
        // This sheet is the pattern for the whole batch: each saved count takes its warehouse from
        // here and its article and quantity from the pair.
        TCount sheet = EmptyCount(3, Date3{26, 12, 20}, 1, 'K');
        CountSheetsPut(sheet.raktar, "RAKT01");
        const TReaderBatch batch =
            SaveReaderCounts(Counts(), *man_.Ctorzs(), nullptr, QString::fromLatin1(c.fields), sheet, 'A');
        EXPECT_EQ(batch.Saved, c.saved) << c.fields;
        // A skipped pair is not reported as a failure; only the number saved shows it.
        EXPECT_TRUE(batch.Failures.isEmpty()) << c.fields;
        EXPECT_EQ(Counts().RecordCount(), c.saved) << c.fields;
        for (size_t i = 0; i < c.quantities.size(); ++i) {
            // Skipped pairs use up no number. When the first quantity is inf, the second pair's
            // 1.5 is stored as A0300001.
            const QByteArray number = "A03" + QByteArray::number(int(i) + 1).rightJustified(5, '0');
            const TCount stored = Stored(number.constData());
            EXPECT_FLOAT_EQ(stored.menny, c.quantities[i]) << c.fields;
            EXPECT_EQ(QByteArray(stored.raktar, 6), QByteArray("RAKT01"));
        }
        man_.CloseAll();
    }
}

} // namespace
