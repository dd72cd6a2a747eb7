// Small lookups many windows and listings share: the one-letter codes of
// warehouses (sites and stock-taking use letters instead of codes), article
// type lists, the process-filing number and text of a voucher, and the text
// lines of an extension record.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "schema/records/CTORZS.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

class TTopFile;

namespace vouchers {

// The letter map: pairs of letter, "[", warehouse code, "]". These two read
// a given map; the functions below read the system parameters.
QByteArray WarehouseOfLetterIn(const QByteArray& map, char letter);  // six blanks when unmapped
char LetterOfWarehouseIn(const QByteArray& map, const QByteArray& warehouse);  // blank when unmapped

// The letter of a warehouse; a blank when the letters are off or the
// warehouse has none.
char GetWarehouseLetter(const QByteArray& warehouse);
// With the letters on, a blank warehouse of the article takes the warehouse
// of a (non-blank) letter; otherwise the record stays as it is.
void FillWarehouseFromLetter(schema::CTORZS_Record& article, char letter);
// The warehouse of a letter whether the letters are on or not.
void GetWarehouseOfLetter(char letter, char (&warehouse)[6]);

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
