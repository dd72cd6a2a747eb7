/*
 * Checks the work calendar, a byte string with one letter per day, from building the default one
 * through saving, loading and counting to moving a date over it. Upper-case letters are working
 * days, lower-case ones rest days, and a blank marks a date the year does not have. The tests take
 * the bytes of DefaultWorkCalendar, change single letters where a case needs it, and hand them to
 * the function under test. Where a term crosses into the next year or a calendar is loaded by
 * year, the file comes from the program folder of a TTestInstallation, which has to live as long
 * as the calls do.
 */
#include "base/helpers/WorkCalendar.h"

#include "base/core/Exceptions.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each month takes 31 places whatever its length, so 29 February sits at 31 + 28 = 59. Month and
// day count from 1; a zero month would give a negative index, which at() does not accept.
char Slot(const QByteArray& days, int month, int day)
{
    return days.at((month - 1) * 31 + day - 1);
}

TEST(WorkCalendar, WeekdaysWorkWeekendsRestAndNoDatesStayBlank)
{
    const QByteArray days = DefaultWorkCalendar(2024);
    ASSERT_EQ(days.size(), WorkCalendarLength);
    EXPECT_EQ(Slot(days, 1, 1), 'H');   // Monday
    EXPECT_EQ(Slot(days, 1, 5), 'P');   // Friday
    EXPECT_EQ(Slot(days, 1, 6), 'o');   // Saturday, a rest day
    EXPECT_EQ(Slot(days, 1, 7), 'v');   // Sunday
    EXPECT_EQ(Slot(days, 2, 29), 'C');  // a leap day
    EXPECT_EQ(Slot(days, 2, 30), ' ');
    EXPECT_EQ(Slot(days, 4, 31), ' ');
    EXPECT_EQ(Slot(DefaultWorkCalendar(2023), 2, 29), ' ');
}

TEST(WorkCalendar, SavedWholeOrNotAtAll)
{
    QTemporaryDir folder;
    const QString path = WorkCalendarPath(folder.path() + u'/', QStringLiteral("24"));
    EXPECT_TRUE(path.endsWith(QStringLiteral("/NAPTAR24.DAT")));
    ASSERT_TRUE(SaveWorkCalendar(path, DefaultWorkCalendar(2024)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), DefaultWorkCalendar(2024));

    // The answerer must exist before the failing save, which reports through a message box. The
    // folder "missing" is never made, so the file below it cannot be created.
    TMessageBoxAnswerer boxes;
    const QString unwritable = folder.path() + QStringLiteral("/missing/NAPTAR24.DAT");
    EXPECT_FALSE(SaveWorkCalendar(unwritable, DefaultWorkCalendar(2024)));
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_TRUE(boxes.LastBox().Text.startsWith(unwritable + QStringLiteral(" mentés hiba ")));
}

// One call of AddCalendarDays and the date expected after it. The year travels as two bytes, so
// 2021 is century 20 and year 21.
struct TStep {
    const char* what;
    int year;  // calendar year of the calendar
    uint8_t century, yy, month, day;
    int count;
    bool workdaysOnly;
    uint8_t wantCentury, wantYear, wantMonth, wantDay;
};

TEST(WorkCalendar, AddsDaysOverTheCalendar)
{
    QByteArray leapless = DefaultWorkCalendar(2021);
    // In the December case three of the eight days are 29 to 31 December and the other five end on
    // 5 January. Year 99 wraps to 0 and carries into the century. Month 0 clears year, month and
    // day but leaves the century.
    const TStep steps[] = {
        {"a working day after Friday is Monday", 2021, 20, 21, 3, 5, 1, true, 20, 21, 3, 8},
        {"a calendar day after Friday is Saturday", 2021, 20, 21, 3, 5, 1, false, 20, 21, 3, 6},
        {"a blank 29 February is passed over", 2021, 20, 21, 2, 28, 1, false, 20, 21, 3, 1},
        {"a term past 31 December runs into January", 2021, 20, 21, 12, 28, 8, false, 20, 22, 1, 5},
        {"year 99 runs into the next century", 1999, 19, 99, 12, 31, 1, false, 20, 0, 1, 1},
        {"month 0 becomes no date", 2021, 20, 21, 0, 5, 3, false, 20, 0, 0, 0},
        {"no days leave the date", 2021, 20, 21, 3, 5, 0, true, 20, 21, 3, 5},
    };
    for (const TStep& s : steps) {
        const QByteArray days = s.year == 2021 ? leapless : DefaultWorkCalendar(s.year);
        uint8_t century = s.century, year = s.yy, month = s.month, day = s.day;
        AddCalendarDays(days, century, year, month, day, s.count, s.workdaysOnly);
        EXPECT_EQ(century, s.wantCentury) << s.what;
        EXPECT_EQ(year, s.wantYear) << s.what;
        EXPECT_EQ(month, s.wantMonth) << s.what;
        EXPECT_EQ(day, s.wantDay) << s.what;
    }
    // A working day made a rest day in the editor is not counted.
    leapless[2 * 31 + 7] = 'h';  // Monday 8 March
    uint8_t century = 20, year = 21, month = 3, day = 5;
    // The 6th and 7th are a weekend and the 8th is now lower-case, so one working day after Friday
    // the 5th is Tuesday the 9th.
    AddCalendarDays(leapless, century, year, month, day, 1, true);
    EXPECT_EQ(day, 9);
}

