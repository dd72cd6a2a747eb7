/*
 * Values an article's stock movements first in, first out, and totals what was sold and what
 * remains. The cost engine's walk matches issues to receipts and leaves the engine at its current
 * layer; the code then reads that layer's remainder and goes on through the receipts not yet used.
 * The order is therefore fixed: walk, layer figures, remaining receipts, all within one engine
 * run.
 */
#include "app/managers/itemmanager/ItemPurchaseValue.h"

#include "app/costs/CostRecords.h"
#include "app/costs/TKltg.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/memory/TImemFile.h"

namespace itemmanager {

// The names must stay in the order of TPurchaseValueIcon, whose values index them. The range check
// keeps an index such as -1 or 7 from reading outside the array.
const char* PurchaseValueIconName(int icon)
{
    static const char* const names[PurchaseValueIconCount] = {
        "SCSOMAG16", "SCSOMAGNYIT16", "SCSOMAGP16", "SCSOMAGNYITP16", "SCSOMAGS16", "SJOVAIR16", "SSTOP16"};
    return icon >= 0 && icon < PurchaseValueIconCount ? names[icon] : "";
}

TPurchaseValue ComputePurchaseValue(costs::TKltg& engine, const schema::CTORZS_Record& article,
                                    const TPurchaseValueQuery& query)
{
    // One run: the walk's header and partner reads are remembered.
    const costs::TKltg::TRunScope run(engine);
    costs::TCostBreakdown walk =
        costs::FifoBreakdown(engine, article, query.SalesDate, query.Site, query.Job);
    TPurchaseValue result;
    result.Receipts = std::move(walk.Receipts);
    result.Issues = std::move(walk.Issues);
    // The rows hold their numbers as text, so they are parsed back for the totals. Issues marked
    // pvOwnValue stay in the list but count in neither total.
    for (const costs::TBreakdownRow& issue : result.Issues) {
        if (issue.Icon == pvOwnValue)
            continue;
        result.SoldValue += TPrfStdNumbers::StrToNum(issue.Value);
        result.SoldQuantity += TPrfStdNumbers::StrToNum(issue.Quantity);
    }
    // What the walk left of the current layer: 4 pieces at 250 give a stock value of 1000.
    result.StockQuantity = engine.LayerRemaining;
    result.StockValue = engine.LayerRemaining * engine.LayerUnitCost;
    result.LayerUnitPrice = engine.LayerUnitCost;
    // The filters hold for these as for the layers, so that "Készlet:" of a
    // site or job number counts its own receipts only.
    schema::BIZTET_Record row;
    // Dates compare as "yyyy.mm.dd" text, which sorts by time. The loop ends at the first receipt
    // after the sales date, so it relies on receipts arriving in date order.
    while (engine.NextUnlayeredReceipt(article, row) && costs::records::DateText(row.tdatum) <= query.SalesDate) {
        if (row.stat == 0 || !engine.ItemCountsForCost(query.Site, query.Job, row))
            continue;
        // Each receipt gets a log of its own, since the log is moved into its row below.
        std::unique_ptr<TImemFile> log = costs::CreateLayerLog();
        const double value = engine.GetItemCost(row, log.get(), false, true, article, true);
        const int icon = row.menny == 0 ? pvShort : pvReceipt;
        result.Receipts.push_back(costs::BreakdownRowOf(engine.EntryOf(row, value, icon, std::move(log)), icon));
        // An unused receipt counts in full: 10 pieces worth 2600 on top of 4 worth 1000 make 14
        // and 3600.
        result.StockValue += value;
        result.StockQuantity += row.menny;
    }
    return result;
}

// A receipt of 10 worth 2600 gives 260; a zero quantity gives no price instead of a division by
// zero.
std::optional<double> ReceiptUnitPrice(const costs::TBreakdownRow& receipt)
{
    const double quantity = TPrfStdNumbers::StrToNum(receipt.Quantity);
    if (quantity == 0)
        return std::nullopt;
    return TPrfStdNumbers::StrToNum(receipt.Value) / quantity;
}

} // namespace itemmanager
