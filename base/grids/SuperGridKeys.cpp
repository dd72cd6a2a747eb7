// Keys and mouse of the editing grid: those of its editor, which the grid
// handles before the data-entry control's own, and those of the grid itself.
#include "base/grids/TCustomSuperGrid.h"

#include "base/grids/SuperGridEditor.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Stops and resumes the grid's redrawing around one key.
class TUpdateLock {
public:
    // The constructor and destructor form a pair, so painting resumes on whichever return
    // EditorKey takes, the early false ones included. BeginUpdate counts its calls, so an inner
    // pair does not resume painting too soon.
    explicit TUpdateLock(TCustomSuperGrid& grid) : grid_(grid) { grid_.BeginUpdate(); }
    ~TUpdateLock() { grid_.EndUpdate(); }

private:
    TCustomSuperGrid& grid_;
};

bool IsNavigationKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right ||
           key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End;
}

}  // namespace

// Tests col itself first and then goes on by step, looking at no more than ColCount() columns.
// Without wrap a start outside the table gives -1 at once, so callers may pass Col() + 1
// unchecked. With wrap, 5 columns, col -1 and step -1, the order is 4, 3, 2, 1, 0.
int TCustomSuperGrid::EditableColumnFrom(int col, int step, bool wrap) const
{
    const int count = ColCount();
    for (int i = 0, c = col; i < count; ++i, c += step) {
        if (c < 0 || c >= count) {
            if (!wrap)
                return -1;
            c = c < 0 ? count - 1 : 0;
        }
        if (IsEditableColumn(c))
            return c;
    }
    return -1;
}

void TCustomSuperGrid::NextCell()
{
    const int row = Row();
    // The rest of the row comes first, then the first editable column of the next row.
    const int next = EditableColumnFrom(Col() + 1, 1, false);
    if (next >= 0) {
        MoveTo(next, row);
        return;
    }
    // With no editable column at all nothing happens, and no row is added either. On the last row
    // a new one is appended, except in read-only mode.
    const int first = EditableColumnFrom(FixedCols(), 1, false);
    if (first < 0)
        return;
    if (row < RowCount() - 1)
        MoveTo(first, row + 1);
    else if (!readOnly_)
        InsertRow(-1);
}

bool TCustomSuperGrid::EditorKey(int key, Qt::KeyboardModifiers)
{
    const int col = Col();
    const int row = Row();
    TUpdateLock lock(*this);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NextCell();
        break;
    case Qt::Key_Escape:
    case Qt::Key_F2:
        CloseEditor();
        break;
    case Qt::Key_PageUp: {
        // With top row 10, last visible row 20 and one fixed row, row 15 goes to 10, and row 10
        // goes to 1, because 10 - 10 is raised to the first data row. The lower limit of 1 keeps
        // the key working when a single row is visible.
        const int page = qMax(1, LastVisibleRow() - TopRow());
        MoveTo(col, row == TopRow() ? qMax(FixedRows(), row - page) : TopRow());
        break;
    }
    case Qt::Key_PageDown: {
        const int last = LastVisibleRow();
        const int page = qMax(1, last - TopRow());
        // With the same figures and 100 rows, row 15 goes to 20 and row 20 to 30; the last row of
        // the grid is the limit.
        MoveTo(col, row < last ? last : qMin(RowCount() - 1, row + page));
        break;
    }
    case Qt::Key_Left: {
        const QChar kind = editor_->ValueType();
        const int caret = editor_->GetSelStart();
        const int selected = editor_->GetSelLength();
        // The first position that can be edited in a 'y' value: 0 with the century enabled, 2 with
        // only the year, 5 with neither. With 2, a caret at 2 leaves the cell to the left, while a
        // caret at 3 stays in the text.
        const int firstDigit = editor_->DateCenturyEnabled() ? 0 : (editor_->DateYearEnabled() ? 2 : 5);
        const bool atStart = !editor_->EditEnabled() || (caret == 0 && selected == 0) ||
                             (kind == u'y' && caret <= firstDigit) ||
                             (kind == u'h' && caret == 0 && selected == 1);
        // False hands the key back to the editor's EditKeyDown, which passes it to TSuperIO, so
        // the caret moves inside the text.
        if (!atStart)
            return false;
        // Left wraps round within the row: from the first editable column it goes to the last one.
        // If the search comes back to col, this is the only editable column and there is no move.
        // Right, below, does not wrap and stops at the last editable column.
        const int left = EditableColumnFrom(col - 1, -1, true);
        if (left >= 0 && left != col)
            MoveTo(left, row);
        break;
    }
    case Qt::Key_Right: {
        const bool atEnd = !editor_->EditEnabled() ||
                           (editor_->Edit()->cursorPosition() >= editor_->Edit()->text().size() &&
                            !editor_->Edit()->hasSelectedText());
        if (!atEnd)
            return false;
        const int right = EditableColumnFrom(col + 1, 1, false);
        if (right >= 0)
            MoveTo(right, row);
        break;
    }
    case Qt::Key_Up:
        // At the first or last data row the key has no effect but still counts as handled, so it
        // does not reach the control.
        if (row > FixedRows())
            MoveTo(col, row - 1);
        break;
    case Qt::Key_Down:
        if (row < RowCount() - 1)
            MoveTo(col, row + 1);
        break;
    default:
        return false;
    }
    // MoveTo reopens an editor that was open, whether the move succeeded or was refused. After
    // Escape or F2 it is closed, and the grid itself takes the focus so that later keys reach
    // keyPressEvent.
    if (editorOpen_)
        editor_->Activate();
    else
        setFocus(Qt::OtherFocusReason);
    return true;
}

