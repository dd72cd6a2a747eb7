/*
 * Drives a table of fixed-length byte records held in memory and checks what each operation leaves
 * behind. Nearly all work goes through Execute, which takes an operation code and a caller's
 * buffer: the buffer carries the record or search key in and the record read out, while the result
 * says whether a record was hit. The operations share one cursor, Position, so the order of calls
 * matters and the tests check it after most steps. Separate cases cover sorting, variable parts,
 * streams and files, and a long pseudo-random run compares the table with a plain vector.
 */
#include "base/memory/TMemTable.h"

#include "base/core/Exceptions.h"
#include "tests/kit/MessageBoxAnswerer.h"

#include <QBuffer>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Records of 4 bytes: a tag, the key byte, two filler bytes.
using MemTableRec = std::array<std::uint8_t, 4>;

// The key sits at index 1, which the table's key definition calls position 2, because its
// positions count from one.
MemTableRec MemTableMakeRec(int key, char tag = 'r') { return MemTableRec{std::uint8_t(tag), std::uint8_t(key), 0, 0}; }

class TMemTableTest : public ::testing::Test {
protected:
    // Refills last_ before each call, so after a hit it holds the record that was read and not a
    // leftover of the call before.
    bool Op(int op, int key)
    {
        last_ = MemTableMakeRec(key);
        return table_.Execute(op, last_.data());
    }
    // The tag advances with each record, so records of equal key still differ in their first byte.
    // ASSERT_TRUE needs a void function, and a failure leaves only this helper, not the calling
    // test.
    void Insert(std::initializer_list<int> keys, char firstTag = 'a')
    {
        char tag = firstTag;
        for (int key : keys) {
            MemTableRec r = MemTableMakeRec(key, tag++);
            ASSERT_TRUE(table_.Execute(mtInsert, r.data()));
        }
    }
    // Walks with the table's own cursor and leaves it past the last record. A test must check or
    // use Position before calling this, or set the cursor again afterwards.
    std::vector<int> Keys()
    {
        std::vector<int> keys;
        MemTableRec r{};
        for (bool found = table_.Execute(mtFirst, r.data()); found; found = table_.Execute(mtNext, r.data()))
            keys.push_back(r[1]);
        return keys;
    }

    // Records of 4 bytes with one key that starts at position 2 and is 1 byte long.
    TMemTable table_{4, 2, 1};
    MemTableRec last_{};
};

TEST_F(TMemTableTest, EmptyTableReadsNothingAndTakesTheFirstInsert)
{
    // With no record to read, the operation fails, Found turns false and the cursor stays at -1.
    EXPECT_FALSE(Op(mtFirst, 0));
    EXPECT_FALSE(table_.Found);
    EXPECT_EQ(table_.Position, -1);
    table_.Sorted = true;
    EXPECT_TRUE(Op(mtInsert, 7));
    EXPECT_EQ(table_.Position, 0);
    EXPECT_EQ(Keys(), std::vector<int>{7});
}

TEST_F(TMemTableTest, SortedInsertsAndSearchesOverEqualRuns)
{
    // With Sorted set, an insert looks for the record's place in key order; without it, the
    // inserts in these tests keep the order in which they were made.
    table_.Sorted = true;
    Insert({5, 3, 5});
    EXPECT_EQ(Keys(), (std::vector<int>{3, 5, 5}));

    struct Case { int op; int key; bool found; int position; };
    // The keys 3, 5, 5 stand at 0, 1, 2. GreaterOrEqual 5 gives the first of the run, 1, and
    // LessOrEqual 5 the last, 2. The absent key 4 falls between them, to 1 from above and 0 from
    // below. A search that finds nothing sets the cursor to -1.
    for (auto c : {Case{mtGreaterOrEqual, 5, true, 1}, Case{mtLessOrEqual, 5, true, 2},
                   Case{mtGreater, 5, false, -1}, Case{mtLess, 3, false, -1},
                   Case{mtLess, 5, true, 0}, Case{mtGreater, 3, true, 1},
                   Case{mtEqual, 3, true, 0}, Case{mtEqual, 4, false, -1},
                   Case{mtGreaterOrEqual, 4, true, 1}, Case{mtLessOrEqual, 4, true, 0},
                   Case{mtLast, 0, true, 2}}) {
        EXPECT_EQ(Op(c.op, c.key), c.found) << "op " << c.op << " key " << c.key;
        EXPECT_EQ(table_.Position, c.position) << "op " << c.op << " key " << c.key;
        if (c.found) {
            // Keys() moves the cursor, so this comparison has to follow the check of Position.
            EXPECT_EQ(last_[1], Keys()[std::size_t(c.position)]);
        }
    }
}

