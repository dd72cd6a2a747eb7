#include "base/containers/TMuszamView.h"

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
    return data_.at(ok ? handle : data_.size());
}

TMuszamData& TMuszamView::Data(const QTreeWidgetItem* node) { return NodeData(node).First; }
TMuszamData& TMuszamView::SecondData(const QTreeWidgetItem* node) { return NodeData(node).Second; }
