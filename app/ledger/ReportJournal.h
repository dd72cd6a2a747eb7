// The report generator's journal mode ("Napló"): the report table drives a
// columnar journal instead of one value per line. Every numbered line is a
// column, every voucher of the period a row; an item's amount lands in the
// first column whose account element matches its debit or credit account.
// Line references add other columns of the same row; total rows close the
// journal. With "Áthozat" the vouchers before the period are summed into one
// brought-forward row first.
#pragma once

#include "app/ledger/ReportGenerator.h"

namespace ledger {

// The journal of the run's one range, written into the run's book.
void WriteReportJournal(const TReportParams& params, listings::TListingRun& run);

} // namespace ledger
