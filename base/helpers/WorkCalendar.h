// The work calendar of a business year: one 372-byte record, 12 months of
// 31 day slots, each the Hungarian initial of the weekday ("H", "K", "S",
// "C", "P", "o", "v"), upper case for a working day, lower case for a rest
// day, blank for a slot that is no date. The file is "NAPTAR" + the
// two-digit year + ".DAT" in the program folder.
#pragma once

#include <QByteArray>
#include <QString>

constexpr int WorkCalendarLength = 12 * 31;

// Monday to Friday working days, Saturday and Sunday rest days.
QByteArray DefaultWorkCalendar(int year);

QString WorkCalendarPath(const QString& programDir, const QString& yearText);

// Writes the calendar file anew; when it cannot be written, the message
// names the file and " mentés hiba " with the error code, and false.
bool SaveWorkCalendar(const QString& path, const QByteArray& days);
