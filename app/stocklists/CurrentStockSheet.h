// The sheet of "Aktuális készlet raktáranként" (list FKV22): a row per
// stock article of a code range (optionally of a collector) with its stock
// in each warehouse of a set and their total, optionally with the quantity
// on open outgoing delivery notes. The stock is the stock row (AKESZL), or
// with "Karton alapján:" the closing balance of the stock card of each
// warehouse over a period (stock::TStockCard).
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace stocklists {

struct TCurrentStockParams {
    QByteArray fromArticle, toArticle;  // 8 characters; toArticle blank: to the end
    QByteArray collector;               // 8 characters, blanks: none
    std::vector<QByteArray> warehouses; // the set in ascending order, 6 characters each
    bool reserved = false;              // "Foglalt készlet:"
    bool minus = false;                 // "Minusz készlet:"
    bool fromCards = false;             // "Karton alapján:"
    PackedDate from, to;                // the cards' period
    char siteLetter = ' ';
    bool siteLetters = false;           // SYSTEM "defrakt"
    bool componentsCount = false;       // KESZLET "kartonjel"
    QStringList texts;                  // the lines of FKV22
    int quantityDecimals = 0;
};

// At most this many warehouses in card mode.
constexpr int kMaxCardWarehouses = 254;

class TCurrentStockSheet : public listings::TListingWork {
public:
    explicit TCurrentStockSheet(TCurrentStockParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TCurrentStockParams params_;
};

} // namespace stocklists
