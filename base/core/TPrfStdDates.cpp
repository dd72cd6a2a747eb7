#include "base/core/TPrfStdDates.h"

#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

const QDate kDateEpoch(1899, 12, 30);
constexpr qint64 kMsecsPerDay = 86400000;
// 100-ns units between 0001-01-01 and 1970-01-01.
constexpr int64_t kFileTimeUnixOffset = 621355968000000000LL;

[[noreturn]] void ThrowBadDate(const QString& text)
{
    throw EConvertError(Tr("rsHibasDatum=Hibás dátum: \"%1\"").arg(text));
}

// Parts of at least two digits joined by the date separator, made in one
// buffer without the argument parsing of QString::arg (listings write a
// date per row).
QString JoinDateParts(std::initializer_list<uint8_t> parts, bool separated)
{
    char16_t text[16];
    qsizetype length = 0;
    for (const uint8_t part : parts) {
        if (separated && length > 0)
            text[length++] = TPrfStdDates::DateSeparator.unicode();
        if (part >= 100)
            text[length++] = char16_t(u'0' + part / 100);
        text[length++] = char16_t(u'0' + part / 10 % 10);
        text[length++] = char16_t(u'0' + part % 10);
    }
    return QString(reinterpret_cast<const QChar*>(text), length);
}

QDate ToQDate(const PackedDate& date)
{
    return QDate(date.Century * 100 + date.Year, date.Month, date.Day);
}

bool IsNoDate(const PackedDate& date)
{
    return date.Century * 100 + date.Year == 0 || date.Month == 0 || date.Day == 0;
}

// Date values of the years 1 to 9999; any other (NaN, infinite, huge) is a
// date error rather than an overflow.
constexpr double kFirstDateValue = -693593.0;  // 0001-01-01
constexpr double kLastDateValue = 2958466.0;   // 10000-01-01
constexpr int64_t kLastFileTime = 3155378976000000000LL;  // 10000-01-01 UTC

QDateTime ToQDateTime(TDateTime value)
{
    if (!(value >= kFirstDateValue && value < kLastDateValue))
        ThrowBadDate(QString::number(value));
    const qint64 msecs = std::llround(value * kMsecsPerDay);
    const qint64 days = msecs >= 0 ? msecs / kMsecsPerDay : -((-msecs + kMsecsPerDay - 1) / kMsecsPerDay);
    const QDate date = kDateEpoch.addDays(days);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(msecs - days * kMsecsPerDay)));
}

TDateTime FromQDateTime(const QDateTime& moment)
{
    return double(kDateEpoch.daysTo(moment.date()))
           + double(moment.time().msecsSinceStartOfDay()) / kMsecsPerDay;
}

// One part of a date text as a byte; empty parts are 0, others must be digits.
uint8_t DatePart(const QString& whole, const QString& part)
{
    for (QChar ch : part)
        if (ch < u'0' || ch > u'9')
            ThrowBadDate(whole);
    const int value = part.isEmpty() ? 0 : part.toInt();
    if (value > 255)
        ThrowBadDate(whole);
    return uint8_t(value);
}

// Brings a year-first text to fixed positions: yearDigits, ".", 2, ".", 2.
QString NormaliseDateText(QString text, int yearDigits)
{
    const QChar sep = TPrfStdDates::DateSeparatorOf(text);
    if (sep != QChar(0) && text.contains(sep)) {
        QStringList parts = text.split(sep);
        if (parts.size() == 3) {
            const int widths[3] = {yearDigits, 2, 2};
            for (int i = 0; i < 3; ++i) {
                parts[i] = parts[i].trimmed();
                if (parts[i].size() > widths[i])
                    ThrowBadDate(text);
                parts[i] = parts[i].rightJustified(widths[i], u'0');
            }
            return parts.join(TPrfStdDates::DateSeparator);
        }
        text.remove(sep);
    }
    text.insert(qMin<qsizetype>(yearDigits, text.size()), TPrfStdDates::DateSeparator);
    text.insert(qMin<qsizetype>(yearDigits + 3, text.size()), TPrfStdDates::DateSeparator);
    return text;
}

