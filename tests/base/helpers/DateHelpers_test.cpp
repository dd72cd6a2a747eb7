/*
 * Pins the conversions between day numbers, three-byte and packed dates, texts and fixed
 * eight-character fields. Expected day numbers come from Day, which counts them with QDate, apart
 * from the helpers under test. The value 0 means "no date" in all these forms, and most bad input
 * turns into it, while encoding from parts and parsing a range raise instead.
 */
#include "base/helpers/DateHelpers.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStdNumbers.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// Counts days from 30 December 1899, so 1 January 1900 is 2 and 5 March 2008 is 39512. The time of
// day is the fraction a test adds: 0.5 is noon.
TDateTime Day(int year, int month, int day)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(year, month, day)));
}

TEST(DateHelpers, ThreeByteAndPackedDates)
{
    struct Case {
        const char* id;
        Date3 date;
        TDateTime expected;
    } cases[] = {
        {"year 80 is 1980", {80, 1, 2}, Day(1980, 1, 2)},
        {"year 79 is 2079", {79, 1, 2}, Day(2079, 1, 2)},
        {"all zero", {0, 0, 0}, 0},
        {"month 0", {8, 0, 5}, 0},
        {"30 February", {8, 2, 30}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YmdToDate(c.date), c.expected) << c.id;
    EXPECT_EQ(CymdToDate(PackedDate{20, 8, 3, 15}), Day(2008, 3, 15));
    // A zero century voids the date even though its year, month and day are valid.
    EXPECT_EQ(CymdToDate(PackedDate{0, 8, 3, 15}), 0);
    EXPECT_EQ(CymdToDateParts(19, Date3{99, 12, 31}), Day(1999, 12, 31));

    Date3 back;
    DateToYmd(Day(2008, 3, 15), back);
    EXPECT_EQ(back.Year, 8);
    EXPECT_EQ(back.Month, 3);
    EXPECT_EQ(back.Day, 15);
    // The variable still holds 15 March 2008, so this also shows that 0 overwrites old fields.
    DateToYmd(0, back);
    EXPECT_EQ(back.Month, 0);
    // Noon on the last day of 1999 must stay on that day; rounding the number would give 1 January
    // 2000.
    const PackedDate packed = DateToCymd(Day(1999, 12, 31) + 0.5);
    EXPECT_EQ(packed.Century, 19);
    EXPECT_EQ(packed.Year, 99);
    EXPECT_EQ(DateToCymd(0).Century, 0);
}

TEST(DateHelpers, DateTexts)
{
    EXPECT_EQ(DateToText(Day(2008, 3, 5)), "2008.03.05");
    EXPECT_EQ(DateToText(Day(2008, 3, 5), true), "03.05");
    EXPECT_EQ(DateToText(0), "0000.00.00");
    EXPECT_EQ(DateToText(0, true), "0000.00.00");
    EXPECT_EQ(DateToTextOrEmpty(0), "");
    EXPECT_EQ(YmdToText(Date3{8, 3, 5}), "2008.03.05");
    EXPECT_EQ(CymdToText(PackedDate{}), "0000.00.00");

    struct Case {
        const char* text;
        TDateTime expected;
    } cases[] = {
        {"2008.03.05", Day(2008, 3, 5)},
        {"2008 . 03 . 05", Day(2008, 3, 5)},
        {"2008/03/05", Day(2008, 3, 5)},
        {"0000.00.00", 0},
        {"2008.13.05", 0},
        {"2008.xx.05", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextToDate(QString::fromLatin1(c.text)), c.expected) << c.text;

    // The field has no closing zero, hence the explicit length of 8 in each comparison. A negative
    // day number is written as blanks, like 0.
    char field[8];
    DateToFix8(Day(2008, 3, 5), field);
    EXPECT_EQ(QByteArray(field, 8), "20080305");
    DateToFix8(-1, field);
    EXPECT_EQ(QByteArray(field, 8), "        ");
    DateToFix8(0, field);
    EXPECT_EQ(QByteArray(field, 8), "        ");
}

TEST(DateHelpers, TimesAndFriendlyTexts)
{
    // The 30 seconds are cut, not rounded: the texts say 14:07, not 14:08.
    const TDateTime moment = EncodeDateTimeParts(2008, 3, 5, 14, 7, 30);
    EXPECT_EQ(DateTimeToText(moment), "2008.03.05 14:07");
    EXPECT_EQ(DateTimeToText(moment, true), "03.05 14:07");
    EXPECT_EQ(TimeToText(moment), "14:07");
    EXPECT_EQ(SecondsToText(125), "2:05");
    EXPECT_EQ(SecondsToText(59), "0:59");
    EXPECT_THROW(EncodeDateTimeParts(2008, 2, 30, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeDateTimeParts(2008, 2, 3, 24, 0, 0), EConvertError);

    const QDate today = QDate::currentDate();
    // 0.375 of a day is 9 hours. Only today and yesterday get a word; two days back has the plain
    // date and time.
    const TDateTime todayAtNine = Day(today.year(), today.month(), today.day()) + 0.375;
    EXPECT_EQ(DateTimeToFriendlyText(todayAtNine), DateToText(todayAtNine) + " (Ma) 09:00");
    EXPECT_EQ(DateTimeToFriendlyText(todayAtNine - 1), DateToText(todayAtNine - 1) + " (Tegnap) 09:00");
    EXPECT_EQ(DateTimeToFriendlyText(todayAtNine - 2), DateToText(todayAtNine - 2) + " 09:00");
}

TEST(DateHelpers, MonthsWeeksAndRanges)
{
    // FirstOfMonth drops the time of day, whereas MondayOfWeek below keeps it. Weeks start on
    // Monday, so Sunday the 18th goes back six days to the 12th.
    EXPECT_EQ(FirstOfMonth(Day(2024, 2, 17) + 0.5), Day(2024, 2, 1));
    EXPECT_EQ(LastOfMonth(Day(2024, 2, 17)), Day(2024, 2, 29));
    EXPECT_EQ(DaysInMonth(2023, 2), 28);
    EXPECT_EQ(YearOfDate(Day(2024, 2, 17)), 2024);
    EXPECT_EQ(MonthOfDate(Day(2024, 2, 17)), 2);
    // 2024-02-18 is a Sunday, 2024-02-12 its Monday.
    EXPECT_EQ(MondayOfWeek(Day(2024, 2, 18) + 0.25), Day(2024, 2, 12) + 0.25);
    EXPECT_EQ(MondayOfWeek(Day(2024, 2, 12)), Day(2024, 2, 12));

    const QString range = DateRangeToText(Day(2024, 1, 1), Day(2024, 12, 31));
    EXPECT_EQ(range, "2024.01.01-2024.12.31");
    TDateTime from = 0, to = 0;
    ParseDateRange(range, from, to);
    EXPECT_EQ(from, Day(2024, 1, 1));
    EXPECT_EQ(to, Day(2024, 12, 31));
    try {
        // A whole range has 10 + 1 + 10 = 21 characters, so 20 cut off the last digit.
        ParseDateRange(range.left(20), from, to);
        FAIL() << "a short range must raise";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), "Hibás dátumtól-dátumig formátum");
    }
}

} // namespace
