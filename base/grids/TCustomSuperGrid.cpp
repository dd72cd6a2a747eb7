// Columns, modes, the embedded editor and the row and cell events of the
// editing grid. Keys and mouse are in SuperGridKeys.cpp, the record
// transfer, clipboard and drawing in SuperGridTransfer.cpp.
#include "base/grids/TCustomSuperGrid.h"

#include "base/grids/SuperGridEditor.h"

#include "base/controls/HotKeys.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>

// --- columns ---

void TSuperGridColumn::SetCaption(const QString& caption)
{
    caption_ = caption;
    // Hands the change to the table at once. IndexOf gives -1 for a column that is not in the
    // list, and ColumnChanged ignores that.
    grid_->ColumnChanged(grid_->columns_.IndexOf(this));
}

void TSuperGridColumn::SetWidth(int width)
{
    width_ = width;
    grid_->ColumnChanged(grid_->columns_.IndexOf(this));
}

int TSuperGridColumns::IndexOf(const TSuperGridColumn* column) const
{
    // Compares addresses, so two columns with equal settings are still told apart.
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].get() == column)
            return static_cast<int>(i);
    return -1;
}

TSuperGridColumn& TSuperGridColumns::Add()
{
    // SetColCount already makes a description for each table column, so there is room here only
    // after Clear. The reference returned stays valid when more are added, because the list holds
    // pointers.
    if (Count() >= grid_->ColCount())
        throw EBorvikaException(Tr(QStringLiteral("rsNincsEnnyiOszlop=Nincs ennyi oszlop")));
    columns_.push_back(std::make_unique<TSuperGridColumn>(grid_));
    grid_->ColumnsChanged();
    return *columns_.back();
}

void TSuperGridColumns::Clear()
{
    // The table keeps its columns, but with no descriptions IsEditableColumn is false for all of
    // them until Add is called.
    columns_.clear();
    grid_->ColumnsChanged();
}

// --- the grid ---

TCustomSuperGrid::TCustomSuperGrid(QWidget* parent)
    : TStringGrid(parent), columns_(this), editor_(new TSuperGridEditor(this, viewport()))
{
    SetDefaultRowHeight(18);
    setItemDelegate(new TSuperGridDelegate(this));
    // The editor is a child of the viewport, so a cell's rectangle can be used as its geometry
    // without conversion.
    editor_->setObjectName(QStringLiteral("SuperGrid"));
    editor_->SetBorderStyle(TSuperIO::bsNone);
    editor_->SetEditEnabled(true);
    editor_->SelectAllOnEnter = true;
    editor_->hide();
    connect(editor_, &TSuperIO::OnChange, this, &TCustomSuperGrid::EditorTextChanged);
    // The grid's handler gets the cell instead of the control, and the control always receives
    // true.
    editor_->OnDropDownClick = [this](TCustomSuperIO*) {
        if (OnDropDownClick)
            OnDropDownClick(Col(), Row());
        return true;
    };
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &TCustomSuperGrid::PositionEditor);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, &TCustomSuperGrid::PositionEditor);
    connect(qApp, &QApplication::focusChanged, this, &TCustomSuperGrid::FocusChanged);
    // Comes last because setting column widths can raise sectionResized and so reach
    // PositionEditor, which needs the editor.
    SetColCount(5);
}

TCustomSuperGrid::~TCustomSuperGrid()
{
    // The base destructors delete the child widgets, which can move the focus; FocusChanged would
    // then run on a grid that is already partly destroyed.
    disconnect(qApp, &QApplication::focusChanged, this, &TCustomSuperGrid::FocusChanged);
}

TSuperIO* TCustomSuperGrid::Editor() const
{
    return editor_;
}

void TCustomSuperGrid::SetColCount(int count)
{
    setColumnCount(qMax(0, count));
    auto& columns = columns_.columns_;
    // Columns go from and come to the end, so those that remain keep their settings.
    while (static_cast<int>(columns.size()) > count)
        columns.pop_back();
    while (static_cast<int>(columns.size()) < count)
        columns.push_back(std::make_unique<TSuperGridColumn>(this));
    ColumnsChanged();
}

