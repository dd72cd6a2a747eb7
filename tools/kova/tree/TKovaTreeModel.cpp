/*
 * Holds the tree's nodes as owned items with parent and row links, and serves them to the view as
 * a Qt item model. An index carries a pointer to its item, so each change of a level must keep
 * Parent and Row right, or parent lookups go astray. Children arrive through the LoadChildren
 * callback the first time a node is fetched, and are then kept. The free functions turn a node's
 * data into cell text, look and order; sorting moves the item pointers and renumbers the rows, so
 * items keep their address.
 */
#include "tools/kova/tree/TKovaTreeModel.h"

#include "tools/kova/common/KovaActionTexts.h"
#include "tools/kova/common/KovaTreeRoutines.h"
#include "tools/kova/data/KovaCollation.h"
#include "tools/kova/data/KovaConstants.h"
#include "tools/kova/data/KovaImages.h"
#include "tools/kova/data/KovaSettings.h"
#include "tools/kova/data/KovaTimeTexts.h"
#include "tools/kova/data/TKovaQuery.h"
#include "tools/kova/helpers/KovaDates.h"

#include <QFont>
#include <QSize>

#include <algorithm>
#include <numeric>

namespace kova::tree {

namespace {

using namespace Qt::StringLiterals;

constexpr int TallRowHeight = 30;
constexpr int ClosedStatus = 2;

// A valid QDateTime may still mean that no date is set, when it equals NoDate.
bool HasDate(const QDateTime& value)
{
    return value.isValid() && value != data::NoDate();
}

// The shared comparison's record of a node.
common::TReportNodeData SortRecord(const common::TKovaTreeNode& node)
{
    common::TReportNodeData record;
    record.Kind = uint8_t(node.Kind);
    record.Caption = node.Text;
    record.AssignName = node.AssignName;
    record.OwnerName = node.OwnerName;
    record.ModifierName = node.ModifierName;
    record.RepTypName = node.ReportTypeName;
    record.Created = node.Created;
    record.DueDate = node.DueDate;
    record.Modified = node.Modified;
    record.Status = uint8_t(node.Status);
    record.Priority = node.Priority;
    record.Flag = uint8_t(node.Flag);
    record.ProjectName = node.ProjectName;
    record.AreaName = node.AreaName;
    record.TodayMinutes = node.WorkMinutes;
    return record;
}

}  // namespace

// Counts the ancestors: a root is at level 0, its child at level 1.
int TKovaTreeItem::Level() const
{
    int level = 0;
    for (const TKovaTreeItem* item = Parent; item != nullptr; item = item->Parent)
        ++level;
    return level;
}

const TKovaTreeItem* TKovaTreeItem::Root() const
{
    const TKovaTreeItem* item = this;
    while (item->Parent != nullptr)
        item = item->Parent;
    return item;
}

TKovaCellLook NodeLook(const common::TKovaTreeNode& node, bool selected, const data::TKovaSettings& settings,
                       const QDate& today)
{
    TKovaCellLook look;
    // A status outside the settings' list leaves the look plain instead of indexing past the end.
    if (node.Status >= 0 && node.Status < int(settings.StatusStyles.size())) {
        const data::TKovaStatusStyle& style = settings.StatusStyles[size_t(node.Status)];
        look.Bold = style.Felkover;
        look.Italic = style.Dolt;
        look.Underline = style.Alahuzott;
        look.StrikeOut = style.Athuzott;
        // A selected cell gets no status colour, but the overdue colour below applies to it as
        // well.
        if (!selected)
            look.Colour = style.BetuSzin;
    }
    look.Bold = look.Bold || node.Unseen;
    // Compared with the start of today, so an event due at 08:00 today is not yet overdue at noon,
    // while one due yesterday at 23:00 is. Closed events never count as overdue.
    if (HasDate(node.DueDate) && today.startOfDay() > node.DueDate && node.Status != ClosedStatus)
        look.Colour = settings.LejartHataridoSzin;
    return look;
}

QString NodeCellText(const common::TKovaTreeNode& node, int column)
{
    if (column == 0)
        return node.Text;
    // Group, project and area nodes have text in the first column only.
    if (node.Kind != EventKind)
        return {};
    switch (column) {
    case 1: return node.AssignName;
    case 2: return node.OwnerName;
    case 3: return node.ModifierName;
    case 4: return node.ReportTypeName;
    case 5: return helpers::DateTimeToListText(false, node.Created);
    case 6: return data::DateToListText(node.DueDate);
    case 7: return helpers::DateTimeToListText(false, node.Modified);
    case 8: return common::ReportStatusText(node.Status);
    case 9: return data::PriorityCaptions().value(node.Priority);
    case 11: return node.ProjectName;
    case 12: return node.AreaName;
    // 130 minutes give 2 óra, 10 perc.
    case 13: return u"%1 óra, %2 perc"_s.arg(node.WorkMinutes / 60).arg(node.WorkMinutes % 60);
    default: return {};
    }
}

// Negative when a goes first in ascending order. Two events compare by the column; as soon as one
// node is not an event, the column no longer matters and the view's own rule decides.
int CompareNodes(const common::TKovaTreeNode& a, const common::TKovaTreeNode& b, int column, int viewCode)
{
    if (column < 0)
        return 0;
    if (a.Kind == EventKind && b.Kind == EventKind)
        return common::CompareTreeNodes(SortRecord(a), SortRecord(b), column);
    switch (viewCode) {
    // Reversed on purpose of the order: priority 3 against 1 gives a negative result, so the
    // higher number leads when ascending.
    case 10: return b.Priority - a.Priority;
    case 6: return a.Flag - b.Flag;
    case 7:
    case 8:
    // All equal, so the stable sort leaves these nodes in the order they were loaded.
    case 9: return 0;
    default: return data::CompareNames(a.Text, b.Text);
    }
}

TKovaTreeModel::TKovaTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

TKovaTreeModel::~TKovaTreeModel() = default;

void TKovaTreeModel::Clear()
{
    beginResetModel();
    roots_.clear();
    endResetModel();
}

std::vector<std::unique_ptr<TKovaTreeItem>>& TKovaTreeModel::ChildrenOf(TKovaTreeItem* parent)
{
    return parent ? parent->Children : roots_;
}

const std::vector<std::unique_ptr<TKovaTreeItem>>& TKovaTreeModel::ChildrenOf(const TKovaTreeItem* parent) const
{
    return parent ? parent->Children : roots_;
}

// Takes over a whole new set of roots. The reset makes all earlier indexes invalid, and the item
// pointers held for the old roots dangle.
void TKovaTreeModel::SetRoots(std::vector<std::unique_ptr<TKovaTreeItem>> roots)
{
    beginResetModel();
    roots_ = std::move(roots);
    for (size_t row = 0; row < roots_.size(); ++row) {
        roots_[row]->Parent = nullptr;
        roots_[row]->Row = int(row);
    }
    endResetModel();
}

// Adds at the end whatever the current sort is. Load later replaces the whole child list, so a
// parent still waiting to be loaded must not be given children here.
TKovaTreeItem* TKovaTreeModel::Append(TKovaTreeItem* parent, std::unique_ptr<TKovaTreeItem> item)
{
    auto& level = ChildrenOf(parent);
    const int row = int(level.size());
    beginInsertRows(IndexOf(parent), row, row);
    item->Parent = parent;
    item->Row = row;
    // Taken before the move, which leaves item empty.
    TKovaTreeItem* added = item.get();
    level.push_back(std::move(item));
    endInsertRows();
    return added;
}

void TKovaTreeModel::Remove(const QModelIndex& index)
{
    TKovaTreeItem* item = ItemOf(index);
    if (!item)
        return;
    auto& level = ChildrenOf(item->Parent);
    const int row = item->Row;
    beginRemoveRows(index.parent(), row, row);
    // Destroys the item with its whole subtree; pointers to them are dead from here on.
    level.erase(level.begin() + row);
    // The followers move up: with row 1 of four removed, old rows 2 and 3 become 1 and 2. Indexes
    // are built from Row, so a stale number would point at the wrong node.
    for (size_t position = size_t(row); position < level.size(); ++position)
        level[position]->Row = int(position);
    endRemoveRows();
}

// Returns false only when the callback threw; a node already loaded, or with nothing to load,
// counts as success.
bool TKovaTreeModel::Load(const QModelIndex& index)
{
    TKovaTreeItem* item = ItemOf(index);
    if (!item || item->Loaded || !item->CanExpand)
        return true;
    // Set before the callback runs, so a request for the same node in the meantime returns at once
    // instead of loading twice.
    item->Loaded = true;
    std::vector<std::unique_ptr<TKovaTreeItem>> children;
    try {
        if (LoadChildren)
            LoadChildren(*item, children);
    } catch (const std::exception& error) {
        // No second try until the next reload: the view asks again on every
        // layout, and each would show the error once more.
        item->CanExpand = false;
        emit dataChanged(index, index);
        if (OnLoadError)
            OnLoadError(QString::fromUtf8(error.what()));
        return false;
    }
    // An insert of no rows would be an invalid range. Clearing CanExpand makes hasChildren false,
    // and the signal lets the view drop the expand mark.
    if (children.empty()) {
        item->CanExpand = false;
        emit dataChanged(index, index);
        return true;
    }
    beginInsertRows(index, 0, int(children.size()) - 1);
    // The links must be in place before endInsertRows, when the view starts asking for the new
    // rows.
    for (size_t row = 0; row < children.size(); ++row) {
        children[row]->Parent = item;
        children[row]->Row = int(row);
    }
    item->Children = std::move(children);
    endInsertRows();
    return true;
}

void TKovaTreeModel::Changed(const QModelIndex& index)
{
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(TreeColumnCount - 1));
}

