// Numbering of new vouchers and the preparation of a fresh header image.
// Callers run InitVoucherHeader, set btip and the fields they know, then
// AssignNextVoucherNumber, then insert the header.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherSettings.h"

class TTopFile;

namespace vouchers {

// The series character of a type in series mode ("(" becomes "*").
char VoucherSeries(const TVoucherSettings& settings, int btip);
// Writes the next number of the type's series into header.bszam; reads one
// record of vouchers (get less or equal on key 0), writes nothing. Does
// nothing while settings.autoNumbering is off. A series with no number
// left raises EBorvikaException.
void AssignNextVoucherNumber(const TVoucherSettings& settings, TTopFile* vouchers,
                             THeader& header);
// The cost-of-goods posting's own series of type 0: "EL" and six digits,
// one above the last type-0 voucher of the series, "EL000001" for the
// first. Reads one record, writes nothing; past "EL999999" raises
// EBorvikaException.
void NextElabeVoucherNumber(TTopFile* vouchers, THeader& header);
// EBorvikaException "A "-" karakter nem szerepelhet bizonylat azonosítóban"
// when the typed number holds a hyphen.
void CheckVoucherNumberChars(const QString& number);
// Who and when: muser, mdatum := today, every century byte from today.
void StampVoucherHeader(const TVoucherSettings& settings, THeader& header);
// A fresh header: the creation values of every field, dates by the settings.
bool InitVoucherHeader(const TVoucherSettings& settings, THeader& header, bool withDates);
// The one-byte muser value of a user number: numbers above 254 are kept as
// 255, so that no stored header ever names a wrong user.
uint8_t UserByte(int userNumber);

} // namespace vouchers
