/*
 * Checks the date routines, which move one day between several forms: a packed four-byte date, a
 * three-byte date without century, a day count from 1899-12-30, a count of 100 ns steps, and text.
 * Round trips show that nothing is lost, and the edge tests show which input is refused with
 * EConvertError and which counts as "no date". The all-zero packed date stands for no date
 * throughout.
 */
#include "base/core/TPrfStd.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include <cstring>

namespace {

// Comparing raw bytes covers the layout as well as the values.
bool SameBytes(const PackedDate& a, const PackedDate& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(TPrfStdDates, PackedDateIsCenturyYearMonthDayInThatByteOrder)
{
    PackedDate date;
    // A date value is the number of days since 1899-12-30, with the time of day as its fraction.
    PrfStd().DateToDatum(date, QDate(1899, 12, 30).daysTo(QDate(2003, 1, 5)));
    const unsigned char expected[4] = {20, 3, 1, 5};
    EXPECT_EQ(std::memcmp(&date, expected, 4), 0);
    EXPECT_EQ(PrfStd().DatumToStr(date), QStringLiteral("2003.01.05"));
    EXPECT_EQ(PrfStd().DatumToStr(PackedDate{}), QStringLiteral("0000.00.00"));
}

// Damaged bytes print whole, as the two-digit fields widen for them.
TEST(TPrfStdDates, DateTextsOfEveryPartValue)
{
    EXPECT_EQ(PrfStd().Datum3ToStr(Date3{7, 12, 31}), QStringLiteral("07.12.31"));
    EXPECT_EQ(PrfStd().Datum3ToStr(Date3{}), QStringLiteral("00.00.00"));
    EXPECT_EQ(PrfStd().Datum3ToStr(Date3{255, 100, 9}), QStringLiteral("255.100.09"));
    // Each part is printed with at least two digits and never cut: month 255 stays "255", and
    // century 120 with year 5 gives "12005".
    EXPECT_EQ(PrfStd().DatumToStr(PackedDate{19, 99, 255, 1}), QStringLiteral("1999.255.01"));
    EXPECT_EQ(PrfStd().DatumToStr(PackedDate{120, 5, 1, 2}), QStringLiteral("12005.01.02"));
}

TEST(TPrfStdDates, CenturyOfTwoDigitYears)
{
    // Two-digit years cover 1980 to 2079: 79 is read as 2079 and 80 as 1980.
    EXPECT_EQ(PrfStd().CenturyOf(79), 20);
    EXPECT_EQ(PrfStd().CenturyOf(80), 19);
    EXPECT_EQ(PrfStd().CenturyText(0), QStringLiteral("20"));
    EXPECT_EQ(PrfStd().ToPacked(Date3{99, 12, 31}).Century, 19);
    EXPECT_EQ(PrfStd().ToPacked(Date3{5, 1, 2}).Century, 20);
}

TEST(TPrfStdDates, PackedDatesRoundTripThroughDateValueAndText)
{
    // The cases include the first day of 1980, the last of 1999, and 29 February 2000, which
    // exists because 2000 divides by 400.
    const PackedDate cases[] = {{19, 80, 1, 1}, {19, 99, 12, 31}, {20, 0, 2, 29},
                                {20, 4, 3, 1}, {20, 79, 6, 15}};
    for (const PackedDate& date : cases) {
        PackedDate back;
        PrfStd().DateToDatum(back, PrfStd().DatumToDate(date));
        EXPECT_TRUE(SameBytes(back, date)) << PrfStd().DatumToStr(date).toStdString();
        PackedDate parsed;
        PrfStd().StrToDatum(PrfStd().DatumToStr(date), parsed);
        EXPECT_TRUE(SameBytes(parsed, date)) << PrfStd().DatumToStr(date).toStdString();
    }
}

TEST(TPrfStdDates, ThreeByteDatesRoundTripThroughText)
{
    // Without a century byte only 1980 to 2079 can be held, so years 80 and 79 are the two ends of
    // the range.
    const Date3 cases[] = {{80, 1, 1}, {99, 12, 31}, {0, 2, 29}, {79, 6, 15}};
    for (const Date3& date : cases) {
        Date3 parsed;
        PrfStd().StrToDatum3(PrfStd().Datum3ToStr(date), 8, parsed);
        EXPECT_EQ(std::memcmp(&parsed, &date, 3), 0) << PrfStd().Datum3ToStr(date).toStdString();
    }
    EXPECT_EQ(PrfStd().Datum3ToSlashStr(Date3{3, 1, 5}), QStringLiteral("03/01/05"));
}

TEST(TPrfStdDates, ParsersAcceptShortPartsAndTextsWithoutSeparators)
{
    struct Case {
        const char16_t* text;
        PackedDate expected;
        const char16_t* normalised;
    };
    // Parts may have one digit, the separator may be a dot, a slash or missing, and a leading
    // apostrophe is skipped. An empty text is no error but gives the zero date.
    const Case cases[] = {
        {u"2003.1.5", {20, 3, 1, 5}, u"2003.01.05"},
        {u"2003.01.5", {20, 3, 1, 5}, u"2003.01.05"},
        {u"20030105", {20, 3, 1, 5}, u"2003.01.05"},
        {u"2003/1/05", {20, 3, 1, 5}, u"2003.01.05"},
        {u"'1999.12.31", {19, 99, 12, 31}, u"1999.12.31"},
        {u"", {0, 0, 0, 0}, u"0000.00.00"},
    };
    for (const Case& c : cases) {
        PackedDate date;
        // One call does two things: it fills the date and returns the text in its normal form.
        EXPECT_EQ(PrfStd().StrToDatum(QString::fromUtf16(c.text), date),
                  QString::fromUtf16(c.normalised));
        EXPECT_TRUE(SameBytes(date, c.expected)) << QString::fromUtf16(c.text).toStdString();
    }
    Date3 date3;
    EXPECT_EQ(PrfStd().StrToDatum3(QStringLiteral("3.1.5"), 8, date3), QStringLiteral("03.01.05"));
    EXPECT_EQ(date3.Year, 3);
    EXPECT_EQ(date3.Month, 1);
    EXPECT_EQ(date3.Day, 5);
    PrfStd().StrToDatum3(QString(), 8, date3);
    EXPECT_EQ(date3.Year + date3.Month + date3.Day, 0);
    // The century is the lowest byte and the day the highest: 20 + 3*256 + 1*65536 + 5*16777216 =
    // 83952404.
    EXPECT_EQ(PrfStd().StrToDatumLong(QStringLiteral("2003.01.05")), 20 | 3 << 8 | 1 << 16 | 5 << 24);
}

// Windows show a 3-byte date with its century: typed so, it reads as the
// same 3-byte date as its two-digit form.
TEST(TPrfStdDates, AThreeByteDateReadsWithOrWithoutItsCentury)
{
    const struct {
        const char* text;
        Date3 expected;
        const char* normalised;
    } cases[] = {
        {"2026.12.29", {26, 12, 29}, "26.12.29"},
        {"26.12.29", {26, 12, 29}, "26.12.29"},
        {"1985.1.5", {85, 1, 5}, "85.01.05"},
        {" 2079.06.15 ", {79, 6, 15}, "79.06.15"},
        {"2000/02/29", {0, 2, 29}, "00.02.29"},
    };
    for (const auto& c : cases) {
        Date3 date;
        EXPECT_EQ(PrfStd().StrToDatum3(QString::fromLatin1(c.text), 8, date), QString::fromLatin1(c.normalised))
            << c.text;
        EXPECT_EQ(std::memcmp(&date, &c.expected, 3), 0) << c.text;
    }
    // A year no 3-byte date holds is not cut to its last two digits.
    Date3 date;
    // Cut to two digits, 1979 would come back as 2079 and 2080 as 1980, so a year outside the
    // range raises an error.
    for (const char* text : {"1979.01.01", "2080.01.01", "20x6.12.29"})
        EXPECT_THROW(PrfStd().StrToDatum3(QString::fromLatin1(text), 8, date), EConvertError) << text;
}

TEST(TPrfStdDates, MalformedOrImpossibleDatesRaiseConvertError)
{
    PackedDate date;
    EXPECT_THROW(PrfStd().StrToDatum(QStringLiteral("2003.ab.05"), date), EConvertError);
    // A day part of 500 does not fit in one byte; cut to eight bits it would silently become 244.
    EXPECT_THROW(PrfStd().StrToDatum(QStringLiteral("2003.1.500"), date), EConvertError);
    EXPECT_THROW(PrfStd().DatumToDate(PackedDate{20, 3, 2, 30}), EConvertError);
    // The zero date is valid input here and gives the value 0, while 30 February raises an error.
    EXPECT_EQ(PrfStd().DatumToDate(PackedDate{}), 0.0);
    EXPECT_EQ(PrfStd().DatumToDate(0), 0.0);

    PackedDate impossible{20, 3, 2, 30};
    PrfStd().NextDay(impossible);  // stays as it is
    EXPECT_TRUE(SameBytes(impossible, PackedDate{20, 3, 2, 30}));
    // Stepping back is stricter than stepping forward: the same impossible date raises an error
    // here.
    EXPECT_THROW(PrfStd().PrevDay(impossible), EConvertError);
    // An impossible or empty date on either side gives 0, which no real span has, as a single day
    // already counts 1.
    EXPECT_EQ(PrfStd().DaysBetween(impossible, PackedDate{20, 3, 3, 1}), 0);
    EXPECT_EQ(PrfStd().DaysBetween(PackedDate{}, PackedDate{20, 3, 3, 1}), 0);
}

TEST(TPrfStdDates, DayArithmetic)
{
    PackedDate date{20, 3, 12, 31};
    PrfStd().NextDay(date);
    EXPECT_TRUE(SameBytes(date, PackedDate{20, 4, 1, 1}));
    PrfStd().PrevDay(date);
    EXPECT_TRUE(SameBytes(date, PackedDate{20, 3, 12, 31}));
    // From 31 December 2003, 31 days lead to 31 January and 29 more to 29 February 2004.
    PrfStd().IncDatum(date, 60);
    EXPECT_TRUE(SameBytes(date, PackedDate{20, 4, 2, 29}));
    // Both ends count, so a date to itself is one day.
    EXPECT_EQ(PrfStd().DaysBetween(date, date), 1);
    // 31 + 29 + 1 = 61 in leap year 2004, and 31 + 28 + 1 = 60 in 2003.
    EXPECT_EQ(PrfStd().DayOfYear(4, 3, 1), 61);
    EXPECT_EQ(PrfStd().DayOfYear(3, 3, 1), 60);
}

TEST(TPrfStdDates, TimeValuesCountHundredNanosecondsSinceYearOne)
{
    // Zero maps to zero both ways and means "no date"; it is not converted as the day 1899-12-30.
    EXPECT_EQ(PrfStd().DateToFileTime(0), 0);
    EXPECT_EQ(PrfStd().FileTimeToDate(0), 0.0);
    // The fraction is 13:00:05 as a part of the 86400 seconds of a day.
    const double local = QDate(1899, 12, 30).daysTo(QDate(2021, 6, 1)) + (13 * 3600 + 5) / 86400.0;
    const int64_t fileTime = PrfStd().DateToFileTime(local);
    EXPECT_NEAR(PrfStd().FileTimeToDate(fileTime), local, 1e-9);
    // Within a day of the UTC count for 2021-06-01.
    const int64_t utcMidnight = 637580736000000000LL;
    // The result shifts with the time zone of the machine, so the check allows a whole day, which
    // is 864000000000 steps of 100 ns.
    EXPECT_LT(std::llabs(fileTime - utcMidnight - (13 * 3600 + 5) * 10000000LL), 864000000000LL);
}

TEST(TPrfStdDates, DateValuesOutsideTheCalendarAreDateErrors)
{
    // NaN needs care, because every ordered comparison with it is false and a simple "below or
    // above" test would let it through. The last two entries are the first day after year 9999 and
    // the day before year 1.
    const double outside[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e300,
                              // about year 30 000, where the time count overflowed
                              QDate(1899, 12, 30).daysTo(QDate(30000, 1, 1)) + 0.5,
                              QDate(1899, 12, 30).daysTo(QDate(10000, 1, 1)) + 0.0,
                              QDate(1899, 12, 30).daysTo(QDate(1, 1, 1)) - 1.0};
    for (const double value : outside) {
        SCOPED_TRACE(value);
        EXPECT_THROW(PrfStd().DateToFileTime(value), EConvertError);
        PackedDate date{};
        EXPECT_THROW(PrfStd().DateToDatum(date, value), EConvertError);
    }
    // Negative counts lie before year 1, and the largest 64-bit count lies far beyond year 9999.
    for (const int64_t fileTime : {INT64_MIN, int64_t(-1), INT64_MAX}) {
        SCOPED_TRACE(fileTime);
        EXPECT_THROW(PrfStd().FileTimeToDate(fileTime), EConvertError);
    }
    // The calendar's last day still converts both ways.
    const double last = QDate(1899, 12, 30).daysTo(QDate(9999, 12, 31)) + 0.5;
    EXPECT_NEAR(PrfStd().FileTimeToDate(PrfStd().DateToFileTime(last)), last, 1e-6);
    PackedDate date{};
    PrfStd().DateToDatum(date, last);
    EXPECT_EQ(date.Century * 100 + date.Year, 9999);
}

TEST(TPrfStdDates, TodayIsSetAtStart)
{
    const QDate today = QDate::currentDate();
    EXPECT_EQ(PrfStd().Today.Century * 100 + PrfStd().Today.Year, today.year());
    EXPECT_EQ(PrfStd().Today3.Month, today.month());
    // The century is the leading part of the year, so 2026 gives 20.
    EXPECT_EQ(PrfStd().TodayCentury, today.year() / 100);
}

} // namespace

TEST(PeriodText, StartAndEndParts)
{
    struct Case {
        int sy, sm, sd, ey, em, ed;
        const char* text;
    };
    // The end year appears only when it differs from the start: 7 and 7 print "2007" once, while
    // 99 and 0 print 1999 and 2000. In the last row month 200 has no name and day 0 is left out,
    // but the dash stays.
    const Case cases[] = {
        {7, 1, 1, 7, 3, 31, "2007. Január 1. - Március 31."},
        {99, 7, 1, 0, 6, 30, "1999. Július 1. - 2000. Június 30."},
        {-1, 13, 5, 255, 0, 0, "Jan 5."},
        {7, 2, 1, 7, 200, 0, "2007. Február 1. - "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TPrfStdDates::PeriodText(c.sy, c.sm, c.sd, c.ey, c.em, c.ed), QString::fromUtf8(c.text));
}
