// Reserving by hand ("Készlet foglalás"): the rows of an article per
// warehouse with its stock, what others and the user reserved, the free
// quantity and the suggestion; the user's reservations made and dropped.
// ERT foglaltip 1 lets the user reserve; 0 only shows the customer orders'
// reservations.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

class TTopMan;

namespace supplierorders {

struct TReservationRow {
    QByteArray warehouse;          // 6
    std::optional<double> stock;   // none: no stock record (regime 0 shows "-")
    double others = 0;             // regime 0: the set's orders
    double own = 0;                // regime 0: the others
    double free = 0;               // stock less others, less own
    double suggested = 0;          // the smallest free so far less own
};

struct TReservationList {
    QByteArray article;
    QByteArray holder;           // the user's: "#####" and the number
    double needed = 0;
    double smallestFree = 0;     // kept over the rows and the reloads
    bool byHand = true;          // ERT foglaltip 1
    QList<QByteArray> setOrders; // regime 0: the request set's order numbers
    PackedDate today;
};

// The rows anew; in regime 1 a lapsed reservation (automatic end, end date
// before today) is deleted on the way.
std::vector<TReservationRow> LoadReservationRows(TTopMan& man, TReservationList& list);

// Reserves quantity of the row's warehouse for the user until the end
// date; refused (message, nothing written) when the quantity is not above
// 0, above the row's free quantity, or the date is no date.
bool Reserve(TTopMan& man, const TReservationList& list, const TReservationRow& row, double quantity,
             TDateTime endDate, bool automaticEnd, QString& message);
// Every reservation of the user's holder for the article (every
// warehouse); with an empty article every one of the holder.
void DeleteUserReservations(TTopMan& man, const QByteArray& holder, const QByteArray& article);

} // namespace supplierorders
