// Unsigned byte-by-byte comparison of two keys, the order of the in-memory
// tables: the first differing byte decides. Stands in for the byte
// comparison of the standard procedures.
#pragma once

#include <cstddef>
#include <cstdint>

// Negative, zero or positive: the difference of the first differing bytes.
inline int CompareKeyBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        if (a[i] != b[i])
            return int(a[i]) - int(b[i]);
    }
    return 0;
}
