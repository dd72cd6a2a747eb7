// The bare reads of a journal: every voucher header by posting date (BIZFEJ
// key 6) and each of its items by key 0, straight through BTRCALL.
#pragma once

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"

#include <cstdint>
#include <cstring>

// The number of items read.
inline int64_t ReadHeadersWithItems(TTopFile& headers, TTopFile& items)
{
    namespace op = engine::op;
    int64_t read = 0;
    schema::BIZFEJ_Record header{};
    uint8_t key[255] = {};
    uint32_t length = sizeof header;
    int16_t status = BTRCALL(op::kGetFirst, headers.PosBlock.data(), &header, &length, key, 255, 6);
    while (status == 0) {
        for (int line = 1; line <= header.tetdb; ++line) {
            schema::BIZTET_Record row{};
            uint8_t itemKey[255] = {};
            std::memcpy(itemKey, &header, 12);
            itemKey[12] = uint8_t(line);
            uint32_t rowLength = sizeof row;
            read += BTRCALL(op::kGetEqual, items.PosBlock.data(), &row, &rowLength, itemKey, 255, 0) == 0;
        }
        length = sizeof header;
        status = BTRCALL(op::kGetNext, headers.PosBlock.data(), &header, &length, key, 255, 6);
    }
    return read;
}
