// The stock change analysis KESZ12: per stock article up to a cut-off date
// the opening stock, the receipts with their cost additions, the cost-of-
// goods corrections, the issues at cost and the closing stock, valued by the
// cost engine as weighted average (elabemod 1) or FIFO (any other); and the
// save of the closing unit prices into a special price.
#pragma once

#include "schema/records/CTORZS.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TTopFile;
class TTopMan;

namespace costs {
class TKltg;
}

namespace stocklists {

constexpr std::uint8_t kWeightedValuation = 1;  // KESZLET elabemod

// One article's figures; the closing ones are derived.
struct TStockChangeRow {
    QString Code, Name;
    double VN = 0, QN = 0;            // opening value and quantity
    double A1 = 0, A2 = 0, A3 = 0;    // supplier's surcharge, product fee, cost links
    double VI = 0, QI = 0;            // receipts without the opening
    double VK = 0, QK = 0;            // corrections of the cost of goods
    double C = 0, QO = 0;             // cost of the issues and their quantity
    double ClosingValue() const { return VN + VI + VK - C; }
    double ClosingQuantity() const { return QN + QI + QK - QO; }
};

struct TStockChangeParams {
    QByteArray From, To;     // article codes; an empty To runs to the last article
    QByteArray Group;        // csop1..3; empty: every article
    QString EndDate;         // "yyyy.mm.dd"
    std::uint8_t Method = 0; // elabemod
    std::uint16_t CorrectionCode = 0;  // elabejov; 0: no corrections
};

// Whether the article is listed: a stock article (isz 5, kjel 1), valid,
// in one of its three groups when a group is chosen.
bool StockChangeListsArticle(const schema::CTORZS_Record& article, const QByteArray& group);

// The figures of one article; items is a BIZTET cursor of the caller's for
// the corrections (key 16: movement code, voucher type).
TStockChangeRow StockChangeRowOf(costs::TKltg& engine, TTopFile& items, const schema::CTORZS_Record& article,
                                 const TStockChangeParams& params);

// Walks the listed articles of the range in code order; false from the
// visitor stops the walk.
void WalkStockChangeArticles(TTopMan& man, const TStockChangeParams& params,
                             const std::function<bool(const schema::CTORZS_Record&)>& visit);

// A unit price column: empty text (a number to show) when the quantity is
// above 0, else "-".
struct TUnitPrice {
    bool Shown = false;
    double Value = 0;
};
TUnitPrice UnitPrice(double value, double quantity);

// A sheet row's closing unit price to save: the article code, the number
// the cell holds (none for a text) and its shown text.
struct TPriceCell {
    QString Code;
    std::optional<double> Price;
    QString Shown;
};

// Writes the prices into SPECAR price 1..8 (priceIndex 0..7) of the articles
// that exist, a missing SPECAR record inserted with its other prices 0, all
// rows in one transaction. A row showing "-" or nothing and a code of no
// article are passed over. A text that is no number stops the save with
// "rsHibasSzam" in error and nothing is written; so does a failed write.
bool SaveClosingPrices(TTopMan& man, const std::vector<TPriceCell>& cells, int priceIndex, QString& error);

} // namespace stocklists
