// The definition of a record file as the engine knows it: record length,
// keys with their segments and flags. The schema generator emits one per
// table; Create takes it encoded in its data buffer and Stat returns it the
// same way, so that a file can be created like another (CreateLike).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

enum KeyFlag : uint16_t {
    kKeyDuplicates = 0x0001,    // the key allows duplicates (unique otherwise)
    kKeyModifiable = 0x0002,    // Update may change the key's value
    kKeyNull = 0x0008,          // a value made only of the null byte is not indexed
    kKeyAutoIncrement = 0x0040, // a zero integer segment gets the next number on Insert
};

struct SegmentSpec {
    uint16_t position = 1;  // 1-based offset in the record
    uint16_t length = 1;
    char type = 'c';        // dictionary type letter; decides the order of the segment
    bool descending = false;
};

struct KeySpec {
    uint16_t flags = kKeyModifiable;
    uint8_t nullValue = ' ';  // the null byte of a kKeyNull key
    std::vector<SegmentSpec> segments;
};

struct FileSpec {
    uint16_t recordLength = 0;    // fixed part of every record
    uint16_t pageSize = 4096;     // reported by Stat; the store ignores it
    bool variableLength = false;  // records may carry a tail beyond recordLength
    std::vector<KeySpec> keys;    // key 0 is the primary key
};

// The Stat/Create buffer: word@0 record length, word@2 page size, word@4 key
// count, dword@6 record count (Stat only), then the engine's own bytes.
std::vector<uint8_t> EncodeFileSpec(const FileSpec& spec, uint32_t recordCount = 0);
// Reads a Create buffer; returns 0 or the engine status of a bad definition
// (26 number of keys, 27 key position, 28 record length, 29 key length).
int16_t DecodeFileSpec(const uint8_t* buffer, size_t length, FileSpec& spec);

} // namespace engine
