// Registry items read whole: the longest kind fits the buffer, and an item
// is shown as its chain's root with its own head fields.
#pragma once

#include "schema/records/PROTET.h"

#include <QString>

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
// The root of the item's forwarding chain: its source links followed up,
// a link met again or missing ending the walk; the item itself without one.
int32_t ChainRootId(TTopFile* protet, const TItemImage& item);
// The ids of the copies forwarded from the item (key 5).
std::vector<int32_t> CopiesOf(TTopFile* protet, int32_t id);
// "Azonosító" of an item's row: a document's subject, a voucher's key text,
// "..." for any other kind.
QString ItemCaption(const TItemImage& item);
// Updates the item last read into item through the same handle; raises
// ETranException when the engine refuses.
void UpdateItem(TTopFile* protet, TItemImage& item);

} // namespace processes
