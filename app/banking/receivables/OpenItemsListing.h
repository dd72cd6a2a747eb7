// The sheet of FKV11 and FKV11DEV: each partner's open invoices (or
// unreferenced advances) by due date, with the partner's total and the
// list's grand total, in the home currency or with the currency columns.
#pragma once

#include "app/banking/receivables/rules/OpenItemsFilter.h"
#include "app/frames/listings/TListingForm.h"

namespace receivables {

class TOpenItemsListing : public listings::TListingWork {
public:
    TOpenItemsListing(TOpenItemsParams params, QStringList texts) : params_(std::move(params)), texts_(std::move(texts))
    {
    }
    void Execute(listings::TListingRun& run) override;

    static constexpr int kHomeColumns = 14;
    static constexpr int kCurrencyColumns = 19;

private:
    TOpenItemsParams params_;
    QStringList texts_;
};

} // namespace receivables