void TCustomSuperGrid::SetFixedRows(int rows)
{
    // The base class changes the row count first, since the captions are then written into row 0
    // if there is a fixed row.
    TStringGrid::SetFixedRows(rows);
    ColumnsChanged();
}

void TCustomSuperGrid::SetFixedCols(int cols)
{
    TStringGrid::SetFixedCols(cols);
    ColumnsChanged();
}

void TCustomSuperGrid::ColumnsChanged()
{
    // Every header cell is blanked first, so a table column that has lost its description does not
    // keep an old caption.
    for (int c = 0; c < ColCount(); ++c)
        if (FixedRows() > 0)
            SetCellText(c, 0, QString());
    if (columns_.Count() > 1)
        for (int c = 0; c < columns_.Count(); ++c)
            ColumnChanged(c);
}

void TCustomSuperGrid::ColumnChanged(int index)
{
    if (index < 0 || index >= ColCount())
        return;
    if (FixedRows() > 0)
        SetCellText(index, 0, columns_[index].Caption());
    // A width of 0 or less hides the column; such a column is not editable, is not painted and is
    // passed over by the cell search.
    setColumnWidth(index, qMax(0, columns_[index].Width()));
}

bool TCustomSuperGrid::IsEditableColumn(int col) const
{
    if (col < FixedCols() || col >= columns_.Count() || columnWidth(col) <= 0)
        return false;
    const TSuperGridColumn& c = columns_[col];
    return c.EditEnabled || c.DropDownEnabled || c.UpDownEnabled;
}

// --- modes ---

void TCustomSuperGrid::SetReadOnly(bool readOnly)
{
    // Setting the same mode again calls no handler.
    if (readOnly == readOnly_)
        return;
    if (readOnly) {
        // The editor closes first, then the row is checked as if it were left. If either refuses,
        // the grid stays in edit mode, so callers have to look at readOnly_ afterwards instead of
        // taking the change for granted.
        if (!CloseEditor() || !LeaveCheck(Col(), Row(), Row(), true))
            return;
        readOnly_ = true;
    } else {
        // Must be cleared before PlaceEditor, which returns at once in read-only mode.
        readOnly_ = false;
        PlaceEditor();
        // The current row counts as already entered, so switching the mode does not by itself lead
        // to OnModBegin.
        lastCol_ = Col();
        lastRow_ = Row();
    }
    editor_->hide();
    editorOpen_ = false;
    viewport()->update();
}

void TCustomSuperGrid::BindButton(QPointer<QAbstractButton>& slot, QAbstractButton* button,
                                  void (TCustomSuperGrid::*handler)())
{
    // Removes only the old button's connections to this grid. The slot is a QPointer and becomes
    // null when the button is destroyed; passing null just unbinds.
    if (slot)
        disconnect(slot, nullptr, this, nullptr);
    slot = button;
    if (button)
        connect(button, &QAbstractButton::clicked, this, handler);
}

void TCustomSuperGrid::SetBtnNew(QAbstractButton* button) { BindButton(btnNew_, button, &TCustomSuperGrid::BtnNewClick); }
void TCustomSuperGrid::SetBtnMod(QAbstractButton* button) { BindButton(btnMod_, button, &TCustomSuperGrid::BtnModClick); }
void TCustomSuperGrid::SetBtnDel(QAbstractButton* button) { BindButton(btnDel_, button, &TCustomSuperGrid::BtnDelClick); }
void TCustomSuperGrid::SetBtnOK(QAbstractButton* button) { BindButton(btnOK_, button, &TCustomSuperGrid::BtnOKClick); }

void TCustomSuperGrid::BtnNewClick()
{
    SetReadOnly(false);
    if (!readOnly_ && InsertRow(-1))
        ShowEditor(true);
}

