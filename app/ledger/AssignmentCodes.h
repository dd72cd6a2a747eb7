// The rules of the account-assignment codes (MOZGAS): a new code, the check
// levels and the account classes they allow in each pair, the not-postable
// and stock-sign switches, the tax-parameter list "Ado", the insert and the
// rewrite guarded by a comparison of the whole 132-byte record, and the
// code pick list's filter.
#pragma once

#include "schema/records/MOZGAS.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class TTopFile;

namespace ledger {

using TCode = schema::MOZGAS_Record;

// Check levels.
constexpr int kCheckNone = 0, kCheckFirstPair = 1, kCheckSecondPair = 2, kCheckAll = 3;

// One choice of the tax-parameter drop-down.
struct TTaxParam {
    QString Text;
    int Number = 0;
};

// The choices of the lines of the tax-parameter file: the text before the
// first "|", trimmed, and the whole number between "[" and "]"; blank lines
// and lines without a number give none.
QList<TTaxParam> ParseTaxParams(const QStringList& lines);
// Reads "Ado." + the language code from the program folder; a missing file
// shows "Nyitás hiba" and gives no choices.
QList<TTaxParam> LoadTaxParams();

// A new code: 0, valid, check level 1, blank name and accounts, '0' in the
// reserved tail, stamped with the user and today.
void NewCode(TCode& code);

// Which account field (1 to 4) may take the account at this check level:
// with any level but 0 the first pair refuses classes 6 and 7 and the second
// pair takes only them. The refusal's message text, empty when allowed.
QString AccountClassRefusal(int field, int level, const QString& account);

// The check level's blanking: level 1 blanks fk3 and fk4, level 2 fk1 and fk2.
void ApplyCheckLevel(TCode& code, int level);

// The switches as stored: stock sign by index (2 stores -1), the sign that
// may not be posted (both ticked store 1), the zero flag.
void StoreSwitches(TCode& code, int stockIndex, bool negative, bool zero, bool positive);
int StockIndex(const TCode& code);

// Inserts the code in one transaction. False with the message shown.
bool InsertCode(TTopFile& codes, TCode& code);
// Rewrites the code stored at position; a stored record that differs from
// the comparison copy in any byte is refused with "Már módosult".
bool RewriteCode(TTopFile& codes, int32_t position, const TCode& comparison, TCode& code);
// Whether the code is stored (a key-only read).
bool CodeExists(TTopFile& codes, uint16_t number);

// The pick list's filter: shown when every code is asked for (the system
// parameter "státusz") or the code is valid.
bool ShowCodeRow(const TCode& code, bool showAll);
// Marked when fk1, or else fk2, is missing from the chart or is a collector.
bool MarkCodeRow(TTopFile& accounts, const TCode& code);

} // namespace ledger
