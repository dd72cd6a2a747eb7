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

TEST_F(FixtureFile, ACallRefusedBeforeTheStoreRunsNoStatement) {
    Rec record{};
    const uint64_t before = engine::StatementsRun();
    EXPECT_EQ(file.Update(record), 8);  // no current record
    EXPECT_EQ(engine::StatementsRun(), before);
}

} // namespace
} // namespace enginetest
