// The descriptor of the extended Get/Step operations (36-39): filter terms
// evaluated by the engine itself, strictly left to right, and the extractor
// that says which bytes of a matching record go back to the caller.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct FilterTerm {
    uint8_t type = 0;  // 0 string, 1 signed, 2 float, 10 length-prefixed, 14 unsigned
    uint16_t length = 0;
    uint16_t offset = 0;  // 0-based in the record
    uint8_t comparison = 1;  // 1 =, 2 >, 3 <, 4 <>, 5 >=, 6 <=
    uint8_t connector = 0;  // 0 last term, 1 AND, 2 OR
    const uint8_t* value = nullptr;  // points into the caller's descriptor
};

struct ExtractField {
    uint16_t length = 0;
    uint16_t offset = 0;
};

struct Filter {
    bool examineCurrent = false;  // "UC": the current record is examined first
    uint16_t maxReject = 0;  // 0: no limit
    uint16_t maxRecords = 1;
    uint32_t extractLength = 0;  // bytes per returned record
    std::vector<FilterTerm> terms;
    std::vector<ExtractField> fields;
};

// Reads a descriptor of at most bufferLength bytes into filter (its vectors
// keep their capacity between calls). Returns 0, 62 for a malformed
// descriptor or 65 for a term or field beyond recordLength.
int16_t ParseFilter(const uint8_t* buffer, uint32_t bufferLength, uint16_t recordLength, Filter& filter);

// Whether a record passes the terms. The record holds at least recordLength bytes.
bool FilterAccepts(const Filter& filter, const uint8_t* record);

// Writes the extracted fields of a record to out (extractLength bytes).
void ExtractFields(const Filter& filter, const uint8_t* record, uint8_t* out);

} // namespace engine
