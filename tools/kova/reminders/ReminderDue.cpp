#include "tools/kova/reminders/ReminderDue.h"

#include "tools/kova/data/KovaTimeTexts.h"

namespace kova::reminders {

namespace {

constexpr int kMinutesADay = 24 * 60;

}  // namespace

QDateTime ReminderDueTime(int kind, const QDate& date, const QString& clockText, const QDateTime& now)
{
    const int minutes = data::TimeTextToMinutes(clockText);
    if (kind == rdAfterSpan)
        return now.addSecs(qint64(minutes) * 60);
    return QDateTime(date, QTime(0, 0)).addSecs(qint64(minutes % kMinutesADay) * 60);
}

}  // namespace kova::reminders
