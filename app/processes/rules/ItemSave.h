// Writing a document or voucher item from its properties window: a new item
// gets its id (and its box's filing number) in the transaction that inserts
// it; a forwarded copy keeps its description in its chain's root and writes
// only its own head; a status change is logged with the write.
#pragma once

#include "app/processes/rules/ItemBlocks.h"
#include "schema/records/PROFEJ.h"

#include <QString>

class TTopFile;

namespace processes {

// "A megadott fájl nem DDM!" (EBorvikaException) when the box keeps its
// documents under version control and the file does not exist or is not a
// store (".ddm" in any case).
void CheckVersionedFile(const schema::PROFEJ_Record& box, const QString& fileName);
// The document window's refusal of any other kind (EBorvikaException).
void CheckDocumentKind(const TItemBlock& block);

// Writes the block's item, whose fields the window has set, in one
// transaction (the caller's when one is open): a block without a position
// is inserted under a new id and, when it has no filing number yet, the next
// one of its box; a forwarded copy writes its kind's descriptive fields into
// the root of its chain and its own head over its stored record; any other
// item is written over its stored record. A changed status of a stored item
// is logged. The block then holds the item as shown and its position. A
// refused write raises ETranException and leaves the files as they were.
void SaveItemRecord(TTopFile* profej, TTopFile* protet, TTopFile* prolog, TItemBlock& block, int userNumber);

} // namespace processes
