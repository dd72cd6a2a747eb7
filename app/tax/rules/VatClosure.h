// The closure of a declared VAT period: every voucher the run listed (on
// any sheet but "Kimaradt") gets the period stamp and its closed status, in
// one transaction; a voucher that cannot be found rolls the whole closure back.
#pragma once

#include "app/tax/rules/VatReturnRun.h"

#include <cstdint>
#include <vector>

class TTopMan;

namespace tax {

// 1, 2, 3 become 2, 4, 6; 11, 12, 13 become 12, 14, 16; any other stays.
uint8_t ClosedStatus(uint8_t stat);

// The day value of the period's first day plus 0.01 for a month, 0.03 for
// a quarter and 0.12 for the whole year.
double PeriodStamp(int twoDigitYear, int quarter, int month);

// The distinct vouchers a closure of the rows would take.
int ListedVoucherCount(const std::vector<TListedAmount>& rows);

// Stamps the listed vouchers not stamped yet and gives their number. A
// voucher found neither in the current year's file nor in its own year's
// raises EBorvikaException "FKW19View - A "%s" számú bizonylat nemlétezik!"
// and nothing is stamped.
int StampListedVouchers(TTopMan& man, const std::vector<TListedAmount>& rows, double stamp);

} // namespace tax
