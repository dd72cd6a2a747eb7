// Reads both label data sources make: a record by its key, the serial number
// of an item row, the base row of a unit and the text forms of the values.
#pragma once

#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/MENNYI.h"

#include <QString>

#include <cstring>

class TTopMan;

namespace labels {

template <size_t N>
QString Text(const char (&field)[N])
{
    return TPrfStdFields::FromDbText(QByteArrayView(field, N));
}

// Get Equal on key 0; false when the record is missing.
template <typename Record>
bool ReadEqual(TTopFile* file, const void* key, int keyLength, Record& record)
{
    uint8_t buffer[engine::kMaxKeyLength] = {};
    std::memcpy(buffer, key, size_t(keyLength));
    file->DataLen = sizeof record;
    return file->btrv(engine::op::kGetEqual, &record, 0, buffer);
}

// The serial or batch row of the item itself (component 0) under the 13-byte
// item key; false when there is none or the system keeps no such rows.
bool ReadItemSerial(TTopMan& tables, const void* itemKey, schema::BIZMIN_Record& serial);
// The unit's own row: no unit converted into, no article. False when missing.
bool ReadBaseUnit(TTopMan& tables, const char (&code)[2], schema::MENNYI_Record& unit);
// A quantity as general number text: the fewest digits that give the stored
// number back, never with an exponent, with the locale's decimal point.
QString QuantityText(float quantity);
QString QuantityText(double quantity);

} // namespace labels
