// The due time of a reminder from what the editor and the snooze take: a
// clock text "hh:nn" whose hours may pass 24.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace kova::reminders {

enum ReminderDueKind { rdAtTime = 0, rdAfterSpan = 1 };

// "Adott időpontban": the date at the text's time of day, whole days of the
// text dropped (25:00 is 01:00 of the date). "Megadott idő múlva": now and
// the text's whole span (25:00 a day and an hour on).
QDateTime ReminderDueTime(int kind, const QDate& date, const QString& clockText, const QDateTime& now);

}  // namespace kova::reminders
