// A company of business year 07 with the tables a voucher print reads: a
// customer and a supplier, an article, and helpers that store a voucher
// (header, rows and currency rows) straight into the record files.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace printtest {

constexpr const char* kCustomer = "VEVO01";
constexpr const char* kArticle = "CIKK1";

struct TRowSpec {
    double amount;
    float quantity = 1;
    uint8_t kind = 2;  // 2 taxable item, 3 VAT row
    uint8_t rate = 27;
    const char* article = kArticle;
    double currencyAmount = 0;  // with a currency row when not 0
};

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores a voucher of this type and number dated voucherDate_ for the
    // customer; VAT rows are given as rows of kind 3.
    vouchers::THeader StoreVoucher(uint8_t type, const char* number, const std::vector<TRowSpec>& rows,
                                   const char* currency = "EUR", const char* partner = kCustomer);
    // Taxable items of 1000 with their VAT rows at 27 %.
    static std::vector<TRowSpec> TaxedLines(int count);
    // Changes a stored header (its key kept) through change.
    template <typename Change>
    void UpdateHeader(vouchers::THeader& header, Change change)
    {
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, &header, vouchers::kVoucherKeyLength);
        man_.Bizfej()->DataLen = sizeof header;
        ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, key));
        change(header);
        ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kUpdate, &header, 0, key));
    }

    uint8_t voucherDate_[3] = {7, 3, 10};
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
};

} // namespace printtest
