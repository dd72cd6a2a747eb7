/*
 * Supplies the project tree with its painting and its drag and drop, and the task list with a flat
 * table model. The tree's delegate derives each row's look from its place in the hierarchy and the
 * data of its first column, and holds back the events that would toggle a check box. During a drag
 * the tree asks the window whether the focused node may land on the item under the pointer, and a
 * drop is passed to the window instead of being carried out by the model. The list model works on
 * its own copy of the rows, which is replaced as a whole.
 */
#include "app/tasks/window/TaskViews.h"

#include "app/tasks/window/TfrmPPMain.h"
#include "base/helpers/DateHelpers.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <cmath>

namespace tasks {

namespace {

// Paints the highlight and the marker icons; the check boxes show the
// state, which only completing a task changes.
class TPPTreeDelegate : public QStyledItemDelegate {
public:
    TPPTreeDelegate(TPPTreeView* view) : QStyledItemDelegate(view), view_(view) {}

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Node data and children hang on column 0, so the other columns of a row look there to be
        // painted alike.
        const QModelIndex first = index.siblingAtColumn(0);
        const bool project = !index.parent().isValid();
        const bool parentTask = !project && view_->model()->hasChildren(first);
        if (index.column() == 0 && !project) {
            const TPPNodeData data = first.data(TPPTaskModel::NodeDataRole).value<TPPNodeData>();
            const QList<QIcon>& images = PPCom().MarkerImages();
            // An index outside the image list means no marker, and the row then keeps the icon the
            // base class gave it.
            if (data.MarkerImage >= 0 && data.MarkerImage < images.size()) {
                option->icon = images[data.MarkerImage];
                option->features |= QStyleOptionViewItem::HasDecoration;
            }
        }
        // Turning the highlight off removes only colours and bold type; the marker icons above are
        // still shown.
        if (!view_->Highlight)
            return;
        const bool selected = option->state & QStyle::State_Selected;
        if (project) {
            option->backgroundBrush = QColor(210, 210, 210);
            option->font.setBold(true);
        } else if (parentTask) {
            option->backgroundBrush = QColor(235, 235, 235);
        }
        // The highlight colour is used as text colour on unselected rows only, since on a selected
        // row it would match the background.
        if ((project || parentTask) && !selected)
            option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Highlight));
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        // The user never ticks a task here.
        if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick
            || event->type() == QEvent::KeyPress)
            return false;
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

private:
    TPPTreeView* view_;
};

} // namespace

TPPTreeView::TPPTreeView(TfrmPPMain* window, QWidget* parent) : QTreeView(parent), window_(window)
{
    // The view does not take ownership through setItemDelegate; the delegate is freed because its
    // constructor makes the view its parent.
    setItemDelegate(new TPPTreeDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
}

// Gives the first-column item of the row at a viewport position, whichever column is hit. The
// result is null over empty space or when the model is not a QStandardItemModel.
QStandardItem* TPPTreeView::ItemAt(const QPoint& at) const
{
    const QModelIndex index = indexAt(at);
    auto* standard = qobject_cast<QStandardItemModel*>(model());
    return index.isValid() && standard ? standard->itemFromIndex(index.siblingAtColumn(0)) : nullptr;
}

// Translates the drop indicator into the window's codes: 0 above the target, 1 onto it, 2 below
// it, and -1 when the pointer is on no item.
int TPPTreeView::DropMode() const
{
    switch (dropIndicatorPosition()) {
    case AboveItem: return 0;
    case OnItem: return 1;
    case BelowItem: return 2;
    default: return -1;
    }
}

void TPPTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    // The base class must run first: it scrolls, updates the indicator that DropMode reads, and
    // may accept the event, which the check below then overrules.
    QTreeView::dragMoveEvent(event);
    if (event->source() != this || !window_->CanDrop(window_->FocusedNode(), ItemAt(event->position().toPoint())))
        event->ignore();
}

void TPPTreeView::dropEvent(QDropEvent* event)
{
    // The window moves the task itself: the model's own move is not taken.
    QStandardItem* target = ItemAt(event->position().toPoint());
    const int mode = DropMode();
    // After a drag that ends as a move, the view removes the dragged rows itself. Reporting
    // IgnoreAction prevents this, so the rows are left for the window to handle.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (event->source() == this)
        window_->DropTask(window_->FocusedNode(), target, mode);
}

TTaskListModel::TTaskListModel(QObject* parent) : QAbstractTableModel(parent) {}

// The reset makes attached views drop their indexes and selection, so a selection has to be
// restored by the caller if it is wanted.
void TTaskListModel::SetRows(const std::vector<TListData>& rows)
{
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

// Columns 1 to 4 map to the next higher number, so the start date in column 1 sorts by 2. The
// caption column and any unknown column give 0.
int TTaskListModel::SortColumnOf(int column)
{
    switch (column) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    case 4: return 5;
    default: return 0;
    }
}

// The table is flat: a valid parent has no rows or columns, as Qt expects of table models.
int TTaskListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int TTaskListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 5; }

QVariant TTaskListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const TListData& row = rows_[size_t(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0: return row.Caption;
        case 1: return DateToTextOrEmpty(row.StartDate);
        case 2: return DateToTextOrEmpty(row.EndDate);
        case 3: return row.ProjectName;
        case 4: return row.ParentPath;
        default: return {};
        }
    }
    // The node id is returned for each column, so a caller can identify the task from whichever
    // cell was clicked.
    if (role == Qt::UserRole)
        return row.NodeID;
    return {};
}

QVariant TTaskListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The order must match the columns in data() and the count of five in columnCount().
    static const QStringList captions = {QStringLiteral("Megnevezés"), QStringLiteral("Kezdődátum"),
                                         QStringLiteral("Befejezés"), QStringLiteral("Projekt"),
                                         QStringLiteral("Útvonal")};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < captions.size())
        return captions[section];
    return {};
}

} // namespace tasks
