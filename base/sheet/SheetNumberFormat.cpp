/*
 * Turns a number into text by a format, reads typed numbers back, and swaps a format's separators
 * between the neutral and a locale's form. SheetFormatNumber cuts the format into sections, picks
 * one by the value's sign and splits it into tokens; an unquoted date letter sends the value to
 * FormatDate, otherwise FormatFixed lays it out. Nothing is kept between calls. The parser knows
 * the neutral separators alone, so a format in a locale's form has to pass through
 * SheetFormatFromLocal first.
 */
#include "base/sheet/SheetNumberFormat.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Splits a format into its ";" sections, keeping quoted text whole.
QStringList Sections(const QString& format)
{
    QStringList parts;
    QString part;
    bool quoted = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar ch = format[i];
        if (ch == u'"')
            quoted = !quoted;
        // The backslash stays in the part for Tokens to read. The character after it is copied
        // unexamined, so an escaped semicolon does not split and an escaped quote does not open a
        // text.
        if (ch == u'\\' && i + 1 < format.size()) {
            part += ch;
            part += format[++i];
            continue;
        }
        if (ch == u';' && !quoted) {
            parts << part;
            part.clear();
            continue;
        }
        part += ch;
    }
    // Added even when empty, so there is at least one section and sections[0] needs no test.
    parts << part;
    return parts;
}

// A format token: a literal text or a code character.
struct Token {
    // A code token holds exactly one character, so its Text[0] can be read. A literal can be
    // empty, as from two quotes in a row, so Literal has to be tested first.
    bool Literal;
    QString Text;
};

