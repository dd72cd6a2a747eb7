/*
 * Creates and rewrites accounts whose place in the tree follows from the number alone: dropping
 * the last character gives the parent. InsertAccount looks up that parent, turns it into a
 * collector (tipus 0) and inserts the new account in the same transaction. RewriteAccount reads
 * the record by position, compares it with the caller's earlier copy and then updates it. Both
 * pass the window's switches through ApplyChoices just before writing.
 */
#include "app/ledger/LedgerAccounts.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "base/core/TPrfStd.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <cstring>

namespace ledger {

namespace op = engine::op;

void EmptyAccount(TAccount& account)
{
    // Clears the whole record first, so the fields not named below, such as the currency, flag
    // byte and balance, start at zero.
    std::memset(&account, 0, sizeof account);
    std::memset(account.kod, ' ', sizeof account.kod);
    std::memset(account.nev, ' ', sizeof account.nev);
    account.tipus = 1;
    StampChange(account.modosito, account.moddat);
    account.egyjel = 'V';
    account.stat = 1;
}

// "12 4    " fails because the 4 follows a blank, and " 12     " fails at its second character.
bool AccountNumberContinuous(const char (&number)[8])
{
    for (int i = 1; i < 8; ++i)
        if (number[i - 1] == ' ' && number[i] != ' ')
            return false;
    return true;
}

// "3111    " gives "311     ". A one-character or blank number returns false and leaves parent
// untouched.
bool ParentNumber(const char (&number)[8], char (&parent)[8])
{
    int length = 8;
    while (length > 0 && number[length - 1] == ' ')
        --length;
    if (length < 2)
        return false;
    std::memset(parent, ' ', sizeof parent);
    std::memcpy(parent, number, size_t(length - 1));
    return true;
}

bool HasSubAccounts(TTopFile& accounts, const char (&number)[8])
{
    int length = 8;
    while (length > 0 && number[length - 1] == ' ')
        --length;
    // A blank number would match whatever comes next, and a full eight characters leave no room
    // for a longer number.
    if (length == 0 || length == 8)
        return false;
    TAccount next{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, number, sizeof number);
    const bool saved = accounts.ErrorMsg;
    accounts.ErrorMsg = false;
    accounts.DataLen = sizeof next;
    // One read is enough: keys are in byte order, so a number that extends "311" sorts after "311
    // " and before "312     ". If the next record does not begin with "311", there is none.
    const bool found = accounts.btrv(op::kGetGreater, &next, 0, key) && accounts.Status == 0;
    accounts.ErrorMsg = saved;
    return found && std::memcmp(next.kod, number, size_t(length)) == 0;
}

void ApplyChoices(TAccount& account, const TAccountChoices& choices)
{
    const bool hasCurrency = choices.Currency[0] != 0 || choices.Currency[1] != 0 || choices.Currency[2] != 0;
    // A stored character '0' counts as no flags. Its code is 48, so without this the bits 16 and
    // 32 would stay set.
    uint8_t flags = account.jelzo == '0' ? 0 : account.jelzo;
    flags = choices.JobNumberMandatory ? (flags | 1) : (flags & ~1);
    // Bits 1, 2 and 4 are set or cleared one by one and the others kept. Mandatory job number with
    // stock account gives 5; the currency stock bit is dropped when no currency is chosen.
    flags = (hasCurrency && choices.CurrencyStock) ? (flags | 2) : (flags & ~2);
    flags = choices.StockAccount ? (flags | 4) : (flags & ~4);
    account.jelzo = flags;
    std::memcpy(account.deviza, choices.Currency, sizeof account.deviza);
}

namespace {

} // namespace

bool InsertAccount(TTopFile& accounts, TAccount& account, const TAccountChoices& choices)
{
    StampChange(account.modosito, account.moddat);
    account.tipus = choices.OnLine ? 2 : 1;
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return Failed(accounts);
    char parentNumber[8];
    if (ParentNumber(account.kod, parentNumber)) {
        TAccount parent{};
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, parentNumber, sizeof parentNumber);
        accounts.DataLen = sizeof parent;
        const bool saved = accounts.ErrorMsg;
        accounts.ErrorMsg = false;
        const bool found = accounts.btrv(op::kGetEqual, &parent, 0, key) && accounts.Status == 0;
        accounts.ErrorMsg = saved;
        // A missing parent is accepted, and the account then stands without one. Other read errors
        // end the insert.
        if (!found && accounts.Status != kKeyNotFound)
            return Failed(accounts);
        if (found) {
            if (parent.tipus != 1 && parent.egyenleg != 0.0)
                return Refuse(QStringLiteral("OnLine típusú számla csak akkor bontható alá, ha az egyenlege 0"),
                              GetText(parent.nev, sizeof parent.nev));
            // A parent that is already a collector needs no write.
            if (parent.tipus != 0) {
                parent.tipus = 0;
                accounts.DataLen = sizeof parent;
                // Overwrites the parent because the read above left it as the current record; no
                // other operation on this handle may come between.
                if (!accounts.btrv(op::kUpdate, &parent, 0, key))
                    return Failed(accounts);
            }
        }
    }
    ApplyChoices(account, choices);
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, account.kod, sizeof account.kod);
    const bool saved = accounts.ErrorMsg;
    accounts.ErrorMsg = false;
    accounts.DataLen = sizeof account;
    const bool inserted = accounts.btrv(op::kInsert, &account, 0, key);
    accounts.ErrorMsg = saved;
    if (!inserted) {
        // An account number already in use. Returning here skips the commit, so the parent's
        // change to a collector does not last either.
        if (accounts.Status == kDuplicateKey)
            return Refuse(QStringLiteral("rsSaved=Már rögzítve lett"), GetText(account.kod, sizeof account.kod));
        return Failed(accounts);
    }
    if (!transaction.Commit())
        return Failed(accounts);
    return true;
}

bool RewriteAccount(TTopFile& accounts, int32_t position, const TAccount& comparison, TAccount& account,
                    const TAccountChoices& choices)
{
    StampChange(account.modosito, account.moddat);
    // A collector stays a collector whatever the OnLine switch says; otherwise the account becomes
    // kind 2 or 1.
    if (account.tipus != 0)
        account.tipus = choices.OnLine ? 2 : 1;
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return Failed(accounts);
    TAccount stored{};
    uint8_t key[engine::kMaxKeyLength] = {};
    accounts.DataLen = sizeof stored;
    if (!accounts.GetDirect(position, &stored, 0, key))
        return Failed(accounts);
    // The comparison copy must be the record as first read, not the edited one, or the user's own
    // changes would count as someone else's.
    if (std::memcmp(&stored, &comparison, kAccountComparedBytes) != 0)
        return Refuse(QStringLiteral("rsModified=Másik felhasználó által módosítva lett"));
    ApplyChoices(account, choices);
    std::memcpy(key, account.kod, sizeof account.kod);
    accounts.DataLen = sizeof account;
    // Applies to the record that GetDirect has just read, so it depends on that position and not
    // on a new search by number.
    if (!accounts.btrv(op::kUpdate, &account, 0, key))
        return Failed(accounts);
    if (!transaction.Commit())
        return Failed(accounts);
    return true;
}

} // namespace ledger
