// The reservations' carry-over into the new year, without windows. A
// reservation is a live type-12 delivery note qualified 1 ("foglalás")
// whose number begins with the current year's prefix (key-0 order: the
// walk ends at the first number of another prefix).
// - The carry-over saves each one in the new year through the voucher save
//   (stock, reservations and batch rows booked there) under the new
//   prefix, dated 1 January, referring to the old one, and takes the old
//   one's tour number over; the whole run is one record-file transaction:
//   a refused save, a minus stock or a stop leaves nothing in either year.
// - The removal deletes the carried ones of the new year again (those of
//   1 January only), each in its own transaction, without reversing their
//   stock: the reserved stock must be rebuilt afterwards.
#pragma once

#include "app/vouchers/VoucherSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class TTopMan;

namespace yearend {

// What a run asks and tells between two reservations.
struct TReservationProgress {
    // True when the user asked to stop.
    std::function<bool()> stopped;
    // The share done (0..100) and the trimmed number of the one at hand.
    std::function<void(int percent, const QString& number)> step;
};

struct TReservationRun {
    int done = 0;          // carried or removed
    bool stopped = false;  // ended by the stop; a carry-over then kept nothing
    QStringList messages;  // what went wrong with single vouchers
    QString failure;       // why a carry-over ended without keeping anything
};

// settings: the saver's copy; its type-12 prefix is blanked here so that
// the carried number stays. newYear: four digits.
TReservationRun CarryReservations(TTopMan& current, TTopMan& next, vouchers::TVoucherSettings settings,
                                  const QByteArray& currentPrefix, const QByteArray& nextPrefix, int newYear,
                                  const TReservationProgress& progress);

// The carried reservations of the prefix in the new year (four digits).
TReservationRun RemoveCarriedReservations(TTopMan& current, TTopMan& next, const QByteArray& nextPrefix,
                                          int newYear, const TReservationProgress& progress);

} // namespace yearend