std::vector<Token> Tokens(const QString& section)
{
    std::vector<Token> tokens;
    for (int i = 0; i < section.size(); ++i) {
        const QChar ch = section[i];
        if (ch == u'"') {
            const int end = section.indexOf(u'"', i + 1);
            const int stop = end < 0 ? section.size() : end;
            tokens.push_back({true, section.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (ch == u'\\' && i + 1 < section.size()) {
            tokens.push_back({true, QString(section[++i])});
        } else if (ch == u'[') {
            const int end = section.indexOf(u']', i);
            i = end < 0 ? section.size() : end; // colours and conditions are not shown
        } else if (ch == u'_' && i + 1 < section.size()) {
            tokens.push_back({true, QStringLiteral(" ")});
            ++i;
        } else if (ch == u'*' && i + 1 < section.size()) {
            ++i;
        } else {
            tokens.push_back({false, QString(ch)});
        }
    }
    return tokens;
}

bool IsDateCode(QChar ch)
{
    const QChar c = ch.toLower();
    return c == u'y' || c == u'm' || c == u'd' || c == u'h' || c == u's';
}

// One unquoted y, m, d, h or s makes the whole section a date, so such letters in a unit have to
// be quoted or escaped.
bool IsDateFormat(const std::vector<Token>& tokens)
{
    for (const auto& t : tokens)
        if (!t.Literal && IsDateCode(t.Text[0]))
            return true;
    return false;
}

// The whole part of serial counts days from 30 December 1899 and the fraction is the time of day:
// 45000.75 is 15 March 2023, 18:00. Rounding down keeps the fraction positive below zero too:
// -0.25 is 29 December 1899, 18:00.
QString FormatDate(double serial, const std::vector<Token>& tokens)
{
    const qint64 days = qint64(std::floor(serial));
    const QDate date = QDate(1899, 12, 30).addDays(days);
    // Rounded, as the fraction is seldom exact: a tenth of a day can come out just under 8640
    // seconds, and cutting it off would show 02:23:59 for 02:24:00.
    qint64 seconds = qint64(std::llround((serial - double(days)) * 86400.0));
    const int hour = int(seconds / 3600), minute = int(seconds / 60 % 60), second = int(seconds % 60);
    QString out;
    // An m means minutes when the last code before it was h, else the month: hh:mm against
    // yy/mm/dd. Separators between the codes leave the flag alone.
    bool afterHour = false;
    for (size_t i = 0; i < tokens.size();) {
        if (tokens[i].Literal || !IsDateCode(tokens[i].Text[0])) {
            out += tokens[i].Text;
            ++i;
            continue;
        }
        const QChar code = tokens[i].Text[0].toLower();
        size_t n = 0;
        while (i + n < tokens.size() && !tokens[i + n].Literal && tokens[i + n].Text[0].toLower() == code)
            ++n;
        i += n;
        auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
        if (code == u'y')
            out += n <= 2 ? two(date.year() % 100) : QString::number(date.year());
        else if (code == u'd')
            out += n == 1 ? QString::number(date.day()) : two(date.day());
        else if (code == u'h') {
            out += n == 1 ? QString::number(hour) : two(hour);
            afterHour = true;
            continue;
        } else if (code == u's')
            out += n == 1 ? QString::number(second) : two(second);
        else if (afterHour)
            out += n == 1 ? QString::number(minute) : two(minute);
        else
            out += n == 1 ? QString::number(date.month()) : two(date.month());
        afterHour = false;
    }
    return out;
}

// Expects bare digits without a sign. A separator goes where the digits still to come are a
// multiple of three, but never in front: 1234567 breaks before the 2 and the 5.
QString Group(const QString& digits, const QLocale& locale)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += locale.groupSeparator();
        out += digits[i];
    }
    return out;
}

QString FormatFixed(double value, const std::vector<Token>& tokens, bool withSign, const QLocale& locale)
{
    int intZeros = 0, decZeros = 0, decOptional = 0, scaleCommas = 0;
    bool grouping = false, percent = false, inDecimals = false, seenDigit = false;
    int firstCode = -1, lastCode = -1;
    for (int i = 0; i < int(tokens.size()); ++i) {
        if (tokens[i].Literal)
            continue;
        const QChar ch = tokens[i].Text[0];
        const bool digit = ch == u'0' || ch == u'#' || ch == u'?';
        if (digit) {
            if (firstCode < 0)
                firstCode = i;
            lastCode = i;
            seenDigit = true;
            if (inDecimals)
                (ch == u'0' ? decZeros : decOptional)++;
            else if (ch == u'0')
                ++intZeros;
            // Commas after a digit count as scaling until another integer digit follows. In
            // "#,##0," the first one groups and the last divides by 1000, so 1234567 shows as
            // 1,235.
            if (scaleCommas > 0 && !inDecimals) {
                grouping = true; // a comma between digits groups thousands
                scaleCommas = 0;
            }
        } else if (ch == u'.' && seenDigit && !inDecimals) {
            inDecimals = true;
            lastCode = i;
        } else if (ch == u'.' && !seenDigit && !inDecimals && firstCode < 0) {
            inDecimals = true;
            firstCode = lastCode = i;
        } else if (ch == u',' && seenDigit && !inDecimals) {
            ++scaleCommas;
            lastCode = i;
        } else if (ch == u'%') {
            // lastCode is not moved, so a percent sign after the digits is written out with the
            // other text.
            percent = true;
        }
    }
    if (firstCode < 0) { // no digit placeholders: the literal text alone
        QString out;
        for (const auto& t : tokens)
            out += t.Text;
        return out;
    }
    double v = std::fabs(value) * (percent ? 100.0 : 1.0) / std::pow(1000.0, scaleCommas);
    const int decimals = decZeros + decOptional;
    // Written with a point whatever the locale, so it can be split there; the locale's own point
    // comes in below.
    QString fixed = QString::number(v, 'f', decimals);
    QString intPart = fixed.section(u'.', 0, 0);
    QString decPart = decimals > 0 ? fixed.section(u'.', 1, 1) : QString();
    // Zeros from # and ? places go, those from 0 places stay: 1.5 through 0.0## is 1.500 first,
    // then 1.5.
    while (decPart.size() > decZeros && decPart.endsWith(u'0'))
        decPart.chop(1);
    if (intPart == QLatin1String("0") && intZeros == 0)
        intPart.clear();
    // Padding comes before grouping, so 5 through 0,000 gives 0,005.
    while (intPart.size() < intZeros)
        intPart.prepend(u'0');
    QString number = grouping ? Group(intPart, locale) : intPart;
    if (!decPart.isEmpty() || (decZeros > 0))
        number += locale.decimalPoint() + decPart;
    // A value that rounds to zero shows no minus sign.
    const bool negative = withSign && value < 0
                          && std::any_of(number.begin(), number.end(),
                                         [](QChar c) { return c.isDigit() && c != u'0'; });
    QString out;
    for (int i = 0; i < int(tokens.size()); ++i) {
        if (i == firstCode) {
            if (negative)
                out += u'-';
            out += number;
        }
        if (i >= firstCode && i <= lastCode)
            continue; // the number stands for everything between its first and last code
        out += tokens[i].Text;
    }
    return out;
}

} // namespace

