// What every clearing voucher's header says of the invoice it settles.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QDate>

namespace clearing {

// Dated the day throughout (voucher, issue, fulfilment and posting dates),
// referring to the invoice by type, number and date, and live.
void DateAndReferToInvoice(vouchers::THeader& header, const QDate& day, const vouchers::THeader& invoice);

} // namespace clearing
