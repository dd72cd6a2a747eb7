// The value area of an extension record and how it is stored.
//
// In memory (TCtkiegx's buffer) the values lie one after the other in the
// order of the table's definitions, each with the size of its type: that is
// the layout callers address by offset. Stored that way, every record would
// be read wrongly after a definition is added, removed or resized, so a
// record is stored keyed by field code instead: one entry per non-empty
// value, a 3-byte code, the storage class ('s' text, 'd' number, 'y' date)
// and the value (text: length byte and characters; number 8 bytes; date 4).
// A marker byte in the fixed part tells the two apart: records written
// before the marker existed (0) hold the values in definition order and are
// read as they always were.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>

enum TUserValueStorage : uint8_t {
    UserValuesInDefinitionOrder = 0,
    UserValuesByCode = 1,
};

// One field of a table's value layout, from its definition.
struct TUserFieldSlot {
    uint8_t Index = 0;   // the definition's field number
    QByteArray Code;     // 3 bytes, blank-padded
    QString Caption;
    char Type = ' ';
    int Max = 0;
    uint8_t Dec = 0;
    int EditWidth = 0;
    int Offset = 0;      // within the value area
    int Size = 0;        // 0 for a type never stored
};

// 's', 'd' or 'y'; 0 for a letter whose value is never stored.
char UserStorageClass(char typeLetter);

// Puts the stored keyed entries into a value area laid out by layout (the
// area is zero beforehand). An entry whose code has no slot, or whose class
// no longer fits its slot, is not taken; a text longer than its slot is cut.
void ReadKeyedValues(QByteArrayView stored, const std::vector<TUserFieldSlot>& layout, uint8_t* area);
// The stored entries of codes that no slot has (fields of definitions this
// layout does not know), each entry whole.
std::vector<QByteArray> EntriesOfOtherCodes(QByteArrayView stored, const std::vector<TUserFieldSlot>& layout);
// The entries of the area's non-empty values, in slot order.
QByteArray KeyedValues(const uint8_t* area, const std::vector<TUserFieldSlot>& layout);
// False when every value of the area is empty (zero bytes, empty texts).
bool HasUserValues(const uint8_t* area, const std::vector<TUserFieldSlot>& layout);
