// The sheet of FKV75: how customers pay their transfer invoices, a page of
// invoices and payments per customer (analytic) or a row per customer with
// its delay index, its share of all indexes and its late and unpaid
// counts (synthetic).
#pragma once

#include "app/frames/listings/TListingForm.h"

#include "base/core/TPrfStdDates.h"

namespace receivables {

struct TPaymentPerformanceParams {
    QString partner;      // as typed
    bool groupHead = false; // "&Gyűjtő": the partners linked to the typed code
    bool analytic = false;
    PackedDate from{}, to{};
};

class TPaymentPerformanceListing : public listings::TListingWork {
public:
    TPaymentPerformanceListing(TPaymentPerformanceParams params, QStringList texts)
        : params_(std::move(params)), texts_(std::move(texts))
    {
    }
    void Execute(listings::TListingRun& run) override;

private:
    TPaymentPerformanceParams params_;
    QStringList texts_;
};

} // namespace receivables
