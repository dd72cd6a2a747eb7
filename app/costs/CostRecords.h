// Record reads of the cost engine: one line per engine call. Private to
// app/costs.
#pragma once

#include "base/records/TTopFile.h"
#include "base/core/TPrfStdDates.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace costs::records {

namespace op = engine::op;

constexpr int kKeyOfVoucher = 12;
constexpr uint8_t kKeyOfReference = 5;  // BIZFEJ: htip, hszam, date3 of hdatum

// A stored code: cut or blank-padded to its width.
inline QByteArray FixedCode(QByteArrayView code, int width)
{
    return QByteArray(code.data(), std::min<qsizetype>(code.size(), width)).leftJustified(width, ' ');
}

inline bool Same(const void* a, const void* b, int width) { return std::memcmp(a, b, size_t(width)) == 0; }

// Get Equal on the key; false when the record is missing.
template <typename Record>
bool ReadEqual(TTopFile* file, uint8_t keyNum, const void* key, int keyLength, Record& record)
{
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key, size_t(keyLength));
    return file->btrv(op::kGetEqual, &record, keyNum, buffer);
}

// The date text "yyyy.mm.dd" of a packed date field (century first).
inline QString DateText(const uint8_t (&date4)[4])
{
    PackedDate date;
    std::memcpy(&date, date4, sizeof date);
    return TPrfStdDates::DatumToStr(date);
}

// The key of the voucher the header refers to.
inline void ReferenceOf(const schema::BIZFEJ_Record& header, uint8_t (&key)[kKeyOfVoucher])
{
    key[0] = header.htip;
    std::memcpy(key + 1, header.hszam, 8);
    std::memcpy(key + 9, header.hdatum + 1, 3);
}

inline bool RefersTo(const schema::BIZFEJ_Record& header, const uint8_t* key)
{
    uint8_t reference[kKeyOfVoucher];
    ReferenceOf(header, reference);
    return Same(reference, key, kKeyOfVoucher);
}

// The headers that refer to the voucher, in key-5 order, read before the
// caller reads other headers.
inline std::vector<schema::BIZFEJ_Record> ReferringHeaders(TTopFile* bizfej, const uint8_t* voucherKey)
{
    std::vector<schema::BIZFEJ_Record> headers;
    uint8_t key[255] = {};
    std::memcpy(key, voucherKey, kKeyOfVoucher);
    schema::BIZFEJ_Record header;
    for (bool on = bizfej->btrv(op::kGetGreaterOrEqual, &header, kKeyOfReference, key) && RefersTo(header, voucherKey);
         on; on = bizfej->btrv(op::kGetNext, &header, kKeyOfReference, key) && RefersTo(header, voucherKey))
        headers.push_back(header);
    return headers;
}

} // namespace costs::records
