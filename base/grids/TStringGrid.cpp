#include "base/grids/TStringGrid.h"

#include <QHeaderView>
#include <QSignalBlocker>

TStringGrid::TStringGrid(QWidget* parent)
    : QTableWidget(parent)
{
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(false);
    setRowCount(1);
}

void TStringGrid::SetFixedRows(int rows)
{
    fixedRows_ = qBound(0, rows, 1);
    horizontalHeader()->setVisible(fixedRows_ > 0);
}

void TStringGrid::SetFixedCols(int cols)
{
    fixedCols_ = qMax(0, cols);
}

void TStringGrid::SetRowCount(int rows)
{
    setRowCount(qMax(1, rows - fixedRows_));
}

int TStringGrid::DefaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void TStringGrid::SetDefaultRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
}

int TStringGrid::Row() const
{
    return currentRow() < 0 ? fixedRows_ : GridRow(currentRow());
}

int TStringGrid::Col() const
{
    return currentColumn() < 0 ? fixedCols_ : currentColumn();
}

QString TStringGrid::Cell(int col, int row) const
{
    if (row < fixedRows_) {
        const QTableWidgetItem* header = horizontalHeaderItem(col);
        return header ? header->text() : QString();
    }
    const QTableWidgetItem* cell = item(TableRow(row), col);
    return cell ? cell->text() : QString();
}

void TStringGrid::SetCellText(int col, int row, const QString& text)
{
    if (col < 0 || col >= columnCount())
        return;
    if (row < fixedRows_) {
        if (QTableWidgetItem* header = horizontalHeaderItem(col))
            header->setText(text);
        else
            setHorizontalHeaderItem(col, new QTableWidgetItem(text));
        return;
    }
    if (TableRow(row) >= rowCount())
        return;
    if (QTableWidgetItem* cell = item(TableRow(row), col))
        cell->setText(text);
    else if (!text.isEmpty())
        setItem(TableRow(row), col, new QTableWidgetItem(text));
}

QRect TStringGrid::CellRect(int col, int row) const
{
    if (row < fixedRows_)
        return {};
    return visualRect(model()->index(TableRow(row), col));
}

int TStringGrid::TopRow() const
{
    const int top = rowAt(0);
    return GridRow(top < 0 ? 0 : top);
}

int TStringGrid::LastVisibleRow() const
{
    int last = rowAt(viewport()->height() - 1);
    if (last < 0)
        return RowCount() - 1;
    // Only a row shown whole counts.
    if (rowViewportPosition(last) + rowHeight(last) > viewport()->height() && last > rowAt(0))
        --last;
    return GridRow(last);
}

bool TStringGrid::IsDataCell(int col, int row) const
{
    return col >= fixedCols_ && col < ColCount() && row >= fixedRows_ && row < RowCount();
}

void TStringGrid::PlaceCurrent(int col, int row)
{
    setCurrentCell(TableRow(row), col);
}

QModelIndex TStringGrid::TargetOfKey(int key, Qt::KeyboardModifiers modifiers)
{
    CursorAction action;
    switch (key) {
    case Qt::Key_Up: action = MoveUp; break;
    case Qt::Key_Down: action = MoveDown; break;
    case Qt::Key_Left: action = MoveLeft; break;
    case Qt::Key_Right: action = MoveRight; break;
    case Qt::Key_PageUp: action = MovePageUp; break;
    case Qt::Key_PageDown: action = MovePageDown; break;
    case Qt::Key_Home: action = MoveHome; break;
    case Qt::Key_End: action = MoveEnd; break;
    default: return {};
    }
    return moveCursor(action, modifiers);
}

void TStringGrid::BeginFill()
{
    // Each cell would otherwise reach the view, the header and the
    // table's own cell signals one by one.
    wasBlocked_ = model()->blockSignals(true);
}

void TStringGrid::EndFill()
{
    model()->blockSignals(wasBlocked_);
    if (rowCount() > 0 && columnCount() > 0) {
        // The views redraw; the table's own cell signals, which would name
        // only the first cell of the range, stay quiet.
        const QSignalBlocker quiet(this);
        emit model()->dataChanged(model()->index(0, 0), model()->index(rowCount() - 1, columnCount() - 1));
    }
}

uint32_t TStringGrid::RowObject(int row) const
{
    const QTableWidgetItem* cell = row >= fixedRows_ && columnCount() > 0 ? item(TableRow(row), 0) : nullptr;
    return cell ? cell->data(Qt::UserRole).toUInt() : 0;
}

void TStringGrid::SetRowObject(int row, uint32_t value)
{
    if (row < fixedRows_ || TableRow(row) >= rowCount() || columnCount() == 0)
        return;
    QTableWidgetItem* cell = item(TableRow(row), 0);
    if (!cell) {
        if (value == 0)
            return;
        cell = new QTableWidgetItem;
        setItem(TableRow(row), 0, cell);
    }
    cell->setData(Qt::UserRole, value);
}
