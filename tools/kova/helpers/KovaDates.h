// The date and time texts of KOVA's lists and filters, beside those of the
// data module's edits (tools/kova/data/KovaTimeTexts.h). A date is a
// QDateTime as the data module hands it; an invalid one is no date.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace kova::helpers {

// Empty where a list shows no date (data::IsNoListDate); else
// "mm.dd hh:nn" short, "yyyy.mm.dd hh:nn" long. The date alone is
// data::DateToListText.
QString DateTimeToListText(bool shortForm, const QDateTime& value);
// The locale's long date, a blank and its long time.
QString DateTimeToLongText(const QDateTime& value);

// The hour and minute of "hh:nn" with 59.999 seconds: the end of that
// minute; an invalid time when the text gives none ("25:00").
QTime TimeTextToEndTime(const QString& text);
// Whole days of 1440 minutes after 1899.12.30 and the time of the rest.
QDateTime MinutesToDateTime(int minutes);

struct TDateRange {
    QDate First;
    QDate Last;
};
// Monday to Sunday of the day's week; the first to the last of its month.
TDateRange WeekRangeOf(const QDate& day);
TDateRange MonthRangeOf(const QDate& day);
TDateRange ThisWeekRange();
TDateRange ThisMonthRange();

// The file's time of change; invalid when the file does not exist.
QDateTime FileDateTime(const QString& fileName);
// The size in bytes; -1 when the file does not exist or cannot be opened.
qint64 FileSizeOf(const QString& fileName);

}  // namespace kova::helpers
