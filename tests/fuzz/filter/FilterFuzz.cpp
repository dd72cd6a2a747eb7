// Filter texts, such as a remembered filter the registry store hands back,
// compiled against a field list of every type. The first byte chooses the
// code page of the store ('c' DOS, else Windows-1250); the rest is the text
// in UTF-8. A compiled filter must be one the engine accepts.
#include "base/core/Exceptions.h"
#include "base/core/TSysr.h"
#include "base/records/DataDictionary.h"
#include "base/records/FilterCompiler.h"
#include "engine/Filter.h"
#include "engine/btrcall.h"

#include <QString>

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

// The fields as the dictionary would give them: name, type letter, count.
TVarSet EveryType()
{
    const struct {
        const char* name;
        char type;
        uint8_t count;
    } list[] = {{"idx", 'i', 1},  {"szoveg", 's', 10}, {"stat", 'w', 1},  {"ertek", 'd', 1},
                {"ures", 'c', 0}, {"hex", 'h', 4},     {"y", 'y', 1},     {"t", 't', 1},
                {"f", 'f', 4},    {"r", 'r', 1},       {"m", 'm', 1},     {"e", 'e', 1},
                {"nev", 'c', 10}, {"bdatum", 'b', 3},  {"fdatum", 'b', 4}, {"btip", 'b', 1},
                {"szam", 'l', 2}, {"ar", 'n', 1},      {"elo", 'o', 1},   {"rovid", 's', 1}};
    std::array<uint8_t, dict::kEntrySize> entry{};
    entry[0] = 5;
    std::memcpy(entry.data() + 1, "PROBA", 5);
    size_t i = 0;
    for (const auto& field : list) {
        uint8_t* descriptor = entry.data() + dict::kFieldsOffset + i++ * dict::kFieldSize;
        std::memset(descriptor, ' ', 8);
        std::memcpy(descriptor, field.name, std::strlen(field.name));
        descriptor[8] = static_cast<uint8_t>(field.type);
        descriptor[9] = field.count;
    }
    TVarSet fields;
    FillFieldList(entry, fields);
    return fields;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TVarSet fields = EveryType();
    constexpr uint16_t kRecordLength = 120;
    if (size == 0)
        return 0;
    Sysr().codepage = data[0] == 'c' ? u'c' : u'a';
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    std::vector<uint8_t> compiled;
    try {
        compiled = CompileFilter(text, fields, kRecordLength);
    } catch (const Exception&) {
        return 0;  // the system's own error
    }
    engine::Filter filter;
    const int16_t status = engine::ParseFilter(compiled.data(), uint32_t(compiled.size()), kRecordLength, filter);
    if (status == engine::status::kIncorrectDescriptor)
        std::abort();
    return 0;
}
