// The voucher change log: with the system parameter biznapló on, every
// change of a stored voucher leaves its version before (kind 0) and after
// (kind 1) the change in FEJNLO (header) and TETNLO (item rows), both
// written inside the change's transaction under one log number.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "schema/records/FEJNLO.h"

class TTopFile;

namespace vouchers {

// Kind 0 draws a new log number into log (the last number + 1; 1 in an
// empty file); kind 1 reuses the number already in log. The rows are read
// from biztet under the header's key, lines 1..tetdb; missing rows are
// skipped. A failed insert is shown by the file's error box and the log
// goes on. Log numbers are drawn inside the caller's write transaction,
// which the record engine serialises between workstations, so two changes
// never draw the same number.
void WriteVoucherChangeLog(TTopFile* fejnlo, TTopFile* tetnlo, TTopFile* biztet,
                           schema::FEJNLO_Record& log, const THeader& header, int kind);

} // namespace vouchers
