// The saving of the stock vouchers of the work on location boxes through
// the voucher save (installed for app/stock/boxwork at start-up).
#pragma once

#include "app/stock/boxwork/rules/BoxVouchers.h"

// Every voucher in one transaction: numbered (by its prefix when set, else
// as the type is numbered), each line's box booked by the save. A refusal
// raises "Hiba a %d-es típusú bizonylat rögzítése közben" and rolls all back.
QStringList SaveBoxVouchersBySave(TTopMan& man, std::vector<stock::TBoxVoucher>& vouchers);
