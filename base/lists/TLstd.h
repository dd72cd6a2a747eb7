// The paged list behind every record browser and pick list. It never holds a
// whole table: it shows one page of records in its grid, keeps the position
// of the record of each visible row, and asks its descendant for records one
// at a time (first, last, next or previous, by position, by percentage).
// Columns come from a record description (RecLeir.h); order, filter and
// search are the descendant's (TBlstd over a record file).
//
// Window thread only.
#pragma once

#include "base/lists/RecLeir.h"

#include <QBrush>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QAbstractTableModel>
#include <QTableView>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class QAbstractButton;
class QFrame;
class QScrollBar;
class QTimer;
class TLstd;
class TScanInterrupt;

// What the grid shows: the list's page rows, read in place, so that a new
// page is one change notice rather than one per cell.
class TLstdModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TLstdModel(TLstd* list);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void SetShape(int rows, int columns, const QStringList& captions);
    void Refresh();

private:
    TLstd* list_;
    int rows_ = 0;
    int columns_ = 0;
    QStringList captions_;
};

// The inner grid: it hands its keys, characters and wheel turns to the list.
class TLstdGrid : public QTableView {
    Q_OBJECT
public:
    explicit TLstdGrid(TLstd* list);
    TLstdModel* Model() const { return model_; }
    int rowCount() const { return model_->rowCount(); }
    int columnCount() const { return model_->columnCount(); }
    QString HeaderText(int column) const
    {
        return model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    TLstd* list_;
    TLstdModel* model_;
};

class TLstd : public QWidget {
    Q_OBJECT
public:
    // Phases of OnLsFilter, each enabled by its member of FilterOptions.
    enum TFilterPhase : uint8_t { lsData = 1, lsHipos = 2, lsSelected = 3, lsOldItem = 4 };
    enum TFilterOption : unsigned { foFilter = 1, foHipos = 2, foSelected = 4, foOldItem = 8 };
    // Modes of GetRecDat and GetRec.
    enum TFetchMode : int { fmNext = 0, fmPrior = 1, fmFirst = 2, fmLast = 3, fmBuffer = 4 };
    enum TEndState : uint8_t { esNormal = 0, esNoData = 1, esEnd = 2 };
    enum TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scEndScroll };

    using TFilterEvent = std::function<bool(TLstd* sender, uint8_t lsFun)>;
    using TLsExitEvent = std::function<bool(TLstd* sender, uint8_t exCode)>;
    using TLsSelectIcon = std::function<void(TLstd* sender, int& imageIndex)>;
    using TLstdHintEvent = std::function<void(TLstd* sender, int col, int row, QString& hint)>;
    using TNotifyEvent = std::function<void(TLstd* sender)>;

    static constexpr int MaxRows = 100;
    static constexpr int DefaultRowHeight = 17;
    static constexpr int PlacementSize = 118;
    static constexpr int MaxCallerData = 640;

    explicit TLstd(QWidget* parent = nullptr);
    ~TLstd() override;

    // --- properties, set before Loaded() ---
    bool AutoClose = false;
    QPointer<QAbstractButton> ButtonPardon;
    QPointer<QAbstractButton> ButtonRendben;
    QPointer<QAbstractButton> ButtonKeres;
    int FixedRows = 1;  // 0 hides the caption row
    TRecLeirObj RecLeir;
    unsigned FilterOptions = 0;
    bool MultiSelect = false;
    QList<QIcon> Images;  // not empty: a leading icon column
    TFilterEvent OnLsFilter;
    TLsExitEvent OnLsExit;
    TLsSelectIcon OnLsSelectIcon;
    TNotifyEvent OnLsOK;
    TLstdHintEvent OnLsHint;
    TNotifyEvent OnChangeSelection;

    // --- state read and written by callers ---
    void* Buffer = nullptr;
    int32_t CurrentPos = 0;
    uint8_t ExitCode = 0;
    bool Modal = false;
    QPointer<QWidget> CallingForm;
    bool Ascending = true;
    std::set<int32_t> Selection;

    // Reads the description, lays out the grid and takes over the buttons.
    virtual void Loaded();
    // Binds the caller's record buffer and shows the list's form; an empty
    // list shows "A listában nincs adat" and opens nothing.
    virtual void Execute(void* buffer);

