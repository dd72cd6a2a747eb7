// Records kept as data: the "*.seed" text files of one folder, read in name
// order. The demo company starts with those of data/demo, every new
// installation with those of data/installation.
//
// A seed file names a table and then its records, one "field = value" line
// each, by the field names of the table's schema (so any table can be seeded
// without new code):
//
//   # a comment
//   table UGYFEL.BDT
//   record
//   kod = V00001
//   nev = Első Vevő Kft.
//
// A block "settings ERT" (or SYSTEM, PARAM, ...) sets "key = value" lines in
// the company's parameter file of that name: an existing key's line is
// replaced, a new one goes before the file's first section.
//
// A field not named is blank (text) or zero (numbers); a short string (type
// s) gets its length byte. Text values are cut to nothing: a value longer
// than its field is refused; "double N" fills an 8-byte text field with the
// number's bytes (an article's customs tariff number). A field of several
// numbers takes them separated by commas; "today" fills a 3-byte date
// (year in century, month, day) or a 4-byte one (century first), and a
// one-byte field with the year in century; "yearstart" fills a date with
// the first day of the year (January 1 of today's year), "lastyearend" with
// December 31 of the year before, "today+N" and "today-N" with the day N
// days after or before today; a date word in a double (type d) field
// stores the day count from 1899-12-30; in a list of byte numbers "year"
// stands for today's year in century. The value
// "@user" stores the record once for every user of the program folder's
// users file, with that user's number in the field. A per-year table goes
// into the business year's file of the company ("table LKESZL.BDT lastyear":
// into the year before's, made when missing), a table the companies share
// into the program folder. "table NTREES.BDT scope 20000101" stores into the
// company's validity-scope folder of that date (the payroll dictionary's),
// the folder and the file made when missing. "@N = text" stores the text
// at byte N where the schema names no field, "@N l = number" (or b) a
// number there; a variable-length record grows to hold it.
#pragma once

#include "base/core/TPrgIni.h"

#include <QString>

struct TNewCompany;

// The program's settings pointed at the installation of request (its root,
// program folder, company and business year) while the demo is made; the
// settings before it are back at the end of the scope, also on a raise.
class TDemoCompanySettings {
public:
    explicit TDemoCompanySettings(const TNewCompany& request);
    ~TDemoCompanySettings();
    TDemoCompanySettings(const TDemoCompanySettings&) = delete;
    TDemoCompanySettings& operator=(const TDemoCompanySettings&) = delete;

private:
    TPrgIni saved_;
};

// Inserts every record of the seed folder into the installation of request
// (whose company and users exist). Raises EBorvikaException naming the file,
// the line and the fault when a seed file cannot be read or a record cannot
// be stored; a folder without seed files stores nothing.
void LoadSeedFolder(const QString& seedFolder, const TNewCompany& request);
