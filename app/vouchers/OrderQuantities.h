// Quantities of an order row: what its dispositions promise, what is
// reserved for it and what the invoices referring to its voucher took.
// They only read; the files' positions move.
#pragma once

#include "app/vouchers/VoucherImage.h"

class TTopFile;

namespace vouchers {

// The quantities of the row's dispositions (DISZPO: order number and line,
// from sequence 1 on) that count (dallapot 1).
double SumDiszpoQuantity(TTopFile& diszpo, const TRow& orderRow);
// The quantities reserved (FOGLAL key 1) under the row's voucher number for
// its article.
double SumReservedQuantity(const TRow& row, TTopFile& foglal);
// The quantity of the row's article on the valid customer invoices (1) and
// cash debit vouchers (8) whose reference names the row's voucher.
double SumInvoicedQuantity(const TRow& row, TTopFile& bizfej, TTopFile& biztet);

} // namespace vouchers