// A year of four digits, as windows show a date ("2026.12.29"), reads as its
// last two when its century is the one those two stand for; a year no 3-byte
// date holds ("1975.01.01") is a bad date.
QString WithoutCentury(const QString& text)
{
    const QChar sep = TPrfStdDates::DateSeparatorOf(text);
    if (sep == QChar(0) || text.indexOf(sep) != 4)
        return text;
    if (DatePart(text, text.left(2)) != TPrfStdDates::CenturyOf(DatePart(text, text.mid(2, 2))))
        ThrowBadDate(text);
    return text.mid(2);
}

} // namespace

Date3 TPrfStdDates::Today3;
PackedDate TPrfStdDates::Today;
uint8_t TPrfStdDates::TodayCentury = 0;

namespace {
[[maybe_unused]] const bool kTodaySet = (TPrfStdDates::SetToday(), true);
}

int TPrfStdDates::CenturyOf(int twoDigitYear)
{
    return twoDigitYear > 79 ? 19 : 20;
}

QString TPrfStdDates::CenturyText(int twoDigitYear)
{
    return QString::number(CenturyOf(twoDigitYear));
}

int32_t TPrfStdDates::LongAt(const void* bytes)
{
    return qFromLittleEndian<int32_t>(bytes);
}

TDateTime TPrfStdDates::DatumToDate(const PackedDate& date)
{
    if (IsNoDate(date))
        return 0;
    const QDate value = ToQDate(date);
    if (!value.isValid())
        ThrowBadDate(DatumToStr(date));
    return double(kDateEpoch.daysTo(value));
}

TDateTime TPrfStdDates::DatumToDate(int32_t packed)
{
    return DatumAtToDate(&packed);
}

TDateTime TPrfStdDates::DatumAtToDate(const void* bytes)
{
    PackedDate date;
    std::memcpy(&date, bytes, sizeof date);
    return DatumToDate(date);
}

void TPrfStdDates::DateToDatum(PackedDate& date, TDateTime value)
{
    const QDate day = ToQDateTime(value).date();
    date.Century = uint8_t(day.year() / 100);
    date.Year = uint8_t(day.year() % 100);
    date.Month = uint8_t(day.month());
    date.Day = uint8_t(day.day());
}

PackedDate TPrfStdDates::ToPacked(const Date3& date)
{
    if (date.Year == 0 && date.Month == 0 && date.Day == 0)
        return {};
    return {uint8_t(CenturyOf(date.Year)), date.Year, date.Month, date.Day};
}

void TPrfStdDates::SetToday()
{
    DateToDatum(Today, FromQDateTime(QDateTime::currentDateTime()));
    Today3 = {Today.Year, Today.Month, Today.Day};
    TodayCentury = Today.Century;
}

QString TPrfStdDates::Datum3ToStr(const Date3& date)
{
    return JoinDateParts({date.Year, date.Month, date.Day}, true);
}

QString TPrfStdDates::Datum3ToSlashStr(const Date3& date)
{
    return Datum3ToStr(date).replace(DateSeparator, u'/');
}

QString TPrfStdDates::DatumToStr(const PackedDate& date)
{
    return JoinDateParts({date.Century, date.Year}, false) + DateSeparator
           + JoinDateParts({date.Month, date.Day}, true);
}

QString TPrfStdDates::StripDateSeparators(const QString& text)
{
    QString result = text;
    return result.remove(DateSeparator);
}

QChar TPrfStdDates::DateSeparatorOf(const QString& text)
{
    if (text.contains(DateSeparator))
        return DateSeparator;
    for (QChar candidate : {u'/', u'.', u',', u' '})
        if (text.contains(candidate))
            return candidate;
    return QChar(0);
}

