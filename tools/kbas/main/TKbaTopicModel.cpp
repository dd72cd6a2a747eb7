/*
 * Holds the topic tree as nodes owned by their parents below a hidden root, and serves it to a Qt
 * view. An index carries a pointer to its node; NodeOf and IndexOf translate between the two, the
 * invalid index standing for the root. Children come from the reader callback the first time a
 * node is opened, are sorted by their order field and numbered. Each change of rows is wrapped in
 * Qt's begin and end calls, and the positions have to be right again before the end call. The
 * model writes no file: an edited caption leaves by CaptionEdited and comes back through SetHead.
 */
#include "tools/kbas/main/TKbaTopicModel.h"

#include "tools/kbas/main/KbaImages.h"

#include <algorithm>

namespace kbas {

// Held by unique_ptr so that a node keeps its address when the vector grows, sorts or moves its
// elements; the indexes in the view point at it.
struct TKbaTopicModel::TNode {
    TTopicRow Row;
    bool NotLoaded = true;
    TNode* Parent = nullptr;
    // Cached so that IndexOf needs no search; Renumber restores it after each erase, insert or
    // sort.
    int Position = 0;  // among the parent's children
    std::vector<std::unique_ptr<TNode>> Children;
};

// An icon of its own wins over the kind of topic. Without one, an open topic shows 19 (20
// selected), a private one 29 (30), while a comment shows 1, or 31 when private, selected or not.
// Icon 41 alone has a selected twin, 42.
int TopicImage(const TTopicHead& head, bool selected)
{
    const int32_t icon = head.Icon;
    if (icon == 0 || icon == 0x20202020) {
        if (IsComment(head))
            return IsPrivate(head) ? 31 : 1;
        return IsPrivate(head) ? (selected ? 30 : 29) : (selected ? 20 : 19);
    }
    if (icon == 41)
        return selected ? 42 : 41;
    return icon;
}

TKbaTopicModel::TKbaTopicModel(TChildReader reader, const QFont& font, QObject* parent)
    : QAbstractItemModel(parent), reader_(std::move(reader)), root_(std::make_unique<TNode>())
{
    // The root counts as loaded: its rows come through Reset, so LoadChildren on it returns before
    // asking the reader.
    root_->NotLoaded = false;
    for (size_t i = 0; i < fonts_.size(); ++i) {
        fonts_[i] = font;
        // The index is a pair of bits, 1 for bold and 2 for underlined; data() builds the same
        // number, so an unread alias takes fonts_[1 + 2].
        fonts_[i].setBold(i & 1);
        fonts_[i].setUnderline(i & 2);
    }
}

// Defined here because the header knows TNode by name only, and unique_ptr needs the whole type to
// delete it.
TKbaTopicModel::~TKbaTopicModel() = default;

TKbaTopicModel::TNode* TKbaTopicModel::NodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<TNode*>(index.internalPointer()) : root_.get();
}

QModelIndex TKbaTopicModel::IndexOf(const TNode* node) const
{
    return !node || node == root_.get() ? QModelIndex() : createIndex(node->Position, 0, const_cast<TNode*>(node));
}

void TKbaTopicModel::Renumber(TNode& parent, size_t from)
{
    for (size_t i = from; i < parent.Children.size(); ++i)
        parent.Children[i]->Position = int(i);
}

// Announces nothing to the view: the caller brackets it with a reset or an insertion. Rows of
// equal order keep the order they were read in.
void TKbaTopicModel::Adopt(TNode& parent, std::vector<TTopicRow>& rows)
{
    parent.Children.reserve(parent.Children.size() + rows.size());
    for (TTopicRow& row : rows) {
        auto child = std::make_unique<TNode>();
        child->Row = row;
        child->Parent = &parent;
        parent.Children.push_back(std::move(child));
    }
    // Siblings by their order field; the nodes move, not the records.
    std::stable_sort(parent.Children.begin(), parent.Children.end(),
                     [](const auto& a, const auto& b) { return a->Row.Head.SiblingPos < b->Row.Head.SiblingPos; });
    Renumber(parent, 0);
}

