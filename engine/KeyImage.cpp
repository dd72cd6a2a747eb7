#include "engine/KeyImage.h"

#include <cstring>

namespace engine {
namespace {

// Little-endian number to big-endian with the sign bit flipped: two's
// complement then compares as unsigned bytes.
void EncodeSigned(const uint8_t* src, uint16_t length, uint8_t* dst) {
    for (uint16_t i = 0; i < length; ++i)
        dst[i] = src[length - 1 - i];
    dst[0] ^= 0x80;
}

void EncodeUnsigned(const uint8_t* src, uint16_t length, uint8_t* dst) {
    for (uint16_t i = 0; i < length; ++i)
        dst[i] = src[length - 1 - i];
}

// IEEE floats (and the 10-byte extended type, sign and exponent in its top
// bytes): negative values are inverted whole, positive ones get the sign bit.
// -0 is 0: one value, one image.
void EncodeFloat(const uint8_t* src, uint16_t length, uint8_t* dst) {
    EncodeUnsigned(src, length, dst);
    bool negativeZero = dst[0] == 0x80;
    for (uint16_t i = 1; negativeZero && i < length; ++i)
        negativeZero = dst[i] == 0;
    if (negativeZero)
        dst[0] = 0;
    if (dst[0] & 0x80) {
        for (uint16_t i = 0; i < length; ++i)
            dst[i] = uint8_t(~dst[i]);
    } else {
        dst[0] ^= 0x80;
    }
}

// Length byte first in the record; compared on content, then length: the
// content zero-padded, the length last.
void EncodeLengthPrefixed(const uint8_t* src, uint16_t length, uint8_t* dst) {
    const uint16_t room = uint16_t(length - 1);
    const uint16_t used = src[0] < room ? src[0] : room;
    std::memcpy(dst, src + 1, used);
    std::memset(dst + used, 0, room - used);
    dst[room] = uint8_t(used);
}

void EncodeSegment(const SegmentSpec& seg, const uint8_t* src, uint8_t* dst) {
    switch (seg.type) {
    case 'i':
    case 'l':
    case 'o':
        EncodeSigned(src, seg.length, dst);
        break;
    case 'w':
        EncodeUnsigned(src, seg.length, dst);
        break;
    case 'd':
    case 'n':
    case 'e':
        EncodeFloat(src, seg.length, dst);
        break;
    case 's':
        EncodeLengthPrefixed(src, seg.length, dst);
        break;
    default:
        std::memcpy(dst, src, seg.length);
        break;
    }
    if (seg.descending) {
        for (uint16_t i = 0; i < seg.length; ++i)
            dst[i] = uint8_t(~dst[i]);
    }
}

} // namespace

uint16_t KeyValueLength(const KeySpec& key) {
    uint16_t length = 0;
    for (const SegmentSpec& seg : key.segments)
        length = uint16_t(length + seg.length);
    return length;
}

uint16_t EncodeKeyValue(const KeySpec& key, const uint8_t* value, uint8_t* out) {
    uint16_t at = 0;
    for (const SegmentSpec& seg : key.segments) {
        EncodeSegment(seg, value + at, out + at);
        at = uint16_t(at + seg.length);
    }
    return at;
}

void ExtractKeyValue(const KeySpec& key, const uint8_t* record, uint8_t* out) {
    for (const SegmentSpec& seg : key.segments) {
        std::memcpy(out, record + seg.position - 1, seg.length);
        out += seg.length;
    }
}

bool EncodeRecordKey(const KeySpec& key, const uint8_t* record, uint8_t* out, uint16_t& length) {
    length = 0;
    if (key.segments.empty())
        return false;  // an undefined key number indexes nothing
    bool allNull = (key.flags & kKeyNull) != 0;
    for (const SegmentSpec& seg : key.segments) {
        const uint8_t* src = record + seg.position - 1;
        for (uint16_t i = 0; allNull && i < seg.length; ++i)
            allNull = src[i] == key.nullValue;
        EncodeSegment(seg, src, out + length);
        length = uint16_t(length + seg.length);
    }
    return !allNull;
}

} // namespace engine
