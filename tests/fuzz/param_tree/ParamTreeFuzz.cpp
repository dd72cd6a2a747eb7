// Parameter files and their ".KVI" descriptions (text files an installation
// edits by hand): the input is the parameter file, then after a NUL byte its
// description. Without a description the tree editor's reading and writing
// must round-trip: the file written from the tree, read and written again,
// is the same bytes, with no key denied and with the first key of the file
// denied. A description names the file's lines by their place, which a save
// moves (empty lines are the layout's), so with one only no line may be lost
// or added by a save.
#include "app/settings/paramtree/ParamFileTree.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdFields.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "does not hold: %s\n", what);
        std::abort();
    }
}

// The lines that hold something, read as the tree reads them (the text
// before a comment): neither blank nor the end of a list, which the tree
// writes once a section and without the comment it had.
qsizetype Filled(const std::vector<QByteArray>& lines)
{
    return std::count_if(lines.begin(), lines.end(), [](const QByteArray& line) {
        const QString text = FromCp1250(TPrfStdFields::CwiToAnsi(line)).section(u'|', 0, 0).trimmed();
        return !text.isEmpty() && text != u"[END]";
    });
}

std::vector<QByteArray> Lines(const QByteArray& bytes)
{
    std::vector<QByteArray> lines;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines.push_back(line);
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype nul = bytes.indexOf('\0');
    const std::vector<QByteArray> lines = Lines(nul < 0 ? bytes : bytes.left(nul));
    const std::vector<QByteArray> kvi = nul < 0 ? std::vector<QByteArray>() : Lines(bytes.mid(nul + 1));
    QStringList denials[] = {{}, {}};
    for (const QByteArray& line : lines)
        if (!line.trimmed().isEmpty()) {
            denials[1] << ParamLineKey(QString::fromLatin1(line).section(u'|', 0, 0).trimmed());
            break;
        }
    for (const QStringList& denied : denials) {
        const std::vector<QByteArray> written = ParamFileTreeLines(ReadParamFileTree(lines, kvi, denied));
        if (kvi.empty())
            Require(ParamFileTreeLines(ReadParamFileTree(written, kvi, denied)) == written,
                    "a written parameter file is written again the same");
        else
            Require(Filled(written) == Filled(lines), "a save loses no line and adds none");
    }
    return 0;
}
