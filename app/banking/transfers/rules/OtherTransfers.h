// The transfers of the transfer-order window that belong to no voucher:
// the 109-byte rows of its "Egyéb utalások" grid and the orders they give.
#pragma once

#include "app/banking/transfers/rules/TransferFileRun.h"

#include <cstdint>
#include <vector>

class TTopFile;

namespace transfers {

constexpr int kMaxOtherTransfers = 1000;

#pragma pack(push, 1)
struct OtherTransfer {
    uint8_t date[3];  // year mod 100, month, day
    double amount;
    char partner[6];
    char name[40];
    char note1[25];
    char note2[27];
};
#pragma pack(pop)
static_assert(sizeof(OtherTransfer) == 109);

// The orders of the rows above 0 whose partner is found and passes the
// account rule; none marks a voucher. The note is the two note lines.
std::vector<TransferItem> OtherTransferItems(const std::vector<OtherTransfer>& rows, TTopFile& partners);

} // namespace transfers
