// The scheduling of supplier orders (KESZ17): the open orders whose date of
// ERT "rendelvdat" (datum1, datum2 or datum3; 0 none) is past, today or
// within some days, moving that date, and an order's lines with their
// dispositions and what each line still expects.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "schema/records/RENFUJ.h"
#include "schema/records/RENTUJ.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class TTopFile;
class TTopMan;

namespace followup {

// The choices of "Rendelések:", in the order of the drop-down.
enum class TScheduleChoice { Overdue = 0, DueToday = 1, DueWithin = 2 };

// The filter of the open orders (stat 2 to 4) of the choice over the order
// date chosen by dateField; dates written "yyyy.mm.dd" whatever the
// desktop locale. Empty for dateField 0 (every order), or one above 3.
QString ScheduleFilter(uint8_t dateField, TScheduleChoice choice, const PackedDate& today, int days);

struct TScheduledOrder {
    QByteArray number;    // 8
    QByteArray supplier;  // 6
    QString date;         // "yyyy.mm.dd"; empty without one
};

// The orders of the filter in key order; the file's filter is put back.
std::vector<TScheduledOrder> LoadScheduledOrders(TTopFile& renfuj, uint8_t dateField, TScheduleChoice choice,
                                                 const PackedDate& today, int days);

// The order date chosen by dateField with its century; empty for 0 or an
// unset date.
QString ScheduledDateText(const schema::RENFUJ_Record& order, uint8_t dateField);

// A typed date text as a day; none for a text that is no date.
std::optional<TDateTime> TypedDay(const QString& text);
// The same as a 3-byte date (the years 1980 to 2079).
std::optional<Date3> TypedDate3(const QString& text);

// Stores the typed date into the order's date of dateField. A text that is
// no date is refused with message and the stored date stays; dateField 0
// stores nothing. False with message when refused or the order is missing.
bool StoreScheduledDate(TTopFile& renfuj, const QByteArray& order, uint8_t dateField, const QString& typed,
                        QString& message);

// The highest disposition sequence of the line; 0 without dispositions.
uint8_t LastDispositionSequence(TTopFile& diszpo, const QByteArray& order, uint8_t line);
// The date of the line's disposition of that sequence; none when missing.
std::optional<TDateTime> DispositionDate(TTopFile& diszpo, const QByteArray& order, uint8_t line, uint8_t sequence);
// Stores the date into the disposition. A date 0 is refused; false with
// message when refused or the disposition is missing.
bool StoreDispositionDate(TTopFile& diszpo, const QByteArray& order, uint8_t line, uint8_t sequence,
                          TDateTime date, QString& message);

// What the line still expects: 0 at stat 5 or above; else its expected
// dispositions (the ordered quantity when they give 0) less the rows linked
// to it, never below 0.
double ExpectedQuantity(TTopMan& man, const schema::RENFUJ_Record& order, const schema::RENTUJ_Record& line);

// A row of the order's items: one per disposition sequence of a line.
struct TOrderItemRow {
    QByteArray order;  // 8
    uint8_t line = 0;
    uint8_t sequence = 0;
    QString article;
    QString name;
    double ordered = 0;
    double expected = 0;
    QString date;  // "yyyy.mm.dd"; empty when that sequence is missing
};

// The supplier's name, postal code, town and street; empty when the order
// or the supplier is missing.
QString SupplierText(TTopMan& man, const QByteArray& order);
// The lines 1 to tetdb of the order whose line and article exist and which
// have dispositions, each with a row per sequence 1 to the last one.
std::vector<TOrderItemRow> OrderItemRows(TTopMan& man, const QByteArray& order);

} // namespace followup
