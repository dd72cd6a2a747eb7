// The rules of the chart of accounts (SZAMLA): the account-number form, the
// parent that becomes a collector when a sub-account is made under it, the
// insert and the guarded rewrite. Each change runs in one record-engine
// transaction; the rewrite re-reads the stored record and compares its
// first 67 bytes with the copy taken when the change began, the only guard
// against another workstation (the OnLine balance lies within them).
// Messages go through the standard-procedure layer; a failed step leaves
// the store as it was.
#pragma once

#include "schema/records/SZAMLA.h"

#include <cstdint>

class TTopFile;

namespace ledger {

using TAccount = schema::SZAMLA_Record;

// Bytes of an account compared by the rewrite's guard.
constexpr int kAccountComparedBytes = 67;

// What the window's switches say about an account beside its fields.
struct TAccountChoices {
    bool OnLine = false;
    bool JobNumberMandatory = false;
    bool CurrencyStock = false;   // taken only when the account has a currency
    bool StockAccount = false;
    char Currency[3] = {0, 0, 0}; // three zero bytes for none
};

// An empty new account: blank number and name, kind 1, balance character
// 'V', status 1, stamped with the user and today.
void EmptyAccount(TAccount& account);

// A number passes when no character follows a blank: it starts in the first
// position and has no blank inside. Eight blanks pass.
bool AccountNumberContinuous(const char (&number)[8]);

// Whether the account has sub-accounts (a longer number beginning with it).
bool HasSubAccounts(TTopFile& accounts, const char (&number)[8]);

// The parent of an account: its trimmed number without the last character;
// false for a one-character number.
bool ParentNumber(const char (&number)[8], char (&parent)[8]);

// Sets the flag byte and the currency from the choices.
void ApplyChoices(TAccount& account, const TAccountChoices& choices);

// Inserts a new account: kind by OnLine, the parent turned into a collector
// (refused while an OnLine parent holds a balance), all in one transaction.
// False with the message shown; nothing written then.
bool InsertAccount(TTopFile& accounts, TAccount& account, const TAccountChoices& choices);

// Rewrites the account stored at position, guarded by the comparison copy.
// False with the message shown ("Másik felhasználó által módosítva lett" for
// a concurrent change, the record file's text for a failed read or update).
bool RewriteAccount(TTopFile& accounts, int32_t position, const TAccount& comparison, TAccount& account,
                    const TAccountChoices& choices);

} // namespace ledger
