// The voucher database analysis (list BIZREC03): the year's voucher files
// checked in up to four ways, each fault one sheet row: the headers with
// their items, the items in physical order against their headers, the items
// in key order, and the partner commitments. With deletion (user 0 only) the
// records that belong to no voucher go: an item without header with its side
// rows (BIZMIN, BIZDEV, ALTTET) and its voucher's ALTFEJ, each in one
// transaction that takes back a live item's OnLine postings; the side rows of
// an item its header names but that is missing; a faulty commitment. A
// voucher with a faulty item is reported and kept, for voucher entry to
// correct or void. A blank article or partner code is no fault.
#pragma once

#include "app/frames/listings/TListingForm.h"

#include <QStringList>

#include <array>
#include <cstdint>

namespace ledger::checks {

enum TVoucherFileCheckKind : int { HeaderCheck = 0, PhysicalItemCheck, KeyItemCheck, CommitmentCheck, kCheckCount };

// The check group's item texts, in order.
QStringList VoucherFileCheckNames();

struct TVoucherFileCheckParams {
    std::array<bool, kCheckCount> checks{};
    // "Törölve" ticked by user 0; the run checks the user again before it deletes.
    bool deleteFaulty = false;
    int userNumber = -1;
    uint16_t forwardCode = 0; // tfkv: the items that carry their own accounts
};

class TVoucherFileCheck : public listings::TListingWork {
public:
    explicit TVoucherFileCheck(TVoucherFileCheckParams params) : params_(params) {}
    void Execute(listings::TListingRun& run) override;

private:
    TVoucherFileCheckParams params_;
};

} // namespace ledger::checks
