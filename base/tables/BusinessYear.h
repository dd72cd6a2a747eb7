// The business year: its start and end, the business year of a date, and a
// date moved into the current business year. The period is the start and
// end day of the own-company record; it spans two calendar years when the
// end lies before the start. The current business year is that of the
// program settings. A day's place in a year is compared as month * 31 + day.
// These belong with the standard procedures; they live here because they
// read the own-company record.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QString>

class TPrfStdBusinessYear {
public:
    static void YearStartDatumOf(PackedDate& date, int year);
    static void YearStartDatum(PackedDate& date);
    // EBorvikaException "Hibás gazdasági év időszak beállítás!" for a period
    // that is no period.
    static void YearEndDatumOf(PackedDate& date, int year);
    static void YearEndDatum(PackedDate& date);
    static TDateTime YearStartDate();
    static TDateTime YearEndDate();
    static TDateTime BusinessYearStart() { return YearStartDate(); }
    static TDateTime BusinessYearEnd() { return YearEndDate(); }
    static void YearStartText(QString& text);
    static void YearEndText(QString& text);
    // The two-digit business year holding the date; EBorvikaException
    // "Érvénytelen adat: ..." for a date without month and day.
    static int BusinessYearOf(const PackedDate& date);
    // With a period over two calendar years, puts the day of the year into
    // the current business year; a calendar-year period leaves it alone.
    static void MoveIntoBusinessYear(PackedDate& date);
    // An impossible date raises EConvertError.
    static bool InBusinessYear(const PackedDate& date);
};

// The business-year procedures, as PrfStd() gives the others.
TPrfStdBusinessYear& BusinessYear();
