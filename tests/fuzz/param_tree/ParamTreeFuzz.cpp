// Parameter files and their ".KVI" descriptions (text files an installation
// edits by hand): the input is the parameter file, then after a NUL byte its
// description. The tree editor's reading and writing must round-trip, with no
// key denied and with the first key of the file denied: the file written from
// the tree, read and written again, is the same bytes; the lines the tree
// does not show come back where they were, unchanged and still not shown;
// and as a description names lines by their number, with one a save keeps
// every line at its number.
#include "app/settings/paramtree/ParamFileTree.h"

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

// The lines the tree does not show, section by section and where they stand.
bool SameKeptLines(const TParamFileTree& a, const TParamFileTree& b)
{
    if (a.Before != b.Before || a.Sections.size() != b.Sections.size())
        return false;
    for (size_t s = 0; s < a.Sections.size(); ++s) {
        const TParamTreeSection& x = a.Sections[s];
        const TParamTreeSection& y = b.Sections[s];
        if (x.Hidden != y.Hidden || x.List != y.List || x.Kept != y.Kept || x.Lines.size() != y.Lines.size())
            return false;
        for (size_t l = 0; l < x.Lines.size(); ++l)
            if (x.Lines[l].Follow != y.Lines[l].Follow)
                return false;
    }
    return true;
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
        const TParamFileTree read = ReadParamFileTree(lines, kvi, denied);
        const std::vector<QByteArray> written = ParamFileTreeLines(read);
        const TParamFileTree again = ReadParamFileTree(written, kvi, denied);
        Require(ParamFileTreeLines(again) == written, "a parameter file saved twice is the same bytes");
        Require(SameKeptLines(read, again), "a line the tree does not show neither shows nor changes after a save");
        if (!kvi.empty())
            Require(written.size() == lines.size(), "with a description a save keeps every line at its number");
    }
    return 0;
}
