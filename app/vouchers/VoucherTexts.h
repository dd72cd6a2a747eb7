// Small lookups many windows and listings share (the warehouse letters are
// base/settings/WarehouseLetters.h): the voucher type names, article type lists, the process-filing number and text of a voucher, and the text
// lines of an extension record.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

class TTopFile;

namespace vouchers {

// The name of a voucher type 0-14 ("Vevő számla", "Stornó"); empty for
// another number.
QString VoucherTypeName(int btip);

// True when the type character occurs in the list of type characters.
bool ArticleTypeInList(const QByteArray& list, char type);

// The filing number of the voucher in the process manager; 0 when the
// filing file is absent or the voucher is not filed.
int32_t GetVoucherProcessNumber(TTopFile* filings, const THeader& header);
// "number - process name" of a filed voucher; empty when it is not filed,
// a file is absent or the voucher type has no process.
void GetVoucherProcessText(TTopFile* filings, const THeader& header, TTopFile* processes,
                           QString& text);

// Replaces lines with the text lines of the extension record; no lines
// when the record does not exist.
void LoadExtensionTexts(TTopFile* extensions, int32_t id, QStringList& lines);

} // namespace vouchers
