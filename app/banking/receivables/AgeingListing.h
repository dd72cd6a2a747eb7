// The sheets of AGE: the summary of one row per partner and one column per
// interval (the not-yet-due column first) with sum formulas, or the
// analytic sheets, one per partner named by its code, a page per interval.
#pragma once

#include "app/banking/receivables/rules/AgeingList.h"
#include "app/frames/listings/TListingForm.h"

namespace receivables {

class TAgeingListing : public listings::TListingWork {
public:
    TAgeingListing(TAgeingParams params, std::vector<int> bounds, std::vector<QByteArray> partners, bool analytic,
                   QStringList texts)
        : params_(std::move(params)), bounds_(std::move(bounds)), partners_(std::move(partners)), analytic_(analytic),
          texts_(std::move(texts))
    {
    }
    void Execute(listings::TListingRun& run) override;

    // The summary's open amounts: (partner code, interval; 0 not yet due).
    const std::map<std::pair<QByteArray, int>, double>& Summary() const { return summary_; }

private:
    void Summarised(listings::TListingRun& run);
    void Analytic(listings::TListingRun& run);
    QString DateText() const;
    QString IntervalText(int interval) const;

    TAgeingParams params_;
    std::vector<int> bounds_;
    std::vector<QByteArray> partners_; // the checked codes in list order
    bool analytic_;
    QStringList texts_;
    std::map<std::pair<QByteArray, int>, double> summary_;
};

} // namespace receivables
