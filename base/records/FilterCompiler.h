// The filter language of record files: a chain of conditions such as
// (stat>0) and (btip=12), compiled against a file's field list into the
// engine's extended-operation descriptor. A text value stands in single or
// in double quotes: (nev='Kovács') or (nev="Kovács"). The engine does the filtering; the
// program adds no precedence of its own and supports no nesting.
#pragma once

#include "base/records/DataDictionary.h"

#include <QString>

#include <cstdint>
#include <vector>

// Offsets inside a compiled descriptor.
namespace filter {
inline constexpr int kSignatureOffset = 2;
inline constexpr uint16_t kMaxRejects = 32767;
// The buffer of an extended operation; a descriptor must fit in it.
inline constexpr int kExtendedBufferLength = 16384;
}

// Compiles a filter text; any error (unknown field, bad syntax, a LIKE pattern
// of underscores only, a term or connector the engine refuses, a descriptor
// too long for the extended buffer) raises TopFileException with a short reason.
std::vector<uint8_t> CompileFilter(const QString& text, const TVarSet& fields,
                                   uint16_t recordLength);

// The value as one quoted literal of a filter text; false when it holds a
// quote, which would end the literal early and let the rest of the value
// change the filter.
bool QuoteFilterValue(const QString& value, QString& quoted);