void TCustomSuperGrid::BtnModClick()
{
    SetReadOnly(!readOnly_);
    // The next entry into a row fires OnModBegin.
    lastRow_ = -1;
    // When the focus returns from the button, FocusChanged leads to GridEntered, which finds the
    // row different from -1 and fires OnModBegin. That is why lastRow_ is reset first. If the
    // switch was to read-only, neither this nor ShowEditor fires anything.
    setFocus(Qt::OtherFocusReason);
    ShowEditor(true);
}

void TCustomSuperGrid::BtnDelClick()
{
    RemoveRow(Row());
    if (readOnly_)
        setFocus(Qt::OtherFocusReason);
    else
        ShowEditor(true);
}

void TCustomSuperGrid::BtnOKClick()
{
    // Without a handler the answer is yes. SetReadOnly can still be refused by the exit checks.
    if (!OnOK || OnOK(Col(), Row()))
        SetReadOnly(true);
    // Closes the editor when OnOK said no. After a successful switch it is closed already, and
    // OnEditEnd is not fired again.
    CloseEditor();
}

// --- rows ---

bool TCustomSuperGrid::InsertRow(int position)
{
    // The starting cell is remembered so that a refused OnNewBegin can take everything back.
    const int fromCol = Col();
    const int fromRow = Row();
    const bool wasOpen = editorOpen_;
    if (!readOnly_) {
        if (!CloseEditor())
            return false;
        // Forced, because the row is being left even though no target row is known yet. On refusal
        // nothing has been inserted, and an open editor comes back.
        if (!LeaveCheck(fromCol, fromRow, fromRow, true)) {
            if (wasOpen)
                ShowEditor(true);
            return false;
        }
    }
    // Holds the leave and entry handlers back while the row is half set up; they run again from
    // the matching decrement on.
    ++quiet_;
    int newRow = RowCount();
    if (position < 0) {
        insertRow(rowCount());
        // Only an appended row takes over values, from the row above it and for columns with
        // CopyCell. The check skips this when there is no data row above.
        if (newRow - 1 >= FixedRows())
            for (int c = FixedCols(); c < columns_.Count(); ++c)
                if (columns_[c].CopyCell)
                    SetCellText(c, newRow, Cell(c, newRow - 1));
    } else {
        // The new row goes below position. With one fixed row and RowCount() 4, position 1 gives
        // row 2 and position 9 gives row 4, the end.
        newRow = qBound(FixedRows(), position + 1, RowCount());
        insertRow(TableRow(newRow));
    }
    // Marks the row as new: on leaving it LeaveCheck calls OnNewEnd instead of OnModEnd.
    addedRow_ = newRow;
    int first = EditableColumnFrom(FixedCols(), 1, false);
    if (first < 0)
        first = FixedCols();
    PlaceCurrent(first, newRow);
    PlaceEditor();
    // Recorded by hand, since FireEntryEvents is not called here; otherwise the new row would be
    // taken for an existing one and get OnModBegin.
    lastCol_ = first;
    lastRow_ = newRow;
    --quiet_;
    if (!readOnly_) {
        // On refusal the row is removed again, the old cell becomes current and OnCellEnter is not
        // called.
        if (OnNewBegin && !OnNewBegin(first, newRow)) {
            ++quiet_;
            removeRow(TableRow(newRow));
            addedRow_ = -1;
            PlaceCurrent(fromCol, qMin(fromRow, RowCount() - 1));
            PlaceEditor();
            lastCol_ = Col();
            lastRow_ = Row();
            --quiet_;
            if (wasOpen)
                ShowEditor(true);
            return false;
        }
        if (OnCellEnter)
            OnCellEnter(first, newRow);
    }
    if (wasOpen)
        ShowEditor(true);
    return true;
}

