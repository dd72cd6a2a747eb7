// Work times as "hh:nn" and the dates of the date edits.
#include "tools/kova/data/KovaTimeTexts.h"

#include <gtest/gtest.h>

using namespace kova::data;

// Checks the conversions between minutes, "hh:nn" texts, date texts and QDateTime in both
// directions. An invalid QDateTime and midnight of 30 December 1899 both mean "no date", and each
// kind of text has its own way to show that. Faulty texts raise no error but give zeros or an
// invalid date.
TEST(KovaTimeTexts, MinutesAndTimeTexts)
{
    struct Case {
        int minutes;
        const char* text;
    };
    // The hours are not cut at a day: 6000 minutes are 6000 / 60 = 100 hours and give "100:00".
    for (const Case& c : {Case{0, "00:00"}, Case{5, "00:05"}, Case{90, "01:30"}, Case{600, "10:00"},
                          Case{6000, "100:00"}})
        EXPECT_EQ(MinutesToTimeText(c.minutes), c.text) << c.minutes;

    struct Back {
        const char* text;
        int minutes;
        TTimeParts parts;
    };
    // The two functions treat a faulty half differently. TimeTextToMinutes counts it as 0 and
    // keeps the other, so "02:yy" is 120; DecodeTimeText gives up both and returns 0 and 0. Spaces
    // after the digits do no harm: "1 :3 " is 60 + 3 = 63.
    for (const Back& c : {Back{"01:30", 90, {1, 30}}, Back{"23:59", 1439, {23, 59}}, Back{"1 :3 ", 63, {1, 3}},
                          Back{"xx:15", 15, {0, 0}}, Back{"02:yy", 120, {0, 0}}, Back{"", 0, {0, 0}}}) {
        EXPECT_EQ(TimeTextToMinutes(c.text), c.minutes) << c.text;
        const TTimeParts parts = DecodeTimeText(c.text);
        EXPECT_EQ(parts.Hour, c.parts.Hour) << c.text;
        EXPECT_EQ(parts.Minute, c.parts.Minute) << c.text;
    }
}

TEST(KovaTimeTexts, DateEditTexts)
{
    const QDateTime day(QDate(2026, 3, 4), QTime(15, 20));
    EXPECT_EQ(DateToEditText(day), "2026.03.04");
    EXPECT_EQ(KovaTimeToText(day), "15:20");
    // With a time, 30 December 1899 is the day part of a bare time, so the hours and minutes still
    // have to be shown.
    EXPECT_EQ(KovaTimeToText(QDateTime(QDate(1899, 12, 30), QTime(8, 5))), "08:05");
    for (const QDateTime& none : {QDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0))})
        EXPECT_EQ(DateToEditText(none), "0000.00.00");

    EXPECT_EQ(EditTextToDate("2026.03.04"), QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
    // A date that does not exist comes back invalid and is not moved on: 2026.02.30 does not
    // become a day in March.
    for (const char* none : {"0000.00.00", "2026.02.30", "20xx.01.01", ""})
        EXPECT_FALSE(EditTextToDate(none).isValid()) << none;
}

TEST(KovaTimeTexts, ListAndFriendlyTexts)
{
    struct Case {
        QDateTime value;
        const char* text;
    };
    // Lists leave a missing date empty instead of showing the zero mask. The far end 9999-12-31 is
    // hidden too, and so is the day of a bare time.
    for (const Case& c : {Case{QDateTime(QDate(2026, 3, 4), QTime(15, 20)), "2026.03.04"}, Case{QDateTime(), ""},
                          Case{QDateTime(QDate(1899, 12, 30), QTime(8, 0)), ""},
                          Case{QDateTime(QDate(9999, 12, 31), QTime(0, 0)), ""}})
        EXPECT_EQ(DateToListText(c.value), c.text) << qPrintable(c.value.toString());

    const QDateTime now = QDateTime::currentDateTime();
    const QTime time(9, 7);
    struct Friendly {
        QDate day;
        QString text;
    };
    // The marks for today and yesterday depend on the current day, so these texts are built from
    // now; an older day gets the date and time alone.
    for (const Friendly& c : {Friendly{now.date(), DateToEditText(now) + " (Ma) 09:07"},
                              Friendly{now.date().addDays(-1), DateToEditText(now.addDays(-1)) + " (Tegnap) 09:07"},
                              Friendly{QDate(2020, 5, 6), QStringLiteral("2020.05.06 09:07")}})
        EXPECT_EQ(KovaDateTimeToFriendlyText(QDateTime(c.day, time)), c.text);
}
