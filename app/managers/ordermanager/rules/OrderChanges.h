// What the order manager writes over the orders and offers: the qualification
// after a new voucher, an offer turned into an order, and the invalidation of
// an order or an offer. Each runs in one transaction: a row that cannot be
// written raises and leaves the voucher as it was. The voucher is read again
// inside the transaction and compared with the one the list showed, so what
// another workstation changed meanwhile is not written over.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QString>

#include <cstdint>

class TTopFile;
class TTopMan;

namespace managers {

// The files the writes go through (BIZFEJ, BIZTET, BIZKAP).
struct TOrderFiles {
    TTopFile& headers;
    TTopFile& rows;
    TTopFile& links;
};
TOrderFiles OrderFilesOf(TTopMan& man);

// The voucher and every row of it get the qualification (7 order, 23 offer);
// a voucher that is not stored (the header window left without saving)
// changes nothing.
void SetVoucherQualification(TOrderFiles files, const uint8_t (&key)[vouchers::kVoucherKeyLength], uint8_t kind);

// The listed offer becomes an order, header and rows. Raises
// "rsHibasBizonylat=Nemlétező bizonylatszám!" for a missing one and the
// passed-over text when it is no longer the offer that was listed.
void ConvertOfferToOrder(TOrderFiles files, const vouchers::THeader& listed);

// True when a voucher of status above 0 refers to the order or a BIZKAP link
// of any kind starts at one of its rows.
bool OrderReferred(TOrderFiles files, const vouchers::THeader& order);

enum class TInvalidation { Missing, Refused, Done };
// Status 0 on the listed voucher and item status 0 on its rows. An order
// referred to is refused (checked in the same transaction); a missing voucher
// answers Missing. Raises the passed-over text when the voucher changed
// since it was listed, "rsUpdateError=Adatbázis hiba, módosításkor" when a
// row cannot be written.
TInvalidation InvalidateVoucher(TOrderFiles files, const vouchers::THeader& listed);

QString MissingVoucherText();
QString NotInvalidableText();

} // namespace managers
