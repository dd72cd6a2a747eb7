/*
 * Rewrites stored orders and offers together with their rows. Each of the three writing functions
 * opens a transaction, reads the header by its voucher key, updates it, then walks the rows under
 * the same key and commits last. Converting and invalidating go through ClaimListed, which
 * compares the stored kind and status with the listed ones before anything is written.
 * Invalidating an order also asks OrderReferred, inside the same transaction, whether other
 * vouchers or links depend on it. The functions share the position of the files in TOrderFiles, so
 * a header update has to follow directly on the read that found that header.
 */
#include "app/managers/ordermanager/rules/OrderChanges.h"

#include "app/managers/ordermanager/rules/ManagedOrders.h"

#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/records/RecordClaim.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZKAP.h"

#include <cstring>
#include <functional>

namespace managers {

namespace {

namespace op = engine::op;

constexpr int kOrderChangesLastLinkKind = 255;
constexpr int kOrderChangesReferenceKey = 5;

QString UpdateErrorText() { return Tr(QStringLiteral("rsUpdateError=Adatbázis hiba, módosításkor")); }

QString VoucherName(const vouchers::THeader& header)
{
    return TPrfStdFields::FromDbText(QByteArrayView(header.bszam, sizeof header.bszam)).trimmed();
}

void BeginOrThrow(const TRecordTransaction& transaction)
{
    if (!transaction.Started())
        throw ETranException(UpdateErrorText());
}

// The header by its key, positioned for its update; false when missing.
bool ReadHeader(TOrderFiles files, const uint8_t (&key)[vouchers::kVoucherKeyLength], vouchers::THeader& header)
{
    // The key goes into a full 255-byte buffer because the engine writes the found key back into
    // it; the caller's array holds only the voucher key.
    uint8_t search[255] = {};
    std::memcpy(search, key, sizeof key);
    return files.headers.btrv(op::kGetEqual, &header, 0, search);
}

// The update acts on the record the last read of this file found, not on the key passed here, so
// call it right after ReadHeader without another read of headers between.
void UpdateHeader(TOrderFiles files, vouchers::THeader& header)
{
    uint8_t key[255] = {};
    if (!files.headers.btrv(op::kUpdate, &header, 0, key))
        throw ETranException(UpdateErrorText());
}

// Changes and writes back every BIZTET row of the voucher; a row that
// cannot be written raises.
void RewriteRows(TOrderFiles files, const uint8_t (&voucher)[vouchers::kVoucherKeyLength],
                 const std::function<void(vouchers::TRow&)>& change)
{
    uint8_t key[255] = {};
    std::memcpy(key, voucher, sizeof voucher);
    vouchers::TRow row{};
    // The zeros behind the voucher key place the search before its first row, and the walk ends at
    // the first row of another voucher. The change must leave the key bytes alone, since the walk
    // goes on from the row just written. A voucher without rows passes with nothing done.
    for (bool found = files.rows.btrv(op::kGetGreaterOrEqual, &row, 0, key);
         found && std::memcmp(&row, voucher, sizeof voucher) == 0;
         found = files.rows.btrv(op::kGetNext, &row, 0, key)) {
        change(row);
        if (!files.rows.btrv(op::kUpdate, &row, 0, key))
            throw ETranException(UpdateErrorText());
    }
}

// The stored header of the listed voucher inside the running transaction;
// one whose kind or status changed since the list was read raises.
bool ClaimListed(TOrderFiles files, const vouchers::THeader& listed, vouchers::THeader& current)
{
    uint8_t key[vouchers::kVoucherKeyLength];
    vouchers::VoucherKeyOf(listed, key);
    if (!ReadHeader(files, key, current))
        return false;
    // Only kind and status are compared; a change to another header field does not stop the write,
    // and the fresh header in current is what gets written back.
    if (!SameFields(current, listed, &vouchers::THeader::etip, &vouchers::THeader::stat))
        throw EBorvikaException(TPassedOver::Reason() + QStringLiteral(": ") + VoucherName(listed));
    return true;
}

} // namespace

TOrderFiles OrderFilesOf(TTopMan& man) { return {*man.Bizfej(), *man.Biztet(), *man.Bizkap()}; }

QString MissingVoucherText() { return Tr(QStringLiteral("rsHibasBizonylat=Nemlétező bizonylatszám!")); }

QString NotInvalidableText() { return Tr(QStringLiteral("rsNoErvenytelen=Nem érvényteleníthető!")); }

void SetVoucherQualification(TOrderFiles files, const uint8_t (&key)[vouchers::kVoucherKeyLength], uint8_t kind)
{
    TRecordTransaction transaction(true);
    BeginOrThrow(transaction);
    vouchers::THeader header{};
    if (!ReadHeader(files, key, header))
        return;
    header.etip = kind;
    UpdateHeader(files, header);
    // The rows repeat the header's kind in their own etip, so both must change in one transaction
    // or lists read by row would disagree with those read by header.
    RewriteRows(files, key, [kind](vouchers::TRow& row) { row.etip = kind; });
    transaction.Commit();
}

void ConvertOfferToOrder(TOrderFiles files, const vouchers::THeader& listed)
{
    TRecordTransaction transaction(true);
    BeginOrThrow(transaction);
    vouchers::THeader header{};
    if (!ClaimListed(files, listed, header))
        throw EBorvikaException(MissingVoucherText());
    header.etip = kManagedOrder;
    UpdateHeader(files, header);
    uint8_t key[vouchers::kVoucherKeyLength];
    vouchers::VoucherKeyOf(header, key);
    RewriteRows(files, key, [](vouchers::TRow& row) { row.etip = kManagedOrder; });
    transaction.Commit();
}

bool OrderReferred(TOrderFiles files, const vouchers::THeader& order)
{
    uint8_t orderKey[vouchers::kVoucherKeyLength];
    vouchers::VoucherKeyOf(order, orderKey);
    // Key 5 is the reference type, number and date: the key of the voucher
    // referred to.
    {
        uint8_t key[255] = {};
        std::memcpy(key, orderKey, sizeof orderKey);
        vouchers::THeader referring{};
        // The engine returns the found reference key in key, so comparing that buffer with the
        // order's key ends the walk at the first header that refers elsewhere. Referring vouchers
        // of status 0 do not count.
        for (bool found = files.headers.btrv(op::kGetGreaterOrEqual, &referring, kOrderChangesReferenceKey, key);
             found && std::memcmp(key, orderKey, sizeof orderKey) == 0;
             found = files.headers.btrv(op::kGetNext, &referring, kOrderChangesReferenceKey, key))
            if (referring.stat > 0)
                return true;
    }
    // The links start at a row key behind their kind: each kind is sought
    // at the order's rows, skipping straight to the next kind present.
    for (int kind = 0; kind <= kOrderChangesLastLinkKind;) {
        uint8_t key[255] = {uint8_t(kind)};
        std::memcpy(key + 1, orderKey, sizeof orderKey);
        schema::BIZKAP_Record link{};
        if (!files.links.btrv(op::kGetGreaterOrEqual, &link, 0, key))
            return false;
        if (link.tipus == kind && std::memcmp(link.tetel, orderKey, sizeof orderKey) == 0)
            return true;
        // Each pass raises kind, so the loop ends. If the search for kind 0 lands on a link of
        // kind 2, the next search is for kind 2 at the order's rows; if that lands on another
        // voucher's link of kind 2, it goes on with 3.
        kind = link.tipus > kind ? int(link.tipus) : kind + 1;
    }
    return false;
}

TInvalidation InvalidateVoucher(TOrderFiles files, const vouchers::THeader& listed)
{
    TRecordTransaction transaction(true);
    BeginOrThrow(transaction);
    vouchers::THeader header{};
    if (!ClaimListed(files, listed, header))
        return TInvalidation::Missing;
    // Only orders are checked for references; an offer goes straight to status 0. The check stands
    // before the first write, so a refusal leaves nothing to undo.
    if (header.etip == kManagedOrder && OrderReferred(files, header))
        return TInvalidation::Refused;
    // The reference walk moved the file: read the header again for its update.
    uint8_t key[vouchers::kVoucherKeyLength];
    vouchers::VoucherKeyOf(header, key);
    ReadHeader(files, key, header);
    header.stat = 0;
    UpdateHeader(files, header);
    RewriteRows(files, key, [](vouchers::TRow& row) { row.stat = 0; });
    transaction.Commit();
    return TInvalidation::Done;
}

} // namespace managers
