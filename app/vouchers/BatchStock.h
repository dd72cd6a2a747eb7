// The stock of one batch or serial number in one warehouse, counted from the
// batch and serial rows (BIZMIN) of the vouchers: receipts (direction 2) add
// and issues (direction 1) subtract, one piece a row in mode 1 (serial
// numbers), the absolute quantity in mode 2 (batches). Nothing is stored as
// a balance; these only read. The files are the caller's: their positions
// move.
#pragma once

#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/CTORZS.h"

#include <QString>

#include <map>

class TTopFile;

namespace vouchers {

constexpr int kCountPieces = 1;      // serial numbers: a row is a piece
constexpr int kSumQuantities = 2;    // batches: the rows' quantities

// Totals by group number (the text of the number) and their grand total.
struct TGroupTotals {
    std::map<QString, double> groups;
    double total = 0;
};
void AddToGroupTotal(int32_t group, double amount, TGroupTotals& totals);

// The warehouse (6 characters) whose stock a voucher's batch and serial
// rows of the article move: the header's external warehouse, else the
// article's own. The save writes them there and the checks before it count
// there.
const char* BatchWarehouse(const schema::BIZFEJ_Record& header, const schema::CTORZS_Record& article);

// The row is tied up: its label (LABFEJ key 1 from the row's voucher key and
// line) carries a reservation (FOGLAL key 6 from the label's identity), or
// else its item row exists and ties it (stock::ItemTiesBatchRow: valid with
// qualification 1, a delivery note not yet invoiced). A file given as null
// is not asked.
// Batch stock-taking: the batch's BIZMIN rows of the warehouse on the
// article's open delivery notes (ForEachOpenDeliveryNoteRow), by group
// number: an issue adds 1 (kCountPieces) or its quantity, a receipt
// subtracts them.
void SumDeliveryNoteBatchQuantities(const QByteArray& article, const QByteArray& warehouse, const QByteArray& charge,
                                    TGroupTotals& totals, int mode, TTopFile& biztet, TTopFile& bizmin);

bool IsBatchRowCommitted(const schema::BIZMIN_Record& row, TTopFile* labels, TTopFile* reservations,
                         TTopFile& biztet);

// The stock of the row's code in the row's warehouse, counting the rows of
// the row's article only. committed, while false, takes IsBatchRowCommitted
// of each counted row.
double GetChargeStock(const schema::BIZMIN_Record& row, bool& committed, TTopFile* labels, int mode,
                      TTopFile& bizmin, TTopFile& biztet, TTopFile* reservations);
// The same over the rows whose item row was fulfilled on or before the day
// (a "yyyy.mm.dd" text); a row without its item row is not counted.
double GetChargeStockToDate(const schema::BIZMIN_Record& row, bool& committed, TTopFile* labels,
                            const QString& dateText, int mode, TTopFile& bizmin, TTopFile& biztet,
                            TTopFile* reservations);
// Adds the counted amounts to the totals by the rows' group numbers
// (lokazon), leaving out rows whose item row was fulfilled after the limit
// (a date value; 0 none). A row without its item row raises
// EBorvikaException "Bizonylat tétel olvasás hiba".
void SumChargeQuantitiesByGroup(const schema::BIZMIN_Record& row, const char (&article)[8], TGroupTotals& totals,
                                bool& committed, double limit, int mode, TTopFile& bizmin, TTopFile& biztet,
                                TTopFile* labels, TTopFile* reservations);

// What the article's batches (BIZMIN key 2) hold: the batches never issued
// with their received total, and the batches issued in part with what is
// left of them. A batch whose receipts and issues differ by 0.001 or less
// was issued in full and is counted in neither.
struct TBatchCounts {
    int untouched = 0;
    double untouchedTotal = 0;
    int partlyIssued = 0;
    double partlyIssuedRemainder = 0;
};
TBatchCounts CountArticleBatches(const char (&article)[8], TTopFile& bizmin);

} // namespace vouchers
