/*
 * Shows a tree whose nodes carry an index into data_, where the value blocks are kept. AddNode
 * appends a block and stores its index in the node, and both accessors go through NodeData to get
 * it back. A drop changes nothing here but is passed on by NodeDropped, whose receiver can call
 * MoveNodeBefore. Moving keeps the item itself, so its index and blocks stay with it.
 */
#include "base/containers/TMuszamView.h"

#include <QDropEvent>

namespace {
constexpr int HandleRole = Qt::UserRole + 1;
}

TMuszamView::TMuszamView(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
}

QTreeWidgetItem* TMuszamView::AddNode(QTreeWidgetItem* parent, const QString& caption)
{
    auto* node = parent ? new QTreeWidgetItem(parent, {caption}) : new QTreeWidgetItem(this, {caption});
    data_.emplace_back();
    node->setData(0, HandleRole, static_cast<qulonglong>(data_.size() - 1));
    node->setExpanded(true);
    if (parent)
        parent->setExpanded(true);
    return node;
}

TMuszamView::TNodeData& TMuszamView::NodeData(const QTreeWidgetItem* node)
{
    // A node of another view or made elsewhere has no block here: at() raises.
    bool ok = false;
    const qulonglong handle = node && node->treeWidget() == this ? node->data(0, HandleRole).toULongLong(&ok) : 0;
    // Without a valid handle the size is passed, the first index out of range: 3 when the blocks
    // are 0 to 2.
    return data_.at(ok ? handle : data_.size());
}

TMuszamData& TMuszamView::Data(const QTreeWidgetItem* node) { return NodeData(node).First; }
TMuszamData& TMuszamView::SecondData(const QTreeWidgetItem* node) { return NodeData(node).Second; }

void TMuszamView::EnableNodeDragging()
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

bool TMuszamView::MoveNodeBefore(QTreeWidgetItem* node, QTreeWidgetItem* target)
{
    if (node == nullptr || node->treeWidget() != this)
        return false;
    // Climbs from target to its root, since a node can't be put inside its own subtree.
    for (QTreeWidgetItem* up = target; up != nullptr; up = up->parent())
        if (up == node)
            return false;
    QTreeWidgetItem* from = node->parent();
    if (from)
        from->takeChild(from->indexOfChild(node));
    else
        takeTopLevelItem(indexOfTopLevelItem(node));
    // Target's index is looked up after the node is taken out, because removal shifts later
    // siblings: moving a before c in a, b, c finds c at 1 and gives b, a, c.
    if (target == nullptr) {
        addTopLevelItem(node);
    } else if (QTreeWidgetItem* parent = target->parent()) {
        parent->insertChild(parent->indexOfChild(target), node);
    } else {
        insertTopLevelItem(indexOfTopLevelItem(target), node);
    }
    node->setExpanded(true);
    return true;
}

void TMuszamView::dragMoveEvent(QDragMoveEvent* event)
{
    // Every drop is taken: where the node goes is the drop's own rule.
    event->acceptProposedAction();
}

void TMuszamView::dropEvent(QDropEvent* event)
{
    QTreeWidgetItem* dragged = currentItem();
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    // With a move action reported, Qt's drag code would remove the dragged rows from the source
    // afterwards.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (dragged)
        emit NodeDropped(dragged, target);
}
