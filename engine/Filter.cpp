/*
 * Turns the descriptor of an extended read into a Filter, then runs that Filter against records.
 * ParseFilter checks what the later steps rely on: term types and lengths, the chain of
 * connectors, and offsets against the record length. FilterAccepts and ExtractFields check none of
 * this again, so they may run only after it returned 0, on records of at least the recordLength it
 * was given. The terms point into the descriptor, whose buffer must therefore outlive the use of
 * the Filter.
 */
#include "engine/Filter.h"

#include "engine/btrcall.h"

#include <cstring>

namespace engine {
namespace {

uint16_t FilterWord(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }


// memcpy lets a value sit at an unaligned address but keeps the host's byte order, so
// little-endian data needs a little-endian host. The default reads 8 bytes; FilterComparesTerm
// lets no other remaining length through.
int64_t SignedValue(const uint8_t* p, uint16_t length) {
    switch (length) {
    case 1: return int8_t(p[0]);
    case 2: { int16_t v; std::memcpy(&v, p, 2); return v; }
    case 4: { int32_t v; std::memcpy(&v, p, 4); return v; }
    default: { int64_t v; std::memcpy(&v, p, 8); return v; }
    }
}

// Fills the low bytes of a zeroed number: the bytes 2C 01 give 300. A length above 8 would write
// past v.
uint64_t UnsignedValue(const uint8_t* p, uint16_t length) {
    uint64_t v = 0;
    std::memcpy(&v, p, length);
    return v;
}

double FloatValue(const uint8_t* p, uint16_t length) {
    if (length == 4) {
        float f;
        std::memcpy(&f, p, 4);
        return f;
    }
    double d;
    std::memcpy(&d, p, 8);
    return d;
}

template <typename T>
int Compare(T a, T b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Compares content first, then length, and caps a length byte that exceeds the field: with length
// 5, a length byte of 9 counts as 4. "AB" against "ABC" ties on two bytes, then 2 < 3 puts it
// first.
int CompareLengthPrefixed(const uint8_t* a, const uint8_t* b, uint16_t length) {
    const unsigned room = length - 1u;
    const unsigned la = a[0] < room ? a[0] : room;
    const unsigned lb = b[0] < room ? b[0] : room;
    const int c = std::memcmp(a + 1, b + 1, la < lb ? la : lb);
    return c != 0 ? c : Compare(la, lb);
}

int CompareTerm(const FilterTerm& term, const uint8_t* field) {
    switch (term.type) {
    case 0: return std::memcmp(field, term.value, term.length);
    case 1: return Compare(SignedValue(field, term.length), SignedValue(term.value, term.length));
    case 2: return Compare(FloatValue(field, term.length), FloatValue(term.value, term.length));
    case 10: return CompareLengthPrefixed(field, term.value, term.length);
    // Only type 14 arrives here, since FilterComparesTerm refuses every type without a case of its
    // own.
    default: return Compare(UnsignedValue(field, term.length), UnsignedValue(term.value, term.length));
    }
}

// The record's field is the left operand, so comparison 2 holds when the field is greater than the
// term's value.
bool TermHolds(const FilterTerm& term, const uint8_t* record) {
    const int c = CompareTerm(term, record + term.offset);
    switch (term.comparison) {
    case 1: return c == 0;
    case 2: return c > 0;
    case 3: return c < 0;
    case 4: return c != 0;
    case 5: return c >= 0;
    default: return c <= 0;
    }
}

} // namespace

bool FilterComparesTerm(uint8_t type, uint16_t length) {
    switch (type) {
    case 0:
        return length > 0;
    case 10:
        return length > 1;
    case 1:
    case 14:
        return length == 1 || length == 2 || length == 4 || length == 8;
    case 2:
        return length == 4 || length == 8;
    default:
        return false;
    }
}

// After the 8-byte header come the terms (7 bytes plus value each), two counts, and 4 bytes per
// field, so the shortest accepted descriptor has 8 + 4 + 4 = 16 bytes. Any status but 0 can leave
// filter partly filled.
int16_t ParseFilter(const uint8_t* buffer, uint32_t bufferLength, uint16_t recordLength, Filter& filter) {
    filter.terms.clear();
    filter.fields.clear();
    if (bufferLength < 8)
        return status::kIncorrectDescriptor;
    const uint16_t total = FilterWord(buffer);
    if (total < 8 || total > bufferLength)
        return status::kIncorrectDescriptor;
    if (buffer[2] == 'U' && buffer[3] == 'C')
        filter.examineCurrent = true;
    else if (buffer[2] == 'E' && buffer[3] == 'G')
        filter.examineCurrent = false;
    else
        return status::kIncorrectDescriptor;
    filter.maxReject = FilterWord(buffer + 4);
    const uint16_t termCount = FilterWord(buffer + 6);
    uint32_t at = 8;
    // Only noted while parsing, so that a malformed part further on still takes precedence over
    // the offset status.
    bool beyondRecord = false;
    for (uint16_t i = 0; i < termCount; ++i) {
        if (at + 7 > total)
            return status::kIncorrectDescriptor;
        FilterTerm term;
        term.type = buffer[at];
        term.length = FilterWord(buffer + at + 1);
        term.offset = FilterWord(buffer + at + 3);
        term.comparison = buffer[at + 5];
        term.connector = buffer[at + 6];
        at += 7;
        const bool last = i + 1 == termCount;
        // Connector 0 must stand on the last term and nowhere else; FilterAccepts relies on it to
        // end the chain.
        if (!FilterComparesTerm(term.type, term.length) || term.comparison < 1 || term.comparison > 6 ||
            term.connector > 2 || (term.connector == 0) != last || at + term.length > total)
            return status::kIncorrectDescriptor;
        term.value = buffer + at;
        at += term.length;
        beyondRecord = beyondRecord || uint32_t(term.offset) + term.length > recordLength;
        filter.terms.push_back(term);
    }
    if (at + 4 > total)
        return status::kIncorrectDescriptor;
    filter.maxRecords = FilterWord(buffer + at);
    const uint16_t fieldCount = FilterWord(buffer + at + 2);
    at += 4;
    if (filter.maxRecords == 0 || fieldCount == 0 || at + 4u * fieldCount > total)
        return status::kIncorrectDescriptor;
    filter.extractLength = 0;
    for (uint16_t i = 0; i < fieldCount; ++i, at += 4) {
        ExtractField field{FilterWord(buffer + at), FilterWord(buffer + at + 2)};
        if (field.length == 0)
            return status::kIncorrectDescriptor;
        beyondRecord = beyondRecord || uint32_t(field.offset) + field.length > recordLength;
        // Cannot overflow: a 16-bit total leaves room for at most 16380 fields of 65535 bytes
        // each.
        filter.extractLength += field.length;
        filter.fields.push_back(field);
    }
    return beyondRecord ? status::kIncorrectFieldOffset : status::kOk;
}

// Strict left to right: a true term followed by OR (or ending the chain)
// accepts, a false term followed by AND (or ending the chain) rejects, any
// other term hands over to the next one.
bool FilterAccepts(const Filter& filter, const uint8_t* record) {
    // For A OR B AND C, a true A accepts without looking at B or C; with A false, a false B
    // rejects without looking at C.
    for (const FilterTerm& term : filter.terms) {
        const bool holds = TermHolds(term, record);
        if (holds && term.connector != 1)
            return true;
        if (!holds && term.connector != 2)
            return false;
    }
    // Reached only when there are no terms, as the last connector of a parsed chain decides either
    // way: an empty filter accepts every record.
    return true;
}

void ExtractFields(const Filter& filter, const uint8_t* record, uint8_t* out) {
    for (const ExtractField& field : filter.fields) {
        std::memcpy(out, record + field.offset, field.length);
        out += field.length;
    }
}

} // namespace engine