void TCustomSuperGrid::RemoveRow(int row)
{
    if (row < FixedRows() || row >= RowCount())
        return;
    // The exit handlers are called but their answer is not used; whether the row goes is up to
    // OnDelRow.
    if (!readOnly_)
        LeaveCheck(Col(), Row(), Row(), true);
    const int askCol = lastCol_ >= 0 ? lastCol_ : Col();
    const int askRow = lastRow_ >= 0 ? lastRow_ : Row();
    const bool remove = !OnDelRow || OnDelRow(askCol, askRow);
    // The last data row is emptied instead of removed, so there is always a row for the current
    // cell and the editor.
    if (remove && DataRowCount() == 1) {
        for (int c = 0; c < ColCount(); ++c)
            SetCellText(c, row, QString());
        addedRow_ = -1;
    } else if (remove) {
        ++quiet_;
        BeginUpdate();
        const int col = Col();
        const int current = Row();
        // The scroll position is put back after the removal, because placing the current cell may
        // scroll.
        const int top = verticalScrollBar()->value();
        removeRow(TableRow(row));
        // The mark follows its row: with the added row at 5, removing row 3 moves it to 4, and
        // removing row 5 clears it.
        if (addedRow_ == row)
            addedRow_ = -1;
        else if (addedRow_ > row)
            --addedRow_;
        PlaceCurrent(col, qMin(current, RowCount() - 1));
        verticalScrollBar()->setValue(top);
        EndUpdate();
        --quiet_;
    }
    if (!readOnly_) {
        PlaceEditor();
        // Another row may now stand at the same index. With -1 it counts as newly entered, so
        // OnModBegin fires for it.
        lastRow_ = -1;
        FireEntryEvents(Col(), Row());
    }
}

// --- leaving and entering ---

bool TCustomSuperGrid::LeaveCheck(int col, int row, int toRow, bool forced)
{
    // Asks the handlers whether the cell, and with it perhaps the row, may be left. In read-only
    // or quiet state the answer is yes without asking.
    if (readOnly_ || quiet_ > 0)
        return true;
    if (OnCellExit && !OnCellExit(col, row))
        return false;
    // A move within the row asks OnCellExit only. Callers that end work on the row without
    // changing it pass forced.
    if (!forced && toRow == row)
        return true;
    if (addedRow_ == row) {
        // The added row counts as closed whatever the answer.
        addedRow_ = -1;
        return !OnNewEnd || OnNewEnd(col, row);
    }
    return !OnModEnd || OnModEnd(col, row);
}

void TCustomSuperGrid::FireEntryEvents(int col, int row)
{
    if (!readOnly_ && quiet_ == 0) {
        // The row handler comes before the cell handler, and only when the row differs from the
        // last one recorded.
        if (row != lastRow_ && OnModBegin)
            OnModBegin(col, row);
        if (OnCellEnter)
            OnCellEnter(col, row);
    }
    // Recorded even when no handler ran, so moves made in read-only mode are not reported later as
    // a change of row.
    lastCol_ = col;
    lastRow_ = row;
}

bool TCustomSuperGrid::MoveTo(int col, int row)
{
    const int fromCol = Col();
    const int fromRow = Row();
    const bool wasOpen = editorOpen_;
    // The order matters: the editor closes, the old cell agrees, the new cell becomes current and
    // loads, its entry handlers run, and only then does the editor reopen. An editor that keeps
    // the focus stops the move before any exit handler is asked.
    if (!CloseEditor())
        return false;
    const bool inside = IsDataCell(col, row) && col < columns_.Count();
    // A target outside the described columns is refused, since PlaceEditor would have no settings
    // for it. Moving to the same cell skips the exit check but still fires the entry handlers.
    if (!inside || ((col != fromCol || row != fromRow) && !LeaveCheck(fromCol, fromRow, row, false))) {
        if (wasOpen)
            ShowEditor(true);
        return false;
    }
    PlaceCurrent(col, row);
    PlaceEditor();
    FireEntryEvents(col, row);
    // ShowEditor loads the cell again, so a text or setting changed by the entry handlers reaches
    // the editor.
    if (wasOpen)
        ShowEditor(true);
    return true;
}

