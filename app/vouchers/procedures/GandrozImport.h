// Vouchers built from the records of the outside voucher-import library: an
// array of 420-byte records, one per item, the header data repeated in
// every record of a voucher (a voucher's records share their first 12
// bytes: type, number, century, year and month of the voucher date). A
// missing partner or article is created on the way; what is created is
// written in one transaction, committed only when the whole voucher was
// built, so that a refused voucher leaves the partner and article files as
// they were. Saving the voucher is the caller's.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <array>
#include <cstdint>
#include <vector>

class TTopMan;

namespace vouchers {

constexpr int kGandrozRecordLength = 420;
using TGandrozRecord = std::array<uint8_t, kGandrozRecordLength>;
using TGandroz = std::vector<TGandrozRecord>;

// Builds the header and the item rows (items cleared by the caller, count
// set on success) of the voucher whose first record is at index, which moves
// past the records taken. A record of another business year is passed over
// alone (index + 1, false, no message). A failed check shows its message and
// gives false with index at the failing record; a voucher whose movement
// code is SYSTEM tfkv ends without a message. man gives BIZFEJ, UGYFEL,
// CTORZS, SZAMLA, MOZGAS, MUSZAM and VAMTAR of the current company and year.
bool BuildVoucherFromGandroz(const TGandroz& records, int& index, TItems& items, int& count, TTopMan& man,
                             THeader& header);

} // namespace vouchers