    // --- the data side, answered by descendants ---
    virtual int GetMaxRecords();
    // 0: a record is in Buffer; 2: no more in that direction; else an error.
    virtual uint8_t GetRecDat(int mode, int32_t pos);
    virtual int32_t GetPos();
    virtual bool GetDirect(int32_t& pos);
    virtual int GetScrollPos(int row);
    virtual int32_t SetByPercent(int value);
    virtual void Keres(QWidget* form, QChar ch);
    virtual void Sorrend(QObject* sender);
    virtual void Szuro(QObject* sender);
    // Bytes of the caller's record that the list reads and zeroes.
    virtual int RecordLength() const;

    // --- paging ---
    virtual void FirstPage();
    virtual void LastPage();
    void PageUp();
    void PageDown();
    bool ScrollUp(bool noFetch);
    bool ScrollDown(bool noFetch);
    void ShowFrom(int32_t pos, int mode);
    void ShowFromBack(int32_t pos, int mode);
    void RefreshData();
    void SelectRow(int row, bool setScroll);
    virtual void ScrollBarScroll(TScrollCode code, int& pos);

    virtual void Rendben(QObject* sender);
    void BtnRendbenClick();
    void BtnPardonClick();
    void BtnKeresClick();
    void ClearSelection();
    void OnNyomtatasClick();

    void FillRec(int row);
    bool GetRec(int32_t pos, int row, int mode, bool reposition);
    int LastErv() const;

    // Placement of the hosting form with the caller's own data (at most 640 bytes).
    virtual bool SaveToReg(const void* data, int size);
    virtual bool LoadFromReg(void* data, int size);

    // --- what callers and tests read ---
    TLstdGrid* Grid() const { return grid_; }
    QScrollBar* ScrollBar() const { return scrollBar_; }
    int RowCount() const { return rowCount_; }
    int HighlightedRow() const { return hiRow_; }
    bool RowValid(int row) const;
    int32_t RowPosition(int row) const;
    bool RowMarked(int row) const;
    QString CellText(int row, int column) const;  // column 1-based, as described
    uint8_t EndState() const { return endState_; }
    // True while a list fills its page.
    bool Filling() const { return fillDepth_ > 0; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Called between rejected records; false when the user stopped the search.
    bool PollScan();
    // The byte kept in the saved placement for descendants.
    virtual uint8_t PlacementByte() const { return 0; }
    virtual void SetPlacementByte(uint8_t) {}
    // The page is filled between BeginFill and EndFill; the last EndFill
    // ends a search the user may have stopped.
    void BeginFill();
    void EndFill();

private:
    friend class TLstdGrid;
    friend class TLstdModel;
    friend class TLstdSheetList;
    struct Row {
        int32_t Position = 0;
        bool Valid = false;
        bool Marked = false;
        int Image = -1;
        QStringList Cells;
    };

    int IconColumns() const { return Images.isEmpty() ? 0 : 1; }
    void ComputeRowCount();
    void PrepareColumnFormats();
    void ClearRows();
    void ZeroBuffer();
    void UpdateGrid();
    // Selects the highlighted row in the grid.
    void ShowHighlight();
    QStringList Captions() const;
    void SetHighlight(int row);
    void GridKey(QKeyEvent* event);
    void GridWheel(int delta);
    void GridClick(int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void HeaderClicked();
    void ToggleSelection(int row);
    void HintTick();

    TLstdGrid* grid_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
    QFrame* bevel_ = nullptr;
    QTimer* hintTimer_ = nullptr;
    QPoint lastMouse_;
    std::vector<Row> rows_;  // 1..MaxRows; element 0 unused
    int rowCount_ = 1;
    int hiRow_ = 1;
    // The grid row (0-based) the list last selected; -1 once the view's
    // selection changed otherwise.
    int shownRow_ = -1;
    int32_t lastHiPos_ = 0;
    uint8_t endState_ = esNormal;
    bool executing_ = false;
    bool loaded_ = false;
    Qt::KeyboardModifiers lastModifiers_;
    int fillDepth_ = 0;
    std::unique_ptr<TScanInterrupt> scan_;
    // The notation of the number columns, taken when the list is made.
    const TListNumberFormat numbers_;
    // The columns' formats, prepared for each fill: the description may be
    // read again between two pages.
    std::vector<TColumnFormat> columnFormats_;
};