void TCustomSuperGrid::FocusChanged(QWidget* old, QWidget* now)
{
    // Only a move inside one window enters or leaves the grid; the editor's
    // drop-down list is a window of its own and leaves nothing.
    if (!old || !now || old->window() != window() || now->window() != window())
        return;
    const auto inside = [this](QWidget* w) { return w == this || isAncestorOf(w); };
    // A move between the grid and its own editor is inside on both sides and counts as neither
    // entering nor leaving.
    if (!inside(old) && inside(now))
        GridEntered();
    else if (inside(old) && !inside(now))
        GridLeft();
}

void TCustomSuperGrid::GridEntered()
{
    justEntered_ = true;
    if (readOnly_ || quiet_ > 0)
        return;
    // An added row can still be open when the focus arrives, for instance one that BtnNewClick
    // inserted while the button had it. OnNewBegin is then asked again, so it has to cope with a
    // second call for the same row. A refusal drops the row, or empties it if it is the only one.
    if (addedRow_ >= 0 && OnNewBegin && !OnNewBegin(Col(), addedRow_)) {
        const int row = addedRow_;
        addedRow_ = -1;
        ++quiet_;
        if (DataRowCount() > 1)
            removeRow(TableRow(row));
        else
            for (int c = 0; c < ColCount(); ++c)
                SetCellText(c, row, QString());
        PlaceEditor();
        --quiet_;
    }
    FireEntryEvents(Col(), Row());
}

void TCustomSuperGrid::GridLeft()
{
    if (readOnly_ || quiet_ > 0)
        return;
    // The editor stays open and editorOpen_ stays true; the handler is only told that editing has
    // paused, so OnEditEnd can come again when the editor is really closed.
    if (editorOpen_ && OnEditEnd)
        OnEditEnd(Col(), Row());
    // The focus goes all the same.
    LeaveCheck(Col(), Row(), Row(), true);
}

// --- the editor ---

bool TCustomSuperGrid::EditorHasFocus() const
{
    QWidget* focus = QApplication::focusWidget();
    // The focus may be on a part inside the editor, such as its edit line, and not on the control
    // itself.
    return focus && (focus == editor_ || editor_->isAncestorOf(focus));
}

bool TCustomSuperGrid::CloseEditor()
{
    if (!editorOpen_)
        return true;
    if (EditorHasFocus()) {
        // The editor's own checks (an unfinished date, say) may keep the focus.
        setFocus(Qt::OtherFocusReason);
        if (EditorHasFocus())
            return false;
    }
    // Hidden only after the grid has taken the focus; hiding a focused widget makes Qt pass the
    // focus on to some other one. The flag is cleared before OnEditEnd, so a handler that calls
    // MoveTo finds the editor closed.
    editor_->hide();
    editorOpen_ = false;
    if (OnEditEnd && quiet_ == 0)
        OnEditEnd(Col(), Row());
    return true;
}

bool TCustomSuperGrid::ShowEditor(bool show)
{
    if (!show)
        return CloseEditor();
    if (readOnly_)
        return false;
    if (editorOpen_) {
        // An editor that is already open just gets the focus; OnEditBegin is not asked again.
        editor_->Activate();
        return true;
    }
    if (OnEditBegin && !OnEditBegin(Col(), Row()))
        return false;
    // Loaded after OnEditBegin, so changes the handler makes to the column or the cell take effect
    // in this very edit.
    PlaceEditor();
    // Set before the editor is shown and takes the focus, so the handlers that this triggers
    // already find it open.
    editorOpen_ = true;
    editor_->show();
    editor_->raise();
    editor_->Activate();
    return true;
}