QString SheetGeneralNumber(double value, const QLocale& locale)
{
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    QString text = QString::number(value, 'g', 15);
    // Numbers that need an exponent are cut to ten digits: 1234567890123456 shows as
    // 1.23456789e+15, not 1.23456789012346e+15.
    if (text.contains(u'e'))
        text = QString::number(value, 'g', 10);
    text.replace(u'.', locale.decimalPoint());
    return text;
}

QString SheetFormatNumber(double value, const QString& format, const QLocale& locale)
{
    if (format.isEmpty() || format.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0
        || format == QLatin1String("@"))
        return SheetGeneralNumber(value, locale);
    const QStringList sections = Sections(format);
    QString section = sections[0];
    bool withSign = true;
    if (value < 0 && sections.size() > 1) {
        section = sections[1];
        // The second section brings its own mark for negatives, so no minus is added: -5 through
        // 0;(0) is (5).
        withSign = false;
    } else if (value == 0 && sections.size() > 2) {
        section = sections[2];
    }
    const auto tokens = Tokens(section);
    if (section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return SheetGeneralNumber(withSign ? value : std::fabs(value), locale);
    if (IsDateFormat(tokens))
        return FormatDate(value, tokens);
    return FormatFixed(value, tokens, withSign, locale);
}

namespace {

// Both separators are exchanged in one pass. Two replacements in turn would run together: in
// #.##0,00 the point would become a comma and then change back with the real one. Quoted and
// escaped characters stay as they are.
QString MapSeparators(const QString& format, QChar fromDecimal, QChar fromGroup, QChar toDecimal,
                      QChar toGroup)
{
    QString out;
    bool quoted = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar ch = format[i];
        if (ch == u'"')
            quoted = !quoted;
        if (!quoted && ch == u'\\' && i + 1 < format.size()) {
            out += ch;
            out += format[++i];
            continue;
        }
        if (!quoted && ch == fromDecimal)
            out += toDecimal;
        else if (!quoted && ch == fromGroup)
            out += toGroup;
        else
            out += ch;
    }
    return out;
}

QChar FirstChar(const QString& s, QChar fallback)
{
    return s.isEmpty() ? fallback : s[0];
}

} // namespace

QString SheetFormatToLocal(const QString& format, const QLocale& locale)
{
    return MapSeparators(format, u'.', u',', FirstChar(locale.decimalPoint(), u'.'),
                         FirstChar(locale.groupSeparator(), u','));
}

QString SheetFormatFromLocal(const QString& format, const QLocale& locale)
{
    return MapSeparators(format, FirstChar(locale.decimalPoint(), u'.'),
                         FirstChar(locale.groupSeparator(), u','), u'.', u',');
}

bool SheetParseNumber(const QString& text, double& value, const QLocale& locale)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    value = locale.toDouble(t, &ok);
    // The locale's reading wins where both are possible: where the point groups thousands, 1.234
    // is 1234.
    if (!ok)
        value = QLocale::c().toDouble(t, &ok);
    // Text such as inf converts without error but is refused here. By now value has been
    // overwritten, so a caller must go by the result.
    return ok && std::isfinite(value);
}
