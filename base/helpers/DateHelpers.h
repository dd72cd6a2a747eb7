// Date helpers of the record files' dates: 3-byte and packed dates to date
// values and texts and back, and date arithmetic. A date value is days since
// 1899-12-30 with the time of day as its fraction; 0 is "no date". Date texts
// are "yyyy.mm.dd" (the short form "mm.dd"), times "hh:nn"; the empty date
// text is "0000.00.00". None of them raises but EncodeDateTimeParts and
// ParseDateRange.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QString>

#include <cstdint>

TDateTime YmdToDate(const Date3& date);
TDateTime CymdToDate(const PackedDate& date);
TDateTime CymdToDateParts(std::uint8_t century, const Date3& date);
void DateToYmd(TDateTime value, Date3& date);
PackedDate DateToCymd(TDateTime value);

QString YmdToText(const Date3& date);
QString CymdToText(const PackedDate& date);
QString DateToText(TDateTime value, bool monthAndDayOnly = false);
// The empty text for 0.
QString DateToTextOrEmpty(TDateTime value);
// Blanks are dropped; the year is read from characters 1-4, the month from
// 6-7, the day from 9-10. Anything that does not give a date gives 0.
TDateTime TextToDate(const QString& text);
// "yyyymmdd" into an 8-character field; eight blanks for 0 and -1.
void DateToFix8(TDateTime value, char* field);

QString DateTimeToText(TDateTime value, bool monthAndDayOnly = false);
QString TimeToText(TDateTime value);
// Minutes, ":" and two-digit seconds: 125 gives "2:05".
QString SecondsToText(int seconds);
// The date, "(Ma)" or "(Tegnap)" for today and yesterday, and the time.
QString DateTimeToFriendlyText(TDateTime value);
// Invalid parts raise EConvertError.
TDateTime EncodeDateTimeParts(int year, int month, int day, int hour, int minute, int second);

TDateTime FirstOfMonth(TDateTime value);
TDateTime LastOfMonth(TDateTime value);
int DaysInMonth(int year, int month);
int YearOfDate(TDateTime value);
int MonthOfDate(TDateTime value);
// The Monday of the week (Monday to Sunday) of the date; the time stays.
TDateTime MondayOfWeek(TDateTime value);

// "from-to" of two date texts.
QString DateRangeToText(TDateTime from, TDateTime to);
// Reads "yyyy.mm.dd-yyyy.mm.dd"; a text of 20 characters or fewer raises
// EBorvikaException "Hibás dátumtól-dátumig formátum".
void ParseDateRange(const QString& text, TDateTime& from, TDateTime& to);
