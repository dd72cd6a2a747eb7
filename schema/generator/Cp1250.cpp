#include "schema/generator/Cp1250.h"

#include "engine/Cp1250Table.h"

#include <array>
#include <cstdint>

namespace schemagen {

using cp1250::kCp1250High;

std::optional<std::string> Utf8ToCp1250(const std::string& utf8)
{
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        uint32_t code = 0;
        int trail = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            code = lead & 0x1F;
            trail = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            code = lead & 0x0F;
            trail = 2;
        } else {
            return std::nullopt;  // four-byte sequences lie outside the code page anyway
        }
        if (i + trail >= utf8.size())
            return std::nullopt;
        for (int k = 1; k <= trail; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        i += 1 + trail;
        if (code < 0x80) {
            out += static_cast<char>(code);
            continue;
        }
        bool found = false;
        for (size_t b = 0; b < kCp1250High.size() && !found; ++b) {
            if (kCp1250High[b] == code) {
                out += static_cast<char>(0x80 + b);
                found = true;
            }
        }
        if (!found)
            return std::nullopt;
    }
    return out;
}

} // namespace schemagen