TEST(WorkCalendar, CountsTheDaysTheCalendarHoldsUpToTheDay)
{
    const QByteArray days = DefaultWorkCalendar(2021);
    EXPECT_EQ(CountCalendarDays(days, 1, 31), 31);
    EXPECT_EQ(CountCalendarDays(days, 3, 1), 60);  // February without its 29th
    EXPECT_EQ(CountCalendarDays(DefaultWorkCalendar(2024), 3, 1), 61);
    EXPECT_EQ(CountCalendarDays(days, 12, 31), 365);
}

TEST(WorkCalendar, ATermPastTheYearsEndCountsOverTheNextYearsCalendar)
{
    TTestInstallation installation;
    // The year's calendar makes every day of January a working day; the
    // next year's file makes 4 January 2027 a rest day.
    QByteArray days = DefaultWorkCalendar(2026);
    // If January were looked up in these 2026 bytes, Saturday 2 January would be the eleventh day.
    // Both results below differ from that, so they show which calendar was read.
    for (int d = 0; d < 31; ++d)
        days[d] = 'H';
    QByteArray next = DefaultWorkCalendar(2027);
    next[3] = 'h';
    ASSERT_TRUE(SaveWorkCalendar(WorkCalendarPath(installation.ProgramDir(), QStringLiteral("27")), next));

    // Sunday 20 December 2026: 21-25, 28-31 December, 1 January (Friday),
    // 4 January a rest day by the file, so the eleventh is Tuesday 5 January.
    uint8_t century = 20, year = 26, month = 12, day = 20;
    AddCalendarDays(days, century, year, month, day, 11, true);
    EXPECT_EQ(year, 27);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(day, 5);

    // Without the next year's file its weekdays count: Monday 4 January.
    QFile::remove(WorkCalendarPath(installation.ProgramDir(), QStringLiteral("27")));
    // The function changes its four date arguments in place, and they now hold 5 January 2027, so
    // the second run needs them set again.
    century = 20, year = 26, month = 12, day = 20;
    AddCalendarDays(days, century, year, month, day, 11, true);
    EXPECT_EQ(day, 4);
}

TEST(WorkCalendar, AnEmptyCalendarLeavesTheDate)
{
    uint8_t century = 20, year = 21, month = 3, day = 5;
    AddCalendarDays(QByteArray(), century, year, month, day, 5, false);
    EXPECT_EQ(day, 5);
    // With no working day in the whole calendar, a search for the next one could go on for ever;
    // the call has to return with the date as it was.
    AddCalendarDays(QByteArray(WorkCalendarLength, 'o'), century, year, month, day, 5, true);
    EXPECT_EQ(day, 5);
}

TEST(WorkCalendar, LoadsTheYearFromTheProgramFolder)
{
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;
    const QString path = WorkCalendarPath(installation.ProgramDir(), QStringLiteral("07"));
    QByteArray days("kept");
    // The last argument chooses how a failure is told: false shows a box and returns false, true
    // raises with the same text. The buffer keeps its old content when the file is missing.
    EXPECT_FALSE(LoadCalendar(QStringLiteral("07"), days, false));
    EXPECT_EQ(days, "kept");
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ(boxes.LastBox().Text, path + QStringLiteral(" nyitás hiba"));
    try {
        LoadCalendar(QStringLiteral("07"), days, true);
        ADD_FAILURE() << "a missing calendar must raise";
    } catch (const EBorvikaException& e) {
        EXPECT_EQ(e.Message(), path + QStringLiteral(" nyitás hiba"));
    }

    ASSERT_TRUE(SaveWorkCalendar(path, DefaultWorkCalendar(2007)));
    // Only the file for "07" exists here, so the longer text must still lead to it.
    EXPECT_TRUE(LoadCalendar(QStringLiteral("07x"), days, true));
    EXPECT_EQ(days, DefaultWorkCalendar(2007));
}

} // namespace
