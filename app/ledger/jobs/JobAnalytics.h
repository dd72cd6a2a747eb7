// The job-number analytics: the items that debit or credit an account,
// job number by job number in key-8 order, with a month row between months
// and a job row after a job's last item. FKV68 walks an account range, each
// job of each account on a page of its own; FKV681 one account, each job on
// a sheet named after it.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace ledger::jobs {

struct TJobAnalyticsParams {
    QByteArray fromJob;     // 12 bytes; blank takes the items without job number
    QByteArray toJob;       // 12 bytes; 255s for no upper bound
    QByteArray fromAccount; // 8 bytes; blank: FKV68 starts at the first posting account
    QByteArray toAccount;   // 8 bytes (FKV68 only)
    PackedDate from;
    PackedDate to;
    bool movementNames = false; // the system setting listamegj
    std::function<bool(int)> includeType;
    QString period; // the two date texts joined by " - "
    QStringList texts;
};

// The upper job bound of a typed field: 255s when it is empty.
QByteArray UpperJobBound(const QByteArray& typed);

// FKV68: every account of the range.
class TJobAnalytics : public listings::TListingWork {
public:
    explicit TJobAnalytics(TJobAnalyticsParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TJobAnalyticsParams params_;
};

// FKV681: one account, a sheet per job number.
class TJobAnalyticsOneAccount : public listings::TListingWork {
public:
    explicit TJobAnalyticsOneAccount(TJobAnalyticsParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TJobAnalyticsParams params_;
};

} // namespace ledger::jobs
