// The cash-desk side of a bank row that moves money between the bank and the
// cash desk: a type-5 row ("Egyéb jóváírás") gives a type-8 cash voucher, a
// type-6 row a type-7 one, with one item "Automatikus kp átvezetés" on the
// movement code the SYSTEM "befiz"/"kifiz" keys give the statement account.
#pragma once

#include "app/banking/statements/rules/Statement.h"
#include "app/vouchers/VoucherImage.h"

#include <QString>

class TTopMan;

namespace vouchers {
class TTetelSave;
}

namespace banking {

// 8 for a type-5 row, 7 for a type-6 row, 0 for any other.
uint8_t CashTransferType(uint8_t rowType);

// A live cash item of the type and movement code, of the amount rounded to
// whole units, dated the statement date (BIZTET key 16); false when none.
bool CashMovementExists(TTopFile& biztet, uint8_t cashType, uint16_t code, double amount,
                        const uint8_t (&date)[3], vouchers::TRow& found);

// Saves the cash voucher of the row; its key goes into newKey.
bool SaveCashTransfer(TTopMan& man, vouchers::TTetelSave* saver, const TStatementRow& row, uint16_t code,
                      const uint8_t (&date)[3], uint8_t (&newKey)[vouchers::kVoucherKeyLength]);

} // namespace banking
