/*
 * Splits a parameter file into sections and lines that can be edited, and joins them into file
 * lines again. ReadParamFileTree decides line by line what is shown; the rest is kept as raw bytes
 * at the place where it stood, under a header or behind a shown line. The insert and remove
 * functions move these kept bytes along, so that ParamFileTreeLines can write them back unchanged
 * and in order. Shown lines are formatted anew when written.
 */
#include "app/settings/paramtree/ParamFileTree.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStdFields.h"

#include <algorithm>

namespace {

// Comments are lined up at this column; a longer text isn't cut, its comment follows directly.
constexpr int TextColumn = 40;
constexpr int KeyWidth = 10;

QString TextOf(const QByteArray& bytes)
{
    return FromCp1250(TPrfStdFields::CwiToAnsi(bytes));
}

TParamTreeLine SplitLine(const QString& line)
{
    // The bar stays with the comment, so Written can simply append it: "A=1 | note" becomes "A=1"
    // and "| note".
    const qsizetype bar = line.indexOf(u'|');
    return bar < 0 ? TParamTreeLine{line.trimmed(), QString()} : TParamTreeLine{line.left(bar).trimmed(), line.mid(bar)};
}

// The part of a line before "=", as written.
QString BeforeEquals(const QString& line)
{
    const qsizetype equals = line.indexOf(u'=');
    return equals < 0 ? QString() : line.left(equals);
}

// Line n of the description shows line n of the file when it begins with
// "*" and, when it holds "=", the line's text (as the tree holds and writes
// it) has the same key before "=". Blanks before the key count for nothing,
// as the tree drops them: a shown line stays shown once written.
bool DescriptionShows(const std::vector<QByteArray>& kvi, size_t index, const QString& text)
{
    if (index >= kvi.size())
        return false;
    const QString description = TextOf(kvi[index]);
    if (!description.startsWith(u'*'))
        return false;
    const QString rest = description.mid(1);
    if (!rest.contains(u'='))
        return true;
    QString key = BeforeEquals(rest);
    while (!key.isEmpty() && key.front().isSpace())
        key.remove(0, 1);
    // Blanks between key and "=" do count: "* ABC=" shows "ABC=5" but not "ABC =5".
    return key == BeforeEquals(text);
}

QByteArray Written(const TParamTreeLine& line)
{
    QString text = line.Text.leftJustified(TextColumn) + line.Comment;
    while (text.endsWith(u' '))
        text.chop(1);
    return TPrfStdFields::AnsiToCwi(ToCp1250(text));
}

// An empty line or a list's end: where the section ends, not what it holds.
bool IsLayout(const QByteArray& bytes)
{
    const QString line = TextOf(bytes);
    return line.trimmed().isEmpty() || SplitLine(line).Text == QLatin1String("[END]");
}

// Where a kept line read now goes: after the section's last shown line.
std::vector<QByteArray>& KeptPlace(TParamTreeSection& section)
{
    // The result points into the section, so it must not be used after section.Lines has grown or
    // shrunk.
    return section.Hidden || section.Lines.empty() ? section.Kept : section.Lines.back().Follow;
}

} // namespace

QString ParamLineKey(const QString& text)
{
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0)
        return text;
    // Always ten characters: "ABC=5" gives "ABC" and seven blanks, a longer key loses its end.
    return text.left(std::min<qsizetype>(equals, KeyWidth)).leftJustified(KeyWidth);
}

QString FirstOfSeries(const QString& key)
{
    QString base = key;
    // Padding goes along with the digits: "ITEM12  " and "ITEM" both lead to "ITEM1".
    while (!base.isEmpty() && (base.back() == u' ' || base.back().isDigit()))
        base.chop(1);
    return base + u'1';
}

QString DescribedFileName(const QString& fileName)
{
    QString name = fileName.toUpper();
    // Drops the two characters after "SYSTEM": "system05.ini" becomes "SYSTEM.INI", which is
    // itself left alone.
    if (name.startsWith(QLatin1String("SYSTEM")) && name != QLatin1String("SYSTEM.INI"))
        name.remove(6, 2);
    return name.left(12);
}

