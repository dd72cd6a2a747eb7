// Order-preserving key images: a key's segments turned into bytes whose
// memcmp order is the order of the values themselves (signed and unsigned
// little-endian integers, IEEE floats, length-prefixed strings, descending
// segments), so the store can index them as plain blobs.
#pragma once

#include "engine/FileSpec.h"

#include <cstdint>

namespace engine {

// Length of the key value callers pass and receive: the segments side by side.
uint16_t KeyValueLength(const KeySpec& key);

// Writes the image of a key value (segments side by side, as in a key
// buffer) into out, which holds at least KeyValueLength bytes; returns that length.
uint16_t EncodeKeyValue(const KeySpec& key, const uint8_t* value, uint8_t* out);

// Copies the key value of a record (its segments side by side) into out.
void ExtractKeyValue(const KeySpec& key, const uint8_t* record, uint8_t* out);

// Writes the image of a record's key; returns false when the key is a null
// key whose value is the null byte throughout, which is not indexed.
bool EncodeRecordKey(const KeySpec& key, const uint8_t* record, uint8_t* out, uint16_t& length);

} // namespace engine
