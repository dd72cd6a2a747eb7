/*
 * Reads numbers from text and writes them as text, with two manners of failing. StrToNum,
 * DigitsToNum and ValInt answer 0 for a bad text, and the Ex forms also tell it from a real 0;
 * FormattedToFloat raises EConvertError. Output follows the default locale except in
 * FloatToStrDec.
 */
#include "base/core/TPrfStdNumbers.h"

#include "base/core/TRst.h"
#include "base/core/TSysr.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

constexpr QChar kNoBreakSpace = QChar(0x00A0);

// The number in C-locale form: "," and "." as the decimal point, no
// non-breaking spaces; invalid when it does not read as a finite number.
double ParseDecimal(const QString& text, bool& invalid)
{
    // "10,5" reads as 10.5, but "1.234,50" becomes "1.234.50" and is invalid: a point is never
    // taken as a thousand separator. An ordinary blank inside is invalid too.
    QString t = text.trimmed();
    t.replace(u',', u'.');
    t.remove(kNoBreakSpace);
    bool ok = false;
    const double value = t.toDouble(&ok);
    invalid = !ok || !std::isfinite(value);
    return invalid ? 0.0 : value;
}

} // namespace

double TPrfStdNumbers::StrToNum(const QString& text)
{
    bool invalid = false;
    return StrToNumEx(text, invalid);
}

double TPrfStdNumbers::StrToNumEx(const QString& text, bool& invalid)
{
    return ParseDecimal(text, invalid);
}

double TPrfStdNumbers::DigitsToNum(const QString& text)
{
    const QString decimal = QLocale().decimalPoint();
    QString kept;
    // Unwanted characters become non-breaking spaces, which ParseDecimal drops. With "," as the
    // locale's point, "-12,5 Ft" gives 12.5.
    for (QChar ch : text)
        kept.append((ch >= u'0' && ch <= u'9') || decimal.contains(ch) ? ch : kNoBreakSpace);
    return StrToNum(kept);
}

double TPrfStdNumbers::FormattedToFloat(const QString& text)
{
    const QLocale locale = QLocale();
    QString t = text;
    qsizetype last = t.size() - 1;
    // Cuts the unit behind the last digit: "1 234,50 Ft" ends as "1234,50" once the separators are
    // gone. A text without digits becomes empty and raises the error.
    while (last >= 0 && !t.at(last).isDigit())
        --last;
    t.truncate(last + 1);
    t.remove(locale.groupSeparator());
    t.remove(kNoBreakSpace);
    t.remove(u' ');
    bool ok = false;
    double value = locale.toDouble(t.trimmed(), &ok);
    if (!ok)
        value = QLocale::c().toDouble(t.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        throw EConvertError(Tr("rsHibasSzam=Érvénytelen szám: \"%1\"").arg(text));
    return value;
}

int32_t TPrfStdNumbers::ValInt(const QString& text)
{
    bool invalid = false;
    return ValIntEx(text, invalid);
}

// Accepts a whole decimal number within 32 bits; "12.0" is invalid.
int32_t TPrfStdNumbers::ValIntEx(const QString& text, bool& invalid)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    invalid = !ok;
    return ok ? value : 0;
}

double TPrfStdNumbers::RoundTo(double value, int decimals)
{
    // Scaling step by step keeps the results the stored amounts were made with.
    for (int i = 0; i < decimals; ++i)
        value *= 10.0;
    // 0.125 to two decimals is scaled to 12.5, goes to the even 12 and returns as 0.12.
    value = std::nearbyint(value);
    for (int i = 0; i < decimals; ++i)
        value /= 10.0;
    return value;
}

QString TPrfStdNumbers::FloatToFixed(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    text.replace(u'.', QLocale().decimalPoint());
    return text.trimmed();
}

QString TPrfStdNumbers::FloatToNumStr(double value, int decimals)
{
    return QLocale().toString(value, 'f', decimals);
}

QString TPrfStdNumbers::FloatToStrDec(double value, int decimals)
{
    return QString::number(value, 'f', decimals).trimmed();
}

QString TPrfStdNumbers::MoneyToStr(double value, int decimals)
{
    const QString code = Sysr().homedev.trimmed();
    QString sign;
    // Without a home currency the locale's symbol is used; a code other than HUF is printed as it
    // stands.
    if (code.isEmpty())
        sign = QLocale().currencySymbol();
    else if (code.compare(u"HUF", Qt::CaseInsensitive) == 0)
        sign = QStringLiteral("Ft");
    else
        sign = code;
    return FloatToNumStr(value, decimals) + u' ' + sign;
}
