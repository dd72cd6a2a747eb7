// The menu tree of the main window and of the rights editor, built from the
// menu file for one user: groups become nodes, coded entries rows of the
// table of offered entries (or, in the rights editor's mode without a table,
// nodes as well). Each node carries its entry id in MenuIdRole.
#pragma once

#include "app/menu/MenuRights.h"

#include <Qt>

class QTreeWidget;
class QTreeWidgetItem;
class TMenuFile;
class TOfferedEntries;

constexpr int MenuIdRole = Qt::UserRole;

int MenuNodeId(const QTreeWidgetItem* node);

struct TMenuTreeFilter {
    int UserId = 0;  // the supervisor (0) is denied nothing
    std::function<bool(int menuItemId)> MenuItemDenied;
    TModuleFlags Modules{};
};

// Clears and fills the tree (and the table when one is given), expands it
// and selects its first node, the root "BORVIKA" (id 0). A group met again
// below itself or in another branch is left out, and an error box says once
// that the menu file is damaged.
void BuildMenuTree(QTreeWidget* tree, TMenuFile& file, TOfferedEntries* offered, const TMenuTreeFilter& filter);
