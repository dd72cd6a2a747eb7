// The period lock: the status byte of the voucher headers of a posting
// period carries it. Closing for data entry multiplies the status by 3,
// closing for data transfer adds 10, opening undoes either; one pass is one
// transaction.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

class TTopMan;

namespace tax {

enum class TLockKind { DataEntry, DataTransfer };  // "Adat&rögzítés", "Adatát&vitel"

// The new status, or the old one when the header is not changed. Opening
// for data entry leaves a header with a VAT period stamp alone: its status
// carries the VAT closure, not the lock.
uint8_t LockedStatus(uint8_t stat, TLockKind kind, bool close, bool vatStamped);

struct TLockPass {
    std::array<bool, 15> types{};  // voucher types 0-14 ticked
    uint8_t from[3] = {};           // posting dates: year, month, day
    uint8_t until[3] = {};
    char site = 0;                  // 0 or blank: every site
    TLockKind kind = TLockKind::DataEntry;
    bool close = true;
};

// Runs the pass over the business year's headers and gives the number of
// headers changed; progress gets the type and the position (0-10000). A
// failure raises and leaves every header as it was.
int RunLockPass(TTopMan& man, const TLockPass& pass, const std::function<void(int, int)>& progress = {});

} // namespace tax
