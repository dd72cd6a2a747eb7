// Tree chores. A tree view is a QTreeWidget (a node is a QTreeWidgetItem, its
// level the number of its ancestors); a virtual tree is a QTreeView over a
// model (a node is a QModelIndex of column 0, checked by Qt::CheckStateRole).
#pragma once

#include <QList>
#include <QModelIndex>
#include <QString>

class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

void SelectFirstTreeNode(QTreeWidget* tree);
void SelectFirstVirtualNode(QTreeView* tree);
void ClearTreeNodes(QTreeWidget* tree);

// Walks up the parents until the node's level is at most the level.
QTreeWidgetItem* TreeNodeAtLevel(QTreeWidgetItem* node, int level);
QModelIndex VirtualNodeAtLevel(const QTreeView* tree, const QModelIndex& node, int level);
// The first child whose text equals the text without regard to case.
QTreeWidgetItem* FindChildNode(const QTreeWidgetItem* node, const QString& text);

// Widths of the header columns, as far as both the list and the columns reach.
void GetTreeColumnWidths(const QTreeView* tree, QList<int>& widths);
void SetTreeColumnWidths(QTreeView* tree, const QList<int>& widths);

void SetChildCheckState(QTreeView* tree, const QModelIndex& node, bool checked);
// A checked node checks its direct children; an unchecked one unchecks its ancestors.
void PropagateCheckState(QTreeView* tree, const QModelIndex& node);
// Every node: mode 0 checked, 1 unchecked, 2 inverted; other modes nothing.
void SetAllTreeChecks(QTreeView* tree, int mode);