void TCustomSuperGrid::PlaceEditor()
{
    if (readOnly_)
        return;
    const int col = Col();
    if (col >= columns_.Count()) {
        PrfStd().MessageBox(Tr(QStringLiteral("rsHianyzoOszlop=Hiányzó oszlop információ")), mtError, mbOK, 0);
        return;
    }
    const TSuperGridColumn& c = columns_[col];
    // The setters below can change the editor's text. Under this flag EditorTextChanged ignores
    // that; without it, the previous cell's text could be written into the new cell.
    placing_ = true;
    editor_->setObjectName(objectName().isEmpty() ? QStringLiteral("SuperGrid") : objectName());
    editor_->SetValueType(c.ValueType.isNull() ? QChar(u's') : c.ValueType);
    editor_->SetDateYearEnabled(c.DateYearEnabled);
    editor_->SetDateCenturyEnabled(c.DateCenturyEnabled);
    editor_->CodeArea = c.CodeArea;
    editor_->SetDropDownCount(c.DropDownCount + 1);
    editor_->SetDropDownSorted(c.DropDownSorted);
    editor_->SetEditColor(c.EditColor);
    editor_->SetEditEnabled(c.EditEnabled);
    // A 'y' value keeps the length the control has for it; the column's MaxLength applies to the
    // other types. The type has to be set before this test.
    if (editor_->ValueType() != u'y')
        editor_->SetMaxLength(c.MaxLength);
    editor_->SetPasswordChar(c.PasswordChar);
    editor_->SetUpDownIncrement(c.UpDownIncrement);
    editor_->SetValueDec(c.ValueDec);
    editor_->SetSeparator(c.Separator);
    editor_->SetValueMin(c.ValueMin);
    editor_->SetValueMax(c.ValueMax);
    editor_->SetItems(c.Items);
    // The text follows the type, decimals, limits and items that govern it, and the list's current
    // row follows the text, from which GetItemIndex works.
    editor_->SetText(Cell(col, Row()));
    editor_->PopupList()->setCurrentRow(editor_->GetItemIndex());
    editor_->SetUpDownEnabled(false);
    editor_->SetDropDownEnabled(false);
    editor_->SetUpDownEnabled(c.UpDownEnabled);
    editor_->SetDropDownEnabled(c.DropDownEnabled);
    editor_->SetDropDownBitmap(c.DropDownBitmap);
    placing_ = false;
    PositionEditor();
}

void TCustomSuperGrid::PositionEditor()
{
    const QRect rect = CellRect(Col(), Row());
    // An empty rectangle leaves the editor's geometry as it was.
    if (!rect.isEmpty())
        editor_->setGeometry(rect);
}

void TCustomSuperGrid::EditorTextChanged()
{
    // Lets through only what the user changed: texts set under placing_ came from the cell in the
    // first place.
    if (placing_ || readOnly_)
        return;
    const int col = Col();
    const int row = Row();
    const QString text = editor_->Text();
    // A change signal with the same text neither writes the cell nor fires OnTextChanged.
    if (Cell(col, row) == text)
        return;
    // Writes the cell directly and not through SetCell, since the editor already holds this text.
    SetCellText(col, row, text);
    FitRowHeight(row);
    if (OnTextChanged)
        OnTextChanged(col, row);
}

void TCustomSuperGrid::SetCell(int col, int row, const QString& text)
{
    SetCellText(col, row, text);
    FitRowHeight(row);
    // Keeps the editor in step when the current cell is written from code. OnTextChanged does not
    // fire for this, because placing_ is set, and an editor that already shows the text is left
    // alone.
    if (col == Col() && row == Row() && editor_->Text() != text) {
        placing_ = true;
        editor_->SetText(text);
        placing_ = false;
    }
}

void TCustomSuperGrid::BeginUpdate()
{
    // Only the outermost of nested calls turns painting off, and only its matching EndUpdate turns
    // it on again.
    if (updateLocks_++ == 0)
        setUpdatesEnabled(false);
}

void TCustomSuperGrid::EndUpdate()
{
    // A surplus call does nothing, so the count cannot drop below zero. The repaint shows what
    // changed while painting was off.
    if (updateLocks_ > 0 && --updateLocks_ == 0) {
        setUpdatesEnabled(true);
        viewport()->update();
    }
}
