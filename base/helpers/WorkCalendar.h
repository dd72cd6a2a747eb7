// The work calendar of a business year: one 372-byte record, 12 months of
// 31 day slots, each the Hungarian initial of the weekday ("H", "K", "S",
// "C", "P", "o", "v"), upper case for a working day, lower case for a rest
// day, blank for a slot that is no date. The file is "NAPTAR" + the
// two-digit year + ".DAT" in the program folder.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

constexpr int WorkCalendarLength = 12 * 31;

// Monday to Friday working days, Saturday and Sunday rest days.
QByteArray DefaultWorkCalendar(int year);

QString WorkCalendarPath(const QString& programDir, const QString& yearText);

// Writes the calendar file anew; when it cannot be written, the message
// names the file and " mentés hiba " with the error code, and false.
bool SaveWorkCalendar(const QString& path, const QByteArray& days);

// Reads the calendar of the year (the first two characters of the year
// text) from the program folder into days; true when read. A missing or
// short file leaves days as they were and is reported as its path and
// " nyitás hiba": raised as EBorvikaException when raiseError, else shown.
bool LoadCalendar(const QString& yearText, QByteArray& days, bool raiseError);

// The day's mark is upper case: a working day.
bool IsWorkday(const QByteArray& days, int month, int day);

// The days the calendar holds from 1 January up to and including the day.
int CountCalendarDays(const QByteArray& days, int month, int day);

// The calendar of the four-digit year: its file in the program folder, else
// the weekday defaults.
QByteArray YearCalendar(int year);

// Steps the date forward one day at a time (month 13 is January of the next
// year, year 100 the next century), counting only days the calendar holds
// and, when workdaysOnly, only working days, until the count is reached; the
// start day itself is never counted. Past 31 December the days are those of
// the next year's calendar (YearCalendar), not the given year's again. A
// date whose month or day is 0 becomes year, month and day 0. A calendar
// without a day to count leaves the date as it was.
void AddCalendarDays(const QByteArray& days, uint8_t& century, uint8_t& year, uint8_t& month, uint8_t& day,
                     int count, bool workdaysOnly);
