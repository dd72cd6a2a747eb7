#include "base/helpers/TextHelpers.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/helpers/DateHelpers.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

QString IntToZeroPadded(qint64 value, int width)
{
    const QString digits = QString::number(value < 0 ? -quint64(value) : quint64(value));
    return (value < 0 ? QStringLiteral("-") : QString()) + digits.rightJustified(width, u'0');
}

QString BoolTo01(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

QString NumberFormatMask(int decimals)
{
    const QLocale locale = QLocale();
    const QString thousands = locale.groupSeparator();
    QString mask = QStringLiteral("###") + thousands + QStringLiteral("###") + thousands + QStringLiteral("##0");
    if (decimals > 0)
        mask += locale.decimalPoint() + QString(decimals, u'0');
    return mask;
}

int StrToIntOrZero(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

bool SameAmount(double a, double b)
{
    return std::fabs(a - b) < 0.00001;
}

int CompareAmount(double a, double b)
{
    if (SameAmount(a, b))
        return 0;
    return a > b ? 1 : -1;
}

int CompareInt(qint64 a, qint64 b)
{
    return a > b ? 1 : a < b ? -1 : 0;
}

int CompareCardinal(quint64 a, quint64 b)
{
    return a > b ? 1 : a < b ? -1 : 0;
}

int CompareFloat(double a, double b)
{
    return a > b ? 1 : a < b ? -1 : 0;
}

int CompareIntItems(const void* a, const void* b)
{
    return CompareInt(*static_cast<const int*>(a), *static_cast<const int*>(b));
}

qint64 LargerInt(qint64 a, qint64 b)
{
    return a > b ? a : b;
}

int TestBit(std::uint16_t value, int bit)
{
    return bit >= 0 && bit < 16 ? (value >> bit) & 1 : 0;
}

QString StripAmpersands(const QString& text)
{
    QString stripped = text;
    return stripped.remove(u'&');
}

int CountOccurrences(const QString& text, const QString& part)
{
    if (part.isEmpty())
        return 0;
    int count = 0;
    for (qsizetype at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + part.size()))
        ++count;
    return count;
}

QString TextInAngles(const QString& text)
{
    const qsizetype open = text.indexOf(u'<');
    if (open < 0)
        return text;
    const qsizetype close = text.indexOf(u'>', open + 1);
    if (close < 0)
        return text.mid(open + 1);
    return text.mid(open + 1, close - open - 1).trimmed();
}

QString RepeatIntList(int count, int value)
{
    return QStringList(std::max(count, 1), QString::number(value)).join(u',');
}

QString IntListToText(const QList<int>& values)
{
    if (values.isEmpty())
        throw EBorvikaException(QStringLiteral("Ércénytelen oszlopszélességek"));
    QStringList texts;
    for (int value : values)
        texts << QString::number(value);
    return texts.join(u',');
}

QString FormatVoucherId(std::uint8_t type, const char* number8, const Date3& date)
{
    return QStringLiteral("%1-%2-%3").arg(type).arg(FromCp1250(QByteArrayView(number8, 8)), YmdToText(date));
}

void ParseVoucherId(const QString& text, std::uint8_t& type, char* number8, Date3& date)
{
    const qsizetype first = text.indexOf(u'-');
    const qsizetype second = first < 0 ? -1 : text.indexOf(u'-', first + 1);
    bool ok = false;
    const int kind = text.left(first).toInt(&ok);
    if (second < 0 || !ok || kind < 0 || kind > 255)
        throw EBorvikaException(Tr("rsHibasBizAzon=Hibás bizonylat azonosító: %1").arg(text));
    type = std::uint8_t(kind);
    PrfStd().StrToField(text.mid(first + 1, second - first - 1), number8, 8);
    QString dateText = text.mid(second + 1);
    if (!dateText.startsWith(QStringLiteral("20")))
        dateText.prepend(QStringLiteral("20"));
    DateToYmd(TextToDate(dateText), date);
}
