// Abort Transaction: handles that wrote inside it lose their record or go
// back to where they stood at Begin, positions handed out inside are never
// handed out again, and change stamps stay those of the stored records.
#include "Fixture.h"

using namespace enginetest;
namespace op = engine::op;
namespace st = engine::status;

TEST_F(FixtureFile, AfterAnAbortedInsertTheHandleHasNoRecordAndItsPositionStaysUnused) {
    ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
    Rec aborted = MakeRec("A", 1, 1, "aborted");
    ASSERT_EQ(file.Insert(aborted), 0);
    const int32_t abortedPosition = file.Position();
    ASSERT_EQ(Transaction(op::kAbortTransaction), 0);

    File other;
    ASSERT_EQ(other.Open(path), 0);
    Rec fresh = MakeRec("B", 2, 2, "fresh");
    ASSERT_EQ(other.Insert(fresh), 0);
    EXPECT_GT(other.Position(), abortedPosition);

    Rec stale = MakeRec("A", 1, 9, "stale");
    EXPECT_EQ(file.Update(stale), st::kInvalidPositioning);
    EXPECT_EQ(file.Delete(), st::kInvalidPositioning);
    Rec back;
    ASSERT_EQ(other.Get(op::kGetFirst, back, kCodeNum), 0);
    EXPECT_EQ(std::memcmp(back.name, "fresh", 5), 0);
    // Reading again makes the handle usable.
    ASSERT_EQ(file.Get(op::kGetFirst, back, kCodeNum), 0);
    back.amount = 3;
    EXPECT_EQ(file.Update(back), 0);
}

TEST_F(FixtureFile, AfterAnAbortedDeleteTheHandleHasNoRecord) {
    Rec r = MakeRec("D", 1, 1, "kept");
    ASSERT_EQ(file.Insert(r), 0);
    ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
    ASSERT_EQ(file.Delete(), 0);
    ASSERT_EQ(Transaction(op::kAbortTransaction), 0);
    EXPECT_EQ(file.Delete(), st::kInvalidPositioning);
    ASSERT_EQ(file.Get(op::kGetFirst, r, kCodeNum), 0);
    EXPECT_EQ(std::memcmp(r.name, "kept", 4), 0);
}

TEST_F(FixtureFile, AfterAnAbortedUpdateTheStampIsThatOfTheStoredRecord) {
    Rec r = MakeRec("U", 1, 1, "before");
    ASSERT_EQ(file.Insert(r), 0);

    // The update is retried on the untouched record.
    ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
    r.amount = 2;
    ASSERT_EQ(file.Update(r), 0);
    ASSERT_EQ(Transaction(op::kAbortTransaction), 0);
    EXPECT_EQ(file.Update(r), 0);

    // Another handle changes the record after the abort: no silent overwrite.
    ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
    r.amount = 3;
    ASSERT_EQ(file.Update(r), 0);
    ASSERT_EQ(Transaction(op::kAbortTransaction), 0);
    File other;
    ASSERT_EQ(other.Open(path), 0);
    Rec theirs;
    ASSERT_EQ(other.Get(op::kGetFirst, theirs, kCodeNum), 0);
    EXPECT_EQ(theirs.amount, 2);
    theirs.amount = 4;
    ASSERT_EQ(other.Update(theirs), 0);
    EXPECT_EQ(file.Update(r), st::kConflict);
    ASSERT_EQ(file.Get(op::kGetFirst, r, kCodeNum), 0);
    EXPECT_EQ(r.amount, 4);
}

TEST_F(FixtureFile, AHandleThatOnlyReadInsideAnAbortedTransactionReadsAgain) {
    Rec r = MakeRec("R", 1, 1, "one");
    ASSERT_EQ(file.Insert(r), 0);
    File reader;
    ASSERT_EQ(reader.Open(path), 0);
    ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
    r.amount = 5;
    ASSERT_EQ(file.Update(r), 0);
    Rec seen;
    ASSERT_EQ(reader.Get(op::kGetFirst, seen, kCodeNum), 0);  // sees the aborted change
    ASSERT_EQ(Transaction(op::kAbortTransaction), 0);
    EXPECT_EQ(reader.Update(seen), st::kInvalidPositioning);
    ASSERT_EQ(reader.Get(op::kGetFirst, seen, kCodeNum), 0);
    EXPECT_EQ(seen.amount, 1);
}

// Inside a transaction (where the server backend answers reads of a store
// it holds locked from what it read before) every read meets this
// process's writes through any handle, and after the abort the stored
// records again.
TEST_F(FixtureFile, ReadsInATransactionMeetEveryWriteOfThisProcessAndAfterTheAbortTheStoredRecords) {
    for (int32_t i = 1; i <= 3; ++i) {
        Rec r = MakeRec("R", i, i, "stored");
        ASSERT_EQ(file.Insert(r), 0);
    }
    File other;
    ASSERT_EQ(other.Open(path), 0);
    const auto amountOf = [](File& handle, int32_t num) {
        Rec r{};
        handle.SetKey(num);
        EXPECT_EQ(handle.Get(op::kGetEqual, r, kNum), 0);
        return r.amount;
    };
    ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
    EXPECT_EQ(amountOf(file, 2), 2);
    EXPECT_EQ(amountOf(other, 2), 2);
    Rec r{};
    other.SetKey(int32_t(2));
    ASSERT_EQ(other.Get(op::kGetEqual, r, kNum), 0);
    r.amount = 20;
    ASSERT_EQ(other.Update(r, kNum), 0);
    EXPECT_EQ(amountOf(file, 2), 20);
    // The walk goes on from a record read again.
    EXPECT_EQ(amountOf(file, 2), 20);
    ASSERT_EQ(file.Get(op::kGetNext, r, kNum), 0);
    EXPECT_EQ(r.num, 3);
    ASSERT_EQ(file.Delete(), 0);
    other.SetKey(int32_t(3));
    EXPECT_EQ(other.Get(op::kGetEqual, r, kNum), st::kKeyNotFound);
    Rec added = MakeRec("R", 3, 30, "added");
    ASSERT_EQ(file.Insert(added), 0);
    EXPECT_EQ(amountOf(other, 3), 30);
    ASSERT_EQ(Transaction(op::kAbortTransaction), 0);
    EXPECT_EQ(amountOf(file, 2), 2);
    EXPECT_EQ(amountOf(other, 2), 2);
    EXPECT_EQ(amountOf(other, 3), 3);
}
