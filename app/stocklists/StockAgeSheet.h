// The sheet of "Korosító készletlista" (AGEMAIN): per stocked article the
// stock still held summed into day intervals by its age, the layers from
// the cost engine's first-in-first-out walk, aged to the run's moment.
#pragma once

#include "app/costs/StockAgeing.h"
#include "app/frames/listings/TListingForm.h"

#include <memory>
#include <vector>

namespace stocklists {

struct TStockAgeParams {
    std::vector<int> starts;  // checked interval starts
    QString group;            // "Cikk-gyűjtő:", empty for every article
    QString title;            // the window's caption
    int quantityDecimals = 0;
    bool pageFeed = false;
};

class TStockAgeSheet : public listings::TListingWork {
public:
    explicit TStockAgeSheet(TStockAgeParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

    // The layers of the last run, for "Adathalmaz...".
    TStockAgeDataSet* Layers() const { return layers_.get(); }

private:
    TStockAgeParams params_;
    std::unique_ptr<TStockAgeDataSet> layers_;
};

} // namespace stocklists
