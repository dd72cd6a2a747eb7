// A record-engine key buffer holding a key value, the duplicate-key status
// and the program's registry key.
#pragma once

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kbas {

inline constexpr int kStatusDuplicate = 5;
inline constexpr char kProgramKey[] = "SOFTWARE\\Borvika\\Ismerettár\\1.9";

struct TKey {
    uint8_t bytes[255] = {};
    explicit TKey(const QByteArray& value)
    {
        std::memcpy(bytes, value.constData(), std::min<size_t>(size_t(value.size()), sizeof bytes));
    }
};

} // namespace kbas
