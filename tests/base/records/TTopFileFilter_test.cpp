/*
 * Checks which records a Where filter lets through when a BIZFEJ07.BDT file is walked with btrv. A
 * test inserts numbered headers, sets a filter and compares the numbers that Walk collects, so the
 * expected lists read as record numbers in walk order. The filter text is set on the open file and
 * stays in force for later walks until it is set again. The answerer object records message boxes,
 * which lets the tests prove that running out of records is silent.
 */
#include "base/records/TTopFile.h"

#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/records/TopFileExceptions.h"
#include "schema/records/BIZFEJ.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using Header = schema::BIZFEJ_Record;

class TTopFileFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dictionary and the record file must exist before the TTopFile is constructed,
        // because the constructor already opens the file.
        InstallDictionary(installation_);
        CreateRecordFile(installation_.CompanyDir(), QStringLiteral("BIZFEJ07.BDT"));
        file_ = std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("BIZFEJ07.BDT"), 0,
                                           nullptr);
    }

    // Headers numbered 1..count whose voucher type is type(i).
    template <typename TypeOf>
    void InsertHeaders(int count, TypeOf type)
    {
        // A failed ASSERT leaves this helper but not the calling test, which then goes on with
        // fewer records than it asked for.
        ASSERT_TRUE(BeginTransaction());
        for (int i = 1; i <= count; ++i) {
            Header h;
            std::memset(&h, 0, sizeof h);
            h.btip = static_cast<uint8_t>(type(i));
            // Eight digits with leading zeros, so 12 is stored as 00000012 and key order by text
            // equals order by number.
            const QByteArray number = QByteArray::number(i).rightJustified(8, '0');
            std::memcpy(h.bszam, number.constData(), 8);
            uint8_t key[255] = {};
            // Operation 2 is the engine's insert. The key buffer has 255 bytes, the longest key
            // the engine can hand back.
            ASSERT_TRUE(file_->btrv(2, &h, 0, key));
        }
        ASSERT_TRUE(EndTransaction());
    }

    // The numbers of the records a filtered walk returns, first by op, then by next.
    std::vector<int> Walk(uint16_t first, uint16_t next)
    {
        // The same record and key buffers serve the whole walk, since the next operation continues
        // from the position the previous one left. The loop ends at the first call that returns
        // false, so Status still holds the reason afterwards and a caller can check it.
        std::vector<int> numbers;
        Header h{};
        uint8_t key[255] = {};
        for (bool ok = file_->btrv(first, &h, 0, key); ok; ok = file_->btrv(next, &h, 0, key))
            numbers.push_back(QByteArray(h.bszam, 8).toInt());
        return numbers;
    }

    // Members are destroyed in reverse order: the file closes first, while the installation with
    // its folder still exists.
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    std::unique_ptr<TTopFile> file_;
};