TEST_F(TMemTableTest, NextPastTheEndThenPreviousReadsTheLastAgain)
{
    Insert({1, 2});
    ASSERT_TRUE(Op(mtLast, 0));
    EXPECT_FALSE(Op(mtNext, 0));
    // A failed step forward parks the cursor at the record count, one past the last index, and not
    // at -1. That is why the following mtPrevious lands on index 1 again.
    EXPECT_EQ(table_.Position, 2);
    EXPECT_TRUE(Op(mtPrevious, 0));
    EXPECT_EQ(last_[1], 2);
}

TEST_F(TMemTableTest, DescendingOrderAndCallerComparison)
{
    Insert({2, 9, 4});
    table_.Ascending = false;
    table_.SortBy(0);
    EXPECT_EQ(Keys(), (std::vector<int>{9, 4, 2}));
    // Greater means later in the table's order, not a larger key: in 9, 4, 2 the record after 4 is
    // 2.
    EXPECT_TRUE(Op(mtGreater, 4));
    EXPECT_EQ(last_[1], 2);

    // By the tag byte, which runs opposite to the keys inserted here.
    TMemTable byTag(4, 2, 1);
    // The callback takes the place of the key comparison, both in the sort and in the search
    // below.
    byTag.OnCompare = [](const std::uint8_t* a, const std::uint8_t* b) { return int(a[0]) - int(b[0]); };
    for (MemTableRec r : {MemTableMakeRec(1, 'z'), MemTableMakeRec(2, 'm'), MemTableMakeRec(3, 'a')})
        byTag.Execute(mtInsert, r.data());
    byTag.SortBy(0);
    // Key 0 matches no inserted record, so the hit can come only from the tag. Sorted by tag the
    // records are a, m, z, which puts m at index 1 with key 2.
    MemTableRec r = MemTableMakeRec(0, 'm');
    ASSERT_TRUE(byTag.Execute(mtEqual, r.data()));
    EXPECT_EQ(r[1], 2);
    EXPECT_EQ(byTag.Position, 1);
}

TEST_F(TMemTableTest, ASortWhoseComparisonThrowsLeavesTheRecordsAsTheyWere)
{
    Insert({3, 1, 2});
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which does not fit a comparison returning int.
    table_.OnCompare = [](const std::uint8_t*, const std::uint8_t*) -> int {
        throw EBorvikaException(QStringLiteral("no order"));
    };
    EXPECT_THROW(table_.SortBy(0), EBorvikaException);
    table_.OnCompare = nullptr;
    EXPECT_EQ(Keys(), (std::vector<int>{3, 1, 2}));
}

TEST_F(TMemTableTest, DeleteAndUpdateActOnTheCurrentRecord)
{
    Insert({1, 2, 3});
    ASSERT_TRUE(Op(mtFirst, 0));
    EXPECT_TRUE(Op(mtDelete, 0));
    // After a delete the cursor keeps its index and so names the record that moved up, here key 2.
    // The update then overwrites that one, turning 2, 3 into 8, 3.
    EXPECT_EQ(table_.Position, 0);
    MemTableRec r = MemTableMakeRec(8, 'u');
    EXPECT_TRUE(table_.Execute(mtUpdate, r.data()));
    EXPECT_EQ(Keys(), (std::vector<int>{8, 3}));

    // Position can be set freely from outside, so delete and update check it themselves. Both -1
    // and the record count are outside the table; each raises and the two records stay.
    table_.Position = -1;
    EXPECT_THROW(Op(mtDelete, 0), EBorvikaException);
    table_.Position = 2;
    EXPECT_THROW(Op(mtUpdate, 0), EBorvikaException);
    EXPECT_EQ(table_.GetRecordCount(), 2);
}

TEST_F(TMemTableTest, InvalidCodeIsShownAndReadsTheCurrentRecord)
{
    TMessageBoxAnswerer answerer;
    Insert({4});
    // An unknown code shows a message and then behaves as a read of the current record: it
    // succeeds while the cursor is on the inserted record and fails once Position is -1.
    EXPECT_TRUE(Op(12, 0));
    EXPECT_EQ(last_[1], 4);
    table_.Position = -1;
    EXPECT_FALSE(Op(-1, 0));
    QStringList shown;
    for (const auto& box : answerer.Boxes())
        shown << box.Text;
    EXPECT_EQ(shown, QStringList(2, QStringLiteral("Érvénytelen funkció-kód!!!")));
}

TEST_F(TMemTableTest, MissingKeysAreClearErrors)
{
    TMemTable keyless;
    keyless.RecordLength = 4;
    keyless.Sorted = true;
    MemTableRec r = MemTableMakeRec(1);
    // The first insert into an empty table has nothing to compare with and must pass without a
    // key. The second needs a comparison and raises.
    keyless.Execute(mtInsert, r.data());
    EXPECT_THROW(keyless.Execute(mtInsert, r.data()), EBorvikaException);
    EXPECT_THROW(keyless.SortBy(1), EBorvikaException);
    // Two bytes from position 4 would end at position 5, past the 4-byte record.
    EXPECT_THROW(table_.AddKey(4, 2), EBorvikaException);
    EXPECT_THROW(TMemTable().Execute(mtInsert, r.data()), EBorvikaException);
}

