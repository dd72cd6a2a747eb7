#include "schema/generator/Dictionary.h"

#include "engine/FileSpec.h"
#include "schema/generator/Cp1250.h"

#include <algorithm>
#include <cstring>

namespace schemagen::dictionary {

namespace {

void PutWord(std::vector<uint8_t>& entry, size_t at, uint16_t value)
{
    entry[at] = static_cast<uint8_t>(value & 0xFF);
    entry[at + 1] = static_cast<uint8_t>(value >> 8);
}

// Blank-padded text of a fixed width.
void PutText(std::vector<uint8_t>& entry, size_t at, size_t width, const std::string& bytes)
{
    std::memset(&entry[at], ' ', width);
    std::memcpy(&entry[at], bytes.data(), std::min(width, bytes.size()));
}

// Captions were checked against the code page when the file was read.
std::string Encoded(const std::string& text) { return Utf8ToCp1250(text).value_or(std::string()); }

uint16_t KeyFlags(const Key& key)
{
    uint16_t flags = 0;
    if (key.duplicates)
        flags |= engine::kKeyDuplicates;
    if (key.modifiable)
        flags |= engine::kKeyModifiable;
    if (key.nullKey)
        flags |= engine::kKeyNull;
    if (key.autoIncrement)
        flags |= engine::kKeyAutoIncrement;
    return flags;
}

} // namespace

std::vector<uint8_t> Entry(const Table& table)
{
    std::vector<uint8_t> entry(kEntrySize, 0);
    entry[kNameOffset] = static_cast<uint8_t>(table.name.size());
    std::memcpy(&entry[kNameOffset + 1], table.name.data(), table.name.size());

    for (const Key& key : table.keys) {
        const size_t at = kKeysOffset + kKeySize * key.number;
        PutWord(entry, at + kKeyFlagsOffset, KeyFlags(key));
        entry[at + kKeyNullValueOffset] = key.nullValue;
        entry[at + kSegmentCountOffset] = static_cast<uint8_t>(key.segments.size());
        for (size_t s = 0; s < key.segments.size(); ++s) {
            const Segment& segment = key.segments[s];
            const size_t seg = at + kSegmentsOffset + kSegmentSize * s;
            PutWord(entry, seg + kSegmentPositionOffset, static_cast<uint16_t>(segment.offset + 1));
            PutWord(entry, seg + kSegmentLengthOffset, static_cast<uint16_t>(segment.length));
            entry[seg + kSegmentDescendingOffset] = segment.descending ? 1 : 0;
            entry[seg + kSegmentTypeOffset] = static_cast<uint8_t>(segment.type);
        }
    }

    const size_t fieldCount = std::min(table.fields.size(), kFieldCount);
    for (size_t i = 0; i < fieldCount; ++i) {
        const Field& field = table.fields[i];
        const size_t at = kFieldsOffset + kFieldSize * i;
        PutText(entry, at, kFieldNameWidth, field.name);
        entry[at + kFieldTypeOffset] = static_cast<uint8_t>(field.type);
        entry[at + kFieldCountOffset] = static_cast<uint8_t>(field.count);
        PutText(entry, at + kFieldCaptionOffset, kFieldCaptionWidth, Encoded(field.caption));
        PutText(entry, at + kFieldChooserOffset, kFieldChooserWidth, Encoded(field.chooser));
    }

    PutWord(entry, kRecordLengthOffset, static_cast<uint16_t>(table.recordLength));
    entry[kTableFlagsOffset] = uint8_t((table.variableLength ? kTableVariableLength : 0) |
                                       (table.perYear ? kTablePerYear : 0) | (table.checkClass << kTableCheckClassShift));
    PutWord(entry, kPageSizeOffset, static_cast<uint16_t>(table.pageSize));
    return entry;
}

} // namespace schemagen::dictionary
