// Settling an invoice in cash: a one-row cash voucher of the open amount
// that refers to the invoice, saved through the voucher saver; an advance
// invoice is voided in the same transaction, so that both happen or
// neither. The cash voucher is printed after the commit.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <functional>

class TTopMan;

namespace vouchers {

class TTetelSave;

// Prints a saved cash voucher (the graphic print window binds it).
using TCashVoucherPrint = std::function<void(const THeader& cashVoucher)>;

// For a customer (1) or supplier (2) invoice: a cash voucher of type 7 (8
// for a supplier invoice; the other one when the open amount is negative)
// debiting the cash desk and crediting the partner account of the invoice's
// row 1 (the other way round for type 8), article "tckód", movement
// "tfkv", the open amount; an advance invoice's row takes "előleg7"
// ("előleg8") with its resolved accounts and VAT rows. A settled invoice
// alerts "Kiegyenlítve" and saves nothing. Without a saver a temporary one
// on the manager is used. True when the cash voucher was saved.
bool CreateCashSettlementVoucher(TTopMan& man, const THeader& invoice, TTetelSave* saver = nullptr,
                                 const TCashVoucherPrint& print = {});

} // namespace vouchers
