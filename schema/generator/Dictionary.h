// One table's entry of the data dictionary UGYV.BFL: 10089 bytes, no header,
// read by the record-file layer at the offsets below. The bytes that layer
// does not read carry what the engine needs to recreate a file from the
// dictionary alone:
//   key descriptor bytes 0-1: key flags (engine::KeyFlag bits), byte 2: the
//     null byte of a null key, bytes 3-7 zero;
//   segment descriptor byte 4: 1 when the segment is descending;
//   trailing bytes 0-1 (entry offset 9823): record length, byte 2: bit 0
//     variable-length records, bit 1 per-year table, bits 2-3 the check class,
//     bytes 3-4 the page size of the table's files (0: the engine's default).
#pragma once

#include "schema/generator/TableModel.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace schemagen::dictionary {

constexpr size_t kEntrySize = 10089;
constexpr size_t kNameOffset = 0;  // short string, up to 28 characters
constexpr size_t kKeysOffset = 29;
constexpr size_t kKeySize = 281;
constexpr size_t kKeyCount = 24;
constexpr size_t kKeyFlagsOffset = 0;      // word
constexpr size_t kKeyNullValueOffset = 2;  // byte
constexpr size_t kSegmentCountOffset = 8;
constexpr size_t kSegmentsOffset = 9;
constexpr size_t kSegmentSize = 17;
constexpr size_t kSegmentPositionOffset = 0;  // word, 1-based
constexpr size_t kSegmentLengthOffset = 2;    // word
constexpr size_t kSegmentDescendingOffset = 4;
constexpr size_t kSegmentTypeOffset = 16;
constexpr size_t kFieldsOffset = 6773;
constexpr size_t kFieldSize = 61;
constexpr size_t kFieldCount = 50;
constexpr size_t kFieldNameWidth = 8;
constexpr size_t kFieldTypeOffset = 8;
constexpr size_t kFieldCountOffset = 9;
constexpr size_t kFieldCaptionOffset = 10;
constexpr size_t kFieldCaptionWidth = 15;
constexpr size_t kFieldChooserOffset = 27;
constexpr size_t kFieldChooserWidth = 12;
constexpr size_t kTrailerOffset = 9823;
constexpr size_t kRecordLengthOffset = kTrailerOffset;
constexpr size_t kTableFlagsOffset = kTrailerOffset + 2;
constexpr uint8_t kTableVariableLength = 0x01;
constexpr uint8_t kTablePerYear = 0x02;
constexpr int kTableCheckClassShift = 2;
constexpr size_t kPageSizeOffset = kTrailerOffset + 3;

// The entry of a checked table. Texts are stored in Windows-1250, cut to
// their widths; only the first 50 fields fit.
std::vector<uint8_t> Entry(const Table& table);

} // namespace schemagen::dictionary
