// The company the stock-taking rules are tried on: the voucher fixture's
// company with the stock-taking, box and batch tables, a receiving and an
// issuing stock-taking movement code (also KESZLET's blind stock-taking
// codes), KESZLET "technügyf" the plain partner, and the settings a test
// changes put back afterwards.
#pragma once

#include "base/settings/Tkesz.h"
#include "tests/app/vouchers/VoucherFixture.h"

#include <QByteArray>

#include <cstdint>

namespace stocktakingtest {

constexpr std::uint16_t kIn = 61, kOut = 62;

class StocktakingRulesTest : public vouchertest::VoucherTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A warehouse partner: kind is its kapcs bits, physical the warehouse
    // whose boxes keep its stock.
    void AddPartner(const char* code, int kind, const char* physical = "");

private:
    std::uint8_t savedDecimals_ = 0;
    QByteArray savedMark_;
};

} // namespace stocktakingtest
