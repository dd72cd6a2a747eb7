// The Stat/Create buffer of a record file.
//
// Layout (little-endian):
//   0 u16 record length       2 u16 page size        4 u16 key count
//   6 u32 record count (Stat)  10 u8 format (1)       11 u8 flags (bit 0 variable length)
//   12 keys, each: u16 flags, u8 null byte, u8 segment count, then per segment
//      u16 position (1-based), u16 length, u8 type letter, u8 flags (bit 0 descending)
// 24 keys of 16 segments take 2412 bytes, inside the 2765 the callers reserve.
#include "engine/FileSpec.h"

#include "engine/btrcall.h"

namespace engine {
namespace {

constexpr uint8_t kFormat = 1;
constexpr size_t kHeaderSize = 12;

void PutWord(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

uint16_t Word(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

bool IsIntegerType(char type) {
    return type == 'i' || type == 'l' || type == 'o' || type == 'w';
}

} // namespace

std::vector<uint8_t> EncodeFileSpec(const FileSpec& spec, uint32_t recordCount) {
    std::vector<uint8_t> out;
    out.reserve(kHeaderSize + spec.keys.size() * (4 + kMaxSegments * 6));
    PutWord(out, spec.recordLength);
    PutWord(out, spec.pageSize);
    PutWord(out, uint16_t(spec.keys.size()));
    PutWord(out, uint16_t(recordCount));
    PutWord(out, uint16_t(recordCount >> 16));
    out.push_back(kFormat);
    out.push_back(spec.variableLength ? 1 : 0);
    for (const KeySpec& key : spec.keys) {
        PutWord(out, key.flags);
        out.push_back(key.nullValue);
        out.push_back(uint8_t(key.segments.size()));
        for (const SegmentSpec& seg : key.segments) {
            PutWord(out, seg.position);
            PutWord(out, seg.length);
            out.push_back(uint8_t(seg.type));
            out.push_back(seg.descending ? 1 : 0);
        }
    }
    return out;
}

int16_t DecodeFileSpec(const uint8_t* buffer, size_t length, FileSpec& spec) {
    if (buffer == nullptr || length < kHeaderSize || buffer[10] != kFormat)
        return status::kInvalidRecordLength;
    FileSpec result;
    result.recordLength = Word(buffer);
    result.pageSize = Word(buffer + 2);
    const uint16_t keyCount = Word(buffer + 4);
    result.variableLength = (buffer[11] & 1) != 0;
    if (result.recordLength == 0)
        return status::kInvalidRecordLength;
    if (keyCount > kMaxKeys)
        return status::kNumberOfKeys;
    size_t at = kHeaderSize;
    for (uint16_t k = 0; k < keyCount; ++k) {
        if (at + 4 > length)
            return status::kNumberOfKeys;
        KeySpec key;
        key.flags = Word(buffer + at);
        key.nullValue = buffer[at + 2];
        const uint8_t segmentCount = buffer[at + 3];
        at += 4;
        if (segmentCount > kMaxSegments)
            return status::kInvalidKeyLength;
        // A key without segments holds a key number that the table does not
        // define, so that the keys after it keep their numbers.
        if (at + size_t(segmentCount) * 6 > length)
            return status::kNumberOfKeys;
        unsigned keyLength = 0;
        for (uint8_t s = 0; s < segmentCount; ++s, at += 6) {
            SegmentSpec seg;
            seg.position = Word(buffer + at);
            seg.length = Word(buffer + at + 2);
            seg.type = char(buffer[at + 4]);
            seg.descending = (buffer[at + 5] & 1) != 0;
            if (seg.length == 0 || seg.length > kMaxKeyLength)
                return status::kInvalidKeyLength;
            if (seg.position == 0 || seg.position + seg.length - 1u > result.recordLength)
                return status::kInvalidKeyPosition;
            keyLength += seg.length;
            key.segments.push_back(seg);
        }
        if (keyLength > kMaxKeyLength)
            return status::kInvalidKeyLength;
        // An auto-increment key is one integer segment: the engine counts in it.
        if ((key.flags & kKeyAutoIncrement) != 0) {
            if (key.segments.size() != 1)
                return status::kInvalidKeyLength;
            const SegmentSpec& seg = key.segments.front();
            const bool fits = IsIntegerType(seg.type) &&
                              (seg.length == 1 || seg.length == 2 || seg.length == 4 || seg.length == 8);
            if (!fits)
                return status::kInvalidKeyLength;
        }
        result.keys.push_back(std::move(key));
    }
    spec = std::move(result);
    return status::kOk;
}

} // namespace engine
