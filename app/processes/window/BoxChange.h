// A change a box window makes to the box selected in the process manager's
// tree. The tree's copy of the record was read when the tree was loaded, and
// another workstation may have filed into the box or changed it since: the
// change is made to the box as it is stored now, and the tree's copy then
// takes the saved record.
#pragma once

#include "schema/records/PROFEJ.h"

#include <functional>
#include <optional>

class QTreeWidgetItem;
class TTopFile;

namespace processes {

// Reads the box of the node from PROFEJ, lets change set its fields and
// saves it; the saved record, or nothing (the error shown) when the box is
// no longer stored, change raised or the write failed.
std::optional<schema::PROFEJ_Record> ChangeStoredBox(TTopFile* profej, QTreeWidgetItem* node,
                                                     const std::function<void(schema::PROFEJ_Record&)>& change);

} // namespace processes
