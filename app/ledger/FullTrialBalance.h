// The full trial balance (list FKV8): every posting account from one code
// to another, one row each with its debit and credit turnover over a
// posting-date range and the balance, also without turnover, a total per
// account class and a grand total. With the opening, two more columns: the
// balance from the business year's first day to the day before the period,
// and the closing balance as a formula of the two. Collector accounts are
// never listed; accounts marked for deletion are.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

namespace ledger {

struct TFullTrialParams {
    QByteArray fromAccount; // 8 bytes
    QByteArray toAccount;   // 8 bytes
    QString fromName;       // the names of the two for the page head
    QString toName;
    PackedDate yearStart;
    PackedDate from;
    PackedDate to;
    bool opening = false; // "&Előző időszak"
    std::function<bool(int)> includeType;
    QStringList texts;
};

// Whether the opening columns may stand: not when the period starts on the
// business year's first day.
bool OpeningApplies(const PackedDate& yearStart, const PackedDate& from);

class TFullTrialBalance : public listings::TListingWork {
public:
    explicit TFullTrialBalance(TFullTrialParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TFullTrialParams params_;
};

} // namespace ledger
