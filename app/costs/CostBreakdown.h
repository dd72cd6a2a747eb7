// The cost breakdown of one article up to a cut-off date (keszw121): the
// receipts that priced the issues, the vouchers behind each receipt and the
// issues at their cost, by the cost engine's weighted-average walk or by a
// FIFO walk of its own over the engine's layer operations, with the totals
// the window shows.
#pragma once

#include "schema/records/CTORZS.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace costs {

class TKltg;
struct TLayerEntry;

// The images of the rows, in the order of the window's image list.
enum TBreakdownIcon : int {
    kIconNone = -1,
    kIconPackage = 0,        // SCSOMAG16
    kIconLayer = 1,          // SCSOMAGNYIT16: a receipt that priced, an issue it covered
    kIconNoReceipt = 2,      // SCSOMAGP16: an issue no receipt was left for
    kIconNoQuantity = 3,     // SCSOMAGNYITP16: a receipt without quantity
    kIconReversed = 4,       // SCSOMAGS16: an issue of a reversed voucher
    kIconQualification2 = 5, // SJOVAIR16
    kIconNoCost = 6,         // SSTOP16: no cost (a receipt of qualification 3, an issue without cost)
};
constexpr int kBreakdownIcons = 7;

// A voucher whose amount went into a receipt's value.
struct TBreakdownVoucher {
    std::uint8_t Type = 0;
    QString Number;
    QString Date;  // yy.mm.dd
    QString Value;
};

struct TBreakdownRow {
    QString Caption;   // "btip-bszam-yy.mm.dd (line)"
    QString Quantity;
    QString Value;
    int Icon = kIconNone;
    std::vector<TBreakdownVoucher> Vouchers;  // receipts only; empty when the engine kept none
    bool HasVouchers = false;
};

// A row of an engine's list entry, with the vouchers of its log.
TBreakdownRow BreakdownRowOf(TLayerEntry&& entry, int icon);

struct TCostBreakdown {
    std::vector<TBreakdownRow> Receipts, Issues;
};

// FIFO: only issues above 0 count; each counted issue of the period gets
// one row (its value what the layers priced), the layers it opened are
// listed as receipts.
TCostBreakdown FifoBreakdown(TKltg& engine, const schema::CTORZS_Record& article, const QString& endDate,
                             const QString& siteFilter, const QString& jobMask);
// Weighted average: every receipt and issue the engine counts, of any quantity.
TCostBreakdown WeightedBreakdown(TKltg& engine, const schema::CTORZS_Record& article,
                                 const QString& endDate);

struct TBreakdownTotals {
    double InQuantity = 0, InValue = 0;
    std::optional<double> UnitPrice;  // none without receipt quantity
    double OutQuantity = 0;
    std::optional<double> OutValue;   // FIFO only
    double Elabe = 0;
};
// fifoElabe: the cost of the issues the caller hands over in FIFO mode.
TBreakdownTotals BreakdownTotals(const TCostBreakdown& breakdown, bool fifo, double fifoElabe);

} // namespace costs
