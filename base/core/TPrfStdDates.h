// Standard procedures of packed dates, date texts and time values.
//
// A packed date is 4 bytes: century (19, 20), year mod 100, month, day; all
// zero is "no date". Packed dates compare byte by byte (CompareBytes), never
// as integers. A 3-byte date is year mod 100, month, day; its century is 19
// above year 79, else 20. A date value is days since 1899-12-30 (fraction =
// time of day). Date texts are always year first with "." between two-digit
// parts ("yyyy.mm.dd"), whatever the desktop locale.
#pragma once

#include <QString>

#include <cstdint>

#pragma pack(push, 1)
struct PackedDate {
    uint8_t Century = 0;
    uint8_t Year = 0;
    uint8_t Month = 0;
    uint8_t Day = 0;
};
struct Date3 {
    uint8_t Year = 0;
    uint8_t Month = 0;
    uint8_t Day = 0;
};
#pragma pack(pop)
static_assert(sizeof(PackedDate) == 4 && sizeof(Date3) == 3);

using TDateTime = double;

class TPrfStdDates {
public:
    static constexpr QChar DateSeparator = u'.';

    static int CenturyOf(int twoDigitYear);
    static QString CenturyText(int twoDigitYear);
    // "2007. Január 1. - Március 31." style text of a period: startYear < 0
    // leaves the year out, endYear 255 means no end, endMonth >= 128 no end
    // date; months 1-12 give the full, 13-24 the short month names.
    static QString PeriodText(int startYear, int startMonth, int startDay, int endYear,
                              int endMonth, int endDay);

    // The 4 bytes at the pointer as a little-endian 32-bit integer.
    static int32_t LongAt(const void* bytes);
    // 0 for "no date" (a zero year, month or day); an impossible date
    // raises EConvertError.
    static TDateTime DatumToDate(const PackedDate& date);
    static TDateTime DatumToDate(int32_t packed);
    static TDateTime DatumAtToDate(const void* bytes);
    static void DateToDatum(PackedDate& date, TDateTime value);
    static PackedDate ToPacked(const Date3& date);

    // Today's forms, read by many callers; written at start-up.
    static Date3 Today3;
    static PackedDate Today;
    static uint8_t TodayCentury;
    static void SetToday();

    static QString Datum3ToStr(const Date3& date);       // "yy.mm.dd"
    static QString Datum3ToSlashStr(const Date3& date);  // "yy/mm/dd"
    static QString DatumToStr(const PackedDate& date);   // "yyyy.mm.dd"
    static QString StripDateSeparators(const QString& text);
    // The separator the text uses; QChar(0) when it has none.
    static QChar DateSeparatorOf(const QString& text);
    // Year-first date texts with one- or two-digit parts, or without
    // separators; an empty text is "no date". A part that is not a number
    // raises EConvertError. Returns the normalised text.
    static QString StrToDatum3(const QString& text, int maxLength, Date3& date);
    static QString StrToDatum(const QString& text, PackedDate& date);
    static int32_t StrToDatumLong(const QString& text);

    // Steps a valid date; an invalid one stays as it is.
    static void IncDatum(PackedDate& date, int days);
    static void NextDay(PackedDate& date);
    // Raises EConvertError for an invalid date.
    static void DecDatum(PackedDate& date, int days);
    static void PrevDay(PackedDate& date);
    // Both days counted; 0 when either is invalid or "no date".
    static int DaysBetween(const PackedDate& first, const PackedDate& second);
    static int DayOfYear(int twoDigitYear, int month, int day);

    // 100-ns units since 0001-01-01 UTC of a local date value; 0 for 0. A value
    // outside the years 1 to 9999 raises EConvertError (the date error).
    static int64_t DateToFileTime(TDateTime value);
    static TDateTime FileTimeToDate(int64_t fileTime);
};
