// The model under the project tree: one item per node holding the frame's
// node record, one column per column ID (0 to 13), children loaded the
// first time a node is expanded (canFetchMore / fetchMore through the
// frame's loader). Sorting reorders every loaded level in place.
#pragma once

#include "tools/kova/common/KovaFrames.h"

#include <QAbstractItemModel>
#include <QDate>

#include <functional>
#include <memory>
#include <vector>

namespace kova::data {
class TKovaImages;
struct TKovaSettings;
}

namespace kova::tree {

// A node's kind: a project or group, an area, an event.
constexpr int ProjectKind = 0;
constexpr int AreaKind = 1;
constexpr int EventKind = 2;
constexpr int TreeColumnCount = 14;
constexpr int FlagColumn = 10;
constexpr int WorkTimeColumn = 13;

struct TKovaTreeItem {
    common::TKovaTreeNode Data;
    TKovaTreeItem* Parent = nullptr;
    std::vector<std::unique_ptr<TKovaTreeItem>> Children;
    bool CanExpand = false;  // may have children not loaded yet
    bool Loaded = false;
    bool Tall = false;       // 30 pixels high
    int Row = 0;             // among its siblings

    int Level() const;
    const TKovaTreeItem* Root() const;
};

// A node's font and colour as the tree paints it.
struct TKovaCellLook {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    QColor Colour;  // invalid: the view's own
};
// Its status's style and the unseen mark; overdue (a due date before
// today, not closed) takes the overdue colour even when selected, the
// status colour only when not.
TKovaCellLook NodeLook(const common::TKovaTreeNode& node, bool selected, const data::TKovaSettings& settings,
                       const QDate& today);
// The text of a node's cell by column ID; non-event nodes only in column 0.
QString NodeCellText(const common::TKovaTreeNode& node, int column);
// The sort order of two siblings: events by the column's kind, other nodes
// by the view's rule. Negative, 0 or positive.
int CompareNodes(const common::TKovaTreeNode& a, const common::TKovaTreeNode& b, int column, int viewCode);

class TKovaTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TKovaTreeModel(QObject* parent = nullptr);
    ~TKovaTreeModel() override;

    // Fills the children of a node that may have some; a failure raises.
    std::function<void(TKovaTreeItem& parent, std::vector<std::unique_ptr<TKovaTreeItem>>& children)> LoadChildren;
    // A failure of LoadChildren, shown by the frame.
    std::function<void(const QString& message)> OnLoadError;
    // What data() reads.
    const data::TKovaSettings* Settings = nullptr;
    const data::TKovaImages* Images = nullptr;
    int ViewCode = 0;

    void Clear();
    // The roots replaced at once.
    void SetRoots(std::vector<std::unique_ptr<TKovaTreeItem>> roots);
    // Appends under the parent item (nullptr: a root); the new item.
    TKovaTreeItem* Append(TKovaTreeItem* parent, std::unique_ptr<TKovaTreeItem> item);
    void Remove(const QModelIndex& index);
    // The node's children loaded now, if they were not; false on a failure.
    bool Load(const QModelIndex& index);
    void Changed(const QModelIndex& index);

    TKovaTreeItem* ItemOf(const QModelIndex& index) const;
    QModelIndex IndexOf(const TKovaTreeItem* item, int column = 0) const;
    const std::vector<std::unique_ptr<TKovaTreeItem>>& Roots() const { return roots_; }
    // Siblings sorted by the column and order; a column outside the model
    // sorts by column 0 ascending. Rows renumbered.
    static void SortItems(std::vector<std::unique_ptr<TKovaTreeItem>>& items, int column, Qt::SortOrder order,
                          int viewCode);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    std::vector<std::unique_ptr<TKovaTreeItem>>& ChildrenOf(TKovaTreeItem* parent);
    const std::vector<std::unique_ptr<TKovaTreeItem>>& ChildrenOf(const TKovaTreeItem* parent) const;
    int RowOf(const TKovaTreeItem* item) const;
    void SortLevel(std::vector<std::unique_ptr<TKovaTreeItem>>& level, int column, Qt::SortOrder order);

    std::vector<std::unique_ptr<TKovaTreeItem>> roots_;
};

}  // namespace kova::tree
