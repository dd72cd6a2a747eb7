// The statement counter: what one record operation costs the backend, as
// the benchmarks and the voucher save's tests read it.
#include "Fixture.h"
#include "engine/Statements.h"

namespace enginetest {
namespace {

namespace op = engine::op;

// A write is one statement on both backends; a read at most one (the server
// backend may answer a read again from the rows it fetched).
TEST_F(FixtureFile, EachRecordOperationInsideATransactionRunsAtMostOneStatement) {
    Rec first = MakeRec("AAAA", 1, 1.0, "first");
    ASSERT_EQ(file.Insert(first), 0);
    ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
    Rec read{};
    file.SetKey(first);
    ASSERT_EQ(file.Get(op::kGetEqual, read, kCodeNum), 0);  // the store's write lock comes with the first touch

    struct Case {
        const char* what;
        uint64_t least;
        std::function<int16_t()> run;
    } cases[] = {
        {"Get Equal", 0, [&] { file.SetKey(first); return file.Get(op::kGetEqual, read, kCodeNum); }},
        {"Update", 1, [&] { read.amount += 1; return file.Update(read); }},
        {"Insert", 1, [&] { Rec r = MakeRec("BBBB", 2, 2.0, "second"); return file.Insert(r); }},
        {"Delete", 1, [&] { return file.Delete(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t before = engine::StatementsRun();
        ASSERT_EQ(c.run(), 0);
        const uint64_t run = engine::StatementsRun() - before;
        EXPECT_GE(run, c.least);
        EXPECT_LE(run, 1u);
    }
    ASSERT_EQ(Transaction(op::kEndTransaction), 0);
}

// A save reads its balance records, then rewrites them one after another,
// each read again just before its rewrite. On the server a rewrite or a
// delete of one record leaves the other records' reads answered without a
// statement; every read still gives what the store holds, through any
// handle of the file.
TEST_F(FixtureFile, ReadsAfterARewriteOrADeleteGiveWhatTheStoreHolds) {
    Rec a = MakeRec("AAAA", 1, 1.0, "a"), c = MakeRec("CCCC", 3, 3.0, "c");
    ASSERT_EQ(file.Insert(a), 0);
    ASSERT_EQ(file.Insert(c), 0);
    File other;
    ASSERT_EQ(other.Open(path), 0);
    ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
    const auto read = [](File& handle, uint16_t operation, const Rec& probe, Rec& found) {
        handle.SetKey(probe);
        return handle.Get(operation, found, kCodeNum);
    };
    const Rec between = MakeRec("BBBB", 2, 0.0, "");
    Rec found{};
    ASSERT_EQ(read(file, op::kGetEqual, a, found), 0);
    ASSERT_EQ(read(file, op::kGetEqual, c, found), 0);
    ASSERT_EQ(read(file, op::kGetGreaterOrEqual, between, found), 0);
    ASSERT_EQ(std::string(found.code, 4), "CCCC");

    // A rewrite keeping every key image, through the other handle.
    Rec changed{};
    ASSERT_EQ(read(other, op::kGetEqual, a, changed), 0);
    changed.flags = 7;
    ASSERT_EQ(other.Update(changed), 0);
    const uint64_t before = engine::StatementsRun();
    ASSERT_EQ(read(file, op::kGetEqual, c, found), 0);
    EXPECT_LE(engine::StatementsRun() - before, OnServer() ? 0u : 1u) << "the other record read again";
    EXPECT_EQ(found.flags, 0);
    ASSERT_EQ(read(file, op::kGetEqual, a, found), 0);
    EXPECT_EQ(found.flags, 7) << "the rewritten record read again";
    found.flags = 8;
    EXPECT_EQ(file.Update(found), 0) << "the record read again carries its new stamp";

    // A rewrite moving a record in its key: the walks past it see it there.
    ASSERT_EQ(read(file, op::kGetEqual, a, found), 0);
    std::memcpy(found.code, "BBBB", 4);
    found.num = 2;
    ASSERT_EQ(file.Update(found), 0);
    ASSERT_EQ(read(file, op::kGetGreaterOrEqual, between, found), 0);
    EXPECT_EQ(std::string(found.code, 4), "BBBB");
    EXPECT_EQ(found.flags, 8);

    // A delete: its record is gone, the other read as before.
    ASSERT_EQ(read(other, op::kGetEqual, c, found), 0);
    ASSERT_EQ(other.Delete(), 0);
    EXPECT_EQ(read(file, op::kGetEqual, c, found), 4);
    ASSERT_EQ(read(file, op::kGetGreaterOrEqual, between, found), 0);
    EXPECT_EQ(std::string(found.code, 4), "BBBB");
    EXPECT_EQ(read(file, op::kGetGreater, found, found), 9);
    ASSERT_EQ(Transaction(op::kEndTransaction), 0);
}

TEST_F(FixtureFile, ACallRefusedBeforeTheStoreRunsNoStatement) {
    Rec record{};
    const uint64_t before = engine::StatementsRun();
    EXPECT_EQ(file.Update(record), 8);  // no current record
    EXPECT_EQ(engine::StatementsRun(), before);
}

} // namespace
} // namespace enginetest