void TCustomSuperGrid::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const int col = Col();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        NextCell();
        return;
    }
    if (key == Qt::Key_F2) {
        ShowEditor(true);
        return;
    }
    if (key == Qt::Key_F4) {
        // F4 is for columns that have a list but no edit part. The list is not opened if
        // ShowEditor refuses, in read-only mode or because OnEditBegin said no.
        if (col < columns_.Count() && columns_[col].DropDownEnabled && !columns_[col].EditEnabled &&
            ShowEditor(true))
            editor_->ButtonClick();
        return;
    }
    if (IsNavigationKey(key)) {
        const QModelIndex target = TargetOfKey(key, event->modifiers());
        if (target.isValid() && target != currentIndex()) {
            // Read before MoveTo, which changes the current cell. With Shift the selection then
            // spans from the old cell to the new one; a refused move leaves the selection as it
            // was.
            const QModelIndex anchor = currentIndex();
            if (MoveTo(target.column(), GridRow(target.row())) && (event->modifiers() & Qt::ShiftModifier))
                selectionModel()->select(QItemSelection(anchor, currentIndex()), QItemSelectionModel::ClearAndSelect);
        }
        return;
    }
    const QString text = event->text();
    // Ctrl and Alt combinations are not typed text; they fall through to ignore(), which lets the
    // parent widget have them.
    if (!text.isEmpty() && text[0].isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        TypeIntoEditor(event);
        return;
    }
    event->ignore();
}

void TCustomSuperGrid::TypeIntoEditor(QKeyEvent* event)
{
    if (!ShowEditor(true))
        return;
    // The key reaches the editor as if typed there: its key filter and
    // OnKeyPress see it, a date takes it in its first editable digit, and a
    // column without an edit part searches its drop-down list with it.
    QWidget* target = editor_->EditEnabled() ? static_cast<QWidget*>(editor_->Edit()) : editor_;
    // sendEvent delivers before it returns, so the event can live on the stack; postEvent would
    // need one on the heap.
    QKeyEvent typed(QEvent::KeyPress, event->key(), event->modifiers(), event->text());
    QCoreApplication::sendEvent(target, &typed);
}

void TCustomSuperGrid::mousePressEvent(QMouseEvent* event)
{
    // GridEntered sets the flag when the focus comes into the grid. The first press after that
    // only selects the current cell; the next press on it opens the editor.
    const bool firstClick = justEntered_;
    justEntered_ = false;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || event->button() != Qt::LeftButton)
        return;
    pressIndex_ = index;
    if (index == currentIndex()) {
        selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        if (!firstClick)
            ShowEditor(true);
        return;
    }
    // MoveTo can be refused by the exit handlers. Without a press index the drag that follows
    // selects nothing.
    if (!MoveTo(index.column(), GridRow(index.row())))
        pressIndex_ = QModelIndex();
}

void TCustomSuperGrid::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging selects a range and leaves the current cell where it is.
    if (!(event->buttons() & Qt::LeftButton) || !pressIndex_.isValid())
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        selectionModel()->select(QItemSelection(pressIndex_, index), QItemSelectionModel::ClearAndSelect);
}

void TCustomSuperGrid::mouseReleaseEvent(QMouseEvent*)
{
    pressIndex_ = QModelIndex();
}

void TCustomSuperGrid::scrollContentsBy(int dx, int dy)
{
    // The base class scrolls first, so that PositionEditor computes the cell's rectangle from the
    // new scroll position.
    TStringGrid::scrollContentsBy(dx, dy);
    PositionEditor();
}

void TCustomSuperGrid::resizeEvent(QResizeEvent* event)
{
    TStringGrid::resizeEvent(event);
    PositionEditor();
}
