/*
 * Shows a period as a table with a row for each day, slot of a day or week, a date column at the
 * left and key columns filled from a list of dated items. The model and the delegate ask
 * GetCellInfo for a cell, which turns the row into a date and slot with RowDate and gathers the
 * matching items. Changes of period, slots, columns or items end in Changed, which resets the
 * model so that cells are asked for anew. Two hints serve the mouse: one for text too wide for its
 * column, one from a handler once the pointer rests.
 */
#include "base/grids/TTermGrid.h"

#include "base/helpers/WindowOps.h"
#include "base/helpers/WorkCalendar.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <cmath>

// The grid's cells as a table: the view's row r is the grid's row r + 1.
class TTermGridModel : public QAbstractTableModel {
public:
    explicit TTermGridModel(TTermGrid* grid)
        : QAbstractTableModel(grid)
        , grid_(grid)
    {
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : qMax(0, grid_->RowCount() - 1);
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : grid_->ColCount(); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return {};
        return grid_->GetCellInfo(index.column(), index.row() + 1, role == Qt::DisplayRole).Text;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return grid_->GetCellInfo(section, 0, true).Text;
    }
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    TTermGrid* grid_;
};

namespace {

class TTermGridDelegate : public QStyledItemDelegate {
public:
    explicit TTermGridDelegate(TTermGrid* grid)
        : QStyledItemDelegate(grid)
        , grid_(grid)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int col = index.column();
        const int row = index.row() + 1;
        const TTermGrid::TCellInfo info = grid_->GetCellInfo(col, row, true);
        const QRect cell = option.rect;
        QColor background = info.Color;
        QColor ink = Qt::black;
        if (col >= 1) {
            const QColor own = grid_->Columns().GetColor(col - 1);
            if (own.isValid())
                background = own;
            ink = ContrastColor(info.Color);
        } else
            background = grid_->palette().color(QPalette::Button);
        painter->fillRect(cell, background);
        const bool hasImage = info.ImageIndex >= 0 && info.ImageIndex < grid_->Images.size();
        if (!info.Text.isEmpty()) {
            if (col == 0) {
                QDate date;
                int slot = 0;
                // RowDate fills date and so has to come first. dayOfWeek counts from 1 for Monday,
                // which makes 6 and 7 the weekend.
                const bool weekend = grid_->RowDate(row, date, slot) && date.dayOfWeek() >= 6;
                ink = weekend ? Qt::red : Qt::black;
            }
            painter->setPen(ink);
            painter->drawText(cell.adjusted(hasImage ? 18 : 2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, info.Text);
        }
        if (col >= 1 && grid_->ClosesDay(row)) {
            painter->setPen(Qt::black);
            painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        }
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.rect = cell.adjusted(1, 1, -1, -1);
            grid_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, grid_);
        }
        if (hasImage)
            painter->drawPixmap(cell.topLeft() + QPoint(1, 1), grid_->Images.at(info.ImageIndex));
    }

private:
    TTermGrid* grid_;
};

int DaysBetween(const QDate& from, const QDate& to)
{
    return int(from.daysTo(to));
}

} // namespace

void TTermGridItems::Add(TTermGridItem item)
{
    // A key cut here still finds its column, as GetCellInfo asks whether the column's key begins
    // with the item's.
    item.ColumnKey.truncate(TTermGridItem::kKeyLength);
    item.Text.truncate(TTermGridItem::kTextLength);
    items_.push_back(item);
    grid_->Changed();
}

void TTermGridItems::Clear()
{
    items_.clear();
    grid_->Changed();
}

int TTermGridColumns::GetWidth(int index) const
{
    return grid_->columnWidth(index + 1);
}

void TTermGridColumns::SetWidth(int index, int width)
{
    grid_->setColumnWidth(index + 1, width);
}

void TTermGridColumns::Add(const QString& key, const QString& title, const QColor& color)
{
    // The three lists run in parallel, one entry per key column. The grid is widened to hold them
    // and the date column (2 keys need 3 columns) but not narrowed, here or in Clear.
    keys_.append(key);
    titles_.append(title);
    colors_.append(color);
    if (grid_->ColCount() < keys_.size() + 1)
        grid_->SetColCount(int(keys_.size()) + 1);
    grid_->Changed();
}

void TTermGridColumns::Clear()
{
    keys_.clear();
    titles_.clear();
    colors_.clear();
    grid_->Changed();
}

