// The account cards of every analytic account from one account to another
// (list FKV6 as the single card), each card as the single card writes it:
// an account gets a card when the period lists an item of it. The cards
// follow each other on one sheet, or each has a sheet named after its
// account.
#pragma once

#include "app/ledger/AccountCard.h"

#include <QByteArray>
#include <QString>

class TTopFile;

namespace ledger {

// A book holds at most 255 sheets.
constexpr int kMaxCardSheets = 254;

struct TRangeParams {
    QByteArray fromAccount; // 8 bytes
    QByteArray toAccount;   // 8 bytes; 8 bytes 0xff: to the last account
    bool newSheets = false; // "Kartonok új munkalapon"
    TCardParams card;       // the account and the filters unused
};

// The to-account of a blank field: past every account.
QByteArray UnboundedToAccount();
// The analytic accounts from the from-account up to the to-account, counted
// up to limit + 1.
int CountAnalyticAccounts(TTopFile& accounts, const QByteArray& from, const QByteArray& to, int limit);

class TAccountRange : public listings::TListingWork {
public:
    explicit TAccountRange(TRangeParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;
    // The account of the last card written (trimmed); empty when none.
    const QString& LastCardAccount() const { return lastCard_; }

private:
    TRangeParams params_;
    QString lastCard_;
};

} // namespace ledger
