#include "app/settings/paramtree/ParamFileTree.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStdFields.h"

namespace {

constexpr int TextColumn = 40;
constexpr int KeyWidth = 10;

QString TextOf(const QByteArray& bytes)
{
    return FromCp1250(TPrfStdFields::CwiToAnsi(bytes));
}

TParamTreeLine SplitLine(const QString& line)
{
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
// "*" and, when it holds "=", the file's line has the same key as written.
bool DescriptionShows(const std::vector<QByteArray>& kvi, size_t index, const QString& line)
{
    if (index >= kvi.size())
        return false;
    const QString description = TextOf(kvi[index]);
    if (!description.startsWith(u'*'))
        return false;
    const QString rest = description.mid(1);
    return !rest.contains(u'=') || BeforeEquals(rest) == BeforeEquals(line);
}

QByteArray Written(const TParamTreeLine& line)
{
    QString text = line.Text.leftJustified(TextColumn) + line.Comment;
    while (text.endsWith(u' '))
        text.chop(1);
    return TPrfStdFields::AnsiToCwi(ToCp1250(text));
}

} // namespace

QString ParamLineKey(const QString& text)
{
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0)
        return text;
    return text.left(std::min<qsizetype>(equals, KeyWidth)).leftJustified(KeyWidth);
}

QString FirstOfSeries(const QString& key)
{
    QString base = key;
    while (!base.isEmpty() && (base.back() == u' ' || base.back().isDigit()))
        base.chop(1);
    return base + u'1';
}

QString DescribedFileName(const QString& fileName)
{
    QString name = fileName.toUpper();
    if (name.startsWith(QLatin1String("SYSTEM")) && name != QLatin1String("SYSTEM.INI"))
        name.remove(6, 2);
    return name.left(12);
}

TParamFileTree ReadParamFileTree(const std::vector<QByteArray>& lines, const std::vector<QByteArray>& kvi,
                                 const QStringList& deniedKeys)
{
    TParamFileTree tree;
    bool userSections = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString line = TextOf(lines[i]);
        const TParamTreeLine split = SplitLine(line);
        if (split.Text.startsWith(QLatin1String("[user.")))
            userSections = true;
        const bool shown = userSections || kvi.empty() || DescriptionShows(kvi, i, line);
        if (split.Text.startsWith(u'[') && split.Text != QLatin1String("[END]")) {
            if (shown) {
                tree.Sections.push_back({split, false, {}, {}});
                continue;
            }
            if (!tree.Sections.empty()) {
                tree.Sections.push_back({split, false, {}, {lines[i]}, true});
                continue;
            }
        }
        if (tree.Sections.empty()) {
            tree.Before.push_back(lines[i]);
            continue;
        }
        // Empty lines are the layout's: every section is written with one after it.
        if (line.trimmed().isEmpty())
            continue;
        TParamTreeSection& section = tree.Sections.back();
        const bool denied = split.Text.contains(u'=') && deniedKeys.contains(ParamLineKey(split.Text).trimmed());
        if (!shown || denied || section.Hidden)
            section.Kept.push_back(lines[i]);
        else if (split.Text == QLatin1String("[END]"))
            section.List = true;
        else
            section.Lines.push_back(split);
    }
    return tree;
}

std::vector<QByteArray> ParamFileTreeLines(const TParamFileTree& tree)
{
    std::vector<QByteArray> lines = tree.Before;
    for (const TParamTreeSection& section : tree.Sections) {
        if (!section.Hidden)
            lines.push_back(Written(section.Header));
        for (const TParamTreeLine& line : section.Lines)
            lines.push_back(Written(line));
        lines.insert(lines.end(), section.Kept.begin(), section.Kept.end());
        if (section.List)
            lines.push_back("[END]");
        lines.push_back(QByteArray());
    }
    return lines;
}

void RemoveParamSection(TParamFileTree& tree, size_t section)
{
    TParamTreeSection& removed = tree.Sections[section];
    if (removed.Kept.empty()) {
        tree.Sections.erase(tree.Sections.begin() + qsizetype(section));
        return;
    }
    removed.Kept.insert(removed.Kept.begin(), Written(removed.Header));
    if (removed.List)
        removed.Kept.push_back("[END]");
    removed.Lines.clear();
    removed.List = false;
    removed.Hidden = true;
}
