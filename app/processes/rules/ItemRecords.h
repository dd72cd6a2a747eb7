// Registry items read whole: the longest kind fits the buffer, and an item
// is shown as its chain's root with its own head fields.
#pragma once

#include "schema/records/PROTET.h"

#include <cstdint>
#include <vector>

class TTopFile;

namespace processes {

// An item as read, with its stored length.
struct TItemImage {
    std::vector<uint8_t> bytes;
    int length = 0;
    schema::PROTET_Record& Head() { return *reinterpret_cast<schema::PROTET_Record*>(bytes.data()); }
    const schema::PROTET_Record& Head() const { return *reinterpret_cast<const schema::PROTET_Record*>(bytes.data()); }
};

// The item by id (key 2); false when it is missing. Through a writing handle
// inside a transaction the read locks the file for the write that follows.
bool ReadItem(TTopFile* protet, int32_t id, TItemImage& item);
// The item as shown: its chain's root with the item's own head fields.
bool ReadShownItem(TTopFile* protet, int32_t id, TItemImage& item);
// The ids of the copies forwarded from the item (key 5).
std::vector<int32_t> CopiesOf(TTopFile* protet, int32_t id);
// Updates the item last read into item through the same handle; raises
// ETranException when the engine refuses.
void UpdateItem(TTopFile* protet, TItemImage& item);

} // namespace processes
