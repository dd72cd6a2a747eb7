/*
 * Checks TImemFile, a sorted table of fixed-length records in memory that is driven by operation
 * codes and keeps a current position. The same buffer carries the key in and the found record out,
 * and the returned status tells how it went. Small tests fix the edge cases: runs of equal keys,
 * both ends, the empty and the full table, and the position after a failure. The last test plays
 * random operations on the table and on a simple model side by side and compares them after each
 * step.
 */
#include "base/memory/TImemFile.h"

#include "base/core/Exceptions.h"
#include "tests/kit/MessageBoxAnswerer.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <iterator>
#include <map>
#include <random>
#include <vector>

namespace {

// A record of 8 bytes: a tag byte, a filler, the key in bytes 3-4 (big-endian,
// so that byte order is number order) and a 32-bit id in bytes 5-8.
struct Rec {
    // Starts as zeros, so the filler byte is the same in all records and whole records can be
    // compared.
    std::array<std::uint8_t, 8> bytes{};
};

// Only the low 16 bits of the key are kept: key 300 is stored as the bytes 1 and 44. The id takes
// no part in the order; it tells records with equal keys apart.
Rec MakeRec(int key, std::uint32_t id = 0)
{
    Rec r;
    r.bytes[0] = 'T';
    r.bytes[2] = std::uint8_t(key >> 8);
    r.bytes[3] = std::uint8_t(key);
    std::memcpy(&r.bytes[4], &id, 4);
    return r;
}

int KeyOf(const Rec& r) { return r.bytes[2] << 8 | r.bytes[3]; }
std::uint32_t IdOf(const Rec& r)
{
    std::uint32_t id;
    std::memcpy(&id, &r.bytes[4], 4);
    return id;
}

class TImemFileTest : public ::testing::Test {
protected:
    // The record is input and output at once: a successful read overwrites the key that was
    // searched for.
    std::uint8_t Op(int op, Rec& r) { return file_.imem(op, r.bytes.data()); }
    // Works on last_, where the test then looks at the record that was found.
    std::uint8_t Op(int op, int key)
    {
        last_ = MakeRec(key);
        return Op(op, last_);
    }
    // The ids count from 1 in the order of arrival, so the id says which of several equal keys was
    // read.
    void Insert(std::initializer_list<int> keys)
    {
        std::uint32_t id = 1;
        for (int key : keys) {
            Rec r = MakeRec(key, id++);
            ASSERT_EQ(Op(imemInsert, r), imemOk);
        }
    }
    // Walks the table from the first record and so moves the current position. Check the position
    // before calling this.
    std::vector<int> Keys()
    {
        std::vector<int> keys;
        Rec r;
        for (auto status = Op(imemGetFirst, r); status == imemOk; status = Op(imemGetNext, r))
            keys.push_back(KeyOf(r));
        return keys;
    }

