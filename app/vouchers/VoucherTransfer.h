// Transfer of a saved voucher to another company of the installation: a
// transport rule of PARAM ("[BIZTRANSPORT]") for this company, the
// partner's company and the voucher's type writes the mirror voucher into
// the target company's books, with the rule's type, partner, warehouse and
// movement code. The target's tables are opened directly (the program's
// data folder stays); the mirror and the source's stat and LBszam commit in
// one transaction over both stores.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherSettings.h"

class TTopMan;

namespace vouchers {

// True when no rule covers the voucher, or when the mirror was saved and
// the source voucher (read again from source) shows stat 2 and the
// target voucher's identity in LBszam; header then receives the stored
// header. False writes nothing anywhere; the caller tells the user
// ("rsBizSender").
bool TransferVoucher(TTopMan& source, const TVoucherSettings& settings, THeader& header, const TItems& items,
                     int count);

} // namespace vouchers
