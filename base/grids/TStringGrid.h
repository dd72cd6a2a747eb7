// The string grid the editing grids stand on: a table of texts addressed as
// the system's grids address them, column and row from 0 with the fixed rows
// counted, so row 0 is the header when the grid has a fixed row. One fixed
// row is the table's header; fixed columns are leading columns that are
// never current, never edited and drawn like the header.
//
// The data cells' texts are the grid's own, held row by row beside the
// table's rows: a cell has no item of the table, the grids' delegates draw
// from Cell, and a text set tells the views through the table's model as an
// item's would (cellChanged and the model's dataChanged; no itemChanged).
// The header row's texts are the table's header items.
#pragma once

#include <QElapsedTimer>
#include <QFont>
#include <QTableWidget>

#include <cstdint>
#include <vector>

class TStringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TStringGrid(QWidget* parent = nullptr);
    ~TStringGrid() override;

    int FixedRows() const { return fixedRows_; }
    // 0 or 1: the header row.
    virtual void SetFixedRows(int rows);
    int FixedCols() const { return fixedCols_; }
    virtual void SetFixedCols(int cols);
    int RowCount() const { return rowCount() + fixedRows_; }
    // Never fewer than one data row.
    void SetRowCount(int rows);
    int ColCount() const { return columnCount(); }
    int DataRowCount() const { return rowCount(); }
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int height);

    int Row() const;
    int Col() const;
    QString Cell(int col, int row) const;
    void SetCellText(int col, int row, const QString& text);
    // Many cells set at once (a grid filled from a file): between the two
    // the views hear of no single cell, EndFill tells them of all at once.
    // Rows are neither added nor removed in between.
    void BeginFill();
    void EndFill();
    // A number a data row carries beside its texts (an item grid hangs the
    // handle of the row's companion on it): held with the row's cells, so it
    // moves with the row; 0 when none.
    uint32_t RowObject(int row) const;
    void SetRowObject(int row, uint32_t value);
    // A row drawn in bold (a total row): held with the row's cells, so it
    // moves and goes with the row.
    bool RowBold(int row) const;
    void SetRowBold(int row, bool bold);
    // The font the grids' painters draw the row's cells in.
    QFont RowFont(int row) const;
    // The cell's place in the viewport; empty for the header.
    QRect CellRect(int col, int row) const;
    int TopRow() const;
    int LastVisibleRow() const;
    bool IsDataCell(int col, int row) const;
    // Typing in browse mode moves to the next row whose cell in the current
    // column begins with what was typed, as the table did over its items.
    void keyboardSearch(const QString& search) override;

protected:
    // Makes the cell current without any check (the grids' own checks ran).
    void PlaceCurrent(int col, int row);
    // Where an arrow, page, Home or End key would take the current cell.
    QModelIndex TargetOfKey(int key, Qt::KeyboardModifiers modifiers);
    int TableRow(int row) const { return row - fixedRows_; }
    int GridRow(int tableRow) const { return tableRow + fixedRows_; }

private:
    struct TRowCells {
        QList<QString> Texts;  // one per column
        uint32_t Object = 0;
        bool Bold = false;
    };
    // Keeps the rows' cells beside the table's rows and columns as they come and go.
    void TrackCells();
    TRowCells NewRow() const { return {QList<QString>(columnCount()), 0, false}; }

    std::vector<TRowCells> cells_;  // one per data row
    QString typed_;
    QElapsedTimer lastTyped_;
    int fixedRows_ = 1;
    int fixedCols_ = 0;
    bool wasBlocked_ = false;
};
