// What a voucher save costs the backend in statements, by the engine's own
// counter: every statement on the server backend is a round trip.
#include "app/vouchers/TTetelSave.h"
#include "engine/Statements.h"

#include "tests/app/vouchers/VoucherFixture.h"

#include <cstdio>

using namespace vouchertest;

namespace {

using SaveStatementsTest = VoucherTest;

// At most 60 on either backend (165 before the save held its balances and
// repeated reads). The second of two ten-row invoices: the first made the
// movement code's stock record, as the first save of a company's day does.
TEST_F(SaveStatementsTest, ATenRowInvoiceSaveRunsABoundedNumberOfStatements)
{
    vouchers::TTetelSave saver(Settings());
    saver.BindTables(&man_);
    TItems items;
    const std::vector<TLine> lines(10, TLine{100, 1});
    THeader first = Invoice("#0000001", lines, items);
    ASSERT_TRUE(SaveNew(saver, first, items, 10));

    THeader second = Invoice("#0000002", lines, items);
    const uint64_t before = engine::StatementsRun();
    ASSERT_TRUE(SaveNew(saver, second, items, 10));
    const uint64_t run = engine::StatementsRun() - before;
    std::printf("statements per ten-row invoice save: %llu\n", static_cast<unsigned long long>(run));
    EXPECT_LE(run, 60u);
}

} // namespace
