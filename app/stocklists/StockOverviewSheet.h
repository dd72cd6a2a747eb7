// The sheet of "Készlet áttekintés" (FKV221): a row per valid stock article
// of the range with the quantity StockOverview adds up. "Rendelés" leaves
// column 5 open for the order quantities and values them at the supplier's
// price in column 6; "Készlet érték" values the quantity, with the open
// delivery notes, at the supplier's price, the unit price and a price type.
// The totals add up from the first page's first article row.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/stocklists/rules/StockOverview.h"

#include <QStringList>

namespace stocklists {

// "Ártípus készletértékhez:" in its order.
QStringList OverviewPriceNames();
constexpr int kOverviewNetPurchase = 2;

struct TStockOverviewParams {
    TOverviewSet set;
    QByteArray from, to, collector;
    bool stockOnly = false;  // "Raktárkészlet"
    double limit = 0;
    bool inForints = true;   // "Forintban"
    bool ordering = true;    // "Rendelés"
    int priceType = kOverviewNetPurchase;
    QString setTitle, priceText, variantTitle;
    QStringList texts;  // the lines of FKV221
    int quantityDecimals = 0, priceDecimals = 0;
};

class TStockOverviewSheet : public listings::TListingWork {
public:
    explicit TStockOverviewSheet(TStockOverviewParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TStockOverviewParams params_;
};

} // namespace stocklists
