// What the batch page of the item manager shows of one article: customer
// orders, stock tied on open delivery notes, full and opened batches,
// supplier orders on the way and from them what is free or must be ordered,
// counted in batches; the article's batches with their stock and the
// movements of one batch across the business years. Reads only.
#pragma once

#include "schema/records/CTORZS.h"
#include "app/vouchers/BatchStock.h"

#include <QString>

#include <vector>

class TTopMan;

namespace itemmanager {

struct TBatchOptions {
    bool OpenedAsFull = false;     // "Bontott charge teljesként figyelembevéve"
    bool CountOnTheWay = false;    // "Az úton lévo, a készletben figyelembe véve"
    int OrderDateSource = 0;       // ERT rendeltdat
    int OnTheWayStatusByte = 0;    // ERT rendelvisz
};

struct TCustomerOrderRow {
    QString Order, Date, Partner, Name, Address;
    double Ordered = 0;
};

struct TSupplierOrderRow {
    QString Order, Date;
    bool OnTheWay = false;  // "S" shows "X"
};

struct TBatchStockRow {
    QString Batch, Warehouse;
    double Stock = 0;
    bool Found = false;
};

struct TMovementRow {
    QString Voucher, Partner;
    int Line = 0;
    double Quantity = 0;
    QString Date, Kind, Text, Warehouse;
    bool OwnValue = false;  // a delivery note row carrying its own value
};

struct TBatchSummary {
    bool BatchKept = false;
    double CustomerOrdered = 0;   // "Vevo rendelés:"
    double Reserved = 0;          // "Foglalt készlet:"
    vouchers::TBatchCounts Counts;
    double OnTheWay = 0;          // "Uton lévő:"
    double ToOrder = 0;           // "Rendelendő:"
    double Free = 0;              // "Szabad készlet:"
    QString Warning;              // said once by the page
    std::vector<TCustomerOrderRow> CustomerOrders;
    std::vector<TSupplierOrderRow> SupplierOrders;
    std::vector<TBatchStockRow> Batches;
    std::vector<TMovementRow> Movements;  // every item row of an article not kept by batch
};

// The summary of the article; the lists only when withLists.
TBatchSummary ComputeBatchSummary(TTopMan& man, const schema::CTORZS_Record& article, const TBatchOptions& options,
                                  bool withLists);

// Free stock and what to order, in batches, from the counts and orders.
void CountFreeAndToOrder(TBatchSummary& summary, const TBatchOptions& options);

// "Teljesítés" of a supplier order line by ERT rendeltdat.
QString SupplierOrderDate(TTopMan& man, const QByteArray& order, uint8_t line, const uint8_t* header,
                          int dateSource);

// The movements of the batch in the warehouse over every business year,
// oldest first; kindTexts are the texts of direction 1 and 2.
std::vector<TMovementRow> BatchMovements(TTopMan& man, const QByteArray& article, const QString& batch,
                                         const QString& warehouse, const QStringList& kindTexts);

// "Partner:" and "Cím:" of a movement: the partner's name; post code, city
// and street separated by blanks. Empty for an unknown partner.
struct TPartnerLines {
    QString Name, Address;
};
TPartnerLines PartnerLines(TTopMan& man, const QString& partnerCode);

} // namespace itemmanager
