// The editing grid: a string grid whose columns are typed like data-entry
// controls and whose current cell is edited by one embedded data-entry
// control that takes the column's settings. In edit mode it reports rows
// that begin and end (added or changed) and cells that are entered and left,
// and any handler may keep the user where he is. Rows move to and from a
// block of fixed-length records; the clipboard takes and gives tab text.
//
// Browse mode (ReadOnly, the initial state) has no editor and no row or cell
// events. Row and cell events carry the cell being left (exits) or entered
// (entries), in grid coordinates (row 0 the header when there is one).
#pragma once

#include "base/controls/HotKeys.h"
#include "base/grids/TStringGrid.h"

#include <QColor>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QPainter;
class QStyleOptionViewItem;
class TCustomSuperGrid;
class TSuperGridEditor;
class TSuperIO;

class TSuperGridColumn {
public:
    explicit TSuperGridColumn(TCustomSuperGrid* grid) : grid_(grid) {}

    Qt::Alignment Alignment = Qt::AlignLeft;
    bool CodeArea = false;
    // A newly appended row takes this column's value from the row above.
    bool CopyCell = false;
    bool DateYearEnabled = false;
    bool DateCenturyEnabled = false;
    QString DropDownBitmap;
    int DropDownCount = 8;  // the editor shows one line more
    bool DropDownEnabled = false;
    bool DropDownSorted = false;
    QColor EditColor = Qt::white;
    // False: the column is shown or chosen from its drop-down, never typed into.
    bool EditEnabled = true;
    QStringList Items;
    int MaxLength = 0;  // not applied to dates
    int MaxWidth = 0;   // kept for the forms, not used by the grid
    int MinWidth = 0;
    QChar PasswordChar;
    // The column's field in a record: 1-based byte position (0: not
    // transferred) and byte size.
    int Position = 0;
    int Size = 1;
    bool Separator = false;
    bool UpDownEnabled = false;
    int UpDownIncrement = 1;
    int ValueDec = 0;
    int ValueMin = 0;
    int ValueMax = 100;
    // The editor's kind and the field type of the record transfer.
    QChar ValueType = u's';

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    int Width() const { return width_; }
    void SetWidth(int width);

private:
    TCustomSuperGrid* grid_;
    QString caption_;
    int width_ = 50;
};

class TSuperGridColumns {
public:
    explicit TSuperGridColumns(TCustomSuperGrid* grid) : grid_(grid) {}
    int Count() const { return static_cast<int>(columns_.size()); }
    TSuperGridColumn& operator[](int index) { return *columns_.at(static_cast<size_t>(index)); }
    const TSuperGridColumn& operator[](int index) const { return *columns_.at(static_cast<size_t>(index)); }
    int IndexOf(const TSuperGridColumn* column) const;
    // Raises "Nincs ennyi oszlop" when the grid has no column left for it.
    TSuperGridColumn& Add();
    void Clear();

private:
    friend class TCustomSuperGrid;
    TCustomSuperGrid* grid_;
    std::vector<std::unique_ptr<TSuperGridColumn>> columns_;
};

class TCustomSuperGrid : public TStringGrid, public TGridEditorOpener {
    Q_OBJECT
public:
    // F2 in the grid opens its editor.
    void OpenGridEditor() override { ShowEditor(true); }
    using TCellEvent = std::function<void(int col, int row)>;
    using TCellQuery = std::function<bool(int col, int row)>;
    // Called with the painter's pen and brush set for the cell, before it is filled.
    using TDrawCellEvent = std::function<void(QPainter& painter, int col, int row, const QRect& rect)>;

    explicit TCustomSuperGrid(QWidget* parent = nullptr);
    ~TCustomSuperGrid() override;

    TSuperGridColumns& Columns() { return columns_; }
    const TSuperGridColumns& Columns() const { return columns_; }
    // Adds columns up to the count or destroys the surplus ones.
    void SetColCount(int count);
    void SetFixedRows(int rows) override;
    void SetFixedCols(int cols) override;

    // Rows grow to fit their word-wrapped text.
    bool AutoRowHeight = false;
    // Cells that cannot be edited are drawn in grey.
    bool ReadOnlyGray = true;

    bool ReadOnly() const { return readOnly_; }
    // Leaving edit mode needs the current row to pass its leave check.
    void SetReadOnly(bool readOnly);

