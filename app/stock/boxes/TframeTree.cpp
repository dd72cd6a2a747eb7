/*
 * Shows warehouses as top rows and their boxes as child rows, so having a parent is what marks a
 * box row. LoadWarehouses fills the top level, and expanding a row triggers LoadBoxes. Rows carry
 * their warehouse code and box id as data on column 0, and loading and moving go by these, not by
 * the shown text. A drag passes through startDrag, dragMoveEvent and dropEvent to DropBox, which
 * moves the box in the data before it moves the row.
 */
#include "app/stock/boxes/TframeTree.h"

#include "app/stock/LocationSupport.h"
#include "base/core/Exceptions.h"
#include "base/core/NumberText.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>

#include <algorithm>
#include <cstring>

namespace stock {

namespace {
constexpr int kCodeRole = Qt::UserRole;      // warehouse code, 6 bytes
constexpr int kBoxRole = Qt::UserRole + 1;   // box id, -1 on a warehouse row
} // namespace

TframeTree::TframeTree(TLocation& location, QWidget* parent) : QTreeWidget(parent), location_(location)
{
    setObjectName(QStringLiteral("frameTree"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    connect(this, &QTreeWidget::itemExpanded, this, &TframeTree::LoadBoxes);
    SetupColumns();
}

void TframeTree::SetupColumns()
{
    QStringList columns{QStringLiteral("Raktár"), QStringLiteral("Box azonosító"), QStringLiteral("Megnevezés")};
    unitTexts_.clear();
    // Unit n takes columns 3 + 2n and 4 + 2n: two units make seven columns, with limits in 3 and 5
    // and units in 4 and 6.
    for (int n = 0; n < location_.Room().count; ++n) {
        columns << Tr(QStringLiteral("rsMennyisegiKorlat=Mennyiségi korlát")) << Tr(QStringLiteral("rsEgyseg=Mértékegység"));
        unitTexts_.append(location_.UnitText(location_.Room().unit[n]));
    }
    setColumnCount(int(columns.size()));
    setHeaderLabels(columns);
    setColumnWidth(0, 153);
    setColumnWidth(1, 90);
    setColumnWidth(2, 242);
    for (int n = 0; n < location_.Room().count; ++n) {
        setColumnWidth(3 + 2 * n, 100);
        setColumnWidth(4 + 2 * n, 60);
    }
}

void TframeTree::LoadWarehouses(const std::vector<TWarehouseEntry>& warehouses)
{
    clear();
    for (const TWarehouseEntry& warehouse : warehouses) {
        auto* row = new QTreeWidgetItem(this, {warehouse.text});
        row->setData(0, kCodeRole, warehouse.code);
        row->setData(0, kBoxRole, -1);
        // The boxes are not loaded yet, and a row without children shows no expand sign by
        // default, so the user could not open it to load them.
        if (location_.WarehouseHasBoxes(warehouse.code))
            row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    if (topLevelItemCount() > 0)
        setCurrentItem(topLevelItem(0));
}

int32_t TframeTree::BoxId(const QTreeWidgetItem* item) { return item ? item->data(0, kBoxRole).toInt() : -1; }

QByteArray TframeTree::WarehouseCode(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kCodeRole).toByteArray() : QByteArray();
}

QTreeWidgetItem* TframeTree::FocusedWarehouseRow() const
{
    QTreeWidgetItem* item = currentItem();
    return item && item->parent() ? item->parent() : item;
}

void TframeTree::LoadBoxes(QTreeWidgetItem* warehouseRow)
{
    // Children already present mean the boxes were read, so collapsing and expanding again does
    // not double them.
    if (!warehouseRow || warehouseRow->parent() || warehouseRow->childCount() > 0)
        return;
    const QByteArray code = WarehouseCode(warehouseRow);
    std::vector<schema::LOKBOX_Record> boxes;
    TTopFile* file = location_.Man().Lokbox();
    uint8_t key[255] = {};
    // Copies six bytes whatever the code's length, so the row's code must be at least that long.
    std::memcpy(key, code.constData(), 6);
    schema::LOKBOX_Record box{};
    for (bool more = file->btrv(engine::op::kGetGreaterOrEqual, &box, 2, key);
         more && std::memcmp(box.raktar, code.constData(), 6) == 0;
         more = file->btrv(engine::op::kGetNext, &box, 2, key))
        boxes.push_back(box);
    // Orders the boxes by name; those with equal names keep the order in which they were read.
    std::stable_sort(boxes.begin(), boxes.end(), [](const schema::LOKBOX_Record& a, const schema::LOKBOX_Record& b) {
        return Trimmed(a.nev, 40) < Trimmed(b.nev, 40);
    });
    for (const schema::LOKBOX_Record& each : boxes)
        AddBoxNode(warehouseRow, each);
}

QTreeWidgetItem* TframeTree::AddBoxNode(QTreeWidgetItem* warehouseRow, const schema::LOKBOX_Record& box)
{
    auto* row = new QTreeWidgetItem(warehouseRow, {warehouseRow->text(0)});
    row->setData(0, kCodeRole, WarehouseCode(warehouseRow));
    row->setData(0, kBoxRole, box.kod);
    ShowBox(row, box);
    return row;
}

void TframeTree::startDrag(Qt::DropActions actions)
{
    // Only an empty box leaves its warehouse.
    QTreeWidgetItem* dragged = currentItem();
    if (IsBoxRow(dragged) && location_.BoxIsEmpty(BoxId(dragged)))
        QTreeWidget::startDrag(actions);
}

void TframeTree::dragMoveEvent(QDragMoveEvent* event)
{
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    // A warehouse row is no target, so a box can be dropped just into a warehouse that is expanded
    // and shows at least one box.
    if (IsBoxRow(target) && target != currentItem())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TframeTree::dropEvent(QDropEvent* event)
{
    // The dragged row is the current one, as startDrag also took it from there.
    DropBox(currentItem(), itemAt(event->position().toPoint()));
    event->ignore();  // the rows are moved here, not by the view
}

bool TframeTree::DropBox(QTreeWidgetItem* dragged, QTreeWidgetItem* target)
{
    if (!IsBoxRow(dragged) || !IsBoxRow(target) || dragged == target)
        return false;
    try {
        // Comes before any change to the tree, so a refused move leaves the rows as they were.
        location_.MoveEmptyBox(BoxId(dragged), WarehouseCode(target));
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
        return false;
    }
    QTreeWidgetItem* from = dragged->parent();
    QTreeWidgetItem* to = target->parent();
    from->takeChild(from->indexOfChild(dragged));
    // The target's index is taken after the removal, which shifts it within the same warehouse.
    // With A, B, C and A dropped on C, C is then at 1 and the result is B, A, C; the earlier index
    // 2 would put A behind C.
    to->insertChild(to->indexOfChild(target), dragged);
    // The row's code must follow the move, because a later drop onto this row reads the
    // destination warehouse from it.
    dragged->setData(0, kCodeRole, WarehouseCode(to));
    dragged->setText(0, to->text(0));
    setCurrentItem(dragged);
    return true;
}

void TframeTree::ShowBox(QTreeWidgetItem* row, const schema::LOKBOX_Record& box)
{
    row->setText(1, Trimmed(box.azon, 12));
    row->setText(2, Trimmed(box.nev, 40));
    // Runs over the units that SetupColumns stored, so the cells match the header; SetupColumns
    // has to come first.
    for (int n = 0; n < unitTexts_.size(); ++n) {
        row->setText(3 + 2 * n, FormatThousands(Sysr().kpmenytiz, box.korlat[n]));
        row->setTextAlignment(3 + 2 * n, Qt::AlignRight | Qt::AlignVCenter);
        row->setText(4 + 2 * n, unitTexts_[n]);
    }
}

} // namespace stock
