#include "base/helpers/WorkCalendar.h"

#include "base/core/TPrfStd.h"

#include <QDate>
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
    QSaveFile file(path);
    if (days.size() == WorkCalendarLength && file.open(QIODevice::WriteOnly) && file.write(days) == days.size()
        && file.commit())
        return true;
    PrfStd().ShowMsg(path + QStringLiteral(" mentés hiba ") + QString::number(int(file.error())));
    return false;
}
