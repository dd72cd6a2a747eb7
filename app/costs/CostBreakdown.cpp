/*
 * Turns the cost engine's layer entries into the rows and totals of a cost breakdown. The FIFO
 * walk steps through the issues itself and opens receipt layers on demand, while the weighted one
 * hands two callbacks to the engine, which fill the two lists. The totals are then taken from the
 * finished rows, so they add up the texts shown.
 */
#include "app/costs/CostBreakdown.h"

#include "app/costs/CostRecords.h"
#include "app/costs/TKltg.h"
#include "base/core/CodePage.h"
#include "base/core/DisplayLocale.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/memory/TImemFile.h"

#include <cstring>

namespace costs {

namespace {

// A rest this small counts as covered, so rounding in the quantities opens no further layer.
constexpr double kBreakdownIssueRest = 0.001;

std::vector<TBreakdownVoucher> LogVouchersOf(TImemFile& log)
{
    std::vector<TBreakdownVoucher> vouchers;
    TLogRecord record{};
    for (std::uint8_t status = log.imem(imemGetFirst, &record); status == imemOk;
         status = log.imem(imemGetNext, &record)) {
        TBreakdownVoucher voucher;
        voucher.Type = record.voucher[0];
        voucher.Number = FromCp1250(QByteArrayView(reinterpret_cast<const char*>(record.voucher + 1), 8));
        voucher.Date = DisplayedFieldText(
            'b', TPrfStdDates::Datum3ToStr(Date3{record.voucher[9], record.voucher[10], record.voucher[11]}));
        voucher.Value = QString::number(record.amount, 'f', Sysr().kpkerekit);
        vouchers.push_back(std::move(voucher));
    }
    return vouchers;
}

TLayerView BreakdownInto(std::vector<TBreakdownRow>& rows, bool engineIcons)
{
    // The view keeps a reference to rows, so the list must outlive every use of it.
    return [&rows, engineIcons](TLayerEntry&& entry) {
        const int icon = engineIcons ? entry.image : kIconNone;
        rows.push_back(BreakdownRowOf(std::move(entry), icon));
    };
}

} // namespace

TBreakdownRow BreakdownRowOf(TLayerEntry&& entry, int icon)
{
    TBreakdownRow row;
    row.Caption = std::move(entry.caption);
    row.Quantity = std::move(entry.quantity);
    row.Value = std::move(entry.value);
    row.Icon = icon;
    if (entry.log) {
        // Set even for an empty log, which tells it from a receipt without one.
        row.HasVouchers = true;
        row.Vouchers = LogVouchersOf(*entry.log);
    }
    return row;
}

TCostBreakdown FifoBreakdown(TKltg& engine, const schema::CTORZS_Record& article, const QString& endDate,
                             const QString& siteFilter, const QString& jobMask)
{
    TCostBreakdown breakdown;
    const TKltg::TRunScope run(engine);
    // Also steers FindFinalVoucherLine: a final voucher line without positive quantity then does
    // not reprice the note.
    engine.CountAllRows = false;
    if (!engine.BeginLayerWalk(article, engine.Kinds()))
        return breakdown;
    const TLayerView receipts = BreakdownInto(breakdown.Receipts, true);
    const auto issueRow = [&](schema::BIZTET_Record& issue, double value, int icon) {
        breakdown.Issues.push_back(BreakdownRowOf(engine.EntryOf(issue, value, icon), icon));
    };
    schema::BIZTET_Record issue;
    // Texts of the form yyyy.mm.dd compare in date order, the end day included. The loop stops at
    // the first later issue, so it relies on getting them by date.
    for (bool on = engine.FirstIssue(article, issue); on && records::DateText(issue.tdatum) <= endDate;
         on = engine.NextIssue(article, issue)) {
        if (issue.stat == 0 || issue.menny <= 0 || !engine.ItemCountsForCost(siteFilter, jobMask, issue))
            continue;
        engine.NormalizeItemUnit(issue, article);
        if (engine.IsReversedVoucher(issue) || engine.IsQualification2Voucher(issue)) {
            const int icon = engine.IsReversedVoucher(issue) ? kIconReversed : kIconQualification2;
            // Cleared in the local copy: the row shows no quantity and takes nothing from the
            // layers.
            issue.menny = 0;
            issueRow(issue, 0, icon);
            continue;
        }
        // Keeps its quantity, unlike a reversed issue, so it still counts in OutQuantity.
        if (issue.etip == 1) {
            issueRow(issue, 0, kIconNoCost);
            continue;
        }
        // The issue's own amount is kept for the engine before ertek is cleared to collect the
        // layers' cost.
        engine.CurrentIssueAmount = issue.ertek;
        engine.IssueRemaining = issue.menny;
        issue.ertek = 0;
        bool covered = true;
        while (engine.IssueRemaining > kBreakdownIssueRest) {
            // An unfinished layer serves the next issue first. With layers of 6 and 8, an issue of
            // 10 takes 6 and 4, and 4 stay for the following one.
            if (engine.LayerRemaining > 0 || engine.NextFifoLayer(article, receipts, siteFilter, jobMask)) {
                engine.ConsumeFifoLayer(issue, QString());
            } else {
                // What earlier layers priced stays in the value; the row just gets the other icon.
                covered = false;
                engine.IssueRemaining = 0;
            }
        }
        issueRow(issue, issue.ertek, covered ? kIconLayer : kIconNoReceipt);
    }
    return breakdown;
}

TCostBreakdown WeightedBreakdown(TKltg& engine, const schema::CTORZS_Record& article, const QString& endDate)
{
    TCostBreakdown breakdown;
    TWeightedSums sums;
    double cost = 0, quantity = 0;
    engine.CalcWeightedCost(sums, cost, quantity, article, engine.Kinds(), endDate, QString(), QString(), QString(),
                            QString(), BreakdownInto(breakdown.Receipts, false), BreakdownInto(breakdown.Issues, false));
    return breakdown;
}

TBreakdownTotals BreakdownTotals(const TCostBreakdown& breakdown, bool fifo, double fifoElabe)
{
    TBreakdownTotals totals;
    for (const TBreakdownRow& row : breakdown.Receipts) {
        totals.InQuantity += TPrfStdNumbers::StrToNum(row.Quantity);
        totals.InValue += TPrfStdNumbers::StrToNum(row.Value);
    }
    if (totals.InQuantity != 0)
        totals.UnitPrice = totals.InValue / totals.InQuantity;
    double outValue = 0;
    for (const TBreakdownRow& row : breakdown.Issues) {
        totals.OutQuantity += TPrfStdNumbers::StrToNum(row.Quantity);
        outValue += TPrfStdNumbers::StrToNum(row.Value);
    }
    if (fifo) {
        totals.OutValue = outValue;
        totals.Elabe = fifoElabe;
    } else {
        // Receipts of 20 for 2400 give a unit price of 120, so 5 issued cost 600.
        totals.Elabe = totals.UnitPrice.value_or(0) * totals.OutQuantity;
    }
    return totals;
}

} // namespace costs
