/*
 * Converts dates between the byte forms of records, date values and texts, leaving the calendar
 * rules to QDate. Values become calendar days in DateOf and go back through ValueOf, so the epoch
 * and the range limit are each applied in one place. Record bytes reach text by way of a value:
 * YmdToText calls YmdToDate, which adds the century and ends in CymdToDate, and DateToText formats
 * the result. Since 0 means no date but would count as 1899-12-30 in DateOf, the functions that
 * write dates test for it first.
 */
#include "base/helpers/DateHelpers.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace {

const QDate Epoch(1899, 12, 30);
constexpr QChar TimeSeparator = u':';
const QString EmptyDateText = QStringLiteral("0000.00.00");

// Whole days of a date value; the fraction is the time of day whatever the sign.
qint64 DayNumber(TDateTime value)
{
    // Cuts toward zero: -1.25 is day -1 (1899-12-29) at 06:00, where rounding down would give day
    // -2.
    return qint64(std::trunc(value));
}

QDate DateOf(TDateTime value)
{
    // Not-a-number, infinity and values more than about 8,200 years from the epoch give an invalid
    // date before the cast to an integer, which could not hold them all.
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6)
        return {};
    return Epoch.addDays(DayNumber(value));
}

QTime TimeOf(TDateTime value)
{
    // 0.25 gives 21,600,000 ms, which is 06:00. A fraction just below 1 can round up to
    // 86,400,000, which is no time of day, so the result is held at 23:59:59.999.
    const double fraction = std::fabs(value - std::trunc(value));
    const int msecs = int(std::llround(fraction * 86400000.0));
    return QTime::fromMSecsSinceStartOfDay(std::min(msecs, 86399999));
}

TDateTime ValueOf(const QDate& date)
{
    // An impossible date such as February 30 comes out as 0, the same as no date; callers that
    // must tell them apart check the QDate first, as EncodeDateTimeParts does.
    return date.isValid() ? double(Epoch.daysTo(date)) : 0;
}

// Written digit by digit: lists turn thousands of times into texts, and a
// formatted argument costs several times as much.
QString TwoDigits(int value)
{
    // The two-character form holds only 0 to 99; a value such as 100 keeps its digits through arg.
    if (value < 0 || value > 99)
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    const QChar digits[2] = {QChar(u'0' + value / 10), QChar(u'0' + value % 10)};
    return QString(digits, 2);
}

} // namespace

TDateTime YmdToDate(const Date3& date)
{
    return CymdToDateParts(std::uint8_t(TPrfStdDates::CenturyOf(date.Year)), date);
}

TDateTime CymdToDate(const PackedDate& date)
{
    // Year is not tested, because 0 is a real value there: century 20 with year 0 is 2000. A month
    // of 13 passes this test and becomes 0 through the invalid QDate.
    if (date.Century == 0 || date.Month == 0 || date.Day == 0)
        return 0;
    return ValueOf(QDate(date.Century * 100 + date.Year, date.Month, date.Day));
}

TDateTime CymdToDateParts(std::uint8_t century, const Date3& date)
{
    return CymdToDate(PackedDate{century, date.Year, date.Month, date.Day});
}

void DateToYmd(TDateTime value, Date3& date)
{
    const QDate day = value == 0 ? QDate() : DateOf(value);
    // The century is lost here: 2024 is stored as 24, and YmdToDate gives the same year back only
    // if CenturyOf chooses the same century.
    date = day.isValid() ? Date3{std::uint8_t(day.year() % 100), std::uint8_t(day.month()), std::uint8_t(day.day())}
                         : Date3{};
}

PackedDate DateToCymd(TDateTime value)
{
    const QDate day = value == 0 ? QDate() : DateOf(value);
    // A year before 0 has no unsigned century byte. At the other end the limit in DateOf stops
    // near the year 10100, so the century still fits its byte.
    if (!day.isValid() || day.year() < 0)
        return {};
    return {std::uint8_t(day.year() / 100), std::uint8_t(day.year() % 100), std::uint8_t(day.month()),
            std::uint8_t(day.day())};
}

QString YmdToText(const Date3& date)
{
    return DateToText(YmdToDate(date));
}

QString CymdToText(const PackedDate& date)
{
    return DateToText(CymdToDate(date));
}

QString DateToText(TDateTime value, bool monthAndDayOnly)
{
    const QDate day = value == 0 ? QDate() : DateOf(value);
    if (!day.isValid())
        return EmptyDateText;
    const QString monthAndDay = TwoDigits(day.month()) + TPrfStdDates::DateSeparator + TwoDigits(day.day());
    if (monthAndDayOnly)
        return monthAndDay;
    return QString::number(day.year()) + TPrfStdDates::DateSeparator + monthAndDay;
}

QString DateToTextOrEmpty(TDateTime value)
{
    return value == 0 ? QString() : DateToText(value);
}

