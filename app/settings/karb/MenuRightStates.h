// The states of the rights editor's menu tree: 0 the root, 1 allowed,
// 2 denied, 3 denied because a node above is denied. A denial is stored for
// the nodes in state 2 only.
#pragma once

#include <QSet>

class QTreeWidgetItem;

enum TMenuRightState { msRoot = 0, msAllowed = 1, msDenied = 2, msDeniedAbove = 3 };

TMenuRightState MenuRightState(const QTreeWidgetItem* node);
// Every node under the root allowed, then the denied ids in state 2 and
// what lies below them in state 3.
void SetMenuRightStates(QTreeWidgetItem* root, const QSet<int>& deniedIds);
// Allowed ↔ denied, its descendants following; the root and a node under a
// denied one stay as they are (false).
bool ToggleMenuRight(QTreeWidgetItem* node);
// Every node under the root in state 1 or 2, the descendants following.
void SetAllMenuRights(QTreeWidgetItem* root, bool allowed);
// The ids of the nodes in state 2.
QSet<int> DeniedMenuIds(const QTreeWidgetItem* root);
