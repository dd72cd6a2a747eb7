// "Raktár feltöltés": the open rows of the entered customer orders (type 10
// qualified 7) delivered from the warehouses' free stock (distribution), or
// summed per article into what is still to be bought (supplier-order
// preparation). Loading only reads; the vouchers a run makes are saved in
// one transaction with the order rows they serve.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/core/TPrfStdDates.h"
#include "base/records/RecordClaim.h"

#include <QByteArray>
#include <QString>

#include <vector>

class TTopMan;

namespace orders {

constexpr uint8_t kPreparedPurchase = 253;
// Lines of one voucher a run makes; the rest go on the next voucher.
constexpr int kDistributionLines = 250;

// One proposal of the distribution: an open order row in one warehouse.
struct TDistributionRow {
    QByteArray article, articleName, partner, partnerName, warehouse;
    double open = 0;      // what the order row still asks for
    double free = 0;      // the warehouse's free stock left for this row
    double listedFree = 0;  // the warehouse's free stock of the article as the list read it
    double proposal = 0;  // what goes out (typed by the user)
    double price = 0;     // unit price ("rendérték"), else 0
    QByteArray order;     // the order number, 8
    uint8_t rowKey[vouchers::kRowKeyLength] = {};
    Date3 date;  // the row's delivery date
    bool inPeriod = false;
};

// The open rows of entered orders, one row per warehouse holding a stock
// record of the article, in article order. A row's proposals over all
// warehouses never exceed what it leaves open: a warehouse proposes the
// rest when its free stock covers it and the row's date lies in the period.
std::vector<TDistributionRow> LoadDistribution(TTopMan& man, const PackedDate& from, const PackedDate& to);

// A proposal typed into row edited: the free stock passes down to the next
// rows of the same article and warehouse, each proposing what it may.
void PassDownFreeStock(std::vector<TDistributionRow>& rows, size_t edited);

// One article of the supplier-order preparation.
struct TPurchaseRow {
    QByteArray article, articleName;
    QByteArray supplier, supplierName;  // the main supplier, else SYSTEM "ügyf"
    double ordered = 0;  // on the open entered orders
    double free = 0;     // free stock over all warehouses
    double onOrder = 0;  // expected on supplier orders and prepared vouchers
    double proposal = 0;
    QByteArray orders;  // order numbers, blank between
};

// Every article of the open entered orders with what it still needs
// (ordered - free - on order, not below 0), in article order.
std::vector<TPurchaseRow> LoadPurchase(TTopMan& man);

// What a run saved, and its refusal.
struct TDistributionRun {
    std::vector<vouchers::THeader> saved;
    QString failure;
    // The order rows another workstation served or changed since the list
    // was read, and those cut because it took their free stock meanwhile.
    TPassedOver passedOver;
};

// Delivery notes (type 12) from the rows with a proposal inside the
// period: one per partner and warehouse, at most 250 lines; each line
// serves its own order row. Inside the run's transaction each row is read
// again: one whose open quantity is no longer the listed one, or that is
// closed, is passed over; the lines of an article in a warehouse take no
// more than is free of it now, beyond that only as far as their proposals
// went beyond the free stock listed, the later lines cut first.
TDistributionRun SaveDistribution(TTopMan& man, const std::vector<TDistributionRow>& rows,
                                  vouchers::TVoucherSettings settings);
// Prepared purchase vouchers (type 10 qualified 253), one per supplier, at
// most 250 lines.
TDistributionRun SavePurchase(TTopMan& man, const std::vector<TPurchaseRow>& rows,
                              vouchers::TVoucherSettings settings);

} // namespace orders
