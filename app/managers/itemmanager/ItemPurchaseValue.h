// "&Elábé/Anyagfelhasználás" without its widgets: what the article's issues
// up to the sales date cost, first in first out against its receipts, and
// what stays in stock. The matching is the cost engine's layer walk (the
// cost breakdown's); this adds the receipts no issue reached and the two
// totals. Reads only.
#pragma once

#include "app/costs/CostBreakdown.h"
#include "schema/records/CTORZS.h"

#include <QString>

#include <optional>
#include <vector>

namespace costs {
class TKltg;
}

namespace itemmanager {

// The purchase-value image list, in the order of its icons.
enum TPurchaseValueIcon : int {
    pvReceipt = 0,     // SCSOMAG16: a receipt no issue reached, with quantity
    pvMatched = 1,     // SCSOMAGNYIT16: an issue the receipts covered; a receipt made a layer
    pvShort = 2,       // SCSOMAGP16: an issue the receipts ran out for; a receipt without quantity
    pvEmptyLayer = 3,  // SCSOMAGNYITP16: a layer without quantity
    pvReversed = 4,    // SCSOMAGS16: the issue's voucher was reversed by a storno
    pvCredited = 5,    // SJOVAIR16: the issue's header is marked credited
    pvOwnValue = 6,    // SSTOP16: the item carries its own value; a receipt the engine leaves out
};
constexpr int PurchaseValueIconCount = 7;
// The resource names of the icons, index by index.
const char* PurchaseValueIconName(int icon);

struct TPurchaseValueQuery {
    QString Site;       // "Telep:", empty: every site
    QString Job;        // "Munkaszám:", empty: every job number
    QString SalesDate;  // "Értékesítés dátuma:" as "yyyy.mm.dd"
};

struct TPurchaseValue {
    // Receipts as layers in the order the issues took them, then the ones
    // no issue reached; each with its layer-use vouchers.
    std::vector<costs::TBreakdownRow> Receipts;
    std::vector<costs::TBreakdownRow> Issues;
    double SoldValue = 0, SoldQuantity = 0;    // "Eladás:"
    double StockValue = 0, StockQuantity = 0;  // "Készlet:"
    double LayerUnitPrice = 0;                 // the current layer's, beside "Készlet:"
};

TPurchaseValue ComputePurchaseValue(costs::TKltg& engine, const schema::CTORZS_Record& article,
                                    const TPurchaseValueQuery& query);

// "Ár" of a receipt: value / quantity; none without quantity.
std::optional<double> ReceiptUnitPrice(const costs::TBreakdownRow& receipt);

} // namespace itemmanager
