// The sheets of "Készlet állapot" (list KESZ15): the stock of a warehouse
// set at the end of a day, valued at a price type. Sheet "SUM" holds one
// row per article over the set's warehouses, then each warehouse has a
// sheet of its own ("ALAP" for the blank one). A quantity at the day is the
// stock row (AKESZL, movement code 0) plus stock::TKltgSzamol's correction;
// an article with none at the day is not listed.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace stocklists {

// "Ártípus készletértékhez:" in its order.
enum class TStockPrice {
    Base, SupplierCatalogue, NetPurchase, Special1, Special2, Special3, LastPurchase, CostOfGoods, Stock, Book
};
QStringList StockPriceNames();

struct TStockStateParams {
    std::vector<QByteArray> warehouses;  // the set, 6 characters each
    QString setTitle;                    // the chosen "&Raktár paraméter:" text
    Date3 day;
    QString dayText;
    TStockPrice price = TStockPrice::NetPurchase;
    QString priceText;
    QStringList texts;  // the lines of Kesz15
    int quantityDecimals = 0;
    int priceDecimals = 0;
};

class TStockStateSheet : public listings::TListingWork {
public:
    explicit TStockStateSheet(TStockStateParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TStockStateParams params_;
};

} // namespace stocklists
