/*
 * Carries time stamps over to the day-count values of the shared date helpers and back, and turns
 * work times held as minutes into texts and back. An invalid time stamp becomes the value 0 on the
 * way out, and 0 becomes an invalid time stamp on the way in.
 */
#include "tools/kova/data/KovaTimeTexts.h"

#include "base/helpers/DateHelpers.h"

#include <cstdio>

namespace kova::data {

namespace {

// The date values of the suite's date helpers count days from here.
const QDate KovaTimeTextsDayZero(1899, 12, 30);

int TwoDigitNumber(const QString& text, int from, bool& ok)
{
    // Trimming lets " 7:30" read as 7 and 30; toInt gives 0 when it fails.
    return text.mid(from, 2).trimmed().toInt(&ok);
}

TDateTime KovaTimeTextsValueOf(const QDateTime& value)
{
    if (!value.isValid())
        return 0;
    // Whole days plus the fraction of the day: noon two days after day zero is 2.5.
    return double(KovaTimeTextsDayZero.daysTo(value.date())) + value.time().msecsSinceStartOfDay() / 86400000.0;
}

} // namespace

QString MinutesToTimeText(int minutes)
{
    // Printed at once: every history line and work-time row writes one.
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
    return QString::fromLatin1(text, length);
}

int TimeTextToMinutes(const QString& text)
{
    // The flag is not looked at, so "08:xx" counts as 480 minutes here, while DecodeTimeText gives
    // 0 and 0 for it.
    bool ok = false;
    const int hours = TwoDigitNumber(text, 0, ok);
    const int minutes = TwoDigitNumber(text, 3, ok);
    return hours * 60 + minutes;
}

TTimeParts DecodeTimeText(const QString& text)
{
    bool hourOk = false, minuteOk = false;
    const int hour = TwoDigitNumber(text, 0, hourOk);
    const int minute = TwoDigitNumber(text, 3, minuteOk);
    if (!hourOk || !minuteOk)
        return {};
    return {hour, minute};
}

QString DateToEditText(const QDateTime& value, bool monthAndDayOnly)
{
    return DateToText(KovaTimeTextsValueOf(value), monthAndDayOnly);
}

QDateTime EditTextToDate(const QString& text)
{
    const TDateTime value = TextToDate(text);
    if (value == 0)
        return {};
    return QDateTime(KovaTimeTextsDayZero.addDays(qint64(value)), QTime(0, 0));
}

QString KovaTimeToText(const QDateTime& value)
{
    return TimeToText(KovaTimeTextsValueOf(value));
}

bool IsNoListDate(const QDateTime& value)
{
    return !value.isValid() || value.date() == KovaTimeTextsDayZero || value.date() == QDate(9999, 12, 31);
}

QString DateToListText(const QDateTime& value)
{
    return IsNoListDate(value) ? QString() : DateToEditText(value);
}

QString KovaDateTimeToFriendlyText(const QDateTime& value)
{
    return DateTimeToFriendlyText(KovaTimeTextsValueOf(value));
}

} // namespace kova::data
