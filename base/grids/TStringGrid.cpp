/*
 * Holds the data cells' texts row by row in cells_ and keeps that store in step with the table
 * through the model's row, column and reset signals. Callers count the header as a row, so a row
 * number is turned into a table row before the store is reached; header texts go to the table's
 * header items. SetCellText changes the store and then has the model announce it, upon which the
 * delegate reads the text back through Cell. A long fill silences the model from BeginFill until
 * EndFill, which announces the whole range.
 */
#include "base/grids/TStringGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace {

// Draws a cell's text from the grid's own store; the editing grids draw
// with delegates of their own.
class TStringGridDelegate : public QStyledItemDelegate {
public:
    explicit TStringGridDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // With no table item behind the index, the base leaves the text empty and HasDisplay
        // unset, so both are put in after it has run. Without the flag the style would skip the
        // text.
        QStyledItemDelegate::initStyleOption(option, index);
        const int row = index.row() + grid_->FixedRows();
        option->text = grid_->Cell(index.column(), row);
        option->font = grid_->RowFont(row);
        option->features |= QStyleOptionViewItem::HasDisplay;
    }

private:
    TStringGrid* grid_;
};

}  // namespace

TStringGrid::TStringGrid(QWidget* parent)
    : QTableWidget(parent)
{
    // The handlers have to be connected before setRowCount below, or the first row would get no
    // entry in cells_.
    TrackCells();
    setItemDelegate(new TStringGridDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(false);
    setRowCount(1);
}

TStringGrid::~TStringGrid()
{
    // The table's model goes after the cells and tells of its rows going.
    disconnect(model(), nullptr, this, nullptr);
}

void TStringGrid::SetFixedRows(int rows)
{
    // The data stays in its table rows and the numbering shifts: table row 0 is grid row 1 with a
    // header and grid row 0 without one.
    fixedRows_ = qBound(0, rows, 1);
    horizontalHeader()->setVisible(fixedRows_ > 0);
}

void TStringGrid::SetFixedCols(int cols)
{
    fixedCols_ = qMax(0, cols);
}

void TStringGrid::SetRowCount(int rows)
{
    // The count includes the header: with one, 5 gives 4 table rows, and 0 gives -1, which is
    // raised to 1.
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
    const size_t tableRow = size_t(TableRow(row));
    return tableRow < cells_.size() ? cells_[tableRow].Texts.value(col) : QString();
}

void TStringGrid::SetCellText(int col, int row, const QString& text)
{
    if (col < 0)
        return;
    if (row < fixedRows_) {
        if (col >= columnCount())
            return;
        if (QTableWidgetItem* header = horizontalHeaderItem(col))
            header->setText(text);
        else
            setHorizontalHeaderItem(col, new QTableWidgetItem(text));
        return;
    }
    // The cells follow the table's rows and columns.
    const size_t tableRow = size_t(TableRow(row));
    if (tableRow >= cells_.size() || col >= cells_[tableRow].Texts.size())
        return;
    QString& cell = cells_[tableRow].Texts[col];
    // An equal text changes nothing, as an item's did not.
    if (cell == text)
        return;
    cell = text;
    // The views redraw and the table tells cellChanged, as for an item's
    // text; quiet between BeginFill and EndFill.
    QAbstractItemModel* table = model();
    if (table->signalsBlocked())
        return;
    static const QList<int> textRoles{Qt::DisplayRole, Qt::EditRole};
    const QModelIndex index = table->index(int(tableRow), col);
    emit table->dataChanged(index, index, textRoles);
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
    // With rows of 20 in a viewport 90 high, rowAt(89) finds table row 4, whose lower edge at 100
    // is cut off, so table row 3 is the answer. The top row counts even when cut off. A negative
    // result means the rows end above the viewport's lower edge.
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
    // Restored before the signal below, which would otherwise reach nobody; a model that was
    // blocked before BeginFill stays blocked.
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
    // The answer 0 stands alike for the header, a row past the end, a grid without columns and a
    // row given no number.
    const size_t tableRow = size_t(TableRow(row));
    return row >= fixedRows_ && tableRow < cells_.size() && columnCount() > 0 ? cells_[tableRow].Object : 0;
}

void TStringGrid::SetRowObject(int row, uint32_t value)
{
    const size_t tableRow = size_t(TableRow(row));
    if (row < fixedRows_ || tableRow >= cells_.size() || columnCount() == 0)
        return;
    cells_[tableRow].Object = value;
}

bool TStringGrid::RowBold(int row) const
{
    const size_t tableRow = size_t(TableRow(row));
    return row >= fixedRows_ && tableRow < cells_.size() && cells_[tableRow].Bold;
}

void TStringGrid::SetRowBold(int row, bool bold)
{
    const size_t tableRow = size_t(TableRow(row));
    if (row < fixedRows_ || tableRow >= cells_.size() || cells_[tableRow].Bold == bold)
        return;
    cells_[tableRow].Bold = bold;
    // The model is not told of the bold mark, so the view has to be repainted here.
    viewport()->update();
}

QFont TStringGrid::RowFont(int row) const
{
    QFont rowFont = font();
    rowFont.setBold(RowBold(row));
    return rowFont;
}

void TStringGrid::TrackCells()
{
    // Rows and columns come and go through the table (insertRow, removeRow,
    // setRowCount, setColumnCount); clearing it (clear, clearContents)
    // empties every cell.
    QAbstractItemModel* table = model();
    connect(table, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        // NewRow sizes the texts by the current column count, which keeps each row as long as the
        // table is wide. First 2 and last 3 put two entries before the one now at 2.
        const size_t at = qMin(size_t(first), cells_.size());
        cells_.insert(cells_.begin() + qsizetype(at), size_t(last - first + 1), NewRow());
    });
    connect(table, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        const size_t end = qMin(cells_.size(), size_t(last) + 1);
        if (size_t(first) < end)
            cells_.erase(cells_.begin() + first, cells_.begin() + qsizetype(end));
    });
    connect(table, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex&, int first, int last) {
        // SetCellText refuses a column beyond Texts, so existing rows must be widened here before
        // the new columns can take text.
        for (TRowCells& row : cells_)
            row.Texts.insert(qMin(qsizetype(first), row.Texts.size()), last - first + 1, QString());
    });
    connect(table, &QAbstractItemModel::columnsRemoved, this, [this](const QModelIndex&, int first, int last) {
        for (TRowCells& row : cells_)
            if (first < row.Texts.size())
                row.Texts.remove(first, qMin(qsizetype(last) + 1, row.Texts.size()) - first);
    });
    // The number and the bold mark of each row are dropped along with its texts.
    connect(table, &QAbstractItemModel::modelReset, this, [this] { cells_.assign(size_t(rowCount()), NewRow()); });
}