TTermGrid::TTermGrid(QWidget* parent)
    : QTableView(parent)
    , SlotCaptions({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})
    , items_(this)
    , columns_(this)
    , model_(new TTermGridModel(this))
    , start_(QDate::currentDate())
    , end_(start_.addMonths(1))
    , cutOffHint_(new QLabel(this, Qt::ToolTip))
{
    setModel(model_);
    setItemDelegate(new TTermGridDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(19);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Without tracking, move events come only while a button is held, and the cut-off hint would
    // not follow a free pointer.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    cutOffHint_->setAutoFillBackground(true);
    cutOffHint_->setBackgroundRole(QPalette::ToolTipBase);
    cutOffHint_->setForegroundRole(QPalette::ToolTipText);
    connect(&restTimer_, &QTimer::timeout, this, [this] {
        if (QApplication::activeWindow())
            RestTick(viewport()->mapFromGlobal(QCursor::pos()));
    });
    restTimer_.start(QApplication::doubleClickInterval());
    Recount();
    setColumnWidth(0, 90);
}


TTermGrid::~TTermGrid() = default;

void TTermGrid::SetStartDate(const QDate& date)
{
    start_ = date;
    calendar_.clear();
    LoadCalendar(QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0')), calendar_, false);
    Recount();
}

void TTermGrid::SetEndDate(const QDate& date)
{
    end_ = date;
    Recount();
}

void TTermGrid::SetSlotCount(int count)
{
    slots_ = count;
    // Existing captions are replaced by 1, 2, 3 and so on, so a caller's own have to be set after
    // the count. With 0 or -1 the list stays.
    if (count > 0) {
        SlotCaptions.clear();
        for (int slot = 1; slot <= count; ++slot)
            SlotCaptions.append(QString::number(slot));
    }
    Recount();
}

void TTermGrid::SetColCount(int count)
{
    colCount_ = qMax(1, count);
    Changed();
}

void TTermGrid::Recount()
{
    // An invalid or reversed period keeps the former row count, so start and end can be set one
    // after the other; the model is reset all the same.
    if (start_.isValid() && end_.isValid() && end_ >= start_) {
        // Both end dates count. Ten days give 31 rows with 3 slots, 11 with 0 and 2 with -1, where
        // 10 / 7 leaves one whole week; the extra one in each sum is the header.
        const int days = DaysBetween(start_, end_) + 1;
        if (slots_ >= 1)
            rowCount_ = 1 + days * slots_;
        else if (slots_ == 0)
            rowCount_ = 1 + days;
        else if (slots_ == -1)
            rowCount_ = 1 + days / 7;
    }
    Changed();
}

void TTermGrid::Changed()
{
    // A reset makes the header anew: the widths the user gave stay.
    QList<int> widths;
    for (int col = 0; col < horizontalHeader()->count(); ++col)
        widths.append(columnWidth(col));
    // The reset also clears the current cell and the selection. Columns that are new after it keep
    // the default width.
    model_->Reset();
    for (int col = 0; col < widths.size() && col < model_->columnCount(); ++col)
        setColumnWidth(col, widths.at(col));
}

// With 3 slots, row 5 is slot 2 of the second day: 4 / 3 is 1 day after the start and 4 % 3 + 1 is
// 2. With -1, row 3 is 14 days after the start. The end date is not looked at, so a row past the
// period still gets a date.
bool TTermGrid::RowDate(int row, QDate& date, int& slot) const
{
    slot = 0;
    if (row < 1)
        return false;
    if (slots_ >= 1) {
        date = start_.addDays((row - 1) / slots_);
        slot = (row - 1) % slots_ + 1;
        return true;
    }
    if (slots_ == 0) {
        date = start_.addDays(row - 1);
        return true;
    }
    if (slots_ == -1) {
        date = start_.addDays(7 * qint64(row - 1));
        return true;
    }
    return false;
}

bool TTermGrid::ClosesDay(int row) const
{
    QDate date;
    int slot = 0;
    // With 3 slots, rows 3, 6 and 9 close a day; without slots each dated row does.
    return RowDate(row, date, slot) && (slots_ < 1 || slot == slots_);
}

TTermGrid::TCellInfo TTermGrid::GetCellInfo(int col, int row, bool drawing) const
{
    TCellInfo info;
    info.Color = palette().color(QPalette::Base);
    if (row == 0) {
        if (col >= 1 && col - 1 < columns_.GetCount()) {
            info.Text = columns_.GetKey(col - 1);
            if (drawing && !columns_.GetTitle(col - 1).trimmed().isEmpty())
                info.Text = columns_.GetTitle(col - 1);
        }
        return info;
    }
    QDate date;
    if (!RowDate(row, date, info.Slot))
        return info;
    if (col == 0) {
        info.Text = date.toString(QStringLiteral("yyyy.MM.dd"));
        if (slots_ >= 1)
            info.Text += QStringLiteral(" / ") + SlotCaptions.value(info.Slot - 1);
        return info;
    }
    const QString columnKey = columns_.GetKey(col - 1).trimmed();
    int found = 0;
    for (int i = 0; i < items_.GetCount(); ++i) {
        const TTermGridItem item = items_.GetItem(i);
        // The item's key need only begin the column's: AB fits the columns AB and AB1, and a blank
        // key fits each column. Without slots the item's own slot is ignored.
        if (item.Date != date || (slots_ >= 1 && item.Slot != info.Slot)
            || !columnKey.startsWith(item.ColumnKey.trimmed()))
            continue;
        // Texts join in list order and the last valid colour wins, but the picture is the last
        // item's even if it has none. A in red with a picture, then B with neither, gives A B in
        // red without a picture. Several turns true at the second match.
        info.Text += item.Text + u' ';
        info.Color = item.Color.isValid() ? item.Color : info.Color;
        info.ImageIndex = item.ImageIndex;
        info.Several = ++found > 1;
    }
    info.Text = info.Text.trimmed();
    return info;
}

bool TTermGrid::SelectCell(int col, int row)
{
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, col, row, canSelect);
    return canSelect;
}

void TTermGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // setCurrentIndex below calls this method again; selecting_ lets that call pass without asking
    // the handler about the cell being returned to.
    if (!selecting_ && current.isValid() && !SelectCell(current.column(), current.row() + 1)) {
        selecting_ = true;
        setCurrentIndex(previous);
        selecting_ = false;
        return;
    }
    QTableView::currentChanged(current, previous);
}

