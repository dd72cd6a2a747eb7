#include "base/helpers/WorkCalendar.h"

#include "tests/kit/MessageBoxAnswerer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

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

    TMessageBoxAnswerer boxes;
    const QString unwritable = folder.path() + QStringLiteral("/missing/NAPTAR24.DAT");
    EXPECT_FALSE(SaveWorkCalendar(unwritable, DefaultWorkCalendar(2024)));
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_TRUE(boxes.LastBox().Text.startsWith(unwritable + QStringLiteral(" mentés hiba ")));
}

} // namespace
