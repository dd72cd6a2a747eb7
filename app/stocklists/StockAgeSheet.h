// The sheet of "Korosító készletlista" (AGEMAIN): per stocked article the
// stock still held summed into day intervals by its age, the layers from
// the cost engine's first-in-first-out walk, aged to the run's moment.
#pragma once

#include "app/costs/StockAgeing.h"
#include "app/frames/listings/TListingForm.h"

#include <vector>

namespace stocklists {

struct TStockAgeParams {
    std::vector<int> starts;  // checked interval starts
    QString group;            // "Cikk-gyűjtő:", empty for every article
    QString title;            // the window's caption
    int quantityDecimals = 0;
    bool pageFeed = false;
    TStockAgeDataSet* layers = nullptr;  // the window's, empty at the start
};

class TStockAgeSheet : public listings::TListingWork {
public:
    explicit TStockAgeSheet(TStockAgeParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TStockAgeParams params_;
};

} // namespace stocklists