QString TPrfStdDates::StrToDatum3(const QString& text, int maxLength, Date3& date)
{
    QString t = WithoutCentury(text.trimmed()).left(maxLength);
    if (t.isEmpty())
        t = QStringLiteral("00/00/00");
    t = NormaliseDateText(t, 2);
    date.Year = DatePart(text, t.mid(0, 2));
    date.Month = DatePart(text, t.mid(3, 2));
    date.Day = DatePart(text, t.mid(6, 2));
    return t;
}

QString TPrfStdDates::StrToDatum(const QString& text, PackedDate& date)
{
    QString t = text.trimmed();
    if (t.startsWith(u'\''))
        t.remove(0, 1);
    if (t.isEmpty())
        t = QStringLiteral("0000/00/00");
    t = NormaliseDateText(t, 4);
    date.Century = DatePart(text, t.mid(0, 2));
    date.Year = DatePart(text, t.mid(2, 2));
    date.Month = DatePart(text, t.mid(5, 2));
    date.Day = DatePart(text, t.mid(8, 2));
    return t;
}

int32_t TPrfStdDates::StrToDatumLong(const QString& text)
{
    PackedDate date;
    StrToDatum(text, date);
    return LongAt(&date);
}

void TPrfStdDates::IncDatum(PackedDate& date, int days)
{
    const QDate value = ToQDate(date);
    if (IsNoDate(date) || !value.isValid())
        return;
    DateToDatum(date, double(kDateEpoch.daysTo(value.addDays(days))));
}

void TPrfStdDates::NextDay(PackedDate& date)
{
    IncDatum(date, 1);
}

void TPrfStdDates::DecDatum(PackedDate& date, int days)
{
    if (IsNoDate(date) || !ToQDate(date).isValid())
        ThrowBadDate(DatumToStr(date));
    DateToDatum(date, DatumToDate(date) - days);
}

void TPrfStdDates::PrevDay(PackedDate& date)
{
    DecDatum(date, 1);
}

int TPrfStdDates::DaysBetween(const PackedDate& first, const PackedDate& second)
{
    if (IsNoDate(first) || IsNoDate(second) || !ToQDate(first).isValid()
        || !ToQDate(second).isValid())
        return 0;
    return int(ToQDate(first).daysTo(ToQDate(second))) + 1;
}

int TPrfStdDates::DayOfYear(int twoDigitYear, int month, int day)
{
    const auto century = uint8_t(CenturyOf(twoDigitYear));
    const PackedDate first{century, uint8_t(twoDigitYear), 1, 1};
    const PackedDate date{century, uint8_t(twoDigitYear), uint8_t(month), uint8_t(day)};
    return DaysBetween(first, date);
}

int64_t TPrfStdDates::DateToFileTime(TDateTime value)
{
    if (value == 0)
        return 0;
    const QDateTime local = ToQDateTime(value);
    return local.toMSecsSinceEpoch() * 10000 + kFileTimeUnixOffset;
}

TDateTime TPrfStdDates::FileTimeToDate(int64_t fileTime)
{
    if (fileTime == 0)
        return 0;
    if (fileTime < 0 || fileTime >= kLastFileTime)
        ThrowBadDate(QString::number(fileTime));
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch((fileTime - kFileTimeUnixOffset) / 10000,
                                                         Qt::UTC);
    return FromQDateTime(utc.toLocalTime());
}

QString TPrfStdDates::PeriodText(int startYear, int startMonth, int startDay, int endYear,
                                 int endMonth, int endDay)
{
    const auto yearPart = [](int yy) {
        return CenturyText(yy) + QStringLiteral("%1. ").arg(yy, 2, 10, QChar(u'0'));
    };
    const auto dayPart = [](int month, int day) {
        return Rst().MonthName(month) + u' ' + QString::number(day) + u'.';
    };
    QString text;
    if (startYear >= 0)
        text += yearPart(startYear);
    text += dayPart(startMonth, startDay);
    if (endYear != 255) {
        text += QStringLiteral(" - ");
        if (endYear != startYear)
            text += yearPart(endYear);
        if (endMonth < 128)
            text += dayPart(endMonth, endDay);
    }
    return text;
}
