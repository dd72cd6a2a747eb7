// A company of year 07 (the voucher fixture) with the bank account 384 of
// letter A, a bank movement code, a plain article and customer invoices, and
// helpers that make statement rows and read back what posting stored.
#pragma once

#include "app/banking/statements/rules/Statement.h"
#include "app/banking/statements/rules/StatementPosting.h"
#include "tests/app/vouchers/VoucherFixture.h"

#include <memory>
#include <vector>

namespace bankingtest {

using banking::TStatementRow;
using vouchers::THeader;

constexpr const char* kBank = "384";
constexpr uint16_t kBankCode = 50;
constexpr const char* kBankArticle = "BANK";

class StatementTest : public vouchertest::VoucherTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A stored customer invoice of the amount, dated 07.03.10.
    THeader StoredInvoice(const char* number, double amount, const char* partner = vouchertest::kCustomer);
    // A row of the type paying the invoice (blank number: none) with the amount.
    static TStatementRow Row(uint8_t btip, const char* invoice, double amount,
                             const char* partner = vouchertest::kCustomer);
    banking::TStatementHeader Header(int number = 12) const;
    // The stored headers whose number begins with the prefix, in number order.
    std::vector<THeader> StoredWithPrefix(const QByteArray& prefix);

    banking::TStatementAccounts accounts_;
    std::unique_ptr<vouchers::TTetelSave> saver_;
};

} // namespace bankingtest
