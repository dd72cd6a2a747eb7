// The locale the suite shows numbers and dates in: Hungarian, unless the
// user's locale setting (LC_ALL, LC_NUMERIC, LANG) names a real locale of its
// own. A C or POSIX setting names none, so a bare desktop or Xvfb shows
// "24 900,00" as the users expect. Files keep their own formats: readers and
// writers of stored files use the C locale or QLocale::system(), never this.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// The locale for a setting's value ("hu_HU.UTF-8", "C.UTF-8", empty).
QLocale DisplayLocaleFor(const QString& setting);
// The setting that decides numbers: the first of LC_ALL, LC_NUMERIC, LANG set.
QString NumericLocaleSetting();
// Makes the display locale the default (QLocale()) of the process and, when
// TZ is unset, sets it to the system's zone file (":/etc/localtime": the
// same zone, read once instead of at every conversion); the program calls it
// once at start.
void UseDisplayLocale();
// The one form windows show a date in: the packed date's, year first with
// four digits ("2026.12.29", TPrfStdDates::DatumToStr), as the date fields
// show it and command files type it; empty for an invalid one.
QString DisplayedDateText(const QDate& day);
// The same with the time of day ("2026.12.29 10:05"), as file lists show a
// file's.
QString DisplayedDateTimeText(const QDateTime& moment);
// Set (true) on a plain field of a 3-byte date, which shows the date in the
// windows' form: a command file's date word fills it in the converter's
// "yy.mm.dd", the form the date is stored and typed in command files.
inline constexpr char kDate3FieldProperty[] = "date3Field";
// The field converter's text of a field of the type letter (TPrfStdFields)
// as it is drawn: a float ('n', 'd', "2490.00") with the display locale's
// decimal point, a 3-byte date ('b' or 'y', "26.12.29") with its century
// ("2026.12.29"; no date, "00.00.00", as "0000.00.00"), anything else (a
// text already in a locale's form among them) as it is. Only what is drawn
// changes: the cell, the record and a command file keep the converter's text.
QString DisplayedFieldText(char type, const QString& converted);
// The reverse for a number field's text as shown or typed ("1 200,5",
// "1200.5", "1.200,50"): the converter's form, '.' for the decimal point and
// no blanks among the digits ("1200.5"). Where both ',' and '.' stand, the
// last one is the decimal point and the other groups the thousands. A text
// that reads as no number, and any text of another type, comes back as it is.
QString FieldValueText(char type, const QString& shown);
