// ".kvl" list files as another user or a damaged disk hands them over. A
// file is either refused with the system's own error or read whole; what was
// read writes back to the same bytes' meaning.
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/lists/KovaListFile.h"

#include <QByteArray>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kova::lists;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TListNodeData list;
    try {
        list = DecodeListFile(bytes);
    } catch (const kova::data::EKovaException&) {
        return 0;  // the system's own error
    }
    if (list.Visible.size() != size_t(list.Captions.size()) || list.Widths.size() != size_t(list.Captions.size()))
        std::abort();
    TListNodeData again;
    try {
        again = DecodeListFile(EncodeListFile(list));
    } catch (const kova::data::EKovaException&) {
        std::abort();
    }
    if (again.Kind != list.Kind || again.Name != list.Name || again.GroupIndex != list.GroupIndex
        || again.SortIndex != list.SortIndex || again.Captions != list.Captions || again.Visible != list.Visible
        || again.Widths != list.Widths || again.Filters != list.Filters)
        std::abort();
    return 0;
}
