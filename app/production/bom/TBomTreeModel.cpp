/*
 * Holds the tree as nodes that own their children and lends the nodes' addresses to Qt as index
 * pointers. Roots are put in one by one from outside; the children of a node come from the tables
 * when they are asked for through canFetchMore and fetchMore. HasItems says whether a node may be
 * unfolded, Built whether its children were asked for already. An index or a record pointer is
 * good only while its node stands.
 */
#include "app/production/bom/TBomTreeModel.h"

#include "base/core/CodePage.h"

#include <cstring>

TBomTreeModel::TBomTreeModel(TTopMan& man, QObject* parent) : QAbstractItemModel(parent), man_(man)
{
    root_.Built = true;
}

TBomTreeModel::~TBomTreeModel() = default;

// An invalid index stands for root_, the unseen node above the roots.
TBomTreeModel::TNode* TBomTreeModel::NodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<TNode*>(index.internalPointer()) : const_cast<TNode*>(&root_);
}

// Not for root_ itself, whose Parent is null.
int TBomTreeModel::RowOf(const TNode* node) const
{
    const auto& siblings = node->Parent->Children;
    for (size_t n = 0; n < siblings.size(); ++n)
        if (siblings[n].get() == node)
            return int(n);
    return -1;
}

void TBomTreeModel::Clear()
{
    beginResetModel();
    root_.Children.clear();
    endResetModel();
}

QModelIndex TBomTreeModel::AddRoot(const TBomNodeRecord& node)
{
    const int row = int(root_.Children.size());
    beginInsertRows({}, row, row);
    auto added = std::make_unique<TNode>();
    added->Record = node;
    // Taken for granted here; fetchMore takes it back when the node turns out to have no items.
    added->HasItems = true;
    added->Parent = &root_;
    root_.Children.push_back(std::move(added));
    endInsertRows();
    return index(row, 0);
}

void TBomTreeModel::RemoveRoot(int row)
{
    if (row < 0 || row >= int(root_.Children.size()))
        return;
    beginRemoveRows({}, row, row);
    // Frees the node with its whole subtree.
    root_.Children.erase(root_.Children.begin() + row);
    endRemoveRows();
}

const TBomNodeRecord* TBomTreeModel::Record(const QModelIndex& index) const
{
    return index.isValid() ? &NodeOf(index)->Record : nullptr;
}

void TBomTreeModel::SetVariantName(const QModelIndex& index, const QString& name)
{
    if (!index.isValid())
        return;
    // Padded or cut to exactly 20 bytes, the length copied below.
    const QByteArray text = ToCp1250(name).leftJustified(20, ' ', true);
    std::memcpy(NodeOf(index)->Record.nev, text.constData(), 20);
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(3));
}

bool TBomTreeModel::HasItems(const QModelIndex& index) const { return index.isValid() && NodeOf(index)->HasItems; }

QModelIndex TBomTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const TNode* node = NodeOf(parent);
    if (row < 0 || row >= int(node->Children.size()) || column < 0 || column >= 4)
        return {};
    return createIndex(row, column, node->Children[size_t(row)].get());
}

QModelIndex TBomTreeModel::parent(const QModelIndex& child) const
{
    const TNode* node = NodeOf(child);
    if (!child.isValid() || node->Parent == &root_)
        return {};
    return createIndex(RowOf(node->Parent), 0, node->Parent);
}

int TBomTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return int(NodeOf(parent)->Children.size());
}

int TBomTreeModel::columnCount(const QModelIndex&) const { return 4; }

QVariant TBomTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const TBomNodeRecord& node = NodeOf(index)->Record;
    switch (index.column()) {
    case 0: return FromCp1250(QByteArrayView(node.kod, 8)).trimmed();
    case 1: return FromCp1250(QByteArrayView(node.cnev, 40)).trimmed();
    case 2: return FromCp1250(QByteArrayView(node.mee, 2)).trimmed();
    default: return FromCp1250(QByteArrayView(node.nev, 20)).trimmed();
    }
}

QVariant TBomTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const captions[] = {"Cikk-kód", "Cikknév", "M.Egys.", "Változat"};
    return section >= 0 && section < 4 ? QString::fromUtf8(captions[section]) : QVariant();
}

bool TBomTreeModel::hasChildren(const QModelIndex& parent) const
{
    const TNode* node = NodeOf(parent);
    // The flag answers before the children are built, so the view can offer to unfold the node.
    return !parent.isValid() ? !node->Children.empty() : node->HasItems;
}

bool TBomTreeModel::canFetchMore(const QModelIndex& parent) const
{
    return parent.isValid() && NodeOf(parent)->HasItems && !NodeOf(parent)->Built;
}

// Nine bytes are compared with each node above: the eight of kod and then varia, which follows it
// directly in the packed record. On the way A/1, B/1, A/1 the second A/1 loses HasItems, so
// canFetchMore refuses it; A/2 in that place may keep it.
void TBomTreeModel::fetchMore(const QModelIndex& parent)
{
    TNode* node = NodeOf(parent);
    if (!parent.isValid() || node->Built)
        return;
    // Set before the read: if BomChildren raises, canFetchMore no longer offers this node.
    node->Built = true;
    std::vector<TBomChild> children = BomChildren(man_, node->Record);
    if (children.empty()) {
        node->HasItems = !node->Children.empty();
        return;
    }
    // The last row is inclusive: three children are rows 0 to 2.
    beginInsertRows(parent, 0, int(children.size()) - 1);
    for (const TBomChild& child : children) {
        auto added = std::make_unique<TNode>();
        added->Record = child.Node;
        added->HasItems = child.HasItems;
        added->Parent = node;
        // Met again on its own way down: shown, not unfolded.
        for (const TNode* above = node; above && above != &root_ && added->HasItems; above = above->Parent)
            if (std::memcmp(above->Record.kod, child.Node.kod, 9) == 0)
                added->HasItems = false;
        node->Children.push_back(std::move(added));
    }
    endInsertRows();
}
