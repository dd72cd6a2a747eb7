// The record item grid of the item windows: its columns come from a record
// description, it edits the records of one block of fixed-length records in
// place with a plain in-place editor, and it works in three modes (browse,
// new row, modify) whose events the window answers. The standard buttons and
// menu items placed beside it are taken over by the grid.
//
// The block given to Execute holds a capacity of records: the grid never
// holds more rows than that, so writing the rows back stays inside it.
#pragma once

#include "base/grids/TStringGrid.h"
#include "base/lists/RecLeir.h"

#include <QLineEdit>
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QAbstractButton;
class QAction;
class TXGrid;

// The grid's in-place editor; the grid sees its keys first.
class TXGridInplaceEdit : public QLineEdit {
    Q_OBJECT
public:
    TXGridInplaceEdit(TXGrid* grid, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TXGrid* grid_;
};

class TXGrid : public TStringGrid {
    Q_OBJECT
public:
    enum TMode { mdBrowse = 0, mdNewRow = 1, mdModify = 2 };
    using TCellEvent = std::function<void(int col, int row)>;
    using TCellQuery = std::function<bool(int col, int row)>;
    using TNotify = std::function<void()>;

    explicit TXGrid(QWidget* parent = nullptr);
    ~TXGrid() override;

    // Setting the description as a whole lays out the columns.
    void SetRecLeir(const QList<TRecLeirColumn>& columns);
    // The described columns of a record description (RECLEIRO.DAT).
    void SetRecLeir(const TRecLeirObj& description);
    const QList<TRecLeirColumn>& RecLeir() const { return recLeir_; }

    void SetButtonLista(QAbstractButton* button);
    void SetButtonUj(QAbstractButton* button);
    void SetButtonModos(QAbstractButton* button);
    void SetButtonPardon(QAbstractButton* button);
    void SetButtonTorol(QAbstractButton* button);
    void SetMenuLista(QAction* item);
    void SetMenuUj(QAction* item);
    void SetMenuModos(QAction* item);
    void SetMenuTorol(QAction* item);

    // Deleting the only row ends the editing instead of leaving an empty row.
    bool NullExit = false;
    // Rows may be added, changed and deleted.
    bool Editable = false;
    // The List button and menu item are enabled in these columns.
    std::array<bool, 129> ListColumns{};
    // 2 after Esc in browse mode; windows set 1 and read it back.
    uint8_t CloseState = 0;
    int Mode() const { return mode_; }

    TCellEvent OnLista;
    TCellEvent OnFelvBegin;
    TCellQuery OnFelvEnd;     // false keeps the user in the added row
    TNotify OnFelvPardon;     // the added row was given up (Esc)
    TCellEvent OnModosBegin;
    TCellQuery OnModosEnd;    // false keeps the user in the row
    TCellEvent OnMezoEnter;
    TCellQuery OnMezoExit;    // false keeps the user in the cell
    TNotify OnPardon;
    TNotify OnNezegetBegin;
    TNotify OnNezegetEnd;
    TCellQuery OnDelRow;      // false keeps the row

    // Binds the block of capacity records of recordLength bytes, count of
    // them filled. Raises EBorvikaException when count exceeds the capacity
    // or a column's field lies outside the record.
    virtual void Execute(void* buffer, int count, bool editable, int recordLength, int capacity);
    void FillGrid(int count);
    // Writes every data row back into consecutive records of the block.
    void FillVar();
    // Leaves the first count records as FillGrid(count) and FillVar() would,
    // each shown field through its cell text, without touching the cells.
    void RoundTripVar(int count);
    void Nezeget();
    void Modosit(int mode);
    // False when the added row may not end or the block is full.
    bool UjSor();
    void DelSor();
    void Escape();
    void ElsoSor();
    // Browse mode, every column a tab stop, the cursor on the first data cell.
    // (Qt's own reset() belongs to the view's model handling.)
    void Reset();
    // Moves the cursor there once the events in hand are done.
    void SetCellPos(int col, int row);
    virtual void Rendben() {}

    bool TabStop(int col) const;
    void SetTabStop(int col, bool tabStop);
    // The checked cell change of the edit modes (a plain move in browse mode).
    bool MoveTo(int col, int row);
    QString DisplayText(int col, int row) const;
    // A number column takes only what a number is typed with.
    bool CellAcceptsChar(int col, QChar c) const;
    QLineEdit* InplaceEditor() const;

public slots:
    void ListaClick();
    void UjClick();
    void ModosClick();
    void PardonClick();
    void TorolClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class TXGridInplaceEdit;
    friend class TXGridDelegate;

    bool GridKey(QKeyEvent* event);
    bool SelectCell(int col, int row, bool movingLeft);
    int NearestTabStop(int col, bool backwards) const;
    int FirstTabStop() const;
    void MoveBack();
    void ShowEditorOnCurrent();
    void EnterNewRow(int row);
    void RemoveDataRow(int row);
    void EnableButtons();
    void FocusChanged(QWidget* old, QWidget* now);
    void CheckLayout(int recordLength) const;

    // Keeps each row's state beside it as rows come and go.
    void TrackRowStates();
    // The bytes of the record's shown fields, one after the other: all that
    // a row's texts are read from and written to.
    QByteArray FieldBytes(const uint8_t* record) const;
    // Whether the record's shown fields are these bytes (as FieldBytes gives).
    bool FieldsAre(const uint8_t* record, const QByteArray& bytes) const;

    // A data row's cells against the block: whether they still show what
    // the last fill wrote (no text changed since), the fields they were
    // filled from, and the fields FillVar last gave back from them.
    struct TRowState {
        bool AsFilled = false;
        QByteArray FilledFrom;
        QByteArray GivenBack;
    };

    QList<TRecLeirColumn> recLeir_;
    // Where the shown fields lie in a record, in column order.
    struct TFieldSpan {
        int Offset;
        int Size;
    };
    std::vector<TFieldSpan> fieldSpans_;
    bool fieldsApart_ = true;  // no two columns' fields share a byte
    std::vector<TRowState> rowStates_;  // one per data row
    bool filling_ = false;
    QList<bool> tabStops_;
    TXGridInplaceEdit* editor_;
    QPointer<QAbstractButton> btnLista_, btnUj_, btnModos_, btnPardon_, btnTorol_;
    QPointer<QAction> menuLista_, menuUj_, menuModos_, menuTorol_;
    int mode_ = mdBrowse;
    void* buffer_ = nullptr;
    int recordLength_ = 0;
    int capacity_ = 0;
    int lastCol_ = -1;
    int lastRow_ = -1;
    int addedRow_ = -1;      // the added row not yet confirmed
    int confirmedRow_ = -1;  // the last added row whose end was accepted
    bool placing_ = false;
};
