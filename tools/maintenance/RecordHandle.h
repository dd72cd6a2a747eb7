// One handle of the engine for the maintenance tools, closed when it goes.
#pragma once

#include "engine/btrcall.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace maintenance {

class THandle {
public:
    THandle() = default;
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    ~THandle() { Close(); }
    int16_t Open(const std::string& path, int8_t mode) {
        std::array<char, 256> key{};
        std::strncpy(key.data(), path.c_str(), key.size() - 1);
        uint32_t length = 0;
        const int16_t result =
            BTRCALL(engine::op::kOpen, block_.data(), nullptr, &length, key.data(), uint8_t(key.size() - 1), mode);
        open_ = result == engine::status::kOk;
        return result;
    }
    int16_t Call(uint16_t operation, void* data, uint32_t& length) {
        std::array<char, 256> key{};
        return Call(operation, data, length, key.data(), 0);
    }
    // key: a buffer of at least 255 bytes.
    int16_t Call(uint16_t operation, void* data, uint32_t& length, char* key, int8_t keyNumber) {
        return BTRCALL(operation, block_.data(), data, &length, key, 255, keyNumber);
    }
    int16_t Records(long& count) {
        std::vector<uint8_t> stat(16384);
        uint32_t length = uint32_t(stat.size());
        const int16_t result = Call(engine::op::kStat, stat.data(), length);
        uint32_t records = 0;
        std::memcpy(&records, stat.data() + 6, 4);
        count = long(records);
        return result;
    }
    // The engine may have ended the handle already (a verb took it over):
    // the stale block then answers 3.
    void Close() {
        if (!open_)
            return;
        uint32_t length = 0;
        Call(engine::op::kClose, nullptr, length);
        open_ = false;
    }

private:
    std::array<uint8_t, engine::kPosBlockSize> block_{};
    bool open_ = false;
};

// Begins, ends or aborts this process's transaction.
inline int16_t Transaction(uint16_t operation) {
    uint32_t length = 0;
    std::array<uint8_t, engine::kPosBlockSize> block{};
    return BTRCALL(operation, block.data(), nullptr, &length, nullptr, 0, 0);
}

} // namespace maintenance