TEST_F(TTopFileFilterTest, PseudoOperationsCountThePositioningRecord)
{
    // With i % 3 the type-1 records are 1 and 4. Record 1 is also where the starting operation
    // lands, so it would be missing from the list if the filter were applied from the following
    // record on.
    InsertHeaders(6, [](int i) { return i % 3; });  // types 1 2 0 1 2 0
    file_->SetWhere(QStringLiteral("(btip=1)"));
    EXPECT_EQ(Walk(1033, 38), (std::vector<int>{1, 4}));
    // Here the starting record is rejected, so the first call itself has to move on to number 2
    // before it returns.
    file_->SetWhere(QStringLiteral("(btip=0) or (btip=2)"));
    EXPECT_EQ(Walk(1033, 38), (std::vector<int>{2, 3, 5, 6}));
    // By key 0 (type first): the type-2 run, then backwards from the last record.
    file_->SetWhere(QStringLiteral("(btip>1)"));
    EXPECT_EQ(Walk(1012, 36), (std::vector<int>{2, 5}));
    // Types 2 and 5 do not matter here, numbers do: records 2 and 5 carry type 2 and stand last in
    // key 0, so the backward walk meets 5 first and then 2.
    EXPECT_EQ(Walk(1013, 37), (std::vector<int>{5, 2}));
    // The finished walk leaves end of file in Status and the full record size in DataLen, so the
    // next call starts with the right buffer length.
    EXPECT_EQ(file_->Status, 9);
    EXPECT_EQ(file_->DataLen, sizeof(Header));
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(TTopFileFilterTest, BlocksOfRecordsFollowTheKeyWhateverTheFilter)
{
    InsertHeaders(7, [](int i) { return i % 2; });  // key 0 order: 2 4 6, then 1 3 5 7
    file_->SetWhere(QStringLiteral("(btip=1)"));  // not applied to the blocks
    Header h{};
    uint8_t key[255] = {};
    file_->DataLen = sizeof h;
    // Operation 12 reads the first record by key 0 and sets the position. The blocks begin after
    // it, which is why number 2 is absent from the expected list.
    ASSERT_TRUE(file_->btrv(12, &h, 0, key));  // on number 2
    std::vector<int> numbers;
    std::vector<int> blockSizes;
    for (;;) {
        Header block[3];
        // Returns how many records were put in the block. Six records follow number 2, so two
        // calls fill their blocks and a third returns 0: a full block does not tell that the end
        // was reached.
        const int read = file_->GetNextRecords(0, key, block, sizeof(Header), 3);
        ASSERT_GE(read, 0);
        blockSizes.push_back(read);
        for (int i = 0; i < read; ++i)
            numbers.push_back(QByteArray(block[i].bszam, 8).toInt());
        if (read < 3)
            break;
    }
    EXPECT_EQ(numbers, (std::vector<int>{4, 6, 1, 3, 5, 7}));
    EXPECT_EQ(blockSizes, (std::vector<int>{3, 3, 0}));
    EXPECT_EQ(file_->Status, 9);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(TTopFileFilterTest, NoMatchEndsWithEndOfFileWithoutABox)
{
    InsertHeaders(5, [](int) { return 1; });
    file_->SetWhere(QStringLiteral("(btip=7)"));
    Header h{};
    uint8_t key[255] = {};
    // The very first call of a walk can already report end of file, here after rejecting all five
    // records.
    EXPECT_FALSE(file_->btrv(1012, &h, 0, key));
    EXPECT_EQ(file_->Status, 9);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(TTopFileFilterTest, LongRunsWithoutMatchAreInvisibleToTheCaller)
{
    // More rejects than one engine call examines.
    InsertHeaders(40000, [](int i) { return i == 39999 ? 5 : 1; });
    // Number 39999 has 39998 rejects before it and one after it. The walk must carry on across the
    // engine's own limit in the first call, and the last reject must still end in a normal end of
    // file.
    file_->SetWhere(QStringLiteral("(btip=5)"));
    EXPECT_EQ(Walk(1033, 38), (std::vector<int>{39999}));
}

TEST_F(TTopFileFilterTest, ClearingTheFilterReturnsToPlainOperations)
{
    InsertHeaders(3, [](int i) { return i; });
    file_->SetWhere(QStringLiteral("(btip=3)"));
    EXPECT_EQ(Walk(1012, 36), (std::vector<int>{3}));
    file_->SetWhere(QString());
    EXPECT_TRUE(file_->Where().isEmpty());
    EXPECT_EQ(Walk(1012, 36), (std::vector<int>{1, 2, 3}));
}

TEST_F(TTopFileFilterTest, BadTextRaisesAndLeavesTheOldFilterInForce)
{
    InsertHeaders(3, [](int i) { return i; });
    file_->SetWhere(QStringLiteral("(btip=2)"));
    try {
        file_->SetWhere(QStringLiteral("(nincs=1)"));
        FAIL() << "an unknown field must raise";
    } catch (const TopFileException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error in BIZFEJ07.BDT \"Where\" property: (nincs=1)"));
    }
    // After a refused text the two states differ: Where returns the new text, while reads still
    // follow the last filter that was accepted, here the one for type 2.
    EXPECT_EQ(file_->Where(), QStringLiteral("(nincs=1)"));
    EXPECT_EQ(Walk(1012, 36), (std::vector<int>{2}));
}

TEST_F(TTopFileFilterTest, TermsTheEngineWouldRefuseRaiseWhenSet)
{
    InsertHeaders(2, [](int i) { return i; });
    // Both texts name existing syntax or fields, but raise already in SetWhere and not at the
    // first read.
    for (const char* text : {"(btip=1) xor (btip=2)", "(ertek LIKE '5')"}) {
        SCOPED_TRACE(text);
        try {
            file_->SetWhere(QString::fromUtf8(text));
            FAIL() << "the filter must raise";
        } catch (const TopFileException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Error in BIZFEJ07.BDT \"Where\" property: ")
                                       + QString::fromUtf8(text));
        }
    }
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// Typed values reach the descriptor in the store's own code page, so accented
// texts match on DOS-coded and Windows-coded installations alike.
TEST_F(TTopFileFilterTest, AccentedValuesMatchInTheStoresCodePage)
{
    struct Case {
        char16_t codepage;
        const char* filter;
        std::vector<int> matches;
    };
    // LIKE matches from the start of the field without a closing wildcard, and an underscore
    // stands for one character: '_rvíz' finds record 1 but not record 3, whose third vowel is a
    // plain i.
    const Case cases[] = {
        {u'a', "(LBszam='Árvíztűrő')", {1}},  {u'c', "(LBszam='Árvíztűrő')", {1}},
        {u'a', "(LBszam='ŐSZ')", {2}},        {u'c', "(LBszam='ŐSZ')", {2}},
        {u'a', "(LBszam LIKE '_rvíz')", {1}}, {u'c', "(LBszam LIKE '_rvíz')", {1}},
        {u'a', "(LBszam LIKE 'Á')", {1}},     {u'c', "(LBszam LIKE 'Á')", {1}},
        {u'a', "(LBszam>'Ő')", {2}},          {u'c', "(LBszam<>'Árvíztűrő')", {2, 3}},
    };
    const QString texts[] = {QStringLiteral("Árvíztűrő"), QStringLiteral("ŐSZ"),
                             QStringLiteral("Arvizturo")};
    // The code page is shared state outside the fixture, so it is kept here and put back after the
    // last case.
    const QChar saved = Sysr().codepage;
    int year = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, char(c.codepage)) + " " + c.filter);
        // Must be set before SetWhere, which encodes the typed value by it.
        Sysr().codepage = c.codepage;
        // A file of its own for each case.
        const QString fileName = QStringLiteral("BIZFEJ%1.BDT").arg(year++);
        CreateRecordFile(installation_.CompanyDir(), fileName);
        file_ = std::make_unique<TTopFile>(QStringLiteral("adat"), fileName, 0, nullptr);
        ASSERT_TRUE(BeginTransaction());
        for (int i = 1; i <= 3; ++i) {
            Header h;
            std::memset(&h, 0, sizeof h);
            const QByteArray number = QByteArray::number(i).rightJustified(8, '0');
            std::memcpy(h.bszam, number.constData(), 8);
            QByteArray stored = ToCp1250(texts[i - 1]);
            // The record is encoded by the same rule as the filter value: code page c stores DOS
            // bytes, a stores Windows bytes.
            if (c.codepage == u'c')
                stored = Cp1250ToDos(stored);
            // The field is padded with blanks to its full width, yet the filters compare equal
            // with unpadded values.
            stored = stored.leftJustified(sizeof h.LBszam, ' ');
            std::memcpy(h.LBszam, stored.constData(), sizeof h.LBszam);
            uint8_t key[255] = {};
            ASSERT_TRUE(file_->btrv(2, &h, 0, key));
        }
        ASSERT_TRUE(EndTransaction());
        file_->SetWhere(QString::fromUtf8(c.filter));
        EXPECT_EQ(Walk(1033, 38), c.matches);
        file_.reset();
    }
    Sysr().codepage = saved;
}

} // namespace
