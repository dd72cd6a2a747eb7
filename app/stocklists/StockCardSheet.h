// The sheet of "Készlet karton" (list KESZ2): the stock card of the
// articles of a code range written by stock::WriteStockCardSheet into the
// listing's book.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/stock/cardsheet/StockCardWriter.h"

namespace stocklists {

class TStockCardSheet : public listings::TListingWork {
public:
    explicit TStockCardSheet(stock::TStockCardSheetParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    stock::TStockCardSheetParams params_;
};

} // namespace stocklists