    // Records of 8 bytes with the key at byte 3, counted from 1, and 2 bytes long. The last number
    // is the capacity; 0 sets none, and the table then applies a limit of its own.
    TImemFile file_{8, 3, 2, 0};
    Rec last_;
};

TEST_F(TImemFileTest, EqualKeysKeepArrivalOrderAndRunEndsAreFound)
{
    // Key 3 arrives second and fourth, so its records have the ids 2 and 4.
    Insert({5, 3, 9, 3});
    EXPECT_EQ(Keys(), (std::vector<int>{3, 3, 5, 9}));

    // A search from below stops at the first record of the run, id 2, and one from above at the
    // last, id 4.
    EXPECT_EQ(Op(imemGetGreaterOrEqual, 3), imemOk);
    EXPECT_EQ(IdOf(last_), 2u);
    EXPECT_EQ(Op(imemGetLessOrEqual, 3), imemOk);
    EXPECT_EQ(IdOf(last_), 4u);
    EXPECT_EQ(Op(imemGetGreater, 3), imemOk);
    EXPECT_EQ(KeyOf(last_), 5);
    EXPECT_EQ(Op(imemGetLess, 5), imemOk);
    EXPECT_EQ(IdOf(last_), 4u);
    EXPECT_EQ(Op(imemGetEqual, 3), imemOk);
    EXPECT_EQ(IdOf(last_), 2u);
}

TEST_F(TImemFileTest, FailedGetEqualLeavesThePositionOnTheNextGreater)
{
    Insert({3, 5});
    EXPECT_EQ(Op(imemGetEqual, 4), imemKeyNotFound);
    // Index 1 is the record with key 5, the place where 4 would stand. The next step from there is
    // past the end, while the previous one gives 3.
    EXPECT_EQ(file_.Position(), 1);
    EXPECT_EQ(Op(imemGetNext, 0), imemEndOfFile);
    EXPECT_EQ(Op(imemGetPrevious, 0), imemOk);
    EXPECT_EQ(KeyOf(last_), 3);
}

TEST_F(TImemFileTest, GetLessAtBothEnds)
{
    Insert({3, 5, 9});
    EXPECT_EQ(Op(imemGetLess, 10), imemOk);
    EXPECT_EQ(KeyOf(last_), 9);
    // A search that finds nothing on the low side still moves the position, to 0.
    EXPECT_EQ(Op(imemGetLess, 3), imemEndOfFile);
    EXPECT_EQ(file_.Position(), 0);
    EXPECT_EQ(Op(imemGetLessOrEqual, 2), imemEndOfFile);
    EXPECT_EQ(file_.Position(), 0);
    EXPECT_EQ(Op(imemGetGreater, 9), imemEndOfFile);
    // The failed search above has left the position behind the last record, so one step back reads
    // that record.
    EXPECT_EQ(Op(imemGetPrevious, 0), imemOk);
    EXPECT_EQ(KeyOf(last_), 9);
}

TEST_F(TImemFileTest, EmptyTableAnswersEveryRead)
{
    struct Case { int op; std::uint8_t status; };
    // An empty table has three answers: only GetEqual reports an unknown key, the other searches
    // and steps report the end of the file, and the operations that need a current record or a
    // position report an empty file.
    for (auto c : {Case{imemGetEqual, imemKeyNotFound}, Case{imemGetNext, imemEndOfFile},
                   Case{imemGetPrevious, imemEndOfFile}, Case{imemGetGreater, imemEndOfFile},
                   Case{imemGetGreaterOrEqual, imemEndOfFile}, Case{imemGetLess, imemEndOfFile},
                   Case{imemGetLessOrEqual, imemEndOfFile}, Case{imemGetFirst, imemEndOfFile},
                   Case{imemGetLast, imemEndOfFile}, Case{imemDelete, imemEmpty},
                   Case{imemUpdate, imemEmpty}, Case{imemGetDirect, imemEmpty}}) {
        EXPECT_EQ(Op(c.op, 1), c.status) << "op " << c.op;
    }
    EXPECT_EQ(file_.RecNum(), 0);
}

TEST(TImemFileCapacity, FullTableRefusesTheInsertAndStaysUnchanged)
{
    TImemFile two(8, 3, 2, 2);
    Rec r = MakeRec(1);
    EXPECT_EQ(two.imem(imemInsert, r.bytes.data()), imemOk);
    EXPECT_EQ(two.imem(imemInsert, r.bytes.data()), imemOk);
    EXPECT_EQ(two.imem(imemInsert, r.bytes.data()), imemFull);
    EXPECT_EQ(two.RecNum(), 2);

    // Capacity 0 does not mean unlimited. With records of 212 bytes the table takes 309, which is
    // 65508 bytes, and refuses the next one.
    TImemFile unsized(212, 1, 11, 0);
    std::vector<std::uint8_t> record(212, 'a');
    for (int i = 0; i < 309; ++i)
        ASSERT_EQ(unsized.imem(imemInsert, record.data()), imemOk) << i;
    EXPECT_EQ(unsized.imem(imemInsert, record.data()), imemFull);
    EXPECT_EQ(unsized.RecNum(), 309);
}

TEST_F(TImemFileTest, DeleteOfTheLastRecordLeavesNoCurrentRecord)
{
    Insert({1, 2});
    ASSERT_EQ(Op(imemGetLast, 0), imemOk);
    EXPECT_EQ(Op(imemDelete, 0), imemOk);
    // A position equal to the record count means that there is no current record. Delete and
    // update then answer with a bad position, though the table is not empty.
    EXPECT_EQ(file_.Position(), file_.RecNum());
    EXPECT_EQ(Op(imemDelete, 0), imemBadPosition);
    EXPECT_EQ(Op(imemUpdate, 7), imemBadPosition);
    EXPECT_EQ(Keys(), (std::vector<int>{1}));
}

TEST_F(TImemFileTest, DeleteMakesTheFollowerCurrent)
{
    Insert({1, 2, 3});
    ASSERT_EQ(Op(imemGetEqual, 2), imemOk);
    EXPECT_EQ(Op(imemDelete, 0), imemOk);
    // After the delete, key 3 stands at index 1, where key 2 was. One step back therefore reads
    // key 1 and skips nothing.
    EXPECT_EQ(Op(imemGetPrevious, 0), imemOk);
    EXPECT_EQ(KeyOf(last_), 1);
}

TEST_F(TImemFileTest, UpdateThatChangesTheKeyKeepsTheOrder)
{
    Insert({1, 2, 3, 4});
    Rec r = MakeRec(2);
    ASSERT_EQ(Op(imemGetEqual, r), imemOk);
    // The update applies to the current record, found by key 2, and not to a record with the key
    // in the buffer. The new key moves it from second place to the last.
    r = MakeRec(9, 77);
    EXPECT_EQ(Op(imemUpdate, r), imemOk);
    EXPECT_EQ(Keys(), (std::vector<int>{1, 3, 4, 9}));
    EXPECT_EQ(Op(imemGetEqual, 9), imemOk);
    EXPECT_EQ(IdOf(last_), 77u);
}

TEST_F(TImemFileTest, PositionsRoundTripInFourBytes)
{
    // More records than 16 bits can count, so a position cut to two bytes would show.
    TImemFile big(8, 3, 2, 70000);
    for (int i = 0; i < 70000; ++i) {
        Rec r = MakeRec(i / 4, std::uint32_t(i));
        ASSERT_EQ(big.imem(imemInsert, r.bytes.data()), imemOk);
    }
    // Keys come in groups of four, so key 16500 starts at index 66000. Since ids equal indexes
    // here, the id can be checked against the position.
    Rec r = MakeRec(66000 / 4);
    ASSERT_EQ(big.imem(imemGetGreaterOrEqual, r.bytes.data()), imemOk);
    // The position overwrites the first four bytes of the record buffer, and GetDirect takes it
    // from the same place before it fills the buffer with the record.
    ASSERT_EQ(big.imem(imemGetPosition, r.bytes.data()), imemOk);
    std::uint32_t position;
    std::memcpy(&position, r.bytes.data(), 4);
    EXPECT_EQ(position, 66000u);
    ASSERT_EQ(big.imem(imemGetDirect, r.bytes.data()), imemOk);
    EXPECT_EQ(IdOf(r), 66000u);
}

TEST_F(TImemFileTest, GetDirectReadsByPosition)
{
    Insert({10, 11, 12, 13, 14, 15, 16});
    Rec r;
    // Positions count from 0: 5 is the sixth record, key 15. Position 7 equals the count and is
    // refused, and a refused read leaves the current position where it was.
    r.bytes = {0x05, 0x00, 0x00, 0x00};
    EXPECT_EQ(Op(imemGetDirect, r), imemOk);
    EXPECT_EQ(KeyOf(r), 15);
    EXPECT_EQ(file_.Position(), 5);
    r.bytes = {0x07, 0x00, 0x00, 0x00};
    EXPECT_EQ(Op(imemGetDirect, r), imemBadPosition);
    r.bytes = {0xff, 0xff, 0xff, 0xff};
    EXPECT_EQ(Op(imemGetDirect, r), imemBadPosition);
    EXPECT_EQ(file_.Position(), 5);
}

TEST_F(TImemFileTest, UnknownOperationsChangeNothing)
{
    Insert({1, 2});
    Rec r = MakeRec(5);
    const Rec before = r;
    // A code that the table does not know gives imemOk, so this status alone does not prove that
    // something was done.
    EXPECT_EQ(Op(1, r), imemOk);
    EXPECT_EQ(Op(99, r), imemOk);
    EXPECT_EQ(r.bytes, before.bytes);
    EXPECT_EQ(Keys(), (std::vector<int>{1, 2}));
}

TEST(TImemFileLifecycle, PropertiesThenLoadedAndEvents)
{
    // The counters live outside the block because the close event comes only when the table is
    // destroyed at its end.
    int created = 0, closed = 0;
    {
        TImemFile file;
        Rec r = MakeRec(1);
        // A table made without sizes refuses work until Loaded has been called with the properties
        // set.
        EXPECT_EQ(file.imem(imemInsert, r.bytes.data()), imemNotCreated);
        file.RecordLength = 8;
        file.KeyPos = 3;
        file.KeyLength = 2;
        file.OnICreate = [&] { ++created; };
        file.OnIClose = [&] { ++closed; };
        file.Loaded();
        EXPECT_EQ(created, 1);
        EXPECT_EQ(file.imem(imemInsert, r.bytes.data()), imemOk);
        // Emptying the table is not closing it: the records go, but OnIClose is not called.
        file.ClearFile();
        EXPECT_EQ(file.RecNum(), 0);
        EXPECT_EQ(closed, 0);
    }
    EXPECT_EQ(closed, 1);
}

TEST(TImemFileLifecycle, SizesOutsideTheRecordAreRefused)
{
    EXPECT_THROW(TImemFile(0, 1, 0, 0), EBorvikaException);
    EXPECT_THROW(TImemFile(256, 1, 1, 0), EBorvikaException);
    // The key would take bytes 5 to 11 of a 10-byte record. The next case fails because key
    // positions start at 1.
    EXPECT_THROW(TImemFile(10, 5, 7, 0), EBorvikaException);
    EXPECT_THROW(TImemFile(10, 0, 1, 0), EBorvikaException);
    EXPECT_THROW(TImemFile(10, 1, 1, -1), EBorvikaException);
}

TEST(TImemFileErrors, StatusTextsAreShownWithTheirPrefix)
{
    TMessageBoxAnswerer answerer;
    // A good status shows no box, so four calls leave three texts.
    ShowImemError(imemOk);
    ShowImemError(imemKeyNotFound);
    ShowImemError(imemFull);
    ShowImemError(123);
    QStringList shown;
    for (const auto& box : answerer.Boxes())
        shown << box.Text;
    EXPECT_EQ(shown, (QStringList{QStringLiteral("file= Ismeretlen kulcs"),
                                  QStringLiteral("file= Nincs elég heap terület"),
                                  QStringLiteral("file= Ismeretlen hiba kód")}));
    EXPECT_EQ(ImemStatusText(imemBadPosition), QStringLiteral("Hibás file pozició"));
    EXPECT_EQ(ImemStatusText(imemEndOfFile), QStringLiteral("File vég"));
    EXPECT_EQ(ImemStatusText(imemEmpty), QStringLiteral("Üres file"));
}

// The oracle: a multimap from key to id, in which equal keys keep their order
// of arrival, with the current record as an index into its sequence.
class Model {
public:
    explicit Model(int capacity) : capacity_(capacity) {}

