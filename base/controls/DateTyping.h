// Where the digits typed into a date field land over its shown text.
#pragma once

#include <QString>

struct TTypedDate {
    QString Text;  // "CCYY.MM.DD", the shown digits where none were typed
    int Cursor;    // after the last digit typed; 10 when the date is whole
};

// The digits fill from the first digit the field lets the user change (at
// firstTypable: 0, 2 or 5). A run that cannot be a month and day (or a
// year, month and day) there is taken from the century on, so a whole date
// typed over a field that shows only its month and day is that date.
TTypedDate PlaceTypedDateDigits(const QString& shown, const QString& digits, int firstTypable);
