/*
 * Converts a value area between its in-memory layout, addressed by slot offsets, and the stored
 * entries keyed by field code. Reading splits the stored bytes into entries, looks up each code's
 * slot and copies the value there; writing walks the slots and appends an entry for each value
 * that is not empty. Entries whose code has no slot can be collected separately, so that a caller
 * is able to keep them. The functions hold no state, and the caller provides an area large enough
 * for all slots.
 */
#include "base/userfields/UserValueArea.h"

#include "base/userfields/FieldDefinitions.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int UserValueAreaCodeLength = 3;
constexpr int EntryHeader = UserValueAreaCodeLength + 1;

// The views point into the stored bytes and are valid only as long as those are.
struct TEntry {
    QByteArrayView Whole;
    QByteArrayView Code;
    char Class;
    QByteArrayView Value;  // text: length byte and characters
};

// The entries of a stored value area; a damaged tail ends the walk.
std::vector<TEntry> Entries(QByteArrayView stored)
{
    std::vector<TEntry> entries;
    qsizetype at = 0;
    // At least one byte must follow the header, because the size of a text is read from it.
    while (stored.size() - at > EntryHeader) {
        const char kind = stored[at + UserValueAreaCodeLength];
        qsizetype valueSize = 0;
        if (kind == 's')
            valueSize = 1 + static_cast<uint8_t>(stored[at + EntryHeader]);
        else if (kind == 'd')
            valueSize = 8;
        else if (kind == 'y')
            valueSize = 4;
        // An unknown class has no known size, so the next entry cannot be found and the walk must
        // stop. A value reaching past the end stops it too; the entries before it are kept.
        if (valueSize == 0 || stored.size() - at - EntryHeader < valueSize)
            break;
        entries.push_back({stored.sliced(at, EntryHeader + valueSize), stored.sliced(at, UserValueAreaCodeLength), kind,
                           stored.sliced(at + EntryHeader, valueSize)});
        at += EntryHeader + valueSize;
    }
    return entries;
}

// Codes are compared byte for byte, blanks included, and the first matching slot wins.
const TUserFieldSlot* SlotOfCode(const std::vector<TUserFieldSlot>& layout, QByteArrayView code)
{
    for (const TUserFieldSlot& slot : layout)
        if (slot.Code == code)
            return &slot;
    return nullptr;
}

// The bytes of a slot's value that carry it: a text's length byte and
// characters (at most Max), a number's or a date's bytes.
QByteArrayView ValueBytes(const uint8_t* area, const TUserFieldSlot& slot)
{
    const auto* value = reinterpret_cast<const char*>(area + slot.Offset);
    // Bytes behind the end of the text are left out, so remains of a longer earlier text are not
    // stored.
    if (UserStorageClass(slot.Type) == 's')
        return QByteArrayView(value, 1 + std::min<int>(area[slot.Offset], slot.Max));
    return QByteArrayView(value, slot.Size);
}

// A text of length 0 is a single zero byte and thus empty. A number 0 is empty too; it is not
// stored and reads back as 0 from the zeroed area.
bool IsEmptyValue(QByteArrayView value)
{
    return std::all_of(value.begin(), value.end(), [](char c) { return c == 0; });
}

}  // namespace

char UserStorageClass(char typeLetter)
{
    if (IsUserTextType(typeLetter))
        return 's';
    if (typeLetter == 'd' || typeLetter == 'y')
        return typeLetter;
    return 0;
}

void ReadKeyedValues(QByteArrayView stored, const std::vector<TUserFieldSlot>& layout, uint8_t* area)
{
    for (const TEntry& entry : Entries(stored)) {
        const TUserFieldSlot* slot = SlotOfCode(layout, entry.Code);
        if (!slot || UserStorageClass(slot->Type) != entry.Class)
            continue;
        uint8_t* target = area + slot->Offset;
        if (entry.Class == 's') {
            // With Max 8, a stored text of 10 characters gives length byte 8 and its first 8
            // characters.
            const int length = std::min<int>(static_cast<uint8_t>(entry.Value[0]), slot->Max);
            target[0] = static_cast<uint8_t>(length);
            std::memcpy(target + 1, entry.Value.data() + 1, static_cast<size_t>(length));
        } else {
            std::memcpy(target, entry.Value.data(), static_cast<size_t>(entry.Value.size()));
        }
    }
}

// An entry whose code has a slot is left out even when its class differs from the slot's.
std::vector<QByteArray> EntriesOfOtherCodes(QByteArrayView stored, const std::vector<TUserFieldSlot>& layout)
{
    std::vector<QByteArray> others;
    for (const TEntry& entry : Entries(stored))
        if (!SlotOfCode(layout, entry.Code))
            others.push_back(entry.Whole.toByteArray());
    return others;
}

QByteArray KeyedValues(const uint8_t* area, const std::vector<TUserFieldSlot>& layout)
{
    QByteArray stored;
    for (const TUserFieldSlot& slot : layout) {
        const char kind = UserStorageClass(slot.Type);
        if (kind == 0)
            continue;
        const QByteArrayView value = ValueBytes(area, slot);
        if (IsEmptyValue(value))
            continue;
        stored += slot.Code;
        stored += kind;
        stored += value;
    }
    return stored;
}

// Uses the same tests as KeyedValues, so it is false exactly when that would return no bytes.
bool HasUserValues(const uint8_t* area, const std::vector<TUserFieldSlot>& layout)
{
    return std::any_of(layout.begin(), layout.end(), [area](const TUserFieldSlot& slot) {
        return UserStorageClass(slot.Type) != 0 && !IsEmptyValue(ValueBytes(area, slot));
    });
}