TKovaTreeItem* TKovaTreeModel::ItemOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<TKovaTreeItem*>(index.internalPointer()) : nullptr;
}

// Relies on Row matching the item's place in its level; a null item gives the invalid index, which
// stands for the root.
QModelIndex TKovaTreeModel::IndexOf(const TKovaTreeItem* item, int column) const
{
    return item ? createIndex(item->Row, column, const_cast<TKovaTreeItem*>(item)) : QModelIndex();
}

QModelIndex TKovaTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const auto& level = ChildrenOf(ItemOf(parent));
    if (row < 0 || row >= int(level.size()) || column < 0 || column >= TreeColumnCount)
        return {};
    return createIndex(row, column, level[size_t(row)].get());
}

QModelIndex TKovaTreeModel::parent(const QModelIndex& child) const
{
    const TKovaTreeItem* item = ItemOf(child);
    return item ? IndexOf(item->Parent) : QModelIndex();
}

int TKovaTreeModel::rowCount(const QModelIndex& parent) const
{
    // Only the first column carries children. ItemOf ignores the column, so without this test
    // every cell of a row would report them.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(ChildrenOf(ItemOf(parent)).size());
}

int TKovaTreeModel::columnCount(const QModelIndex&) const
{
    return TreeColumnCount;
}

// A node not loaded yet has a row count of 0, so the view would offer no way to expand it; this
// answers yes until a load proves otherwise.
bool TKovaTreeModel::hasChildren(const QModelIndex& parent) const
{
    const TKovaTreeItem* item = ItemOf(parent);
    if (!item)
        return !roots_.empty();
    return !item->Children.empty() || (item->CanExpand && !item->Loaded);
}

