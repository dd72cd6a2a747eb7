// The print image of a cash receipt (type 7) or payment (type 8), or of the
// storno of either, for the graphic print window: signatory, number mask,
// partner and issuer, date and identity, the amount on the first row's cash
// account in figures and in words, and a remark.
#pragma once

#include "app/print/TBiz.h"
#include "app/vouchers/VoucherImage.h"

#include <QString>

#include <functional>
#include <memory>

class TTopMan;

namespace vouchers {

// None when the voucher cannot be loaded; a voucher that is no cash voucher
// is refused with "Nem pénztárbizonylat" and its identity, and gives none.
// A storno prints as the opposite of what it reverses.
std::unique_ptr<TBiz> PrintCashVoucher(TTopMan& man, const THeader& header);

// The graphic print window of a document under a caption; without one the
// document is dropped unprinted.
using TGraphicPrintWindow = std::function<void(std::unique_ptr<TBiz> document, const QString& caption)>;

// What the cash settlement prints with: the document of the saved cash
// voucher, under its number, in the window; nothing when no document can
// be built.
std::function<void(const THeader&)> CashVoucherPrinter(TTopMan& man, TGraphicPrintWindow window = {});

} // namespace vouchers
