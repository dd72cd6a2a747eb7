/*
 * Works out, per warehouse, how much of an article can still be reserved, and writes or deletes
 * reservation records in FOGLAL. LoadReservationRows adds up stock from AKESZL and reservations
 * from FOGLAL, and Complete turns the sums into free and suggested quantities. Reserve checks a
 * request against a row loaded that way, so the rows have to be loaded again after an insert or
 * delete to show the new state. The smallest free quantity lives in the caller's TReservationList
 * and carries over from row to row and call to call.
 */
#include "app/orders/supplier/rules/Reservations.h"

#include "app/vouchers/RecordOps.h"
#include "base/core/TRst.h"
#include "base/helpers/DateHelpers.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/FOGLAL.h"

#include <cstring>
#include <map>

namespace supplierorders {

namespace {

namespace op = engine::op;
namespace ops = vouchers::ops;

// Both dates hold century, year, month and day in that order, one byte apiece, so a byte
// comparison is a date comparison.
bool Before(const uint8_t (&date4)[4], const PackedDate& today)
{
    return std::memcmp(date4, &today, 4) < 0;
}

// The running-total stock records of the article, warehouse by warehouse.
std::map<QByteArray, double> StockByWarehouse(TTopMan& man, const QByteArray& article)
{
    std::map<QByteArray, double> stock;
    uint8_t key[255] = {};
    std::memcpy(key, article.constData(), 8);
    schema::AKESZL_Record record{};
    TTopFile* akeszl = man.Akeszl();
    for (bool found = akeszl->btrv(op::kGetGreaterOrEqual, &record, 2, key);
         found && std::memcmp(record.cikk, article.constData(), 8) == 0;
         found = akeszl->btrv(op::kGetNext, &record, 2, key))
        if (record.kod == 0)
            stock[QByteArray(record.raktar, 6)] += record.menny;
    return stock;
}

// Needs row.stock set and both sums final. With smallestFree at 10, stock 8, others 3 and own 1,
// available is 5, smallestFree drops to 5, free is 4 and suggested 4; a next row with 20 available
// and nothing own is still suggested 5.
void Complete(TReservationRow& row, TReservationList& list)
{
    const double available = *row.stock - row.others;
    list.smallestFree = std::min(list.smallestFree, available);
    row.free = available - row.own;
    row.suggested = list.smallestFree - row.own;
}

} // namespace

std::vector<TReservationRow> LoadReservationRows(TTopMan& man, TReservationList& list)
{
    const QByteArray article = ops::FixedCode(list.article, 8);
    std::vector<TReservationRow> rows;
    TTopFile* foglal = man.Foglal();
    if (list.byHand) {
        // By hand the warehouses come from stock, so one that has reservations but no stock record
        // gets no row.
        for (const auto& [warehouse, stock] : StockByWarehouse(man, article)) {
            TReservationRow row;
            row.warehouse = warehouse;
            row.stock = stock;
            uint8_t key[255] = {};
            std::memcpy(key, article.constData(), 8);
            std::memcpy(key + 8, warehouse.constData(), 6);
            schema::FOGLAL_Record record{};
            for (bool found = foglal->btrv(op::kGetGreaterOrEqual, &record, 5, key);
                 found && std::memcmp(record.cikk, article.constData(), 8) == 0
                 && std::memcmp(record.raktar, warehouse.constData(), 6) == 0;
                 found = foglal->btrv(op::kGetNext, &record, 5, key)) {
                // A reservation that ends today is still counted. The delete gets a buffer of its
                // own, so key stays as the walk left it for the next kGetNext.
                if (record.autovege == 1 && Before(record.vdatum, list.today)) {
                    uint8_t none[255] = {};
                    foglal->btrv(op::kDelete, &record, 5, none);
                    continue;
                }
                // The user's own quantity is all of his records here.
                (std::memcmp(record.bszam, list.holder.constData(), 8) == 0 ? row.own : row.others) += record.menny;
            }
            Complete(row, list);
            rows.push_back(row);
        }
        return rows;
    }
    const std::map<QByteArray, double> stock = StockByWarehouse(man, article);
    uint8_t key[255] = {};
    std::memcpy(key, article.constData(), 8);
    schema::FOGLAL_Record record{};
    for (bool found = foglal->btrv(op::kGetGreaterOrEqual, &record, 5, key);
         found && std::memcmp(record.cikk, article.constData(), 8) == 0;
         found = foglal->btrv(op::kGetNext, &record, 5, key)) {
        const QByteArray warehouse(record.raktar, 6);
        // Index 5 runs by article and warehouse, so the records of a warehouse are adjacent and a
        // change of code starts a new row.
        if (rows.empty() || rows.back().warehouse != warehouse) {
            rows.push_back({});
            rows.back().warehouse = warehouse;
        }
        TReservationRow& row = rows.back();
        // Order numbers are compared trimmed, so setOrders has to hold them without padding.
        if (list.setOrders.contains(QByteArray(record.bszam, 8).trimmed()))
            row.others += record.menny;
        else
            row.own += record.menny;
    }
    // A second pass, because Complete needs the finished sums. A warehouse without stock keeps
    // stock empty, and free and suggested at 0.
    for (TReservationRow& row : rows)
        if (const auto found = stock.find(row.warehouse); found != stock.end()) {
            row.stock = found->second;
            Complete(row, list);
        }
    return rows;
}

bool Reserve(TTopMan& man, const TReservationList& list, const TReservationRow& row, double quantity,
             TDateTime endDate, bool automaticEnd, QString& message)
{
    message.clear();
    if (!list.byHand || quantity <= 0)
        return false;
    // The margin lets a request for exactly the free quantity pass despite floating-point
    // rounding.
    if (quantity > row.free + 1e-9) {
        message = Tr(QStringLiteral("rsFoglalTobb=A foglalás nem lehet több a szabad mennyiségnél (%1)"))
                      .arg(row.free, 0, 'f', 2);
        return false;
    }
    if (endDate <= 0) {
        message = Tr(QStringLiteral("rsHibasDatum=Hibás dátum"));
        return false;
    }
    auto record = schema::FOGLAL_Record{};
    std::memcpy(record.raktar, ops::FixedCode(row.warehouse, 6).constData(), 6);
    std::memcpy(record.cikk, ops::FixedCode(list.article, 8).constData(), 8);
    std::memcpy(record.bszam, list.holder.constData(), 8);
    record.menny = float(quantity);
    const PackedDate end = DateToCymd(endDate);
    std::memcpy(record.vdatum, &end, 4);
    record.autovege = automaticEnd ? 1 : 0;
    uint8_t key[255] = {};
    if (!man.Foglal()->btrv(op::kInsert, &record, 0, key)) {
        message = man.Foglal()->StatusText();
        return false;
    }
    return true;
}

void DeleteUserReservations(TTopMan& man, const QByteArray& holder, const QByteArray& article)
{
    TTopFile* foglal = man.Foglal();
    const QByteArray code = article.isEmpty() ? QByteArray() : ops::FixedCode(article, 8);
    for (;;) {
        // Each round looks up the first match again instead of stepping on from a deleted record.
        // An empty article leaves zeros after the holder, which finds the holder's first record
        // whatever its article.
        uint8_t key[255] = {};
        std::memcpy(key, holder.constData(), 8);
        if (!code.isEmpty())
            std::memcpy(key + 8, code.constData(), 8);
        schema::FOGLAL_Record record{};
        if (!foglal->btrv(op::kGetGreaterOrEqual, &record, 1, key) || std::memcmp(record.bszam, holder.constData(), 8) != 0
            || (!code.isEmpty() && std::memcmp(record.cikk, code.constData(), 8) != 0))
            return;
        uint8_t none[255] = {};
        // A failed delete has to end the loop, or the same record would be found again without
        // end.
        if (!foglal->btrv(op::kDelete, &record, 1, none))
            return;
    }
}

} // namespace supplierorders
