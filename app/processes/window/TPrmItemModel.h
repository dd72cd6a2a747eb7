// The rows of one of the process manager's item lists (`LvAll`, `LvDok`,
// `LvBiz`): the blocks of the box's items, the caption as the first column,
// the blocks' texts after it, and the status images of the status columns.
#pragma once

#include "app/processes/rules/ItemBlocks.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QStringList>

#include <functional>
#include <vector>

namespace processes {

// The image of an index of the process manager's images (0..4 the statuses,
// 12 + n user status n).
using TPrmImages = std::function<QIcon(int index)>;

class TPrmItemModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The image index of a cell, -1 for none.
    static constexpr int ImageIndexRole = Qt::UserRole + 1;
    // The item id of a row.
    static constexpr int ItemIdRole = Qt::UserRole + 2;

    TPrmItemModel(TItemList list, QObject* parent = nullptr);

    static QStringList ColumnTitles(TItemList list);
    TItemList List() const { return list_; }
    void SetImages(TPrmImages images) { images_ = std::move(images); }

    // Replaces every row.
    void SetBlocks(std::vector<TItemBlock> blocks);
    const std::vector<TItemBlock>& Blocks() const { return blocks_; }
    TItemBlock& Block(int row) { return blocks_.at(size_t(row)); }
    // Appends a row; its index.
    int AppendBlock(TItemBlock block);
    void RemoveBlock(int row);
    // Shows the changed block of the row again.
    void RefreshRow(int row);
    // The row of the item, -1 when it is not listed.
    int RowOfItem(int32_t itemId) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    int ImageIndex(const TItemBlock& block, int column) const;

    TItemList list_;
    QStringList titles_;
    std::vector<TItemBlock> blocks_;
    TPrmImages images_;
};

} // namespace processes