void TKbaTopicModel::Reset(std::vector<TTopicRow> topLevel)
{
    beginResetModel();
    root_->Children.clear();
    Adopt(*root_, topLevel);
    endResetModel();
}

void TKbaTopicModel::LoadChildren(const QModelIndex& index)
{
    TNode* node = NodeOf(index);
    if (!node->NotLoaded)
        return;
    // Cleared before the read, so a view that asks again meanwhile does not start a second one.
    // Once it is false, hasChildren goes by the real children, not by the row's flag.
    node->NotLoaded = false;
    std::vector<TTopicRow> rows = reader_(IdBytes(node->Row.Head.TopicId));
    if (rows.empty()) {
        // Its expand button goes.
        emit dataChanged(index, index);
        return;
    }
    // Rows 0 to n - 1 are announced, which is true because the node had no children before its
    // load.
    beginInsertRows(index, 0, int(rows.size()) - 1);
    Adopt(*node, rows);
    endInsertRows();
}

bool TKbaTopicModel::ChildrenLoaded(const QModelIndex& index) const
{
    return !NodeOf(index)->NotLoaded;
}

QModelIndex TKbaTopicModel::ChildWithId(const QModelIndex& parent, const QByteArray& id) const
{
    for (const auto& child : NodeOf(parent)->Children)
        if (IdBytes(child->Row.Head.TopicId) == id)
            return IndexOf(child.get());
    return {};
}

// Puts the node last whatever its order field says; no sorting takes place here.
QModelIndex TKbaTopicModel::Append(const QModelIndex& parent, const TTopicRow& row)
{
    TNode* node = NodeOf(parent);
    const int position = int(node->Children.size());
    beginInsertRows(parent, position, position);
    auto child = std::make_unique<TNode>();
    child->Row = row;
    child->Parent = node;
    child->Position = position;
    TNode* made = child.get();
    node->Children.push_back(std::move(child));
    endInsertRows();
    return IndexOf(made);
}

void TKbaTopicModel::Remove(const QModelIndex& index)
{
    TNode* node = NodeOf(index);
    if (node == root_.get())
        return;
    TNode* parent = node->Parent;
    const int position = node->Position;
    beginRemoveRows(IndexOf(parent), position, position);
    // Frees the node with its whole subtree; node must not be used from here on.
    parent->Children.erase(parent->Children.begin() + position);
    Renumber(*parent, size_t(position));
    endRemoveRows();
}

QModelIndex TKbaTopicModel::MoveAmongSiblings(const QModelIndex& index, int position)
{
    TNode* node = NodeOf(index);
    TNode* parent = node->Parent;
    const int from = node->Position;
    if (!parent || position == from || position < 0 || position >= int(parent->Children.size()))
        return index;
    // Computed before the move, while the positions still match what the view knows. Moving row 1
    // to 3 announces destination 4, moving row 3 to 1 announces 1.
    const QModelIndex parentIndex = IndexOf(parent);
    // The view's destination is the row before which the node lands.
    if (!beginMoveRows(parentIndex, from, from, parentIndex, position > from ? position + 1 : position))
        return index;
    std::unique_ptr<TNode> moved = std::move(parent->Children[size_t(from)]);
    parent->Children.erase(parent->Children.begin() + from);
    // The erase has closed the gap, so position is now the final row in both directions.
    parent->Children.insert(parent->Children.begin() + position, std::move(moved));
    Renumber(*parent, size_t(std::min(from, position)));
    endMoveRows();
    return IndexOf(node);
}

// The index has to be a real node, since the root has no parent to take it from. Qt also refuses a
// move into the node's own subtree, and then nothing changes.
QModelIndex TKbaTopicModel::MoveUnder(const QModelIndex& index, const QModelIndex& target)
{
    TNode* node = NodeOf(index);
    TNode* to = NodeOf(target);
    TNode* from = node->Parent;
    const int position = node->Position;
    // Already the target's last child: nothing moves.
    if (!beginMoveRows(IndexOf(from), position, position, IndexOf(to), int(to->Children.size())))
        return IndexOf(node);
    std::unique_ptr<TNode> moved = std::move(from->Children[size_t(position)]);
    from->Children.erase(from->Children.begin() + position);
    Renumber(*from, size_t(position));
    moved->Parent = to;
    // Counted after the erase, which matters when both parents are the same: the second of five
    // siblings lands at 4, not 5.
    moved->Position = int(to->Children.size());
    to->Children.push_back(std::move(moved));
    endMoveRows();
    return IndexOf(node);
}

