#include "app/settings/tabform/ReportTable.h"

#include <algorithm>
#include <functional>

namespace {

bool IsFilterEnd(QChar c)
{
    return c == u'*' || c == u'+' || c == u'-' || c == u':';
}

bool IsLetterOrDigit(QChar c)
{
    return ChapterIndex(c) >= 0 || c.isDigit();
}

using TReferenceMap = std::function<QString(QChar letter, const QString& digits)>;

QString RewriteReferences(const QString& text, const TReferenceMap& map)
{
    QString out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        qsizetype end = i + 1;
        if (c == u'/') {
            while (end < n && !IsFilterEnd(text[end]))
                ++end;
        } else if (c == u'&') {
            while (end < n && IsLetterOrDigit(text[end]))
                ++end;
        } else if (ChapterIndex(c) >= 0) {
            while (end < n && text[end].isDigit())
                ++end;
            out += map(c, text.mid(i + 1, end - i - 1));
            i = end;
            continue;
        }
        out += text.mid(i, end - i);
        i = end;
    }
    return out;
}

// A step applied to the formulas of every row and to the ids from a row on.
void ApplyToTable(TReportTable& table, size_t idsFrom, const std::function<QString(const QString&)>& step)
{
    for (size_t i = 0; i < table.Rows.size(); ++i) {
        TTabRow& row = table.Rows[i];
        row.Formula = step(row.Formula);
        if (i >= idsFrom)
            row.Id = step(row.Id);
    }
}

int NumberOf(const TTabRow& row)
{
    return row.IsNumbered() ? row.Id.mid(1).toInt() : 0;
}

} // namespace

int ChapterIndex(QChar letter)
{
    if (letter >= u'A' && letter <= u'Z')
        return letter.unicode() - u'A';
    if (letter >= u'a' && letter <= u'z')
        return 26 + letter.unicode() - u'a';
    return -1;
}

QChar ChapterLetter(int index)
{
    return index < 26 ? QChar(u'A' + index) : QChar(u'a' + index - 26);
}

TReportTable ParseReportTable(const QStringList& lines)
{
    TReportTable table;
    if (lines.isEmpty())
        return table;
    table.Title = lines.first().trimmed();
    QChar chapter = u'A';
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString text = lines[i].trimmed();
        if (text.isEmpty()) {
            table.Rows.push_back({});
        } else if (text.startsWith(u'=') || text.startsWith(u'-')) {
            continue;
        } else if (text[0].isDigit()) {
            const qsizetype blank = text.indexOf(u' ');
            const QString number = blank < 0 ? text : text.left(blank);
            const QString rest = blank < 0 ? QString() : text.mid(blank + 1);
            const qsizetype equals = rest.indexOf(u'=');
            table.Rows.push_back({chapter + number, (equals < 0 ? rest : rest.left(equals)).trimmed(),
                                  equals < 0 ? QString() : rest.mid(equals + 1).trimmed()});
        } else {
            chapter = text[0];
            const qsizetype blank = text.indexOf(u' ');
            table.Rows.push_back({QString(chapter), blank < 0 ? QString() : text.mid(blank + 1).trimmed(), QString()});
        }
    }
    return table;
}

QStringList ReportTableLines(const TReportTable& table)
{
    qsizetype longestName = 0;
    for (const TTabRow& row : table.Rows)
        if (row.IsNumbered())
            longestName = std::max(longestName, row.Name.size());
    const QString title = table.Title.trimmed();
    QStringList lines = {title};
    // An untitled table has no underline: an empty one reads back as a separator row.
    if (!title.isEmpty())
        lines << QString(title.size(), u'=');
    for (const TTabRow& row : table.Rows) {
        if (row.IsSeparator()) {
            lines << QString();
        } else if (row.IsChapter()) {
            const QString line = (row.Id + u' ' + row.Name).trimmed();
            lines << line << QString(line.size(), u'-');
        } else {
            lines << (row.Id.mid(1) + u' ' + row.Name.leftJustified(longestName + 1) + u'=' + row.Formula).trimmed();
        }
    }
    return lines;
}

QString ShiftNumbers(const QString& text, QChar letter, int from, int shift)
{
    return RewriteReferences(text, [&](QChar found, const QString& digits) {
        if (found != letter || digits.isEmpty() || digits.toInt() < from)
            return found + digits;
        return found + QString::number(digits.toInt() + shift);
    });
}

