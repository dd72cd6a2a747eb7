/*
 * Turns the typed pattern into a matching function once and then removes the texts it rejects from
 * the list in place. Matcher chooses between a plain search and the mask match, which reads its
 * sets through MatchSet. Case is dealt with in Matcher by lowering both sides; MatchesFileMask
 * itself compares characters as they are.
 */
#include "base/containers/FilterMask.h"

#include "base/helpers/WindowOps.h"

#include <functional>

namespace {

// Where the set at mask[at] (at its "[") ends, -1 when it is not closed;
// matched tells whether c is in it.
qsizetype MatchSet(QStringView mask, qsizetype at, QChar c, bool& matched)
{
    qsizetype i = at + 1;
    const bool negated = i < mask.size() && mask[i] == u'!';
    if (negated)
        ++i;
    bool in = false;
    for (; i < mask.size() && mask[i] != u']'; ++i) {
        // In "[a-c]" the "a" is followed by "-" and "c", so the three are read as a range and the
        // loop goes on at "]". In "[a-]" nothing follows the "-", so it counts as a plain
        // character.
        if (i + 2 < mask.size() && mask[i + 1] == u'-' && mask[i + 2] != u']') {
            in = in || (c >= mask[i] && c <= mask[i + 2]);
            i += 2;
        } else {
            in = in || c == mask[i];
        }
    }
    if (i >= mask.size())
        return -1;
    matched = in != negated;
    return i;
}

// A text matcher for the pattern; an empty function keeps every text.
std::function<bool(const QString&)> Matcher(const QString& pattern)
{
    if (pattern.isEmpty() || pattern == QStringLiteral("*"))
        return {};
    QString mask = pattern.toLower();
    if (!mask.startsWith(u'*'))
        mask.prepend(u'*');
    // "ab" becomes "*ab" and is searched anywhere in the text. "ab*" becomes "*ab*" and goes to
    // the mask match, where "?" and "[" have their meaning.
    if (mask.count(u'*') == 1) {
        const QString part = mask.mid(1);
        return [part](const QString& text) { return text.toLower().contains(part); };
    }
    return [mask](const QString& text) { return MatchesFileMask(text.toLower(), mask); };
}

template <class List, class TextOf>
void Filter(List& list, const QString& pattern, TextOf textOf)
{
    const auto matches = Matcher(pattern);
    if (!matches)
        return;
    TWaitCursor wait;
    // Going backwards, a removal shifts only entries that were already tested.
    for (qsizetype i = list.size() - 1; i >= 0; --i)
        if (!matches(textOf(list[i])))
            list.removeAt(i);
}

}  // namespace

bool MatchesFileMask(QStringView text, QStringView mask)
{
    // Greedy matching with one point to come back to after the last "*".
    qsizetype t = 0, m = 0, starMask = -1, starText = 0;
    while (t < text.size()) {
        bool step = false;
        qsizetype next = m + 1;
        if (m < mask.size()) {
            const QChar c = mask[m];
            if (c == u'*') {
                starMask = m++;
                starText = t;
                continue;
            }
            if (c == u'?') {
                step = true;
            } else if (c == u'[') {
                bool in = false;
                const qsizetype end = MatchSet(mask, m, text[t], in);
                // A "[" that is never closed stands for itself, and the mask then moves on by one
                // character.
                step = end >= 0 ? in : text[t] == c;
                next = end >= 0 ? end + 1 : m + 1;
            } else {
                step = text[t] == c;
            }
        }
        if (step) {
            ++t;
            m = next;
        } else if (starMask >= 0) {
            // The last "*" takes one character more and the rest is tried again. With "*ab" on
            // "aab" the first try fails at the second "a"; the retry from there matches "ab".
            m = starMask + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    // The text is used up; what is left of the mask may only be "*", which also matches an empty
    // run.
    while (m < mask.size() && mask[m] == u'*')
        ++m;
    return m == mask.size();
}

void FilterByMask(QStringList& texts, const QString& pattern)
{
    Filter(texts, pattern, [](const QString& text) -> const QString& { return text; });
}

void FilterByMask(TStringObjects& texts, const QString& pattern)
{
    Filter(texts, pattern, [](const TStringObject& entry) -> const QString& { return entry.Text; });
}
