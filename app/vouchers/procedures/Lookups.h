// Small lookups of the business-procedure library that read one table for a
// window: the business year's bounds in a date field, the next record id of
// a table, the rows of the partner and article choice lists, a rate series'
// currency, a partner's name beside its code, and the warehouse partners
// mapped to the warehouse letters of SYSTEM raktstr
// (base/settings/WarehouseLetters.h). The table names of the data dictionary
// are dict::ListDictionaryTables; a partner's formatted bank
// account is FormatPartnerBankAccount (app/records/partners).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class TCustomSuperIO;
class TTopFile;

namespace schema {
struct UGYFEL_Record;
}

namespace vouchers {

// The first or the last day of the business year into a date field.
void SetYearStartDate(TCustomSuperIO& field);
void SetYearEndDate(TCustomSuperIO& field);

// The first 32-bit field of the table's last record on key 0, plus 1; 1 for
// an empty table.
int32_t NextRecordId(TTopFile& table);

// Whether a table named by its file name (of the data folder when it is
// there, else of the program folder) holds the name (40) on key 1: with a
// code (30) the record of key 1 = name + code, without one the first record
// from the name on having exactly that name. False when the table cannot be
// opened, or the name is no plain file name.
bool ExistsInNamedTable(const QString& fileName, const std::optional<QString>& code, const QString& name);

// A row of a choice list: the code and name, for a partner its address
// (postcode, city and street separated by blanks).
struct TChoiceRow {
    QString Code;
    QString Name;
    QString Address;
};

// Every article in code order; with groups, each article whose code is one
// of the group codes of CTORZS keys 3, 4 and 5 (groups 1, 2, 3), once, in
// the order the groups are met.
std::vector<TChoiceRow> ListArticlesOrGroups(TTopFile& ctorzs, bool groups);

enum class TPartnerChoice { Trading, Groups, PayingCentres };
// Trading: every trading partner (kind bit 16); Groups: each partner named as
// a collector (gy1 of key 4, then gy2 of key 5) once; PayingCentres: every
// partner that is both a paying centre and trading.
std::vector<TChoiceRow> ListPartnersByKind(TTopFile& ugyfel, TPartnerChoice kind);

// The currency (3) of a rate series (DEVIZA key 1); blanks when none.
QByteArray SeriesCurrency(TTopFile& deviza, const QByteArray& series);
// The rate series (3) of a bank (8) and currency (3) (DEVIZA key 0); blanks
// when none.
QByteArray BankCurrencySeries(TTopFile& deviza, const QByteArray& bank, const QByteArray& currency);

// The name of the partner whose code the control holds as its post-script,
// "(Ismeretlen partner)" for a code without a partner, nothing for an empty
// control.
void ShowPartnerNamePostScript(TCustomSuperIO& control, TTopFile& ugyfel);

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