bool TKovaTreeModel::canFetchMore(const QModelIndex& parent) const
{
    const TKovaTreeItem* item = ItemOf(parent);
    return item && item->CanExpand && !item->Loaded;
}

void TKovaTreeModel::fetchMore(const QModelIndex& parent)
{
    Load(parent.siblingAtColumn(0));
}

QVariant TKovaTreeModel::data(const QModelIndex& index, int role) const
{
    const TKovaTreeItem* item = ItemOf(index);
    if (!item)
        return {};
    const common::TKovaTreeNode& node = item->Data;
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: return NodeCellText(node, column);
    case Qt::DecorationRole:
        if (!Images)
            return {};
        if (column == 0) {
            // In view 6 a group's ImageIndex counts in the flag icons, not in the general ones.
            if (ViewCode == 6 && node.Kind != EventKind)
                return Images->FlagIcons().value(node.ImageIndex);
            return Images->GetCustomIcon(node.ImageIndex);
        }
        // Flags count from 1 and icons from 0, so flag 1 takes icon 0; flag 0 has none.
        if (column == FlagColumn && node.Kind == EventKind && node.Flag > 0)
            return Images->FlagIcons().value(node.Flag - 1);
        return {};
    case Qt::FontRole: {
        if (!Settings)
            return {};
        const TKovaCellLook look = NodeLook(node, false, *Settings, QDate::currentDate());
        QFont font;
        font.setBold(look.Bold);
        font.setItalic(look.Italic);
        font.setUnderline(look.Underline);
        font.setStrikeOut(look.StrikeOut);
        return font;
    }
    case Qt::ForegroundRole: {
        if (!Settings)
            return {};
        // The model cannot know what is selected, so it gives the unselected colour. The date is
        // read at each call, so a repaint after midnight shows newly overdue events.
        const TKovaCellLook look = NodeLook(node, false, *Settings, QDate::currentDate());
        return look.Colour.isValid() ? QVariant(look.Colour) : QVariant();
    }
    case Qt::SizeHintRole:
        return item->Tall ? QVariant(QSize(-1, TallRowHeight)) : QVariant();
    default: return {};
    }
}

