// Record reads of the cost engine: one line per engine call. Private to
// app/costs.
#pragma once

#include "base/records/TTopFile.h"
#include "base/core/TPrfStdDates.h"
#include "engine/btrcall.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace costs::records {

namespace op = engine::op;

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

} // namespace costs::records
