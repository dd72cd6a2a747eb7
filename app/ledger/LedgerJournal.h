// The general-ledger journal of one account (list FKV6g): the vouchers of
// the business year in posting-date order, the ones before the period
// summed into a carried-forward row, then one row per voucher of the period
// that moves the account, with its debit, credit and the running balance,
// and a total row over the whole year up to the period's end. An item
// counts when it is live and of a voucher type the manager window admits,
// as on the account card, and optionally only against one counter-account
// and of one job number, both matched exactly.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

namespace ledger {

struct TJournalParams {
    QByteArray account;        // 8 bytes
    QByteArray counterAccount; // 8 bytes, blank: any
    QByteArray job;            // 12 bytes, blank: any
    QString accountName;       // the names for the page head
    QString counterName;
    QString jobName;
    PackedDate from;
    PackedDate to;
    std::function<bool(int)> includeType;
    QStringList texts;
};

class TLedgerJournal : public listings::TListingWork {
public:
    explicit TLedgerJournal(TJournalParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TJournalParams params_;
};

} // namespace ledger
