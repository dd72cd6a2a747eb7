// The stock quantity and value list KESZ08: per article the opening stock,
// the receipts, the issues (split by whether the buyer holds a tax number or
// an excise licence) and the other increases and decreases of the PARAM
// file's movement codes, for the whole warehouse set (slot 0) and for each
// warehouse of it (slot k, the k-th code in key order).
#pragma once

#include "app/stock/WarehouseSet.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

namespace stocklists {

// The six sums of a slot, both in quantity and in value.
enum TStockSum { kOpening = 0, kReceipts, kIssuesNoTaxNumber, kIssuesTaxNumber, kOtherDecreases, kOtherIncreases };
constexpr int kStockSums = 6;

struct TStockSlot {
    std::array<double, kStockSums> Q{};
    std::array<double, kStockSums> V{};
};

// The sorted codes of the run's set: the blank code belongs to every set
// except one that lists "SPACE" for a user who may not use it.
std::vector<QByteArray> StockListCodes(const stock::TWarehouseSet& set);

// The sheet names of one kind: with fewer than 2 codes one sheet named after
// the code ("DEF" for the blank one); else "SUM" and a sheet per code.
std::vector<QByteArray> StockListSheets(const std::vector<QByteArray>& codes);

struct TSlotSide {
    int Slot = 0;
    int Side = 1;
    bool operator==(const TSlotSide&) const = default;
};

// Where an item adds: the whole set unless the voucher partner is a
// warehouse (a transfer); with 2 or more codes also the sheet of its
// warehouse R (the header's, else the article's) with side +1, and the
// sheet of a warehouse partner with side -1. A code naming no sheet adds
// to no warehouse slot.
std::vector<TSlotSide> StockItemSlots(const std::vector<QByteArray>& codes, const QByteArray& routing,
                                      bool partnerIsWarehouse, const QByteArray& partnerCode);

// Where an issue counts: to a buyer without or with a tax number (or
// excise licence), or nowhere.
enum class TStockBuyer { Untaxed, Taxed, Uncounted };

struct TStockItem {
    uint8_t Type = 0;    // the voucher type
    int Direction = 0;   // the movement code's: +1 in, -1 out
    uint16_t Code = 0;   // the movement code
    PackedDate Date{};
    double Quantity = 0;  // in the article's unit
    TStockBuyer Buyer = TStockBuyer::Untaxed;
};

struct TStockRules {
    uint16_t OpeningCode = 0;
    PackedDate From{};
    std::set<uint16_t> OtherIncreases, OtherDecreases;
};

// The value of an item for a sign: the voucher's amount or a price times
// the quantity, by the valuation chosen for it.
class TStockValuer {
public:
    virtual ~TStockValuer() = default;
    virtual double Value(const TStockItem& item, int sign, bool opening) const = 0;
};

// Adds an item to a slot with its side.
void AddStockItem(TStockSlot& slot, const TStockItem& item, int side, const TStockRules& rules,
                  const TStockValuer& valuer);

// The buyer test: an article of type 0 by the partner's tax number, any
// other by the excise-licence extension field when partner fields are on;
// with them off the issue of such an article counts nowhere.
TStockBuyer StockBuyer(int articleType, const QByteArray& taxNumber, bool partnerFields,
                       const QByteArray& exciseField);

// The valuation index of an item: the opening choice for opening stock; the
// issue choice for types 1, 3, 5, 12, the receipt choice for 2, 4, 7, 9, 13,
// else 0 (the voucher's amount).
int StockValuationChoice(bool opening, uint8_t type, int openingChoice, int receiptChoice, int issueChoice);

// 0 the amount, 1..8 the special price of that number, 9 the on-line cost.
double StockValue(int choice, int sign, double amount, double quantity, const std::array<float, 8>& prices,
                  double onlineUnitCost);

// Columns 3..11 of the quantity and value sheets over six sums: opening,
// receipts, other increases, all receipts, issues with and without a tax
// number, other decreases, all issues, closing.
std::array<double, 9> StockListColumns(const std::array<double, kStockSums>& x);

// The ten column pairs of the combined sheet (quantity, then value):
// opening, receipts, other increases, all receipts, issues with and without
// a tax number, both issues, other decreases, all issues, closing.
std::array<double, 10> StockCombinedColumns(const std::array<double, kStockSums>& x);

// A row is written only when some opening, receipt or issue sum is not 0.
bool StockListShowsQuantityRow(const TStockSlot& slot);
bool StockListShowsValueRow(const TStockSlot& slot);

} // namespace stocklists