TParamFileTree ReadParamFileTree(const std::vector<QByteArray>& lines, const std::vector<QByteArray>& kvi,
                                 const QStringList& deniedKeys)
{
    TParamFileTree tree;
    tree.Described = !kvi.empty();
    bool userSections = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString line = TextOf(lines[i]);
        const TParamTreeLine split = SplitLine(line);
        // Never reset: from the first such header to the end of the file the description no longer
        // hides anything, though denied keys stay hidden.
        if (split.Text.startsWith(QLatin1String("[user.")))
            userSections = true;
        const bool shown = userSections || !tree.Described || DescriptionShows(kvi, i, split.Text);
        if (split.Text.startsWith(u'[') && split.Text != QLatin1String("[END]")) {
            if (shown) {
                tree.Sections.push_back({split, false, {}, {}});
                continue;
            }
            if (!tree.Sections.empty()) {
                // The header goes in as the first kept line, because the writer puts out none of
                // its own for a hidden section.
                tree.Sections.push_back({split, false, {}, {lines[i]}, true});
                continue;
            }
        }
        if (tree.Sections.empty()) {
            tree.Before.push_back(lines[i]);
            continue;
        }
        TParamTreeSection& section = tree.Sections.back();
        const bool empty = line.trimmed().isEmpty();
        // Without a description empty lines are the layout's: every section is written with one after it.
        if (empty && !tree.Described)
            continue;
        // The key is trimmed of its padding, so deniedKeys must hold bare keys of at most ten
        // characters.
        const bool denied = split.Text.contains(u'=') && deniedKeys.contains(ParamLineKey(split.Text).trimmed());
        if (!shown || denied || section.Hidden || empty) {
            KeptPlace(section).push_back(lines[i]);
        } else if (split.Text == QLatin1String("[END]")) {
            // Kept as it stands and where it stands, with its comment.
            KeptPlace(section).push_back(lines[i]);
            section.List = true;
            // Tells the writer that the end mark is among the kept lines, so it adds no second
            // one.
            section.EndKept = true;
        } else {
            section.Lines.push_back(split);
        }
    }
    return tree;
}

std::vector<QByteArray> ParamFileTreeLines(const TParamFileTree& tree)
{
    std::vector<QByteArray> lines = tree.Before;
    for (const TParamTreeSection& section : tree.Sections) {
        if (!section.Hidden)
            lines.push_back(Written(section.Header));
        lines.insert(lines.end(), section.Kept.begin(), section.Kept.end());
        for (const TParamTreeLine& line : section.Lines) {
            lines.push_back(Written(line));
            lines.insert(lines.end(), line.Follow.begin(), line.Follow.end());
        }
        if (section.List && !section.EndKept)
            lines.push_back("[END]");
        // Puts back the empty line that reading dropped.
        if (!tree.Described)
            lines.push_back(QByteArray());
    }
    return lines;
}

void InsertParamLine(TParamTreeSection& section, size_t at, const TParamTreeLine& line)
{
    if (at < section.Lines.size()) {
        section.Lines.insert(section.Lines.begin() + qsizetype(at), line);
        return;
    }
    // A line added at the end must stay inside the list. With "[END]" and an empty line kept after
    // the last line, both are moved behind the new one, while a hidden parameter before them stays
    // where it is.
    std::vector<QByteArray>& before = KeptPlace(section);
    auto end = before.end();
    while (end != before.begin() && IsLayout(*(end - 1)))
        --end;
    TParamTreeLine added = line;
    added.Follow.insert(added.Follow.begin(), end, before.end());
    before.erase(end, before.end());
    // Comes last, as growing Lines may move the element that "before" refers to.
    section.Lines.push_back(added);
}

void RemoveParamLine(TParamTreeSection& section, size_t at)
{
    std::vector<QByteArray> follow = std::move(section.Lines[at].Follow);
    section.Lines.erase(section.Lines.begin() + qsizetype(at));
    // Hidden lines outlive the line they followed: they pass to the line above, or to the header
    // when the first line goes.
    std::vector<QByteArray>& place = at == 0 ? section.Kept : section.Lines[at - 1].Follow;
    place.insert(place.end(), follow.begin(), follow.end());
}

void RemoveParamSection(TParamFileTree& tree, size_t section)
{
    TParamTreeSection& removed = tree.Sections[section];
    std::vector<QByteArray> kept = removed.Kept;
    for (const TParamTreeLine& line : removed.Lines)
        kept.insert(kept.end(), line.Follow.begin(), line.Follow.end());
    // With nothing but layout left the section goes entirely. Otherwise it turns into a hidden
    // one, so its hidden parameters stay under their own header and don't fall to the section
    // above.
    if (std::all_of(kept.begin(), kept.end(), IsLayout)) {
        tree.Sections.erase(tree.Sections.begin() + qsizetype(section));
        return;
    }
    kept.insert(kept.begin(), Written(removed.Header));
    // The new section isn't marked as a list, so the end mark has to be stored here.
    if (removed.List && !removed.EndKept)
        kept.push_back("[END]");
    removed = TParamTreeSection{removed.Header, false, {}, std::move(kept), true};
}
