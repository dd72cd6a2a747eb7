/*
 * Derives the business year's bounds from the month and day fields of the own-company record and a
 * calendar year, then places dates against them. The variants without a year argument take it from
 * the program settings and pass it to the "Of" methods; the date and text variants convert that
 * packed result. Nothing is cached, so a changed record or setting takes effect on the next call.
 */
#include "base/tables/BusinessYear.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/tables/OwnCompany.h"

namespace {

int DayPlace(int month, int day)
{
    // Orders days within a year without a calendar: 31 January gives 62 and 1 February 63. Gaps
    // after shorter months do no harm, as the values are only compared.
    return month * 31 + day;
}

int StartPlace()
{
    const TOwnCompanyRecord& rec = OwnCompanyRecord();
    return DayPlace(rec.kezdho, rec.kezdnap);
}

bool SpansTwoYears()
{
    const TOwnCompanyRecord& rec = OwnCompanyRecord();
    // A period from 1 July to 30 June compares 216 with 218 and spans two years; 1 January to 31
    // December compares 403 with 32 and does not.
    return DayPlace(rec.vegho, rec.vegnap) < StartPlace();
}

PackedDate MakeDate(int year, int month, int day)
{
    return PackedDate{static_cast<uint8_t>(year / 100), static_cast<uint8_t>(year % 100),
                      static_cast<uint8_t>(month), static_cast<uint8_t>(day)};
}

void CheckPeriod()
{
    const TOwnCompanyRecord& rec = OwnCompanyRecord();
    const auto inRange = [](int value, int high) { return value >= 1 && value <= high; };
    if (!inRange(rec.kezdho, 12) || !inRange(rec.vegho, 12) || !inRange(rec.kezdnap, 31)
        || !inRange(rec.vegnap, 31))
        throw EBorvikaException(Tr(QStringLiteral("rsGazdEvError=Hibás gazdasági év időszak beállítás!")));
}

} // namespace

void TPrfStdBusinessYear::YearStartDatumOf(PackedDate& date, int year)
{
    const TOwnCompanyRecord& rec = OwnCompanyRecord();
    date = MakeDate(year, rec.kezdho, rec.kezdnap);
}

void TPrfStdBusinessYear::YearStartDatum(PackedDate& date)
{
    YearStartDatumOf(date, PrgIni().Year());
}

void TPrfStdBusinessYear::YearEndDatumOf(PackedDate& date, int year)
{
    // Must come before SpansTwoYears, which would compare zero or out-of-range fields without
    // complaint.
    CheckPeriod();
    const TOwnCompanyRecord& rec = OwnCompanyRecord();
    date = MakeDate(SpansTwoYears() ? year + 1 : year, rec.vegho, rec.vegnap);
}

void TPrfStdBusinessYear::YearEndDatum(PackedDate& date)
{
    YearEndDatumOf(date, PrgIni().Year());
}

TDateTime TPrfStdBusinessYear::YearStartDate()
{
    PackedDate date;
    YearStartDatum(date);
    return TPrfStdDates::DatumToDate(date);
}

TDateTime TPrfStdBusinessYear::YearEndDate()
{
    PackedDate date;
    YearEndDatum(date);
    return TPrfStdDates::DatumToDate(date);
}

void TPrfStdBusinessYear::YearStartText(QString& text)
{
    PackedDate date;
    YearStartDatum(date);
    text = TPrfStdDates::DatumToStr(date);
}

void TPrfStdBusinessYear::YearEndText(QString& text)
{
    PackedDate date;
    YearEndDatum(date);
    text = TPrfStdDates::DatumToStr(date);
}

int TPrfStdBusinessYear::BusinessYearOf(const PackedDate& date)
{
    if (date.Month + date.Day == 0)
        throw EBorvikaException(Tr(QStringLiteral("rsDataInvalid=Érvénytelen adat")) + QStringLiteral(": ")
                                + TPrfStdDates::DatumToStr(date));
    int year = date.Century * 100 + date.Year;
    // With a 1 July start, 15 March 2000 has place 108, below 218, so it belongs to 1999 and the
    // result is 99. Subtracting from the full year keeps the turn of the century right.
    if (DayPlace(date.Month, date.Day) < StartPlace())
        --year;
    return year % 100;
}

void TPrfStdBusinessYear::MoveIntoBusinessYear(PackedDate& date)
{
    if (!SpansTwoYears())
        return;
    int year = PrgIni().Year();
    // The date's own year is ignored. With business year 2023 starting on 1 July, 10 October
    // becomes 2023 and 15 March becomes 2024.
    if (DayPlace(date.Month, date.Day) < StartPlace())
        ++year;
    date.Century = static_cast<uint8_t>(year / 100);
    date.Year = static_cast<uint8_t>(year % 100);
}

bool TPrfStdBusinessYear::InBusinessYear(const PackedDate& date)
{
    const TOwnCompanyRecord& rec = OwnCompanyRecord();
    const int year = PrgIni().Year();
    const PackedDate start = MakeDate(year, rec.kezdho, rec.kezdnap);
    const PackedDate end = MakeDate(SpansTwoYears() ? year + 1 : year, rec.vegho, rec.vegnap);
    const TDateTime value = TPrfStdDates::DatumToDate(date);
    // Both the first and the last day count as inside.
    return TPrfStdDates::DatumToDate(start) <= value && value <= TPrfStdDates::DatumToDate(end);
}

TPrfStdBusinessYear& BusinessYear()
{
    static TPrfStdBusinessYear procedures;
    return procedures;
}
