#include "base/helpers/WorkCalendar.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"

#include <QDate>
#include <QFile>
#include <QSaveFile>

QByteArray DefaultWorkCalendar(int year)
{
    // Qt's day of the week: 1 Monday ... 7 Sunday.
    static const char Initials[] = "HKSCPov";
    QByteArray days(WorkCalendarLength, ' ');
    for (int month = 1; month <= 12; ++month) {
        const QDate first(year, month, 1);
        for (int day = 1; day <= first.daysInMonth(); ++day)
            days[(month - 1) * 31 + day - 1] = Initials[QDate(year, month, day).dayOfWeek() - 1];
    }
    return days;
}

QString WorkCalendarPath(const QString& programDir, const QString& yearText)
{
    return programDir + QStringLiteral("NAPTAR") + yearText + QStringLiteral(".DAT");
}

bool SaveWorkCalendar(const QString& path, const QByteArray& days)
{
    // Written whole or not at all: a failed write leaves the old file.
    // Unbuffered, so that a write the file system cuts short is seen here;
    // through the buffer a short write was committed as the whole file.
    QSaveFile file(path);
    if (days.size() == WorkCalendarLength && file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (file.write(days) == days.size() && file.commit())
            return true;
        file.cancelWriting();
    }
    PrfStd().ShowMsg(path + QStringLiteral(" mentés hiba ") + QString::number(int(file.error())));
    return false;
}

bool LoadCalendar(const QString& yearText, QByteArray& days, bool raiseError)
{
    const QString path = WorkCalendarPath(PrgIni().ProgramDir, yearText.left(2));
    QFile file(path);
    QByteArray read;
    if (file.open(QIODevice::ReadOnly))
        read = file.read(WorkCalendarLength);
    if (read.size() == WorkCalendarLength) {
        days = read;
        return true;
    }
    const QString message = path + QStringLiteral(" nyitás hiba");
    if (raiseError)
        throw EBorvikaException(message);
    PrfStd().ShowMsg(message);
    return false;
}

namespace {

char Mark(const QByteArray& days, int month, int day)
{
    const int index = (month - 1) * 31 + day - 1;
    return index >= 0 && index < days.size() ? days.at(index) : ' ';
}

bool HasDayToCount(const QByteArray& days, bool workdaysOnly)
{
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d)
            if (Mark(days, m, d) != ' ' && (!workdaysOnly || IsWorkday(days, m, d)))
                return true;
    return false;
}

} // namespace

bool IsWorkday(const QByteArray& days, int month, int day)
{
    const char mark = Mark(days, month, day);
    return mark != ' ' && QChar::fromLatin1(mark).toUpper() == QChar::fromLatin1(mark);
}

int CountCalendarDays(const QByteArray& days, int month, int day)
{
    int count = 0;
    for (int m = 1; m <= month; ++m)
        for (int d = 1; d <= (m < month ? 31 : day); ++d)
            count += Mark(days, m, d) != ' ' ? 1 : 0;
    return count;
}

QByteArray YearCalendar(int year)
{
    QFile file(WorkCalendarPath(PrgIni().ProgramDir, QString::number(year % 100).rightJustified(2, u'0')));
    QByteArray read;
    if (file.open(QIODevice::ReadOnly))
        read = file.read(WorkCalendarLength);
    return read.size() == WorkCalendarLength ? read : DefaultWorkCalendar(year);
}

void AddCalendarDays(const QByteArray& days, uint8_t& century, uint8_t& year, uint8_t& month, uint8_t& day,
                     int count, bool workdaysOnly)
{
    if (month == 0 || day == 0) {
        year = month = day = 0;
        return;
    }
    // A calendar with no day to count (one never loaded) would step forever.
    if (!HasDayToCount(days, workdaysOnly))
        return;
    QByteArray nextYears;  // the calendar of the year stepped into, once past 31 December
    const QByteArray* calendar = &days;
    while (count > 0) {
        if (++day > 31) {
            day = 1;
            if (++month > 12) {
                month = 1;
                if (++year > 99) {
                    year = 0;
                    ++century;
                }
                nextYears = YearCalendar(century * 100 + year);
                if (!HasDayToCount(nextYears, workdaysOnly))
                    nextYears = DefaultWorkCalendar(century * 100 + year);
                calendar = &nextYears;
            }
        }
        if (Mark(*calendar, month, day) != ' ' && (!workdaysOnly || IsWorkday(*calendar, month, day)))
            --count;
    }
}
