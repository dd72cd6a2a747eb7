// The date and time texts of KOVA's edits: work times as "hh:nn" minutes,
// dates of the date edits as the suite's date texts ("yyyy.mm.dd", the
// empty date "0000.00.00").
#pragma once

#include <QDateTime>
#include <QString>

namespace kova::data {

// Hours (more than two digits when needed), ":" and the two-digit minutes.
QString MinutesToTimeText(int minutes);
// Characters 1-2 as hours, 4-5 as minutes, either 0 when it is no number.
int TimeTextToMinutes(const QString& text);
// The hour and minute of "hh:nn"; both 0 when either is no number.
struct TTimeParts {
    int Hour = 0;
    int Minute = 0;
};
TTimeParts DecodeTimeText(const QString& text);

// "0000.00.00" for an invalid time stamp and for the date value 0; the short
// form "mm.dd" of a date, but the whole empty mask for none.
QString DateToEditText(const QDateTime& value, bool monthAndDayOnly = false);
// The date of a date edit's text; invalid for the empty date and for a text
// that gives no date.
QDateTime EditTextToDate(const QString& text);
// "hh:nn" of the time of day.
QString KovaTimeToText(const QDateTime& value);
// Whether a list shows no date for the value: an invalid time stamp, the
// date value 0 (a time of day without its date) or the largest date.
bool IsNoListDate(const QDateTime& value);
// The date as "yyyy.mm.dd"; empty where a list shows no date.
QString DateToListText(const QDateTime& value);
// The date, " (Ma)" or " (Tegnap)" where it applies, a blank and the time.
QString KovaDateTimeToFriendlyText(const QDateTime& value);

} // namespace kova::data