QVariant TKovaTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= TreeColumnCount)
        return {};
    return common::TreeColumnCaption(section);
}

Qt::ItemFlags TKovaTreeModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// Sorts one level and renumbers its rows without telling the view, so items already in the model
// need the layout signals around the call, as sort gives them. A column out of range falls back to
// the first, ascending.
void TKovaTreeModel::SortItems(std::vector<std::unique_ptr<TKovaTreeItem>>& items, int column, Qt::SortOrder order,
                               int viewCode)
{
    if (column < 0 || column >= TreeColumnCount) {
        column = 0;
        order = Qt::AscendingOrder;
    }
    // The events' sort records made once, not at every comparison.
    std::vector<common::TReportNodeData> keys;
    keys.reserve(items.size());
    for (const auto& item : items)
        keys.push_back(item->Data.Kind == EventKind ? SortRecord(item->Data) : common::TReportNodeData());
    // Positions are sorted rather than items, so each position still finds its own record in keys;
    // the items move only afterwards.
    std::vector<size_t> sorted(items.size());
    std::iota(sorted.begin(), sorted.end(), size_t(0));
    std::stable_sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) {
        const common::TKovaTreeNode& x = items[a]->Data;
        const common::TKovaTreeNode& y = items[b]->Data;
        const int compared = x.Kind == EventKind && y.Kind == EventKind
                                 ? common::CompareTreeNodes(keys[a], keys[b], column)
                                 : CompareNodes(x, y, column, viewCode);
        // Descending turns the test around instead of reversing the result, so equal nodes keep
        // their order both ways.
        return order == Qt::AscendingOrder ? compared < 0 : compared > 0;
    });
    std::vector<std::unique_ptr<TKovaTreeItem>> reordered;
    reordered.reserve(items.size());
    for (size_t position : sorted) {
        reordered.push_back(std::move(items[position]));
        reordered.back()->Row = int(reordered.size()) - 1;
    }
    items = std::move(reordered);
}

void TKovaTreeModel::SortLevel(std::vector<std::unique_ptr<TKovaTreeItem>>& level, int column, Qt::SortOrder order)
{
    SortItems(level, column, order, ViewCode);
    // Goes down into loaded nodes only; the others have no children here to sort.
    for (const auto& item : level)
        if (item->Loaded)
            SortLevel(item->Children, column, order);
}

void TKovaTreeModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= TreeColumnCount)
        return;
    emit layoutAboutToBeChanged();
    // Qt keeps the selection, the current cell and the expanded nodes as persistent indexes, which
    // hold row numbers. Each is noted by item and column before the sort and rebuilt from the
    // item's new Row after it: a selected node moving from row 4 to row 0 stays selected.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::pair<TKovaTreeItem*, int>> items;
    items.reserve(size_t(before.size()));
    for (const QModelIndex& index : before)
        items.emplace_back(ItemOf(index), index.column());
    SortLevel(roots_, column, order);
    QModelIndexList after;
    after.reserve(before.size());
    for (const auto& [item, itemColumn] : items)
        after.push_back(IndexOf(item, itemColumn));
    // Must come before layoutChanged, when the views start using their indexes again.
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

}  // namespace kova::tree
