// The cash vouchers of one cash desk for a posting-date range (FKV202): the
// vouchers found through their items posted to the desk's account, receipts
// on the debit side (key 1), payments on the credit side (key 2), each
// voucher once and only when the first of its items found is live. The
// account and the dates are key values of the walk, never filter text.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>

#include <functional>
#include <vector>

class TTopMan;

namespace ledger::checks {

struct TCashVoucherParams {
    QByteArray account; // 8 bytes, blank-padded
    bool payments = false;
    // A date without its day leaves that end of the range open.
    PackedDate from;
    PackedDate to;
};

std::vector<vouchers::THeader> CashVouchersToPrint(TTopMan& man, const TCashVoucherParams& params,
                                                   const std::function<void(const Date3& voucherDate)>& progress = {});

} // namespace ledger::checks
