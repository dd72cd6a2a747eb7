// The sheet of "Készlet karton" (list KESZ2): for each stock article of a
// code range that has a current-stock record for the warehouse, a page
// with its head, the opening balance and the movements of the period with
// the running balance (stock::TStockCard).
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/stock/StockCard.h"

#include <QByteArray>
#include <QStringList>

namespace stocklists {

struct TStockCardSheetParams {
    QByteArray fromArticle, toArticle;  // 8 characters; toArticle blank: to the end
    stock::TStockCardParams card;
    QStringList texts;                  // the lines of KESZ2
    int quantityDecimals = 0;           // SYSTEM "kpmenytiz"
    bool valueColumn = false;           // KESZLET "befkvszla" filled
    bool movementNames = false;         // SYSTEM "listamegj"
    bool converter = false;             // SYSTEM "mennyi" and "cikkfield"
};

class TStockCardSheet : public listings::TListingWork {
public:
    explicit TStockCardSheet(TStockCardSheetParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;




private:
    TStockCardSheetParams params_;
};

} // namespace stocklists
