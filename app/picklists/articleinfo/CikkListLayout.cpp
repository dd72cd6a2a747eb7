/*
 * Turns the text of the layout file into a TCikkListLayout in one forward pass. An index moves
 * over the lines: past an optional supplier line, to the field section, then to the sort section,
 * and never back. Bytes are split and cut first; only captions are decoded to QString.
 */
#include "app/picklists/articleinfo/CikkListLayout.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStdBasics.h"

#include <QFile>

namespace {

QList<QByteArray> Lines(const QByteArray& text)
{
    // Accepts both line endings. The empty piece after a final line break is dropped, so an empty
    // text gives no lines at all.
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString Text(const QByteArray& bytes)
{
    return FromCp1250(bytes).trimmed();
}

// "caption ( width )" from at on; at moves past the ")". False when either
// bracket is missing.
bool TakeColumn(const QByteArray& text, qsizetype& at, QString& caption, int& width)
{
    const qsizetype open = text.indexOf('(', at);
    const qsizetype close = open < 0 ? -1 : text.indexOf(')', open);
    if (close < 0)
        return false;
    // For "Kód (90) Név (200)" the first call yields "Kód" and 90 and leaves at behind the first
    // ")"; the second starts there and yields "Név" and 200. A width that is not a number becomes
    // 0.
    caption = Text(text.mid(at, open - at));
    width = text.mid(open + 1, close - open - 1).trimmed().toInt();
    at = close + 1;
    return true;
}

bool ParseSupplierLine(const QByteArray& line, TCikkListLayout& layout)
{
    const qsizetype equals = line.indexOf('=');
    const qsizetype bar = line.indexOf('|');
    // A missing "|" gives bar = -1, so this one comparison also covers that case.
    if (equals < 0 || bar < equals)
        return false;
    const QByteArray columns = line.mid(equals + 1, bar - equals - 1);
    qsizetype at = 0;
    if (!TakeColumn(columns, at, layout.SupplierCaption1, layout.SupplierWidth1)
        || !TakeColumn(columns, at, layout.SupplierCaption2, layout.SupplierWidth2))
        return false;
    layout.SupplierColumns = true;
    return true;
}

bool IsSection(const QByteArray& line, const char* name)
{
    return line.trimmed() == name;
}

}  // namespace

TCikkListLayout ParseCikkListLayout(const QByteArray& text)
{
    TCikkListLayout layout;
    const QList<QByteArray> lines = Lines(text);
    qsizetype i = 0;
    if (!lines.isEmpty() && lines.first().startsWith("szallito")) {
        // A failure at the second column has already filled in the first, so the layout is reset.
        // The line counts as consumed either way.
        if (!ParseSupplierLine(lines.first(), layout))
            layout = TCikkListLayout();
        i = 1;
    }
    const auto skipTo = [&](const char* section) {
        // When the section is missing, i ends beyond the last line; inSection is then false and
        // the sections after it stay empty too.
        while (i < lines.size() && !IsSection(lines[i], section))
            ++i;
        ++i;  // past the section line
    };
    const auto inSection = [&] { return i < lines.size() && !IsSection(lines[i], "[END]"); };

    skipTo("[FIELDS]");
    for (; inSection(); ++i) {
        const QByteArray code = lines[i].left(3);
        // Fields beyond the maximum are passed over, but the loop still runs to the end of the
        // section.
        if (code.trimmed().isEmpty() || layout.FieldCodes.size() >= TCikkListLayout::MaxFieldColumns)
            continue;
        layout.FieldCodes.append(code.leftJustified(3, ' '));
    }
    skipTo("[SORT]");
    for (; inSection(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        TCikkListSort sort;
        sort.Caption = Text(line.mid(equals + 1));
        // "SZN@00=Szín, kód szerint" gives the codes "SZN@00"; a line beginning with "standard"
        // keeps Codes empty, which marks the order by article code.
        if (!line.startsWith("standard"))
            sort.Codes = line.left(equals).trimmed();
        layout.Sorts.append(sort);
    }
    return layout;
}

TCikkListLayout ReadCikkListLayout(const QString& folder)
{
    QFile file(FindFileNoCase(folder, QStringLiteral("cikklis.par")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseCikkListLayout(file.readAll());
}