    // Carries out one operation as the table should and gives the expected status. Reads replace r
    // and make the record they found current.
    std::uint8_t Apply(int op, Rec& r)
    {
        const int key = KeyOf(r);
        const int count = int(map_.size());
        switch (op) {
        case imemInsert: {
            if (count >= capacity_)
                return imemFull;
            // A multimap puts a new entry behind those with an equal key, which is the order of
            // arrival the table has to keep. The inserted record becomes the current one.
            position_ = Index(map_.insert({key, IdOf(r)}));
            return imemOk;
        }
        case imemUpdate: {
            if (count == 0)
                return imemEmpty;
            if (position_ >= count)
                return imemBadPosition;
            auto it = At(position_);
            // With the key unchanged the record keeps its place in the run. Otherwise it is taken
            // out and put in again, and so goes behind the records that already have the new key.
            if (it->first == key) {
                it->second = IdOf(r);
            } else {
                map_.erase(it);
                position_ = Index(map_.insert({key, IdOf(r)}));
            }
            return imemOk;
        }
        case imemDelete:
            if (count == 0)
                return imemEmpty;
            if (position_ >= count)
                return imemBadPosition;
            // The position stays as it is, so the following record becomes current. After the last
            // record it equals the count, which means none.
            map_.erase(At(position_));
            return imemOk;
        }
        // Settled before the reads below, so that GetFirst and GetLast can rely on at least one
        // record.
        if (count == 0)
            return std::uint8_t(op == imemGetEqual ? imemKeyNotFound : imemEndOfFile);
        switch (op) {
        case imemGetEqual: {
            auto it = map_.lower_bound(key);
            // Moved before the comparison, because a failed search also has to leave the position
            // on the next greater key.
            position_ = Index(it);
            if (it == map_.end() || it->first != key)
                return imemKeyNotFound;
            return Read(position_, r);
        }
        case imemGetNext:
            return position_ + 1 < count ? Read(position_ + 1, r) : std::uint8_t(imemEndOfFile);
        case imemGetPrevious:
            return position_ > 0 ? Read(position_ - 1, r) : std::uint8_t(imemEndOfFile);
        case imemGetGreater:
        case imemGetGreaterOrEqual: {
            auto it = op == imemGetGreater ? map_.upper_bound(key) : map_.lower_bound(key);
            position_ = Index(it);
            return it == map_.end() ? std::uint8_t(imemEndOfFile) : Read(position_, r);
        }
        case imemGetLess:
        case imemGetLessOrEqual: {
            // The bound is the first entry that is too far, so the one before it is the answer.
            // With keys 3, 3, 5, GetLess for 5 has its bound at index 2 and reads index 1.
            auto it = op == imemGetLess ? map_.lower_bound(key) : map_.upper_bound(key);
            if (it == map_.begin()) {
                position_ = 0;
                return imemEndOfFile;
            }
            return Read(Index(it) - 1, r);
        }
        case imemGetFirst:
            return Read(0, r);
        case imemGetLast:
            return Read(count - 1, r);
        }
        return imemOk;
    }

