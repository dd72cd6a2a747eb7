/*
 * Provides the keyed reads behind the listings, each a loop that positions on a key, reads on in
 * key order and stops at the first record outside its group. ReadOrEnd underlies them all and
 * separates the normal end of data from a real failure. The walks hand out a record buffer that
 * the next read overwrites, and go on from the file's current position, so a callback must copy
 * what it keeps and must not move the cursor being walked.
 */
#include "app/vouchers/tickoff/TickOffWalk.h"

#include "app/vouchers/VoucherImage.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "engine/btrcall.h"

#include <algorithm>
#include <cstring>

namespace vouchers::tickoff {

namespace op = engine::op;

bool ReadOrEnd(TTopFile& file, uint16_t op, void* record, uint16_t length, uint8_t keyNum, void* key)
{
    if (QuietOp(file, op, record, length, keyNum, key))
        return true;
    // Only these two statuses mean that there is no record; a caller may therefore take false as
    // the end of its loop.
    if (file.Status == engine::status::kKeyNotFound || file.Status == engine::status::kEndOfFile)
        return false;
    throw TopFileException(file.FileName + QStringLiteral(": ") + file.StatusText());
}

bool ForEachPartner(TTopFile& partners, const QByteArray& from, const QByteArray& to,
                    schema::UGYFEL_Record& partner, const std::function<bool()>& each)
{
    // memcmp compares unsigned bytes, so six 0xFF bytes form the highest possible bound. A shorter
    // code is padded with blanks: "AB" ends at "AB" and four blanks, and "ABC" is already beyond
    // it.
    const QByteArray upper = to.trimmed().isEmpty() ? QByteArray(6, char(0xFF)) : to.leftJustified(6, ' ');
    uint8_t key[255] = {};
    std::memcpy(key, from.leftJustified(6, ' ').constData(), 6);
    for (bool more = ReadOrEnd(partners, op::kGetGreaterOrEqual, &partner, sizeof partner, 0, key);
         more && std::memcmp(partner.kod, upper.constData(), 6) <= 0;
         more = ReadOrEnd(partners, op::kGetNext, &partner, sizeof partner, 0, key))
        if (!each())
            return false;
    return true;
}

void ForEachPartnerVoucher(TTopFile& headers, uint8_t type, const char (&partner)[6],
                           const std::function<void(const schema::BIZFEJ_Record&, int32_t position)>& each)
{
    schema::BIZFEJ_Record header{};
    uint8_t key[255] = {type};
    std::memcpy(key + 1, partner, 6);
    // The key is type, partner and a blank number, so the first read lands on the partner's lowest
    // voucher number of this type.
    std::memset(key + 7, ' ', 8);
    for (bool more = ReadOrEnd(headers, op::kGetGreaterOrEqual, &header, sizeof header, 2, key);
         more && header.btip == type && std::memcmp(header.ugyf, partner, 6) == 0;
         more = ReadOrEnd(headers, op::kGetNext, &header, sizeof header, 2, key)) {
        int32_t position = 0;
        headers.GetPosition(position);
        each(header, position);
    }
}

bool ReadVoucherItem(TTopFile& items, const schema::BIZFEJ_Record& header, int line, schema::BIZTET_Record& item)
{
    uint8_t key[255] = {};
    // The header record begins with the voucher key, so its leading bytes serve as the first part
    // of the item key, followed by the line number in one byte.
    std::memcpy(key, &header, kVoucherKeyLength);
    key[kVoucherKeyLength] = uint8_t(line);
    return ReadOrEnd(items, op::kGetEqual, &item, sizeof item, 0, key);
}

void ItemAccounts(const schema::BIZTET_Record& item, bool nlofkv, const char*& debit, const char*& credit)
{
    // fk3 alone decides for both accounts, so the pairs are never mixed. The pointers lead into
    // item and hold only as long as it does.
    const bool second = nlofkv && !IsBlank(item.fk3, 8);
    debit = second ? item.fk3 : item.fk1;
    credit = second ? item.fk4 : item.fk2;
}

void ForEachSettlement(TTopFile& references, const schema::BIZFEJ_Record& invoice,
                       std::initializer_list<int> referring, std::initializer_list<int> byNumber,
                       const std::function<void(const schema::BIZFEJ_Record&, int32_t position)>& each)
{
    auto counts = [&invoice](const schema::BIZFEJ_Record& voucher) {
        return voucher.stat != 0 && std::memcmp(voucher.ugyf, invoice.ugyf, 6) == 0;
    };
    auto hand = [&](const schema::BIZFEJ_Record& voucher) {
        int32_t position = 0;
        references.GetPosition(position);
        each(voucher, position);
    };
    schema::BIZFEJ_Record voucher{};
    uint8_t key[255] = {};
    std::memcpy(key, &invoice, kVoucherKeyLength);
    if (ReadOrEnd(references, op::kGetEqual, &voucher, sizeof voucher, 5, key)) {
        do {
            // Key 5 may have many entries for one invoice; the loop ends where the reference
            // changes. hdatum has one more leading byte than bdatum, so its comparison starts at
            // the second byte.
            if (voucher.htip != invoice.btip || std::memcmp(voucher.hszam, invoice.bszam, 8) != 0
                || std::memcmp(voucher.hdatum + 1, invoice.bdatum, 3) != 0)
                break;
            if (counts(voucher) && std::find(referring.begin(), referring.end(), voucher.btip) != referring.end())
                hand(voucher);
        } while (ReadOrEnd(references, op::kGetNext, &voucher, sizeof voucher, 5, key));
        // Any referring voucher rules out the search by number, even when it was not handed on
        // because its type or stat did not count.
        return;
    }
    for (int type : byNumber) {
        uint8_t numberKey[255] = {uint8_t(type)};
        std::memcpy(numberKey + 1, invoice.bszam, 8);
        for (bool more = ReadOrEnd(references, op::kGetGreaterOrEqual, &voucher, sizeof voucher, 0, numberKey);
             more && voucher.btip == type && std::memcmp(voucher.bszam, invoice.bszam, 8) == 0;
             more = ReadOrEnd(references, op::kGetNext, &voucher, sizeof voucher, 0, numberKey))
            if (counts(voucher))
                hand(voucher);
    }
}

} // namespace vouchers::tickoff