TEST_F(TMemTableTest, VarPartsSurviveSaveAndLoad)
{
    table_.VarRec = true;
    Insert({1, 2, 3});
    ASSERT_TRUE(Op(mtFirst, 0));
    table_.SetVarData("first part");
    ASSERT_TRUE(Op(mtLast, 0));
    table_.SetVarData("old");
    // Setting the part again replaces the earlier one: only "third" is read back, and "old" adds
    // nothing to the saved size.
    table_.SetVarData("third");
    QByteArrayView data;
    EXPECT_TRUE(table_.GetVarData(data));
    EXPECT_EQ(data, "third");

    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    table_.SaveToStream(stream);
    EXPECT_EQ(table_.Position, 3);
    // Each record is written as its 4 bytes, a 4-byte length and then its part, so 3 * 8 + 10 + 5
    // = 39 bytes. The second record has no part but still writes its length.
    EXPECT_EQ(stream.size(), 3 * (4 + 4) + 10 + 5);

    TMemTable copy(4, 2, 1);
    copy.VarRec = true;
    // The test does not rewind the stream after saving, so the table has to position it at the
    // start on its own.
    copy.LoadFromStream(stream);
    ASSERT_EQ(copy.GetRecordCount(), 3);
    const QByteArray expected[] = {"first part", {}, "third"};
    MemTableRec r{};
    int i = 0;
    for (bool found = copy.Execute(mtFirst, r.data()); found; found = copy.Execute(mtNext, r.data()), ++i) {
        EXPECT_EQ(r[1], i + 1);
        EXPECT_EQ(copy.GetVarData(data), !expected[i].isEmpty());
        // For the second record GetVarData returns false and must also empty the view, which still
        // shows "first part" from the round before.
        EXPECT_EQ(data, expected[i]);
    }

    copy.ClearVarData();
    EXPECT_FALSE(copy.GetVarData(data));
}

TEST_F(TMemTableTest, LoadingStopsAtACutOffRecord)
{
    // Ten bytes are two whole records and half of a third, and the half is dropped without an
    // error. The explicit length is needed because the literal contains zero bytes.
    QByteArray bytes("r\x01\0\0r\x02\0\0r\x03", 10);
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    table_.LoadFromStream(stream);
    EXPECT_EQ(Keys(), (std::vector<int>{1, 2}));

    TMemTable withParts(4, 2, 1);
    withParts.VarRec = true;
    // The length field claims far more than the three bytes that follow. The record itself is kept
    // and its part is left out. The literal is split because "abc" would otherwise be read as more
    // hex digits of \x7f.
    QByteArray cut("r\x01\0\0\xff\xff\xff\x7f" "abc", 11);
    QBuffer cutStream(&cut);
    cutStream.open(QIODevice::ReadOnly);
    withParts.LoadFromStream(cutStream);
    ASSERT_EQ(withParts.GetRecordCount(), 1);
    QByteArrayView data;
    withParts.Execute(mtFirst, last_.data());
    EXPECT_FALSE(withParts.GetVarData(data));
}

TEST_F(TMemTableTest, FilesRoundTripAndMissingFilesRaise)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Insert({3, 1});
    const QString name = dir.filePath(QStringLiteral("table.mem"));
    table_.SaveToFile(name);
    TMemTable copy(4, 2, 1);
    copy.LoadFromFile(name);
    EXPECT_EQ(copy.GetRecordCount(), 2);
    // Returns the message of an I/O exception, or an empty string if nothing was thrown. An
    // exception of another type passes through and fails the test.
    const auto messageOf = [](const auto& action) {
        try {
            action();
        } catch (const EBorvikaIOException& error) {
            return error.Message();
        }
        return QString();
    };
    const QString missing = dir.filePath(QStringLiteral("none.mem"));
    EXPECT_EQ(messageOf([&] { copy.LoadFromFile(missing); }),
              QStringLiteral("Az állomány nem található (2): ") + missing);
    const QString noFolder = dir.filePath(QStringLiteral("no/such/dir.mem"));
    EXPECT_EQ(messageOf([&] { copy.SaveToFile(noFolder); }),
              QStringLiteral("Az útvonal nem található (3): ") + noFolder);
    // The failed load left the records that were already in the table.
    EXPECT_EQ(copy.GetRecordCount(), 2);
}