void TKbaTopicModel::SetHead(const QModelIndex& index, const TTopicHead& head)
{
    if (!index.isValid())
        return;
    NodeOf(index)->Row.Head = head;
    emit dataChanged(index, index);
}

void TKbaTopicModel::SetUnread(const QModelIndex& index, bool unread)
{
    if (!index.isValid())
        return;
    NodeOf(index)->Row.Unread = unread;
    emit dataChanged(index, index, {Qt::FontRole, UnreadRole});
}

// Emits nothing, as the order is not drawn; the caller moves the row itself.
void TKbaTopicModel::SetOrder(const QModelIndex& index, int32_t order)
{
    if (index.isValid())
        NodeOf(index)->Row.Head.SiblingPos = order;
}

QByteArray TKbaTopicModel::IdOf(const QModelIndex& index) const
{
    return index.isValid() ? IdBytes(NodeOf(index)->Row.Head.TopicId) : QByteArray();
}

// Points into the node: good until the node is removed or the model reset, and SetHead overwrites
// what it shows.
const TTopicHead* TKbaTopicModel::HeadOf(const QModelIndex& index) const
{
    return index.isValid() ? &NodeOf(index)->Row.Head : nullptr;
}

QModelIndex TKbaTopicModel::index(int row, int column, const QModelIndex& parent) const
{
    const TNode* node = NodeOf(parent);
    if (column != 0 || row < 0 || row >= int(node->Children.size()))
        return {};
    return createIndex(row, 0, node->Children[size_t(row)].get());
}

QModelIndex TKbaTopicModel::parent(const QModelIndex& index) const
{
    return index.isValid() ? IndexOf(NodeOf(index)->Parent) : QModelIndex();
}

int TKbaTopicModel::rowCount(const QModelIndex& parent) const
{
    return parent.column() > 0 ? 0 : int(NodeOf(parent)->Children.size());
}

int TKbaTopicModel::columnCount(const QModelIndex&) const
{
    return 1;
}

// Before the load the row's own flag decides on the expand button, so drawing a shut node costs no
// read.
bool TKbaTopicModel::hasChildren(const QModelIndex& parent) const
{
    const TNode* node = NodeOf(parent);
    return node->NotLoaded ? node->Row.HasChildren : !node->Children.empty();
}

bool TKbaTopicModel::canFetchMore(const QModelIndex& parent) const
{
    return parent.isValid() && NodeOf(parent)->NotLoaded;
}

void TKbaTopicModel::fetchMore(const QModelIndex& parent)
{
    LoadChildren(parent);
}

QVariant TKbaTopicModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const TTopicRow& row = NodeOf(index)->Row;
    const TTopicHead& head = row.Head;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return FieldText(head.Caption, sizeof head.Caption);
    case Qt::DecorationRole:
        return KbaImage(TopicImage(head, false));
    case Qt::FontRole:
        if (row.Unread || IsAlias(head))
            return fonts_[size_t((row.Unread ? 1 : 0) + (IsAlias(head) ? 2 : 0))];
        return {};
    case IdRole:
        return IdBytes(head.TopicId);
    case FlagsRole:
        return int(head.Flags);
    case OrderRole:
        return int(head.SiblingPos);
    case AliasRole:
        return IsAlias(head);
    case AliasTargetRole:
        return IdBytes(head.AliasTarget);
    case UnreadRole:
        return row.Unread;
    default:
        return {};
    }
}

bool TKbaTopicModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // Nothing is stored here, though true is returned: the receiver renames the topic and hands
    // the new head to SetHead. If it fails, the old caption simply stays.
    emit CaptionEdited(index, value.toString());
    return true;
}

Qt::ItemFlags TKbaTopicModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Editable for the rename only: the view starts no editor by itself.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

Qt::DropActions TKbaTopicModel::supportedDragActions() const
{
    return Qt::MoveAction;
}

Qt::DropActions TKbaTopicModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

} // namespace kbas