void TTermGrid::ShowCutOffHint(QPoint point)
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid() || index.column() < 1) {
        cutOffHint_->hide();
        return;
    }
    const TCellInfo info = GetCellInfo(index.column(), index.row() + 1, false);
    // A picture adds 20 pixels: 75 of text beside one need 95, so the hint shows in a column 90
    // wide and stays hidden in one of 95.
    const int needed = fontMetrics().horizontalAdvance(info.Text) + (info.ImageIndex >= 0 ? 20 : 0);
    if (info.Text.isEmpty() || needed <= columnWidth(index.column())) {
        cutOffHint_->hide();
        return;
    }
    cutOffHint_->setText(info.Text);
    cutOffHint_->resize(fontMetrics().horizontalAdvance(info.Text) + 4, fontMetrics().height() + 2);
    cutOffHint_->move(viewport()->mapToGlobal(point + QPoint(10, 0)));
    cutOffHint_->show();
}

void TTermGrid::mouseMoveEvent(QMouseEvent* event)
{
    ShowCutOffHint(event->position().toPoint());
    QTableView::mouseMoveEvent(event);
}

void TTermGrid::leaveEvent(QEvent* event)
{
    cutOffHint_->hide();
    HideRestHint();
    QTableView::leaveEvent(event);
}

void TTermGrid::HideRestHint()
{
    delete restHint_;
    restHint_ = nullptr;
}

void TTermGrid::RestTick(QPoint point)
{
    const bool inside = viewport()->rect().contains(point);
    // The first tick at a new place only notes it and the next one there asks for the hint, so
    // with ticks of 400 ms it comes after 400 to 800 ms of rest. Once shown, restHint_ keeps it
    // from being made again; after an empty answer the handler is asked at the next tick too.
    if (point != lastPoint_ || !inside)
        HideRestHint();
    else if (!restHint_ && OnCellHint && window()->isActiveWindow() && focusPolicy() != Qt::NoFocus) {
        const QModelIndex index = indexAt(point);
        if (index.isValid()) {
            QString hint;
            OnCellHint(this, index.column(), index.row() + 1, hint);
            if (!hint.isEmpty()) {
                restHint_ = new QLabel(hint, this, Qt::ToolTip);
                restHint_->setAutoFillBackground(true);
                restHint_->setBackgroundRole(QPalette::ToolTipBase);
                restHint_->resize(fontMetrics().horizontalAdvance(hint) + 5, 16);
                restHint_->move(viewport()->mapToGlobal(point + QPoint(20, 20)));
                restHint_->show();
            }
        }
    }
    lastPoint_ = point;
}
