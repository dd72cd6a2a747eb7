// Voiding and revalidating a stored voucher. A voucher is never deleted:
// voiding sets stat 0 and takes back every effect its save applied
// (account balances, stock, the partner's turnover, reservations, storage
// boxes, batch rows); revalidating sets stat 1 and books them again. Both
// run the saver's own posting steps inside one transaction, with the same
// optimistic check against other users as the save and the same change
// log.
//
// compareCopy is the caller's copy of the header as last read; a stored
// header that differs from it (another user saved meanwhile) ends the
// operation with "Másik felhasználó által módosítva lett" and changes
// nothing. Both buffers are updated in place.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherSettings.h"

class TTopFile;
class TTopMan;

namespace vouchers {

class TTetelSave;

// muser, mdatum := the current user and today; the century bytes of
// hdatum (when set), edatum, tdatum and kdatum from their own years.
void StampHeaderUserAndDate(const TVoucherSettings& settings, THeader& header);
// Sets stat of every item row; voiding with bizmin 1 also removes the
// voucher's batch and serial rows and sets bit 3 of header byte 63.
bool SetItemRowsStatus(int status, TTopFile* biztet, TTopFile* bizmin, int bizminSetting,
                       THeader& header);

// With a saver the caller holds (bound to man). A header whose stat is not
// 1 is left alone and the result is true; a missing one gives false.
bool InvalidateWithSaver(TTetelSave& saver, TTopMan& man, bool ownTransaction, int stornoKind,
                         bool& stopped, int32_t& pos, THeader& compareCopy, THeader& header);
// With a temporary saver of its own.
bool InvalidateVoucher(TTopMan& man, const TVoucherSettings& settings, bool ownTransaction,
                       int stornoKind, bool& stopped, int32_t& pos, THeader& compareCopy,
                       THeader& header);
// Always in its own transaction; false when nothing was changed.
bool ValidateVoucher(TTopMan& man, const TVoucherSettings& settings, int stornoKind,
                     bool& stopped, int32_t& pos, THeader& compareCopy, THeader& header);

} // namespace vouchers
