// The group list: every box group of the tree, depth-first from the top
// level in name-key order, with the boxes assigned to it.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class TTopMan;

namespace stock {

struct TClusterRow {
    QString group;  // trimmed name
    QString path;   // its ancestors' names joined by "-", empty at the top level
    int32_t box = 0;
    QString code, name;  // the box's, trimmed
};

// One call per box of each group; false from row stops the walk (then false).
bool ForEachClusterRow(TTopMan& man, const std::function<bool(const TClusterRow& row)>& row);

} // namespace stock
