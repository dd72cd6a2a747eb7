// The cash vouchers FKV202 prints: found through the cash account's items,
// each voucher once, the account and dates taken as key values.
#include "app/ledger/checks/CashVouchers.h"
#include "tests/app/ledger/checks/ChecksFixture.h"

namespace checks_test {
namespace {

using ledger::checks::CashVouchersToPrint;
using ledger::checks::TCashVoucherParams;

class CashVouchersTest : public ChecksTest {
protected:
    std::vector<QString> Found(const char* account, bool payments, PackedDate from = {}, PackedDate to = {})
    {
        TCashVoucherParams params;
        params.account = QByteArray(account).leftJustified(8, ' ');
        params.payments = payments;
        params.from = from;
        params.to = to;
        std::vector<QString> numbers;
        for (const auto& header : CashVouchersToPrint(man_, params))
            numbers.push_back(QString::fromLatin1(QByteArray(header.bszam, 8).trimmed()));
        return numbers;
    }
};

TEST_F(CashVouchersTest, EachVoucherOnceOnItsSideWithinTheRange)
{
    // A receipt of three items on the cash account.
    AddRawHeader("BE1", 7, 3);
    for (uint8_t line = 1; line <= 3; ++line)
        AddRawItem({"BE1", "381", "911", 10.0 * line, 10, "", "", 1, line, 7});
    // The first item found is void: the voucher prints nothing.
    AddRawHeader("BE2", 7, 2);
    AddRawItem({"BE2", "381", "911", 5, 10, "", "", 0, 1, 7});
    AddRawItem({"BE2", "381", "911", 6, 10, "", "", 1, 2, 7});
    // Later in the year, and a payment from the desk.
    AddRawHeader("BE3", 7, 1);
    AddRawItem({"BE3", "381", "911", 7, 10, "", "", 1, 1, 7, 5, 20});
    AddRawHeader("KI1", 8, 1);
    AddRawItem({"KI1", "911", "381", 8, 10, "", "", 1, 1, 8});
    const struct {
        const char* Case;
        const char* account;
        bool payments;
        PackedDate from, to;
        std::vector<QString> found;
    } cases[] = {
        {"receipts, the whole year", "381", false, {}, {}, {"BE1", "BE3"}},
        {"payments", "381", true, {}, {}, {"KI1"}},
        {"from April on", "381", false, {20, 7, 4, 1}, {}, {"BE3"}},
        {"up to April", "381", false, {}, {20, 7, 4, 1}, {"BE1"}},
        {"one day", "381", false, {20, 7, 3, 10}, {20, 7, 3, 10}, {"BE1"}},
        {"an account with a quote", "38'1", false, {}, {}, {}},
        {"an account with a quote and its bounds", "381' or 1=1", true, {}, {}, {}},
        {"another account", "384", false, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        EXPECT_EQ(Found(c.account, c.payments, c.from, c.to), c.found);
    }
}

} // namespace
} // namespace checks_test
