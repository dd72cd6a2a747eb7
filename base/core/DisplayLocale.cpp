#include "base/core/DisplayLocale.h"

#include "base/core/TPrfStdDates.h"

#include <QtGlobal>

namespace {

// The converter's text of a 3-byte date: "yy.mm.dd".
bool IsDate3Text(const QString& text)
{
    if (text.size() != 8 || text.at(2) != TPrfStdDates::DateSeparator || text.at(5) != TPrfStdDates::DateSeparator)
        return false;
    for (const qsizetype i : {0, 1, 3, 4, 6, 7})
        if (!text.at(i).isDigit())
            return false;
    return true;
}

QString WithCentury(const QString& date3Text)
{
    Date3 date;
    TPrfStdDates::StrToDatum3(date3Text, 8, date);
    PackedDate packed = TPrfStdDates::ToPacked(date);
    if (date.Year == 0 && date.Month == 0 && date.Day == 0)
        packed.Century = 0;
    return TPrfStdDates::DatumToStr(packed);
}

} // namespace

QLocale DisplayLocaleFor(const QString& setting)
{
    QString name = setting.section(u'.', 0, 0).section(u'@', 0, 0);
    if (name.isEmpty() || name == u"C" || name == u"POSIX")
        return QLocale(QLocale::Hungarian, QLocale::Hungary);
    const QLocale locale(name);
    // An unknown name makes QLocale fall back to C; Hungarian serves better.
    if (locale.language() == QLocale::C)
        return QLocale(QLocale::Hungarian, QLocale::Hungary);
    return locale;
}

QString NumericLocaleSetting()
{
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

void UseDisplayLocale()
{
    QLocale::setDefault(DisplayLocaleFor(NumericLocaleSetting()));
    // With TZ unset the C library looks at /etc/localtime again at every
    // local-time conversion (a stat each); naming the file reads it once.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

QString DisplayedDateText(const QDate& day)
{
    if (!day.isValid())
        return {};
    const PackedDate date{uint8_t(day.year() / 100), uint8_t(day.year() % 100), uint8_t(day.month()),
                          uint8_t(day.day())};
    return TPrfStdDates::DatumToStr(date);
}

QString DisplayedDateTimeText(const QDateTime& moment)
{
    if (!moment.isValid())
        return {};
    return DisplayedDateText(moment.date()) + moment.time().toString(u" HH:mm");
}

QString DisplayedFieldText(char type, const QString& converted)
{
    if ((type == 'b' || type == 'y') && IsDate3Text(converted))
        return WithCentury(converted);
    if (type != 'n' && type != 'd')
        return converted;
    // Only the converter's own form, digits round one '.', is rewritten: a
    // text the window wrote by a locale already may group by '.'.
    const qsizetype point = converted.indexOf(u'.');
    if (point < 0 || converted.indexOf(u'.', point + 1) >= 0)
        return converted;
    for (const QChar c : converted)
        if (!c.isDigit() && c != u'.' && c != u'-' && c != u' ')
            return converted;
    QString shown = converted;
    return shown.replace(point, 1, QLocale().decimalPoint());
}

QString FieldValueText(char type, const QString& shown)
{
    if (type != 'n' && type != 'd')
        return shown;
    // The blanks before and after stay: a padded record text keeps its bytes.
    qsizetype first = 0;
    qsizetype last = shown.size();
    while (first < last && shown.at(first).isSpace())
        ++first;
    while (last > first && shown.at(last - 1).isSpace())
        --last;
    QString digits;
    for (qsizetype i = first; i < last; ++i)
        if (!shown.at(i).isSpace())
            digits += shown.at(i);
    const qsizetype comma = digits.lastIndexOf(u',');
    const qsizetype point = digits.lastIndexOf(u'.');
    if (comma >= 0 && point >= 0)
        digits.remove(comma < point ? u',' : u'.');
    digits.replace(u',', u'.');
    bool ok = false;
    digits.toDouble(&ok);
    if (!ok || digits.count(u'.') > 1)
        return shown;
    return shown.left(first) + digits + shown.mid(last);
}
