// The location tree: the warehouses holding boxes, each with its boxes
// (read when the warehouse is first expanded) and their capacity limits.
#pragma once

#include "app/stock/TLocation.h"

#include <QTreeWidget>

namespace stock {

class TframeTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit TframeTree(TLocation& location, QWidget* parent = nullptr);

    // Three columns, then a limit and a unit column per capacity unit.
    void SetupColumns();
    void LoadWarehouses(const std::vector<TWarehouseEntry>& warehouses);

    static bool IsBoxRow(const QTreeWidgetItem* item) { return item && item->parent(); }
    static int32_t BoxId(const QTreeWidgetItem* item);
    static QByteArray WarehouseCode(const QTreeWidgetItem* item);
    // The focused row's warehouse row (itself or its parent), or none.
    QTreeWidgetItem* FocusedWarehouseRow() const;
    // Loads the warehouse row's boxes unless it holds them already.
    void LoadBoxes(QTreeWidgetItem* warehouseRow);
    QTreeWidgetItem* AddBoxNode(QTreeWidgetItem* warehouseRow, const schema::LOKBOX_Record& box);
    // An empty box dropped on a box row of another (or the same) warehouse
    // moves there and before that row; false (with the message told) when
    // refused. The drop of the tree's drag calls it.
    bool DropBox(QTreeWidgetItem* dragged, QTreeWidgetItem* target);
    // The row shows the box's code, name and limits.
    void ShowBox(QTreeWidgetItem* row, const schema::LOKBOX_Record& box);

protected:
    void startDrag(Qt::DropActions actions) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    TLocation& location_;
    QStringList unitTexts_;
};

} // namespace stock