    int Count() const { return int(map_.size()); }
    int Position() const { return position_; }

private:
    using Map = std::multimap<int, std::uint32_t>;
    // Counts the entries one by one, as a multimap has no index. With 40 records at most this
    // costs little.
    int Index(Map::iterator it) { return int(std::distance(map_.begin(), it)); }
    Map::iterator At(int index) { return std::next(map_.begin(), index); }
    // The index must lie between 0 and the count less one, which the callers check first.
    std::uint8_t Read(int index, Rec& r)
    {
        position_ = index;
        auto it = At(index);
        r = MakeRec(it->first, it->second);
        return imemOk;
    }

    Map map_;
    int capacity_;
    int position_ = 0;
};

TEST(TImemFileOracle, RandomOperationsMatchAMultimap)
{
    constexpr int capacity = 40;
    // Insert stands here three times and delete once, so the table tends to grow to its capacity
    // and the refusal of a full table is tried as well.
    const int ops[] = {imemInsert, imemInsert, imemInsert, imemUpdate, imemDelete,
                       imemGetEqual, imemGetNext, imemGetPrevious, imemGetGreater,
                       imemGetGreaterOrEqual, imemGetLess, imemGetLessOrEqual,
                       imemGetFirst, imemGetLast};
    for (unsigned seed = 1; seed <= 5; ++seed) {
        // Fixed seeds repeat the same sequence in each run, so the seed and step of a failure are
        // enough to find it again.
        std::mt19937 random(seed);
        TImemFile file(8, 3, 2, capacity);
        Model model(capacity);
        for (int step = 0; step < 4000; ++step) {
            const int op = ops[random() % std::size(ops)];
            // Twelve possible keys for up to 40 records make long runs of equal keys, while the
            // step number as id keeps each record recognisable.
            Rec in = MakeRec(int(random() % 12), std::uint32_t(step));
            Rec real = in, expected = in;
            const auto status = file.imem(op, real.bytes.data());
            ASSERT_EQ(status, model.Apply(op, expected)) << "seed " << seed << " step " << step << " op " << op;
            // Only reads give a record back; after insert, update and delete the buffer is not
            // compared.
            if (status == imemOk && op >= imemGetEqual) {
                ASSERT_EQ(real.bytes, expected.bytes) << "seed " << seed << " step " << step;
            }
            ASSERT_EQ(file.RecNum(), model.Count());
            // Compared after failed operations too, since the position they leave decides what the
            // next step reads.
            ASSERT_EQ(file.Position(), model.Position()) << "seed " << seed << " step " << step;
        }
    }
}

} // namespace
