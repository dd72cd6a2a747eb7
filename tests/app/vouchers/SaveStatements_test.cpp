// What a voucher save costs the backend in statements, by the engine's own
// counter: every statement on the server backend is a round trip.
#include "app/vouchers/TTetelSave.h"
#include "engine/Statements.h"

#include "tests/app/vouchers/VoucherFixture.h"

#include <cstdio>

using namespace vouchertest;

namespace {

using SaveStatementsTest = VoucherTest;

// On either backend: one article at most 60 (165 before the save held its
// balances and repeated reads); ten articles on two movement codes at most
// 140 (186 before it held its master records for the whole save; the least
// work of such a save is 71, of which 40 go to its 20 stock records). The
// second of two ten-row invoices: the first made the movement codes' stock
// records, as the first save of a company's day does.
TEST_F(SaveStatementsTest, ATenRowInvoiceSaveRunsABoundedNumberOfStatements)
{
    AddTenArticles();
    struct TCase {
        const char* name;
        bool tenArticles;
        const char* numbers[2];
        uint64_t bound;
    };
    for (const TCase& c : {TCase{"one article", false, {"#0000001", "#0000002"}, 60},
                           TCase{"ten articles, two movement codes", true, {"#0000011", "#0000012"}, 140}}) {
        SCOPED_TRACE(c.name);
        vouchers::TTetelSave saver(Settings());
        saver.BindTables(&man_);
        TItems items;
        const std::vector<TLine> lines(10, TLine{100, 1});
        THeader first = Invoice(c.numbers[0], lines, items);
        if (c.tenArticles)
            NameTenArticles(items);
        ASSERT_TRUE(SaveNew(saver, first, items, 10));

        THeader second = Invoice(c.numbers[1], lines, items);
        if (c.tenArticles)
            NameTenArticles(items);
        const uint64_t before = engine::StatementsRun();
        ASSERT_TRUE(SaveNew(saver, second, items, 10));
        const uint64_t run = engine::StatementsRun() - before;
        std::printf("statements per ten-row invoice save (%s): %llu\n", c.name,
                    static_cast<unsigned long long>(run));
        EXPECT_LE(run, c.bound);
    }
}

// A modify takes back the stored voucher and posts the new one: the two
// passes move the same two accounts, two stock records and partner, and
// each is written once (110 statements on SQLite while each pass wrote
// them; the server runs fewer either way).
TEST_F(SaveStatementsTest, AModifiedTenRowInvoiceWritesEachBalanceRecordOnce)
{
    vouchers::TTetelSave saver(Settings());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("#0000001", std::vector<TLine>(10, TLine{100, 1}), items);
    ASSERT_TRUE(SaveNew(saver, header, items, 10));

    const THeader old = Stored(header);
    int32_t pos = PositionOf(header);
    THeader changed = old;
    items[0].ertek = 200;
    bool stopped = false;
    const uint64_t before = engine::StatementsRun();
    ASSERT_TRUE(saver.SaveModified(pos, old, 0, true, false, 0, stopped, items, 10, changed));
    const uint64_t run = engine::StatementsRun() - before;
    std::printf("statements per ten-row invoice modify: %llu\n", static_cast<unsigned long long>(run));
    EXPECT_LE(run, 95u);
    EXPECT_DOUBLE_EQ(AccountBalance(kDebit), 1100);
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 90);
    EXPECT_DOUBLE_EQ(Turnover(kCustomer, 3), 1100);
}

} // namespace
