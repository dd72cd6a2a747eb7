/*
 * Holds the path, date and wording helpers of the file store. Dates are TDateTime values, days
 * with a fraction counted from Epoch, and PartsOf is the one place that splits them for display
 * and stamps. ParseStamp gives 0 for text that is no stamp, and ListedLogText relies on that to
 * choose its form. The text tables are indexed by kind or status, so their order must match those
 * numbers.
 */
#include "base/sfs/SFSTexts.h"

#include "base/core/TRst.h"
#include "base/helpers/DateHelpers.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Day 0 of a TDateTime: the value 1.25 is 06:00 on the day after it.
const QDate Epoch(1899, 12, 30);

struct TDateTimeParts {
    QDate date;
    QTime time;
};

TDateTimeParts PartsOf(TDateTime value)
{
    // Rounding to whole milliseconds first keeps a fraction that falls just short of a second from
    // showing the second before.
    const qint64 msecs = std::llround(value * 86400000.0);
    // Divides downwards for negative values too, so the time of day never becomes negative: -0.25
    // gives day -1 and 18:00.
    const qint64 days = msecs >= 0 ? msecs / 86400000 : -((-msecs + 86399999) / 86400000);
    return {Epoch.addDays(days), QTime::fromMSecsSinceStartOfDay(int(msecs - days * 86400000))};
}

QString Digits(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

QString NormalizeFolder(const QString& folder)
{
    QString result = folder.trimmed();
    // The closing backslash is added first, so an empty folder becomes a single backslash, not
    // two; "docs" becomes "\docs\".
    if (!result.endsWith(u'\\'))
        result += u'\\';
    if (!result.startsWith(u'\\'))
        result.prepend(u'\\');
    return result;
}

QString CheckName(const QString& name)
{
    const QString result = name.trimmed();
    if (result.isEmpty())
        throw EllSingleFileSystem(QStringLiteral("llSFEName: iName<>\"\" !"));
    return result;
}

TDateTime NowDateTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    return double(Epoch.daysTo(now.date())) + double(now.time().msecsSinceStartOfDay()) / 86400000.0;
}

TDateTime WrittenDate(TDateTime value)
{
    // A value of 0 stands for no date given and is replaced by the present time.
    return CutToSeconds(value == 0 ? NowDateTime() : value);
}

QDateTime ToQDateTime(TDateTime value)
{
    const TDateTimeParts parts = PartsOf(value);
    return QDateTime(parts.date, parts.time);
}

TDateTime CutToSeconds(TDateTime value)
{
    // Infinite, NaN and very large values are returned unchanged, since llround has no defined
    // result for what does not fit its type.
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6)
        return value;
    const qint64 msecs = std::llround(value * 86400000.0);
    // Cuts downwards on both sides of zero: 1999 ms becomes 1 second, -1500 ms becomes -2.
    const qint64 seconds = msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000);
    return double(seconds) / 86400.0;
}

namespace {

qsizetype LastSeparator(const QString& path)
{
    // Gives -1 when the path has no separator. The added 1 in the two callers then makes the whole
    // path the file part and leaves the folder part empty.
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

} // namespace

QString SFSFilePart(const QString& path)
{
    return path.mid(LastSeparator(path) + 1);
}

QString SFSFolderPart(const QString& path)
{
    // Keeps the closing separator, so folder part and file part joined give the path again.
    return path.left(LastSeparator(path) + 1);
}

QString FormatStamp(TDateTime value)
{
    const TDateTimeParts parts = PartsOf(value);
    return Digits(parts.date.year(), 4) + Digits(parts.date.month(), 2) + Digits(parts.date.day(), 2)
           + Digits(parts.time.hour(), 2) + Digits(parts.time.minute(), 2) + Digits(parts.time.second(), 2);
}

TDateTime ParseStamp(const QString& text)
{
    if (text.size() != 14)
        return 0;
    // isDigit also accepts digits of other scripts, hence the ASCII limit.
    for (QChar c : text)
        if (!c.isDigit() || c.unicode() > 127)
            return 0;
    const auto part = [&text](int from, int length) { return text.mid(from, length).toInt(); };
    // Fourteen digits need not form a date; when the encoding raises an Exception, the text counts
    // as no stamp.
    try {
        return EncodeDateTimeParts(part(0, 4), part(4, 2), part(6, 2), part(8, 2), part(10, 2), part(12, 2));
    } catch (const Exception&) {
        return 0;
    }
}

QString DateTimeWithSecondsText(TDateTime value)
{
    const TDateTimeParts parts = PartsOf(value);
    return DateToText(value) + u' ' + Digits(parts.time.hour(), 2) + u':' + Digits(parts.time.minute(), 2) + u':'
           + Digits(parts.time.second(), 2);
}

QString ListedLogText(const QString& text)
{
    const QString trimmed = text.trimmed();
    const TDateTime stamp = ParseStamp(trimmed.left(14).trimmed());
    if (stamp == 0)
        return trimmed;
    // Positions 0 to 13 are the stamp and position 14 is one separator character, so the message
    // starts at 15.
    return DateTimeWithSecondsText(stamp) + QStringLiteral(": ") + trimmed.mid(15);
}

QString StoreKindText(int kind)
{
    static const char* const texts[] = {"rsSFSKind0=Normál", "rsSFSKind1=Naplózott", "rsSFSKind2=Verziókontrol"};
    // Checked before the table is indexed; a kind outside 0 to 2 would read past the array.
    if (kind < 0 || kind > 2)
        throw std::out_of_range("store kind");
    return Tr(QString::fromUtf8(texts[kind]));
}

QString StatusText(int status)
{
    static const char* const texts[] = {"rsSFSStatus0=Ismeretlen",         "rsSFSStatus1=Hatályba lépés előtt",
                                        "rsSFSStatus2=Hatályos",           "rsSFSStatus3=Nem hatályos",
                                        "rsSFSStatus4=Hatályos, kikérve", "rsSFSStatus5=Törölve",
                                        "rsSFSStatus6=Érvénytelen"};
    if (status < 0 || status > 6)
        throw std::out_of_range("version status");
    return Tr(QString::fromUtf8(texts[status]));
}

QString LogKindText(int kind)
{
    static const char* const texts[] = {"rsSFSLog1=Hozzáadás",        "rsSFSLog2=Módosítás",
                                        "rsSFSLog3=Törlés",           "rsSFSLog4=Jóváhagyás",
                                        "rsSFSLog5=Kikérés",          "rsSFSLog6=Kikérés visszavonása",
                                        "rsSFSLog7=Visszaírás",       "rsSFSLog8=Hatálytalanítás",
                                        "rsSFSLog9=Érvénytelenítés"};
    // Log kinds start at 1, so kind 9 is the item at index 8.
    if (kind < 1 || kind > 9)
        throw std::out_of_range("log kind");
    return Tr(QString::fromUtf8(texts[kind - 1]));
}

QString SFSNotAllowedText()
{
    return Tr(QStringLiteral("rsSFSNotAllowed=A művelet nem végrehajtható!"));
}

QString SFSMissingText(const QString& folder, const QString& name)
{
    // Joined without a separator: the folder must bring its closing backslash, as NormalizeFolder
    // gives it.
    return Tr(QStringLiteral("rsSFSMissing=A(z) \"%1\" fájl nem létezik!")).arg(folder + name);
}
