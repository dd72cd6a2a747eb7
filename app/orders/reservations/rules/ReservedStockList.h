// "Foglalt készletek listája": the reserving delivery notes (type 12,
// qualification 1, valid) fulfilled within a period, partner by partner in
// the order of their fulfilment dates, each with its lines at gross value
// and its total. Notes whose header flag bit 3 is set are left out.
#pragma once

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

class TF1Book6;
class TTopMan;

namespace orders {

struct TReservedNote {
    char partner[6];
    uint8_t fulfilment[4];  // date4
    uint8_t voucherKey[12];
};

// The notes listed for the period, in partner and fulfilment-date order.
std::vector<TReservedNote> ReservedNotes(TTopMan& man, const QDate& from, const QDate& to);

struct TReservedListOptions {
    QString title;
    QDate from, to;
    bool paginate = false;
    int quantityDecimals = 0;
    int valueDecimals = 0;  // rounding of the gross values (kpkerekit)
};

// Writes the list into the book's current sheet.
void WriteReservedStockList(TF1Book6& book, TTopMan& man, const TReservedListOptions& options);

} // namespace orders
