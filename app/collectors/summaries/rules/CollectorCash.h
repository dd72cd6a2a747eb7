// Settling a collector's invoices in cash: which invoices the collectors
// window lets the user settle, and the settlement of the selected ones, each
// through the voucher engine's cash settlement. The collectors window calls
// CanSettleInCash for its own checks and SettleInCash for "Pénztári
// kiegyenlítés".
#pragma once

#include "app/vouchers/CashSettlement.h"
#include "app/vouchers/VoucherImage.h"

#include <array>
#include <cstdint>
#include <vector>

class TSysr;
class TTopMan;

namespace collectors {

// Whether a cash voucher may be made for an invoice of the type (1 customer,
// 2 supplier): series numbering on (bizfill) without the prefix mode, or
// in the prefix mode the identifier prefix of the settling cash-voucher type
// (bizazon 7 for a customer invoice, 8 for a supplier one) not blank.
bool CanSettleInCash(const TSysr& system, int invoiceType);

// The settlement icon of a listed voucher.
enum class TSettlementState {
    Nothing = 0,  // an invoice of which nothing is settled
    Settled = 1,
    Partly = 3,
    NoInvoice = -1,  // not a customer or supplier invoice
};
// An invoice is settled in part or whole once its value less what is open
// reaches 1 in magnitude.
TSettlementState SettlementStateOf(TTopMan& man, const vouchers::THeader& voucher);

using TVoucherKey = std::array<uint8_t, vouchers::kVoucherKeyLength>;

// For every selected voucher that is a valid (status not 0) customer or
// supplier invoice with nothing settled, that CanSettleInCash allows: asks
// "Számla kiegyenlítése pénztárba?" with its number and on Yes saves its
// cash voucher through the saver. A voucher no longer found is skipped; a
// failed save is shown and the next one is tried. The count of cash vouchers
// saved.
int SettleInCash(TTopMan& man, const std::vector<TVoucherKey>& selected, vouchers::TTetelSave* saver,
                 const vouchers::TCashVoucherPrint& print = {});

} // namespace collectors
