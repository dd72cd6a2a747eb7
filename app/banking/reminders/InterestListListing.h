// The sheet of FKV751: a page per partner of its transfer-paid invoices and
// their settlements, the days and the interest left to the sheet's formulas.
#pragma once

#include "app/frames/listings/TListingForm.h"

#include "base/core/TPrfStdDates.h"

namespace reminders {

struct TInterestListParams {
    QString partner;        // as typed
    bool groupHead = false; // "&Gyűjtő": the partners linked to the typed code
    PackedDate from{}, to{};
    QString rate;           // "Kamat:" as typed; empty writes no interest
};

class TInterestListListing : public listings::TListingWork {
public:
    // texts: the lines of the list text file FKV751 (title, the partner,
    // date and rate captions, headings, widths, the total's text).
    TInterestListListing(TInterestListParams params, QStringList texts)
        : params_(std::move(params)), texts_(std::move(texts))
    {
    }
    void Execute(listings::TListingRun& run) override;

private:
    TInterestListParams params_;
    QStringList texts_;
};

} // namespace reminders
