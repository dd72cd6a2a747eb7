/*
 * Plain functions without state that shape texts for display and check or read the values of
 * filters. IsIntegerText and ValOrZero share one parser, so a text the first rejects is one the
 * second turns into 0.
 */
#include "tools/kova/data/KovaTexts.h"

#include "base/helpers/DateHelpers.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace kova::data {

QString LowerCaseExceptFirst(const QString& text)
{
    if (text.isEmpty())
        return text;
    return text.left(1) + text.mid(1).toLower();
}

QString FormatMinutes(int minutes)
{
    return QStringLiteral("%1 óra, %2 perc").arg(minutes / 60).arg(minutes % 60);
}

namespace {

// Takes the text apart from the left: " -$1F" loses its blank, sign and "$" and gives -31. A sign
// alone, a "$" alone or a second sign gives no value.
std::optional<int> KovaTextsIntegerOf(const QString& text)
{
    QStringView rest(text);
    while (rest.startsWith(u' '))
        rest = rest.mid(1);
    const bool negative = rest.startsWith(u'-');
    if (negative || rest.startsWith(u'+'))
        rest = rest.mid(1);
    int base = 10;
    if (rest.startsWith(u'$')) {
        base = 16;
        rest = rest.mid(1);
    }
    // Qt's conversion alone would take blanks after the digits too.
    const auto isDigit = [base](QChar c) {
        return (c >= u'0' && c <= u'9') || (base == 16 && QStringLiteral("abcdefABCDEF").contains(c));
    };
    if (rest.isEmpty() || !std::all_of(rest.begin(), rest.end(), isDigit))
        return std::nullopt;
    bool ok = false;
    // Read in 64 bits so that -2147483648, whose magnitude does not fit an int, still passes the
    // range check below.
    const qint64 magnitude = rest.toLongLong(&ok, base);
    const qint64 value = negative ? -magnitude : magnitude;
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

}  // namespace

bool IsIntegerText(const QString& text)
{
    return KovaTextsIntegerOf(text).has_value();
}

int ValOrZero(const QString& text)
{
    return KovaTextsIntegerOf(text).value_or(0);
}

bool IsValidDateText(const QString& text)
{
    // The length is tested first because text[4] and text[7] must exist.
    if (text.size() != 10 || text[4] != text[7] || !QStringLiteral("-./\\").contains(text[4]))
        return false;
    const QChar separator = text[4];
    return TextToDate(text) != 0 || text == QStringLiteral("0000") + separator + QStringLiteral("00") + separator +
                                                QStringLiteral("00");
}

int IndexOfPrefix(const QString& text, const QStringList& list)
{
    // A short entry hides a longer one after it: with "Bu" before "Budapest", the text "Budapest"
    // gives the position of "Bu".
    for (qsizetype i = 0; i < list.size(); ++i)
        if (text.startsWith(list[i], Qt::CaseInsensitive))
            return int(i);
    return -1;
}

}  // namespace kova::data