TDateTime TextToDate(const QString& text)
{
    QString compact = text;
    compact.remove(u' ');
    if (compact == EmptyDateText)
        return 0;
    bool yearOk = false, monthOk = false, dayOk = false;
    // Characters 5 and 8 are skipped unchecked, so "2024/03/05" reads like "2024.03.05", and
    // "2024. 03. 05." does too once its blanks are gone. Month and day need two digits: "2024.3.5"
    // yields "3." for the month and so returns 0.
    const int year = compact.mid(0, 4).toInt(&yearOk);
    const int month = compact.mid(5, 2).toInt(&monthOk);
    const int day = compact.mid(8, 2).toInt(&dayOk);
    if (!yearOk || !monthOk || !dayOk)
        return 0;
    return ValueOf(QDate(year, month, day));
}

void DateToFix8(TDateTime value, char* field)
{
    const QDate day = value == 0 || value == -1 ? QDate() : DateOf(value);
    const QString text = day.isValid() ? QStringLiteral("%1%2%3")
                                             .arg(day.year(), 4, 10, QLatin1Char('0'))
                                             .arg(TwoDigits(day.month()), TwoDigits(day.day()))
                                       : QString();
    PrfStd().StrToField(text, field, 8);
}

QString DateTimeToText(TDateTime value, bool monthAndDayOnly)
{
    return DateToText(value, monthAndDayOnly) + u' ' + TimeToText(value);
}

QString TimeToText(TDateTime value)
{
    const QTime time = TimeOf(value);
    return TwoDigits(time.hour()) + TimeSeparator + TwoDigits(time.minute());
}

QString SecondsToText(int seconds)
{
    return QString::number(seconds / 60) + TimeSeparator + TwoDigits(std::abs(seconds % 60));
}

QString DateTimeToFriendlyText(TDateTime value)
{
    QString text = DateToText(value);
    const QDate day = DateOf(value);
    const QDate today = QDate::currentDate();
    if (day == today)
        text += QStringLiteral(" (Ma)");
    else if (day == today.addDays(-1))
        text += QStringLiteral(" (Tegnap)");
    return text + u' ' + TimeToText(value);
}

TDateTime EncodeDateTimeParts(int year, int month, int day, int hour, int minute, int second)
{
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        throw EConvertError(Tr("rsInvalidDateTime=Érvénytelen dátum vagy idő: %1.%2.%3 %4:%5:%6")
                                .arg(year).arg(month).arg(day).arg(hour).arg(minute).arg(second));
    // The time moves the value away from zero on both sides of the epoch, as DayNumber and TimeOf
    // expect. 1899-12-29 06:00 must be -1.25; adding the fraction would give -0.75, which reads
    // back as 1899-12-30 18:00.
    const double fraction = double(time.msecsSinceStartOfDay()) / 86400000.0;
    const double days = ValueOf(date);
    return days < 0 ? days - fraction : days + fraction;
}

TDateTime FirstOfMonth(TDateTime value)
{
    const QDate day = DateOf(value);
    // The time of day is dropped: 2024-02-10 18:00 gives 2024-02-01 at midnight, and LastOfMonth
    // gives 2024-02-29.
    return day.isValid() ? ValueOf(QDate(day.year(), day.month(), 1)) : 0;
}

TDateTime LastOfMonth(TDateTime value)
{
    const QDate day = DateOf(value);
    return day.isValid() ? ValueOf(QDate(day.year(), day.month(), day.daysInMonth())) : 0;
}

int DaysInMonth(int year, int month)
{
    // A month outside 1 to 12 makes the date invalid, and the result is 0.
    return QDate(year, month, 1).daysInMonth();
}

int YearOfDate(TDateTime value)
{
    // An invalid date gives year 0; MonthOfDate likewise gives 0.
    return DateOf(value).year();
}

int MonthOfDate(TDateTime value)
{
    return DateOf(value).month();
}

TDateTime MondayOfWeek(TDateTime value)
{
    const QDate day = DateOf(value);
    if (!day.isValid())
        return value;
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so Thursday noon goes back 3 days to
    // Monday noon. Subtracting from the value itself is what keeps the time.
    return value - double(day.dayOfWeek() - 1);
}

QString DateRangeToText(TDateTime from, TDateTime to)
{
    return DateToText(from) + u'-' + DateToText(to);
}

void ParseDateRange(const QString& text, TDateTime& from, TDateTime& to)
{
    // Two dates of 10 characters and one separator make 21, the shortest text accepted.
    if (text.size() <= 20)
        throw EBorvikaException(QStringLiteral("Hibás dátumtól-dátumig formátum"));
    // Character 10 is skipped whatever it is. A half that cannot be read gives 0 for its end of
    // the range and raises nothing.
    from = TextToDate(text.mid(0, 10));
    to = TextToDate(text.mid(11, 10));
}
