// The engine's rows on a sheet, as both ticking-off listings print them.
#pragma once

#include "app/vouchers/tickoff/TKipontozStd.h"

#include <QString>

class TF1Pri;

namespace vouchers::tickoff {

// A voucher row in nine columns: type, number, month and day, reference,
// debit and credit where not 0, filing number, text; then the next line. A
// balance row styled as a total: its label, debit, credit and their
// difference; then an empty line after it.
void WriteTickOffRow(TF1Pri& pri, const TTickOffRow& row, const QString& balanceLabel);

} // namespace vouchers::tickoff