    void SetBtnNew(QAbstractButton* button);
    void SetBtnMod(QAbstractButton* button);
    void SetBtnDel(QAbstractButton* button);
    void SetBtnOK(QAbstractButton* button);

    TCellQuery OnNewBegin;   // false deletes the added row
    TCellQuery OnNewEnd;     // false keeps the user in the cell
    TCellEvent OnModBegin;
    TCellQuery OnModEnd;     // false keeps the user in the cell
    TCellEvent OnCellEnter;
    TCellQuery OnCellExit;   // false keeps the user in the cell
    TCellQuery OnTextChanged;
    TCellQuery OnDelRow;     // false keeps the row
    TCellQuery OnOK;         // false stays in edit mode
    TCellQuery OnEditBegin;  // false keeps the editor closed
    TCellEvent OnEditEnd;
    TCellEvent OnDropDownClick;
    TDrawCellEvent OnDrawCell;

    // Position -1 appends; else the row goes after that row. False when the
    // current row may not be closed or OnNewBegin refused the row.
    bool InsertRow(int position);
    void RemoveRow(int row);
    // Writes every data row into consecutive records of the buffer, which
    // holds capacity records; bytes no column covers keep what the buffer
    // held. Raises EBorvikaException, with the buffer untouched, when the
    // rows do not fit or a column's field lies outside the record.
    void SaveToBuffer(void* buffer, int capacity, int& count, int recordLength) const;
    void LoadFromBuffer(const void* buffer, int count, int recordLength);
    void ClearRows();
    QString GetCell(int col, int row) const { return Cell(col, row); }
    void SetCell(int col, int row, const QString& text);
    // The cell as drawn: a Separator column as a number with thousand separators.
    QString DisplayText(int col, int row) const;

    // True opens the editor on the current cell (never in browse mode);
    // false closes it. False when the editor stays as it was.
    bool ShowEditor(bool show);
    bool EditorOpen() const { return editorOpen_; }
    TSuperIO* Editor() const;
    // The checked move of the current cell: the leave check of the cell
    // being left, then the entry events of the new one.
    bool MoveTo(int col, int row);
    // Width above 0, not fixed, and an edit part, a drop-down or up-down buttons.
    bool IsEditableColumn(int col) const;

    void ClearSelectedCells();
    void CopyToClipboard() const;
    void CutToClipboard();
    void PasteFromClipboard();
    void BeginUpdate();
    void EndUpdate();

public slots:
    void BtnNewClick();
    void BtnModClick();
    void BtnDelClick();
    void BtnOKClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TSuperGridColumn;
    friend class TSuperGridColumns;
    friend class TSuperGridEditor;
    friend class TSuperGridDelegate;

    void ColumnsChanged();
    void ColumnChanged(int index);
    bool EditorKey(int key, Qt::KeyboardModifiers shift);
    void TypeIntoEditor(QKeyEvent* event);
    void NextCell();
    int EditableColumnFrom(int col, int step, bool wrap) const;
    bool LeaveCheck(int col, int row, int toRow, bool forced);
    void FireEntryEvents(int col, int row);
    bool CloseEditor();
    bool EditorHasFocus() const;
    void PlaceEditor();
    void PositionEditor();
    void EditorTextChanged();
    void FocusChanged(QWidget* old, QWidget* now);
    void GridEntered();
    void GridLeft();
    void FitRowHeight(int row);
    void CheckLayout(int recordLength) const;
    void PaintCell(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void BindButton(QPointer<QAbstractButton>& slot, QAbstractButton* button, void (TCustomSuperGrid::*handler)());

    TSuperGridColumns columns_;
    TSuperGridEditor* editor_;
    QPointer<QAbstractButton> btnNew_, btnMod_, btnDel_, btnOK_;
    bool readOnly_ = true;
    bool editorOpen_ = false;
    bool placing_ = false;
    bool justEntered_ = false;
    int quiet_ = 0;
    int updateLocks_ = 0;
    int lastCol_ = -1;
    int lastRow_ = -1;
    int addedRow_ = -1;  // the added row still open
    QPersistentModelIndex pressIndex_;
};

// The editing grid as the forms place it.
class TSuperGrid : public TCustomSuperGrid {
    Q_OBJECT
public:
    using TCustomSuperGrid::TCustomSuperGrid;
};