TEST_F(TMemTableTest, PositionStack)
{
    Insert({1, 2, 3});
    table_.Position = 1;
    table_.PushPosition();
    table_.Position = 2;
    EXPECT_TRUE(table_.PopPosition());
    EXPECT_EQ(table_.Position, 1);
    // Popping an empty stack reports false and leaves the cursor where it was.
    EXPECT_FALSE(table_.PopPosition());
    EXPECT_EQ(table_.Position, 1);
    table_.Clear();
    EXPECT_EQ(table_.Position, -1);
    EXPECT_EQ(table_.GetRecordCount(), 0);
}

} // namespace

// Many sorted inserts among equal keys, deletes at the cursor and searches,
// against a plain vector of the same records: a new record goes before the
// records of its key, a search finds the first or last of a run, and the
// cursor names the same index in both.
TEST(TMemTableOracle, ManySortedInsertsDeletesAndSearchesKeepTheOrderOfAVector)
{
    TMemTable table(4, 2, 1);
    table.Sorted = true;
    std::vector<MemTableRec> model;
    // Gives the first index whose key is not smaller, or the size if there is none. This is also
    // the place of a new record, ahead of its equals.
    const auto lower = [&](int key) {
        return int(std::find_if(model.begin(), model.end(), [&](const MemTableRec& r) { return r[1] >= key; }) - model.begin());
    };
    // Gives the first index with a larger key, so one less is the last record not above the key,
    // or -1 if there is none. With keys 3, 5, 5, upper(5) - 1 is 2 and upper(2) - 1 is -1.
    const auto upper = [&](int key) {
        return int(std::find_if(model.begin(), model.end(), [&](const MemTableRec& r) { return r[1] > key; }) - model.begin());
    };
    // The fixed seed makes each run draw the same sequence, so a step number in a failure can be
    // reproduced. Adding or reordering draws changes the steps that follow. The shift drops the
    // low bits, which repeat quickly in such a generator.
    std::uint32_t seed = 7;
    const auto next = [&](std::uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % range);
    };
    for (int step = 0; step < 6000; ++step) {
        const int key = next(40);
        // The step number is split over bytes 0 and 2, which makes each record unique: step 300
        // gives 44 and 1. Without it the comparison with the model could not tell equal keys
        // apart.
        MemTableRec r{std::uint8_t(step), std::uint8_t(key), std::uint8_t(step >> 8), 0};
        const int what = next(10);
        // Six draws in ten insert, two search and delete, two search for equality, so the table
        // tends to grow during the run.
        if (what < 6) {
            ASSERT_TRUE(table.Execute(mtInsert, r.data()));
            const int at = lower(key);
            model.insert(model.begin() + at, r);
            ASSERT_EQ(table.Position, at) << "step " << step;
        } else if (what < 8) {
            const int op = next(2) == 0 ? mtGreaterOrEqual : mtLessOrEqual;
            const int at = op == mtGreaterOrEqual ? lower(key) : upper(key) - 1;
            const bool found = at >= 0 && at < int(model.size());
            ASSERT_EQ(table.Execute(op, r.data()), found) << "step " << step;
            if (!found)
                continue;
            ASSERT_EQ(table.Position, at) << "step " << step;
            ASSERT_EQ(r, model[std::size_t(at)]) << "step " << step;
            ASSERT_TRUE(table.Execute(mtDelete, r.data()));
            model.erase(model.begin() + at);
        } else {
            const bool found = table.Execute(mtEqual, r.data());
            const int at = lower(key);
            ASSERT_EQ(found, at < int(model.size()) && model[std::size_t(at)][1] == key) << "step " << step;
            if (found) {
                ASSERT_EQ(table.Position, at);
                // mtNext may fail only when the cursor was on the last record.
                ASSERT_TRUE(table.Execute(mtNext, r.data()) || at + 1 == int(model.size()));
            }
        }
    }
    ASSERT_EQ(table.GetRecordCount(), int(model.size()));
    std::vector<MemTableRec> walked;
    MemTableRec r{};
    // Walking backwards and putting each record at the front rebuilds the forward order, so
    // mtPrevious is checked over the whole table.
    for (bool found = table.Execute(mtLast, r.data()); found; found = table.Execute(mtPrevious, r.data()))
        walked.insert(walked.begin(), r);
    EXPECT_EQ(walked, model);

    // A sort keeps equal records in their order.
    table.Ascending = false;
    table.SortBy(0);
    // Turning the order round must not turn round the equal records: 3, 5a, 5b becomes 5a, 5b, 3.
    // Simply reversing the vector would give 5b, 5a, 3.
    std::stable_sort(model.begin(), model.end(), [](const MemTableRec& a, const MemTableRec& b) { return a[1] > b[1]; });
    walked.clear();
    for (bool found = table.Execute(mtFirst, r.data()); found; found = table.Execute(mtNext, r.data()))
        walked.push_back(r);
    EXPECT_EQ(walked, model);
}
