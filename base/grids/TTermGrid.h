// A schedule grid: its rows are the days of a date range (or slots within
// each day, or weeks), its first column the date, and each further column
// collects the deadlines and appointments whose column key matches it, with
// their colours and pictures. A cell too narrow for its text shows it as a
// hint; resting on a cell asks the window for a hint of its own. The form
// placement keeps its column widths.
#pragma once

#include <QColor>
#include <QDate>
#include <QPixmap>
#include <QStringList>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <vector>

class QLabel;
class TTermGrid;
class TTermGridModel;

// One deadline or appointment: the cell of its day, slot and column.
struct TTermGridItem {
    QDate Date;
    int Slot = 1;            // within the day, from 1
    QString ColumnKey;       // at most 20 characters
    QColor Color;            // of the cell
    QString Text;            // at most 100 characters
    int ImageIndex = -1;     // in the grid's images; -1 for none

    static constexpr int kKeyLength = 20;
    static constexpr int kTextLength = 100;
};

class TTermGridItems {
public:
    explicit TTermGridItems(TTermGrid* grid)
        : grid_(grid)
    {
    }
    int GetCount() const { return int(items_.size()); }
    TTermGridItem GetItem(int index) const { return items_.at(std::size_t(index)); }
    // Key and text are cut to their lengths; the grid repaints.
    void Add(TTermGridItem item);
    void Clear();

private:
    TTermGrid* grid_;
    std::vector<TTermGridItem> items_;
};

class TTermGridColumns {
public:
    explicit TTermGridColumns(TTermGrid* grid)
        : grid_(grid)
    {
    }
    int GetCount() const { return keys_.size(); }
    // Empty beyond the columns there are.
    QString GetKey(int index) const { return index >= 0 && index < colors_.size() ? keys_.value(index) : QString(); }
    QString GetTitle(int index) const { return titles_.value(index); }
    // No colour (invalid) beyond them.
    QColor GetColor(int index) const { return colors_.value(index); }
    int GetWidth(int index) const;
    void SetWidth(int index, int width);
    // A data column: its key (the header unless the title is not blank),
    // its title and its colour (invalid for none). The grid grows to hold it.
    void Add(const QString& key, const QString& title = QString(), const QColor& color = QColor());
    void Clear();

private:
    TTermGrid* grid_;
    QStringList keys_;
    QStringList titles_;
    QList<QColor> colors_;
};

class TTermGrid : public QTableView {
    Q_OBJECT
public:
    // The window's hint of the resting mouse for a cell; it may change text.
    using TCellHint = std::function<void(TTermGrid* sender, int col, int row, QString& hint)>;
    using TSelectCell = std::function<void(TTermGrid* sender, int col, int row, bool& canSelect)>;

    struct TCellInfo {
        QString Text;
        int ImageIndex = -1;
        bool Several = false;
        QColor Color;
        int Slot = 0;
    };

    explicit TTermGrid(QWidget* parent = nullptr);
    ~TTermGrid() override;

    QDate StartDate() const { return start_; }
    // Reads the work calendar of the date's year.
    void SetStartDate(const QDate& date);
    QDate EndDate() const { return end_; }
    void SetEndDate(const QDate& date);
    // Slots per day; 0 one row per day, -1 one row per week.
    int SlotCount() const { return slots_; }
    void SetSlotCount(int count);
    QStringList SlotCaptions;

    // Rows and columns as the grid counts them: row 0 is the header,
    // column 0 the date.
    int RowCount() const { return rowCount_; }
    int ColCount() const { return colCount_; }
    void SetColCount(int count);

    TTermGridItems& Items() { return items_; }
    TTermGridColumns& Columns() { return columns_; }
    QList<QPixmap> Images;
    TCellHint OnCellHint;
    TSelectCell OnSelectCell;

    // The day (and slot, from 1; 0 without slots) of a data row; false for
    // a row without a date.
    bool RowDate(int row, QDate& date, int& slot) const;
    TCellInfo GetCellInfo(int col, int row, bool drawing) const;
    // True when the row is the last slot of its day.
    bool ClosesDay(int row) const;
    bool SelectCell(int col, int row);
    // The work calendar of the start date's year (empty when it was missing).
    const QByteArray& Calendar() const { return calendar_; }

    // The hint of a cut-off cell, shown while the mouse is over it.
    QLabel* CutOffHint() const { return cutOffHint_; }
    QLabel* RestHint() const { return restHint_; }
    // One tick of the resting-mouse timer, at the point of the viewport.
    void RestTick(QPoint point);

    void Changed();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void Recount();
    void ShowCutOffHint(QPoint point);
    void HideRestHint();

    TTermGridItems items_;
    TTermGridColumns columns_;
    TTermGridModel* model_;
    QDate start_;
    QDate end_;
    int slots_ = 3;
    int rowCount_ = 1;
    int colCount_ = 2;
    QByteArray calendar_;
    QLabel* cutOffHint_;
    QLabel* restHint_ = nullptr;
    QTimer restTimer_;
    QPoint lastPoint_;
    bool selecting_ = false;
};
