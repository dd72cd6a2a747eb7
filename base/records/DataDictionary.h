// The data dictionary: one fixed-size entry per table in "UGYV.BFL" of the
// program folder (optionally extended by "SPEC.BFL"), describing the table's
// keys and fields. A record file copies its table's entry when it opens and
// builds its field list and key layout from it; filter texts, record lists and
// the search dialog name fields through that list.
//
// The dictionary files are installed with the program and only read here.
// The cache is filled once per process, at the first open of a record file.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace dict {

inline constexpr int kEntrySize = 10089;
inline constexpr int kKeyCount = 24;
inline constexpr int kKeySize = 281;
inline constexpr int kSegmentCount = 16;
inline constexpr int kSegmentSize = 17;
inline constexpr int kFieldCount = 50;
inline constexpr int kFieldSize = 61;
inline constexpr int kKeysOffset = 29;
inline constexpr int kFieldsOffset = 6773;

// The process-wide name of the main dictionary file.
QString& MainFileName();

// Appends every entry of the program folder's file to the cache; an open or
// read error (also a size that is not a whole number of entries) raises the
// file error.
void LoadDictionaryFile(const QString& fileName);

// Loads "UGYV.BFL" (and "SPEC.BFL" when the program folder holds it) unless
// loaded already. A failed load leaves the cache empty, so the next call tries again.
void EnsureLoaded();

// Entry number of the first table whose name equals tableName (upper-cased
// with the Hungarian capitals), 0 when none. Element 0 is the empty entry.
int FindEntry(const QString& tableName);

// The bytes of entry number index (0 = the all-zero entry).
const std::array<uint8_t, kEntrySize>& Entry(int index);

// Empties the cache (tests, and a program switching installations).
void ClearCache();

// The 1-based position of a named field of a table, read directly from the
// main dictionary file; 0 when the file cannot be read or the table or field
// is missing. Table names match in any case, field names exactly.
int GetFieldPosition(const QString& tableName, const QString& fieldName);

// The table names of the main dictionary file's entries in their order, read
// directly from it up to its end or the first short read; empty when the
// file cannot be opened.
QStringList ListDictionaryTables();

} // namespace dict

// One field of a record file's field list.
struct TColumnRecord {
    uint16_t Position = 0;  // 1-based position in the record
    uint16_t Size = 0;      // bytes
    char Type = ' ';        // dictionary type letter
    uint8_t EngineType = 99;
    QString Name;           // made safe for filter texts
};

// The field list of a record file: up to 50 fields in record order.
struct TVarSet {
    uint8_t Count = 0;
    std::array<TColumnRecord, dict::kFieldCount> Items;
};

// The layout of the key a record file has loaded.
struct TKeyLayout {
    struct Segment {
        uint16_t Position = 0;
        uint8_t Length = 0;
        char Type = ' ';
    };
    struct KeyField {
        int FieldNumber = 0;  // 1-based
        uint16_t Position = 0;
    };
    uint8_t KeyNumber = 255;  // 255 = none loaded
    uint8_t SegmentCount = 0;
    std::array<Segment, dict::kSegmentCount> Segments;
    std::vector<KeyField> KeyFields;  // segments that start a field, in segment order
};

// Builds the field list from a dictionary entry.
void FillFieldList(const std::array<uint8_t, dict::kEntrySize>& entry, TVarSet& fields);
// Loads the layout of key keyNum (0..23) unless that key is loaded already.
void FillKeyLayout(const std::array<uint8_t, dict::kEntrySize>& entry, const TVarSet& fields,
                   uint8_t keyNum, TKeyLayout& layout);
