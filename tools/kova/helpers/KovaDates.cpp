#include "tools/kova/helpers/KovaDates.h"

#include "tools/kova/data/KovaTimeTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace kova::helpers {

namespace {

// The date values count days from here; a time alone lies on this day.
const QDate KovaDatesDayZero(1899, 12, 30);

}  // namespace

QString DateTimeToListText(bool shortForm, const QDateTime& value)
{
    if (data::IsNoListDate(value))
        return {};
    return data::DateToEditText(value, shortForm) + u' ' + data::KovaTimeToText(value);
}

QString DateTimeToLongText(const QDateTime& value)
{
    const QLocale locale;
    return locale.toString(value.date(), QLocale::LongFormat) + u' ' + locale.toString(value.time(), QLocale::LongFormat);
}

QTime TimeTextToEndTime(const QString& text)
{
    const data::TTimeParts parts = data::DecodeTimeText(text);
    return QTime(parts.Hour, parts.Minute, 59, 999);
}

QDateTime MinutesToDateTime(int minutes)
{
    return QDateTime(KovaDatesDayZero.addDays(minutes / 1440), QTime(0, 0).addSecs(qint64(minutes % 1440) * 60));
}

TDateRange WeekRangeOf(const QDate& day)
{
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    return {monday, monday.addDays(6)};
}

TDateRange MonthRangeOf(const QDate& day)
{
    const QDate first(day.year(), day.month(), 1);
    return {first, first.addDays(day.daysInMonth() - 1)};
}

TDateRange ThisWeekRange() { return WeekRangeOf(QDate::currentDate()); }

TDateRange ThisMonthRange() { return MonthRangeOf(QDate::currentDate()); }

QDateTime FileDateTime(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.exists() ? info.lastModified() : QDateTime();
}

qint64 FileSizeOf(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.size();
}

}  // namespace kova::helpers
