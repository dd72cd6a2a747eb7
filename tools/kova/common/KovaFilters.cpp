/*
 * Checks the filter texts typed for name, set, number and date columns, and cuts a name filter
 * into its clauses. The Check functions share one contract: true leaves the filter as it was,
 * false replaces it with the error message to show, so a caller that needs the typed text must
 * keep a copy. The number and date checks find the relation by its position in the caller's list
 * and then test the value behind it. CheckDateFilter also hands back the parsed parts.
 * SplitNameFilter reports a missing operator by raising instead.
 */
#include "tools/kova/common/KovaFilters.h"

#include "base/helpers/DateHelpers.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaConstants.h"
#include "tools/kova/data/KovaTexts.h"

#include <algorithm>

namespace kova::common {

namespace {

using kova::data::IndexOfPrefix;
using kova::data::IsIntegerText;
using kova::data::IsValidDateText;

// These four are positions in the relation lists the callers pass, so the lists' order must not
// change without them.
constexpr int KovaFiltersBetweenNumbers = 6;
constexpr int KovaFiltersOnDay = 11;
constexpr int KovaFiltersLastDays = 12;
constexpr int KovaFiltersBetweenDates = 15;

bool KovaFiltersRefuse(QString& filter, const QString& message)
{
    filter = message;
    return false;
}

// A name filter's message naming the place, counted from 1, and the filter.
bool KovaFiltersRefuseAt(QString& filter, const QString& pattern, qsizetype index)
{
    // The place is filled in first and the filter last, so a "%1" typed by the user is not taken
    // for a placeholder.
    return KovaFiltersRefuse(filter, pattern.arg(index + 1).arg(filter));
}

// The word stands in the text at the index, case not regarded.
bool KovaFiltersStandsAt(const QString& text, qsizetype index, QStringView word)
{
    return index + word.size() <= text.size() &&
           QStringView(text).mid(index, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

QString KovaFiltersInvalid(const QString& filter)
{
    return QStringLiteral("%1 (%2)").arg(QStringLiteral("Événytelen szűrőfeltétel"), filter);
}

// The value part after a relation: at least a blank and one character.
bool KovaFiltersHasValue(const QString& rest)
{
    // " 5" passes; an empty rest or a lone blank does not.
    return rest.size() >= 2 && rest.startsWith(u' ');
}

}  // namespace

// Walks clause by clause through field name, relation and quoted value, joined by "és" or "vagy".
// pos marks the part being checked and is what an error message reports, one higher.
bool CheckNameFilter(QString& filter)
{
    const QString text = filter;
    const qsizetype length = text.size();
    const QString noField = QStringLiteral("Nem a Név mező van a(z) %1. pozícióban (%2)");
    qsizetype pos = 0;
    while (pos < length) {
        // "Név " takes four characters and something must follow it, otherwise the clause has no
        // relation.
        if (!KovaFiltersStandsAt(text, pos, u"Név ") || pos + 4 >= length)
            return KovaFiltersRefuseAt(filter, noField, pos);
        pos += 4;

        const QStringList& relations = kova::data::StrRelationCaptions();
        // The first caption that fits wins, so a caption that is the beginning of another must
        // stand after it in the list; the longer one would otherwise leave its tail where the
        // quote is expected.
        const auto relation = std::find_if(relations.begin(), relations.end(), [&](const QString& caption) {
            return KovaFiltersStandsAt(text, pos, caption) && pos + caption.size() < length;
        });
        if (relation == relations.end())
            return KovaFiltersRefuseAt(filter, QStringLiteral("Hibás a reláció a(z) %1. pozícióban (%2)"), pos);
        pos += relation->size() + 1;

        if (pos >= length || text[pos] != u'"')
            return KovaFiltersRefuseAt(
                filter, QStringLiteral("Nem idézőjellel kezdődik az érték a(z) %1. pozícióban (%2)"), pos);
        // The next quote ends the value, so a value cannot contain one.
        const qsizetype closing = text.indexOf(u'"', pos + 1);
        if (closing < 0)
            return KovaFiltersRefuseAt(filter, QStringLiteral("Nincs idézőjelben az érték a(z) %1. pozícióban (%2)"),
                                       pos);
        // A filter that is not empty is accepted only here, with its closing quote as the last
        // character.
        if (closing == length - 1)
            return true;

        // Skips the quote and the blank after it. This may land past the end of the text, in which
        // case no operator is found and the filter is refused.
        pos = closing + 2;
        if (KovaFiltersStandsAt(text, pos, u"és "))
            pos += 3;
        else if (KovaFiltersStandsAt(text, pos, u"vagy "))
            pos += 5;
        else
            return KovaFiltersRefuseAt(filter, QStringLiteral("Hiányzik a logikai operátor a(z) %1. pozícióból (%2)"),
                                       pos);
    }
    // Only an operator at the very end leaves the walk: its clause is missing.
    if (pos > 0)
        return KovaFiltersRefuseAt(filter, noField, pos);
    // Only an empty filter gets here, and it counts as valid.
    return true;
}

QStringList SplitNameFilter(const QString& filter)
{
    QStringList lines;
    qsizetype start = 0;
    bool inValue = false;
    for (qsizetype i = 0; i < filter.size(); ++i) {
        if (filter[i] != u'"')
            continue;
        // Toggled at each quote so that "és" or "vagy" inside a value does not split the filter.
        inValue = !inValue;
        if (inValue)
            continue;
        // With at most two characters left no further clause can follow; the remainder is added
        // after the loop.
        if (i + 3 >= filter.size())
            break;
        const qsizetype op = i + 2;
        qsizetype end = 0;
        if (KovaFiltersStandsAt(filter, op, u"és"))
            end = op + 3;
        else if (KovaFiltersStandsAt(filter, op, u"vagy"))
            end = op + 5;
        else
            throw kova::data::EKovaException(QStringLiteral("Érvénytelen szűrőfeltétetel (Pozíció: %1)").arg(op + 1));
        // Each piece keeps its operator and the blank after it. In `Név = "a" és Név = "b"` the
        // quote closes at 8, the operator starts at 10 and end is 13, so the first piece is `Név =
        // "a" és ` and the next starts at "Név".
        lines << filter.mid(start, end - start);
        start = end;
        // One less than end, as the loop's own increment follows.
        i = end - 1;
    }
    if (start < filter.size())
        lines << filter.mid(start);
    return lines;
}

bool CheckSetFilter(QString& filter, const QStringList& values, bool singleChoice)
{
    if (filter.isEmpty())
        return true;
    // Each value is also allowed with "NEM " before it, as its negation.
    QStringList allowed = values;
    for (const QString& value : values)
        allowed << QStringLiteral("NEM ") + value;
    QString text = filter.toLower();
    // For a single choice " és " stays in the text, so values joined by it form one unknown entry
    // and are refused.
    if (!singleChoice)
        text.replace(QStringLiteral(" és "), QStringLiteral("\n"));
    text.replace(QStringLiteral(" vagy "), QStringLiteral("\n"));
    const QStringList lines = text.split(u'\n');
    // The position in the message is the entry's index counted from 0, not a character position.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (!allowed.contains(lines[i], Qt::CaseInsensitive))
            return KovaFiltersRefuse(
                filter, QStringLiteral("Hiba a szűrőfeltételben, pozíció: %1. Hibás szöveg: %2").arg(i).arg(lines[i]));
    return true;
}

bool StripHourSuffix(QString& text)
{
    if (!text.endsWith(QStringLiteral("óra"), Qt::CaseInsensitive))
        return false;
    // Removes the three letters and then the blanks before them, so "5 óra" becomes "5". Without
    // the suffix the text is left alone.
    text.chop(3);
    while (text.endsWith(u' '))
        text.chop(1);
    return true;
}

bool CheckIntFilter(QString& filter, const QStringList& relations, bool hours)
{
    if (filter.isEmpty())
        return true;
    const QString whole = filter;
    QString text = filter;
    if (hours && !StripHourSuffix(text))
        return KovaFiltersRefuse(filter, QStringLiteral("Hiányzik az \"óra\" (%1)").arg(whole));
    const int relation = IndexOfPrefix(text, relations);
    if (relation < 0)
        return KovaFiltersRefuse(filter, KovaFiltersInvalid(whole));
    // The value still has its leading blank here and is passed on with it, whereas CheckDateFilter
    // removes one first.
    const QString rest = text.mid(relations[relation].size());
    if (!KovaFiltersHasValue(rest))
        return KovaFiltersRefuse(filter, QStringLiteral("Hiányzó érték (%1)").arg(whole));
    if (relation != KovaFiltersBetweenNumbers) {
        if (!IsIntegerText(rest))
            return KovaFiltersRefuse(filter, QStringLiteral("Événytelen szám (%1)").arg(rest));
        return true;
    }
    // Split at the first semicolon: " 3;8" gives " 3" and "8", while " 3;8;9" leaves "8;9" as the
    // second value to be tested.
    const qsizetype semicolon = rest.indexOf(u';');
    if (semicolon < 0)
        return KovaFiltersRefuse(filter, QStringLiteral("A két érték között nincs ; (%1)").arg(rest));
    if (!IsIntegerText(rest.left(semicolon)))
        return KovaFiltersRefuse(filter, QStringLiteral("Érvénytelen szám az első érték (%1)").arg(rest));
    if (!IsIntegerText(rest.mid(semicolon + 1)))
        return KovaFiltersRefuse(filter, QStringLiteral("Érvénytelen szám a második érték (%1)").arg(rest));
    return true;
}

bool CheckDateFilter(QString& filter, const QStringList& relations, TDateFilter& parts)
{
    // Cleared first so that nothing remains from an earlier call. A refusal may still leave
    // Relation set, so the parts count only when the result is true.
    parts = TDateFilter{};
    if (filter.isEmpty())
        return true;
    const QString whole = filter;
    parts.Relation = IndexOfPrefix(whole, relations);
    if (parts.Relation < 0)
        return KovaFiltersRefuse(filter, KovaFiltersInvalid(whole));
    // Relations before position 11 take no value; text after them is not looked at, and only
    // Relation is filled.
    if (parts.Relation < KovaFiltersOnDay)
        return true;
    QString rest = whole.mid(relations[parts.Relation].size());
    if (!KovaFiltersHasValue(rest))
        return KovaFiltersRefuse(filter, QStringLiteral("Hiányzó érték (%1)").arg(whole));
    rest.remove(0, 1);
    if (parts.Relation == KovaFiltersLastDays) {
        if (!IsIntegerText(rest))
            return KovaFiltersRefuse(filter, QStringLiteral("Événytelen szám (%1)").arg(rest));
        parts.Days = kova::data::ValOrZero(rest);
        return true;
    }
    // From position 11 on, 12 fills Days, 15 fills First and Second, and the others take a single
    // date in First.
    if (parts.Relation != KovaFiltersBetweenDates) {
        if (!IsValidDateText(rest))
            return KovaFiltersRefuse(filter, QStringLiteral("Érvénytelen dátum: %1").arg(rest));
        parts.First = TextToDate(rest);
        return true;
    }
    const qsizetype semicolon = rest.indexOf(u';');
    if (semicolon < 0)
        return KovaFiltersRefuse(filter, QStringLiteral("A két dátum között nincs ; (%1)").arg(rest));
    const QString first = rest.left(semicolon);
    const QString second = rest.mid(semicolon + 1);
    if (!IsValidDateText(first))
        return KovaFiltersRefuse(filter, QStringLiteral("Érvénytelen az első dátum (%1)").arg(rest));
    if (!IsValidDateText(second))
        return KovaFiltersRefuse(filter, QStringLiteral("Érvénytelen a második dátum (%1)").arg(rest));
    // Stored only after both texts have passed, so First is never set without Second for this
    // relation.
    parts.First = TextToDate(first);
    parts.Second = TextToDate(second);
    return true;
}

}  // namespace kova::common
