// The walk the ticking-off listings share (home currency and foreign
// currency alike): the partners of a code range, a partner's vouchers of one
// type, a voucher's items, the account pair an item books on, and the
// vouchers that settle an invoice. A missing record ends its loop; any other
// failed read raises with the record layer's message, so a broken file never
// passes for an empty listing.
#pragma once

#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/UGYFEL.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <initializer_list>

class TTopFile;

namespace vouchers::tickoff {

// Runs op quietly: true when a record was read, false when there was none
// (missing key, end of file); raises TopFileException for any other status.
bool ReadOrEnd(TTopFile& file, uint16_t op, void* record, uint16_t length, uint8_t keyNum, void* key);

// The partners from code from (blank: the first) up to to (blank: the last)
// by key 0, each in partner; each returns false to stop the walk. partner
// keeps the record read last. False when each stopped it.
bool ForEachPartner(TTopFile& partners, const QByteArray& from, const QByteArray& to,
                    schema::UGYFEL_Record& partner, const std::function<bool()>& each);

// The partner's vouchers of the type by key 2, each with its position.
void ForEachPartnerVoucher(TTopFile& headers, uint8_t type, const char (&partner)[6],
                           const std::function<void(const schema::BIZFEJ_Record&, int32_t position)>& each);

// Item line of the voucher; false when it is missing.
bool ReadVoucherItem(TTopFile& items, const schema::BIZFEJ_Record& header, int line, schema::BIZTET_Record& item);

// The accounts an item books on: fk3/fk4 when the second pair is in use
// (nlofkv) and filled, else fk1/fk2.
void ItemAccounts(const schema::BIZTET_Record& item, bool nlofkv, const char*& debit, const char*& credit);

// The valid vouchers of the invoice's partner that settle it, read on
// references: those referring to it (key 5) of a type in referring; when
// none refers to it at all, those of a type in byNumber carrying its number
// (key 0). each gets the voucher and its position.
void ForEachSettlement(TTopFile& references, const schema::BIZFEJ_Record& invoice,
                       std::initializer_list<int> referring, std::initializer_list<int> byNumber,
                       const std::function<void(const schema::BIZFEJ_Record&, int32_t position)>& each);

} // namespace vouchers::tickoff
