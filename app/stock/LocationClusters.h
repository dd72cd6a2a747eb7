// The group list: every box group of the tree, depth-first from the top
// level in name-key order, with the boxes assigned to it.
#pragma once

#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCLS.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TTopFile;
class TTopMan;

namespace stock {

struct TClusterRow {
    QString group;  // trimmed name
    QString path;   // its ancestors' names joined by "-", empty at the top level
    int32_t box = 0;
    QString code, name;  // the box's, trimmed
};

// The groups directly under parent (-1: the top level) in name-key order.
std::vector<schema::LOKCLS_Record> SubGroups(TTopFile* groups, int32_t parent);
// The boxes assigned to the group.
std::vector<schema::LOKBOX_Record> GroupBoxes(TTopFile* boxes, int32_t group);

// One call per box of each group; false from row stops the walk (then false).
bool ForEachClusterRow(TTopMan& man, const std::function<bool(const TClusterRow& row)>& row);

} // namespace stock
