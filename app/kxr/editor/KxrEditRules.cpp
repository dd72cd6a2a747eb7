/*
 * Cuts words and indents out of plain strings for the editor. RunAt grows a run both ways from a
 * position, and the two "At" functions differ just in the character test they hand it.
 */
#include "app/kxr/editor/KxrEditRules.h"

#include <functional>

namespace {

QString RunAt(const QString& text, int position, const std::function<bool(QChar)>& inRun, int* start)
{
    int from = position;
    // Looking at the character before the position lets a caret right behind a word still find it.
    while (from > 0 && inRun(text[from - 1]))
        --from;
    int to = position;
    while (to < text.size() && inRun(text[to]))
        ++to;
    if (start)
        *start = from;
    return text.mid(from, to - from);
}

} // namespace

QString KxrWordBefore(const QString& line, int column)
{
    const QString before = line.left(column);
    return before.mid(before.lastIndexOf(u' ') + 1);
}

QString KxrIdentifierAt(const QString& text, int position, int* start)
{
    return RunAt(text, position, [](QChar c) { return c.isLetterOrNumber() || c == u'_'; }, start);
}

QString KxrLettersAt(const QString& text, int position)
{
    return RunAt(text, position, [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); },
                 nullptr);
}

int KxrIndentBlanks(const QString& lineAbove, int column)
{
    int at = column;
    if (at >= lineAbove.size())
        return 0;
    while (at < lineAbove.size() && lineAbove[at] != u' ')
        ++at;
    while (at < lineAbove.size() && lineAbove[at] == u' ')
        ++at;
    // With "ab  cd" above, column 0 gives 4 and column 3 gives 1.
    return at < lineAbove.size() ? at - column : 0;
}
