// Record reads the collector summaries share: a record by a key and the
// vouchers of a collector in key 12 order. Private to the summaries.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>
#include <functional>

class TTopMan;

namespace collectors {

// Get Equal on the key; false when the record is missing.
template <typename Record>
bool ReadByKey(TTopFile* file, uint8_t keyNum, const void* key, int keyLength, Record& record)
{
    uint8_t buffer[engine::kMaxKeyLength] = {};
    std::memcpy(buffer, key, size_t(keyLength));
    file->DataLen = sizeof record;
    return file->btrv(engine::op::kGetEqual, &record, keyNum, buffer);
}

// A stored code: cut or blank-padded to its width, in the stored code page.
QByteArray StoredCode(const QString& code, int width);
// A stored text field as shown: converted and trimmed.
QString FieldText(const char* field, int width);

// Every voucher header of the current year whose tura holds the code, in
// key 12 order (by partner).
void ForEachCollectorVoucher(TTopMan& man, int32_t code, const std::function<void(const vouchers::THeader&)>& visit);
// The item rows 1 to tetdb of the voucher that are found.
void ForEachItemRow(TTopMan& man, const vouchers::THeader& header,
                    const std::function<void(const vouchers::TRow&)>& visit);

} // namespace collectors
