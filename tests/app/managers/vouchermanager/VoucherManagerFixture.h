// A company of year 07 (the voucher fixture's master data) with the voucher
// manager's further tables, and vouchers written straight into BIZFEJ,
// BIZTET and BIZVAR as the conditions and the item list read them.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "tests/app/vouchers/VoucherFixture.h"

#include <QStringList>

#include <cstdint>

namespace vouchermanagertest {

struct THeaderSpec {
    uint8_t btip = 1;
    const char* number = "";
    const char* partner = vouchertest::kCustomer;
    double value = 0;
    uint8_t stat = 1;
    uint8_t etip = 0;
    // Century, year, month, day of the posting date.
    uint8_t posted[4] = {20, 7, 3, 10};
    const char* reference = "";
    uint8_t rows = 0;
};

struct TRowSpec {
    uint8_t line = 1;
    const char* article = vouchertest::kArticle;
    uint16_t movement = vouchertest::kIssue;
    const char* debit = vouchertest::kDebit;
    const char* credit = vouchertest::kCredit;
    const char* job = "";
    const char* note = "";
    uint8_t components = 0;  // vjel
    uint8_t kind = 2;        // tettip
    float quantity = 1;
    double value = 0;
    float unitCost = 0;
};

class VoucherManagerTest : public vouchertest::VoucherTest {
protected:
    void SetUp() override;

    vouchers::THeader StoreHeader(const THeaderSpec& spec);
    void StoreRow(const vouchers::THeader& header, const TRowSpec& spec);
    void StoreComponent(const vouchers::THeader& header, uint8_t line, uint8_t component, const char* article);
    // The job number with its name in MUSZAM.
    void StoreJob(const char* code, const char* name);
};

} // namespace vouchermanagertest
