// Small classifications of voucher entry and printing: VAT-free and exempt
// movement kinds, the text of a payment mode, the currency word of an
// amount text, and whether next year's voucher file exists.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class TTopFile;

namespace schema {
struct MOZGAS_Record;
}

namespace vouchers {

// The movement's kind byte is 1 or 34; a missing code is not VAT-free.
bool IsVatFreeMovement(TTopFile* mozgas, uint16_t kod);
bool IsVatFreeMovementKind(const schema::MOZGAS_Record& movement);
// VAT-free, or kind 25.
bool IsVatExemptKind(const schema::MOZGAS_Record& movement);

// The translated text of payment mode 1 to 10; empty for any other.
QString GetFizmoText(int mode);

// A currency other than blank and the home currency replaces the word after
// the text's last blank ("12 500 Ft" becomes "12 500 EUR"); a text without
// a blank gets the code appended.
void SetAmountCurrencySuffix(QString& text, const QByteArray& currency);

// The data folder holds the voucher headers of the next business year.
bool NextYearVoucherFileExists();

} // namespace vouchers
