#include "base/helpers/TreeHelpers.h"

#include "base/helpers/UpdateSuspender.h"
#include "base/helpers/WindowOps.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTreeView>
#include <QTreeWidget>

namespace {

int LevelOf(const QTreeWidgetItem* node)
{
    int level = 0;
    for (const QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent())
        ++level;
    return level;
}

int LevelOf(QModelIndex node)
{
    int level = 0;
    for (node = node.parent(); node.isValid(); node = node.parent())
        ++level;
    return level;
}

bool TreeHelpersIsChecked(const QModelIndex& node)
{
    return node.data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void SetCheck(QAbstractItemModel* model, const QModelIndex& node, Qt::CheckState state)
{
    model->setData(node, state, Qt::CheckStateRole);
}

void ApplyToAll(QAbstractItemModel* model, const QModelIndex& parent, int mode)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex node = model->index(row, 0, parent);
        const bool checked = mode == 0 || (mode == 2 && !TreeHelpersIsChecked(node));
        SetCheck(model, node, checked ? Qt::Checked : Qt::Unchecked);
        ApplyToAll(model, node, mode);
    }
}


} // namespace

void SelectFirstTreeNode(QTreeWidget* tree)
{
    if (tree->topLevelItemCount() == 0)
        return;
    tree->setCurrentItem(tree->topLevelItem(0));
    tree->topLevelItem(0)->setSelected(true);
}

void SelectFirstVirtualNode(QTreeView* tree)
{
    QAbstractItemModel* model = tree->model();
    if (!model || model->rowCount() == 0)
        return;
    tree->setCurrentIndex(model->index(0, 0));
}

void ClearTreeNodes(QTreeWidget* tree)
{
    TUpdateSuspender suspended(tree);
    tree->clear();
}

QTreeWidgetItem* TreeNodeAtLevel(QTreeWidgetItem* node, int level)
{
    while (node && LevelOf(node) > level)
        node = node->parent();
    return node;
}

QModelIndex VirtualNodeAtLevel(const QTreeView*, const QModelIndex& node, int level)
{
    QModelIndex at = node;
    while (at.isValid() && LevelOf(at) > level)
        at = at.parent();
    return at;
}

QTreeWidgetItem* FindChildNode(const QTreeWidgetItem* node, const QString& text)
{
    for (int i = 0; node && i < node->childCount(); ++i)
        if (node->child(i)->text(0).compare(text, Qt::CaseInsensitive) == 0)
            return node->child(i);
    return nullptr;
}

void GetTreeColumnWidths(const QTreeView* tree, QList<int>& widths)
{
    const int columns = tree->header()->count();
    for (qsizetype i = 0; i < widths.size() && i < columns; ++i)
        widths[i] = tree->columnWidth(int(i));
}

void SetTreeColumnWidths(QTreeView* tree, const QList<int>& widths)
{
    const int columns = tree->header()->count();
    for (qsizetype i = 0; i < widths.size() && i < columns; ++i)
        if (widths[i] > 0)
            tree->setColumnWidth(int(i), widths[i]);
}

void SetChildCheckState(QTreeView* tree, const QModelIndex& node, bool checked)
{
    QAbstractItemModel* model = tree->model();
    for (int row = 0; model && row < model->rowCount(node); ++row)
        SetCheck(model, model->index(row, 0, node), checked ? Qt::Checked : Qt::Unchecked);
}

void PropagateCheckState(QTreeView* tree, const QModelIndex& node)
{
    if (TreeHelpersIsChecked(node)) {
        SetChildCheckState(tree, node, true);
        return;
    }
    for (QModelIndex parent = node.parent(); parent.isValid(); parent = parent.parent())
        SetCheck(tree->model(), parent, Qt::Unchecked);
}

void SetAllTreeChecks(QTreeView* tree, int mode)
{
    if (mode < 0 || mode > 2 || !tree->model())
        return;
    TWaitCursor waiting;
    TUpdateSuspender suspended(tree);
    ApplyToAll(tree->model(), QModelIndex(), mode);
}
