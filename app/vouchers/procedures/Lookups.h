// Small lookups of the business-procedure library that read one table for a
// window: the next record id of a table and the warehouse partners mapped to
// the warehouse letters of SYSTEM raktstr (base/settings/WarehouseLetters.h).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

class TTopFile;

namespace schema {
struct UGYFEL_Record;
}

namespace vouchers {

// The first 32-bit field of the table's last record on key 0, plus 1; 1 for
// an empty table.
int32_t NextRecordId(TTopFile& table);

// "letter=code" for every warehouse letter, in the order of the text; the
// first character of a line is the letter.
QStringList WarehousePartnerPairs();
// The partner code (6) mapped to the letter; six blanks when none.
QByteArray WarehousePartnerCode(char letter);
// The mapped partner on key 0; false when it is missing (the record-file
// layer reports the failed read).
bool ReadWarehousePartner(TTopFile& ugyfel, char letter, schema::UGYFEL_Record& partner);
// The mapped partner's name; empty when it is missing.
QString WarehousePartnerName(TTopFile& ugyfel, char letter);
// "city, street" of the mapped partner; empty when it is missing.
QString WarehousePartnerAddress(TTopFile& ugyfel, char letter);

} // namespace vouchers
