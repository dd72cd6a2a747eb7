// The names of master records in other languages (ALTNEV): the master
// tables that have them, the language columns the system settings give
// (altlan1..altlan10, blank slots skipped), the sheet the names window
// fills, and the save of a filled sheet. A name is keyed by kind, the
// master record's code bytes (zero after them) and the language.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TF1Book6;
class TTopFile;
class TTopMan;

namespace altnames {

// The selector's items, in its order.
enum TTable { Szamla = 0, Cikk, Mozgas, Anyagnorma, Munkaszam, Leltarhely, TargyiEszkoz, Mennyiseg, TableCount };
QStringList TableCaptions();
// The ALTNEV kind of the table; 0 for the tables without names.
uint8_t KindOf(int table);

// The 3-character codes of the non-blank language slots, in slot order:
// the sheet's columns 3, 4, ... .
QStringList LanguageColumns();
// "Kód|<own language>|<slot codes>" and the widths "8,40,40,..." of the sheet.
QString HeaderText(const QStringList& languages);
QString ColumnWidths(const QStringList& languages);

// Clears sheet 1 and writes the header row and one row per master record
// of the table: code, stored name, the name in each language. Tables
// without names leave the sheet empty.
void FillSheet(TF1Book6& book, TTopMan& man, int table, const QStringList& languages);

// One name to write.
struct TNameEntry {
    QByteArray Key;  // kind, 30 code bytes, 3 language bytes
    QByteArray Name;
};
// The names of every sheet's rows (from row 2 to the first empty code);
// an empty cell gives no entry. A code that does not convert (a movement
// code that is no number from 0 to 65535, a structure variant that is no
// number from 0 to 255) raises the conversion error.
std::vector<TNameEntry> CollectNames(TF1Book6& book, int table, const QStringList& languages);
// Inserts or updates every entry in one transaction; false (shown) when a
// write failed, and then nothing is written.
bool SaveNames(TTopFile& altnev, const std::vector<TNameEntry>& entries);

} // namespace altnames