void TStringGrid::keyboardSearch(const QString& search)
{
    if (cells_.empty() || columnCount() == 0)
        return;
    // The elapsed time must be read before the timer is restarted below. A pause longer than the
    // keyboard input interval begins a new word.
    const bool goesOn = !search.isEmpty() && lastTyped_.isValid()
                        && lastTyped_.elapsed() <= QApplication::keyboardInputInterval();
    lastTyped_.start();
    typed_ = goesOn ? typed_ + search : search;
    // A new search, or one key typed again and again, starts below the
    // current row; a longer word is looked for from the current row on.
    const bool sameKey = typed_.size() > 1 && typed_.count(typed_.back()) == typed_.size();
    // Typing a twice looks for a and steps through its rows; typing a, then b looks for ab.
    const QString wanted = sameKey ? QString(typed_.back()) : typed_;
    const int col = currentColumn() < 0 ? 0 : currentColumn();
    const int rows = int(cells_.size());
    int start = currentRow() < 0 ? 0 : currentRow();
    if ((!goesOn && currentRow() >= 0) || sameKey)
        start = (start + 1) % rows;
    // Each row is tried at most once, wrapping past the end: of 5 rows with start 3 the order is
    // 3, 4, 0, 1, 2. The current cell stays when no text fits.
    for (int i = 0; i < rows; ++i) {
        const int r = (start + i) % rows;
        if (cells_[size_t(r)].Texts.value(col).startsWith(wanted, Qt::CaseInsensitive)) {
            setCurrentCell(r, col);
            return;
        }
    }
}