QString ShiftLetters(const QString& text, QChar letter, int shift)
{
    const int first = ChapterIndex(letter);
    return RewriteReferences(text, [&](QChar found, const QString& digits) {
        const int index = ChapterIndex(found);
        return (index >= first ? ChapterLetter(index + shift) : found) + digits;
    });
}

bool HoldsWholeReference(const QString& formula, const QString& id)
{
    for (qsizetype at = formula.indexOf(id); at >= 0; at = formula.indexOf(id, at + 1)) {
        const qsizetype after = at + id.size();
        if ((at == 0 || !IsLetterOrDigit(formula[at - 1])) && (after >= formula.size() || !IsLetterOrDigit(formula[after])))
            return true;
    }
    return false;
}

int InsertLine(TReportTable& table, int current)
{
    if (current < 0 || current >= int(table.Rows.size()) || table.Rows[size_t(current)].IsSeparator())
        return -1;
    const TTabRow& row = table.Rows[size_t(current)];
    const QChar letter = row.Id[0];
    const int number = NumberOf(row);
    table.Rows.insert(table.Rows.begin() + current + 1, TTabRow{letter + QString::number(number + 1), {}, {}});
    ApplyToTable(table, size_t(current) + 2,
                 [&](const QString& text) { return ShiftNumbers(text, letter, number + 1, 1); });
    return current + 1;
}

int InsertSeparator(TReportTable& table, int current)
{
    const int at = std::clamp(current + 1, 0, int(table.Rows.size()));
    table.Rows.insert(table.Rows.begin() + at, TTabRow{});
    return at;
}

int InsertChapter(TReportTable& table, int current, bool pageBreak)
{
    const int count = int(table.Rows.size());
    current = std::clamp(current, 0, std::max(count - 1, 0));
    QChar letter = u'A';
    for (int i = current; i >= 0 && i < count; --i)
        if (!table.Rows[size_t(i)].IsSeparator()) {
            letter = ChapterLetter(ChapterIndex(table.Rows[size_t(i)].Id[0]) + 1);
            break;
        }
    int separator = current;
    while (separator < count && !table.Rows[size_t(separator)].IsSeparator())
        ++separator;
    if (separator >= count) {
        table.Rows.push_back({});
        separator = int(table.Rows.size()) - 1;
    }
    const int chapter = separator + 1;
    const bool taken = std::any_of(table.Rows.begin() + chapter, table.Rows.end(),
                                   [&](const TTabRow& row) { return row.IsChapter() && row.Id[0] == letter; });
    table.Rows.insert(table.Rows.begin() + chapter,
                      {TTabRow{QString(letter), pageBreak ? QStringLiteral("lap") : QString(), {}}, TTabRow{}});
    if (taken)
        ApplyToTable(table, size_t(chapter) + 1, [&](const QString& text) { return ShiftLetters(text, letter, 1); });
    return chapter;
}

bool DeleteTableRow(TReportTable& table, int current, TTabDeleteRefusal& refusal)
{
    if (current < 0 || current >= int(table.Rows.size()))
        return false;
    const TTabRow row = table.Rows[size_t(current)];
    if (row.IsSeparator()) {
        table.Rows.erase(table.Rows.begin() + current);
        return true;
    }
    if (row.IsChapter() && current + 1 < int(table.Rows.size()) && table.Rows[size_t(current) + 1].IsNumbered()) {
        refusal = {QStringLiteral("rsTabFejezetDel=Csak üres fejezet sor törölhető!"), QString(), -1};
        return false;
    }
    for (size_t i = 0; i < table.Rows.size(); ++i)
        if (HoldsWholeReference(table.Rows[i].Formula, row.Id)) {
            refusal = {QStringLiteral("rsTabHivatkoz=Ez a sor nem törölhető, mert hivatkozás van rá!"), row.Id, int(i)};
            return false;
        }
    table.Rows.erase(table.Rows.begin() + current);
    const QChar letter = row.Id[0];
    if (row.IsChapter())
        ApplyToTable(table, size_t(current), [&](const QString& text) { return ShiftLetters(text, letter, -1); });
    else
        ApplyToTable(table, size_t(current),
                     [&](const QString& text) { return ShiftNumbers(text, letter, NumberOf(row) + 1, -1); });
    return true;
}
