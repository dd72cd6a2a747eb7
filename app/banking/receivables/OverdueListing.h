// The sheet of FKV10: the overdue invoices page by page per day interval
// with interval and grand totals, or the summary of one row per partner
// and one column per interval with sum formulas.
#pragma once

#include "app/banking/receivables/rules/OverdueReceivables.h"
#include "app/frames/listings/TListingForm.h"

namespace receivables {

class TOverdueListing : public listings::TListingWork {
public:
    TOverdueListing(TOverdueParams params, std::vector<TDayInterval> intervals, bool summary, QString sideText,
                    QStringList texts)
        : params_(std::move(params)), intervals_(std::move(intervals)), summary_(summary),
          sideText_(std::move(sideText)), texts_(std::move(texts))
    {
    }
    void Execute(listings::TListingRun& run) override;

    const TOverdueSummary& Summary() const { return summaryRows_; }

private:
    TOverdueParams params_;
    std::vector<TDayInterval> intervals_;
    bool summary_;
    QString sideText_;
    QStringList texts_;
    TOverdueSummary summaryRows_;
};

} // namespace receivables
