// Worker threads share the process's one engine connection: each uses its
// own files, and one transaction covers what all of them write.
#include "Fixture.h"

#include <thread>

using namespace enginetest;
namespace op = engine::op;

TEST_F(FixtureFile, OneTransactionCoversTheWritesOfEveryThread) {
    // Abort goes first: it must leave no records, so the second pass can insert the same numbers
    // again and count exactly its own.
    for (uint16_t end : {op::kAbortTransaction, op::kEndTransaction}) {
        ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
        std::vector<std::thread> workers;
        // One slot per thread, so the workers count without a lock; the main thread reads the
        // slots only after the joins.
        std::vector<int> failures(4, 0);
        for (int t = 0; t < 4; ++t) {
            workers.emplace_back([&, t] {
                File own;
                if (own.Open(path) != 0) {
                    ++failures[size_t(t)];
                    return;
                }
                for (int32_t i = 0; i < 100; ++i) {
                    // Numbers never overlap between threads: thread 2 writes 2000 to 2099.
                    Rec r = MakeRec("T", t * 1000 + i, 0, "thread");
                    if (own.Insert(r) != 0)
                        ++failures[size_t(t)];
                    Rec back;
                    own.SetKey(r.num);
                    if (own.Get(op::kGetEqual, back, kNum) != 0 || back.num != r.num)
                        ++failures[size_t(t)];
                }
            });
        }
        // All workers must finish before the transaction ends, or late inserts would fall outside
        // it.
        for (std::thread& w : workers)
            w.join();
        EXPECT_EQ(failures, std::vector<int>(4, 0));
        ASSERT_EQ(Transaction(end), 0);
        std::vector<uint8_t> stat(1065);
        ASSERT_EQ(file.Op(op::kStat, stat, 0), 0);
        uint32_t count;
        // The record count is four bytes at offset 6, copied out because that offset is unaligned
        // for a uint32_t.
        std::memcpy(&count, &stat[6], 4);
        EXPECT_EQ(count, end == op::kEndTransaction ? 400u : 0u);
    }
}
