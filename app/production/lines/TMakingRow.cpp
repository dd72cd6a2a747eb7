/*
 * Draws a time chart with one bar to a row and one pixel to a minute, and lets the user select,
 * move, resize and reorder the bars by mouse and keyboard. Bars are kept in minutes and row order;
 * hOffset_ and vOffset_ turn them into viewport pixels for painting and hit testing alike. A
 * change goes into the item first, then the scroll ranges and the view follow, and then the
 * owner's event fires. Mouse dragging runs from press through move to release and shares its state
 * in dragMode_ and the down fields. Selection goes through SetItemIndex, apart from Clear, which
 * resets it.
 */
#include "app/production/lines/TMakingRow.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

TCustomMakingRow::TCustomMakingRow(QWidget* parent)
    : QAbstractScrollArea(parent), capacityColor_(QColor(0xA6, 0xCA, 0xF0)), makingRowColor_(QColor(0, 0, 0xFF)),
      color_(palette().color(QPalette::Base))
{
    // $F0CAA6 and $FF0000 are blue-green-red: sky blue and blue.
    setFocusPolicy(Qt::StrongFocus);
    setFont(QFont(QStringLiteral("Arial"), 8));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without tracking, moves arrive only while a button is held, and the cursor could not show
    // the zones of a bar beforehand.
    viewport()->setMouseTracking(true);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setSingleStep(1);
        bar->setPageStep(1);
    }
    UpdateScrollRanges();
}

TCustomMakingRow::~TCustomMakingRow() = default;

// The new bar becomes the selected one, so OnItemSelect fires with its index. It is in the list
// before that, and a handler can already read it.
void TCustomMakingRow::AddItem(int start, int length, const QString& caption, uint8_t kind)
{
    auto item = std::make_unique<TMakingRowItem>();
    item->Start = start;
    item->Length = length;
    item->Kind = kind;
    item->Caption = caption;
    // Count is taken before the bar is added, so the numbering starts at 0: the first unnamed
    // capacity becomes "Kapacitás0". Kinds from 2 on keep an empty caption.
    if (caption.isEmpty() && kind < 2)
        item->Caption = (kind == 0 ? QStringLiteral("Kapacitás") : QStringLiteral("Gyártósor")) + QString::number(Count());
    items_.push_back(std::move(item));
    UpdateScrollRanges();
    SetItemIndex(Count() - 1);
}

// Drops the bars and the selection without firing OnItemSelect. The scroll offsets stay where they
// are.
void TCustomMakingRow::Clear()
{
    items_.clear();
    itemIndex_ = -1;
    UpdateScrollRanges();
    Repaint();
}

// An index of -1 stands for the selected bar, as in the other item accessors. The result is -1
// when there is no such bar.
int TCustomMakingRow::ItemStart(int index) const
{
    index = index == -1 ? itemIndex_ : index;
    return index >= 0 && index < Count() ? Item(index).Start : -1;
}

int TCustomMakingRow::ItemLength(int index) const
{
    index = index == -1 ? itemIndex_ : index;
    return index >= 0 && index < Count() ? Item(index).Length : -1;
}

QString TCustomMakingRow::ItemCaption(int index) const
{
    index = index == -1 ? itemIndex_ : index;
    return index >= 0 && index < Count() ? Item(index).Caption : QString();
}

// Sets the start without firing OnItemMove, so an owner can correct a bar from its own handler
// without a loop. An index out of range is ignored.
void TCustomMakingRow::SetItemStart(int index, int start)
{
    index = index == -1 ? itemIndex_ : index;
    if (index < 0 || index >= Count())
        return;
    items_[size_t(index)]->Start = start;
    RefreshItem(itemIndex_);
}

void TCustomMakingRow::SetItemCaption(int index, const QString& caption)
{
    index = index == -1 ? itemIndex_ : index;
    if (index < 0 || index >= Count())
        return;
    items_[size_t(index)]->Caption = caption;
    RefreshItem(itemIndex_);
}

void TCustomMakingRow::SetItemIndex(int index)
{
    // Selecting the current bar again does nothing, so OnItemSelect reports real changes. There is
    // no way to deselect here, as negative indexes are ignored.
    if (index == itemIndex_ || index < 0 || index >= Count())
        return;
    itemIndex_ = index;
    ScrollIntoView(index);
    Repaint();
    Fire(OnItemSelect, index);
}

void TCustomMakingRow::SetHeaderHeight(int value)
{
    if (value != headerHeight_) {
        headerHeight_ = value;
        UpdateScrollRanges();
        Repaint();
    }
}

void TCustomMakingRow::SetRowHeight(int value)
{
    // Heights of 17 or less are ignored, which also keeps out a zero that paintEvent would divide
    // by.
    if (value > 17 && value != rowHeight_) {
        rowHeight_ = value;
        UpdateScrollRanges();
        Repaint();
    }
}

void TCustomMakingRow::SetRowSelect(bool value)
{
    if (value != rowSelect_) {
        rowSelect_ = value;
        Repaint();
    }
}

void TCustomMakingRow::SetHideSelection(bool value)
{
    if (value != hideSelection_) {
        hideSelection_ = value;
        Repaint();
    }
}

void TCustomMakingRow::SetCapacityColor(const QColor& value)
{
    if (value != capacityColor_) {
        capacityColor_ = value;
        Repaint();
    }
}

void TCustomMakingRow::SetMakingRowColor(const QColor& value)
{
    if (value != makingRowColor_) {
        makingRowColor_ = value;
        Repaint();
    }
}

void TCustomMakingRow::SetNameVisible(bool value)
{
    if (value != nameVisible_) {
        nameVisible_ = value;
        Repaint();
    }
}

void TCustomMakingRow::SetColor(const QColor& value)
{
    if (value != color_) {
        color_ = value;
        Repaint();
    }
}

// Returns the row under a viewport point, or -1, and the part hit: 1 the left edge, 2 the right
// edge, 3 the body, 0 the row beside the bar. The last needs both rowMode and rowSelect_. For a
// bar from 100 with length 50, minutes 100 to 102 give 1, 148 to 150 give 2 and those between give
// 3.
int TCustomMakingRow::HitTest(int x, int y, bool rowMode, int& zone) const
{
    zone = 0;
    const int gx = x + hOffset_;
    const int gy = y + vOffset_ - headerHeight_;
    for (int i = 0; i < Count(); ++i) {
        const TMakingRowItem& bar = Item(i);
        const bool onBar = bar.Start <= gx && gx <= bar.Start + bar.Length;
        // Both limits are inclusive, so a point on the border of two rows goes to the upper one,
        // which is tested first.
        if (!(onBar || (rowMode && rowSelect_)) || gy < i * rowHeight_ || gy > (i + 1) * rowHeight_)
            continue;
        // Kind 1 has no edge zones, so the mouse can move such a bar but not resize it.
        if (!onBar)
            zone = 0;
        else if (bar.Kind == 1)
            zone = 3;
        else if (gx <= bar.Start + 2)
            zone = 1;
        else if (gx >= bar.Start + bar.Length - 2)
            zone = 2;
        else
            zone = 3;
        return i;
    }
    return -1;
}

// Shifts the offsets just far enough to show the bar and returns whether they changed; repainting
// is left to the caller. A bar from 500 with length 100 in a view 400 wide at offset 0 moves the
// offset to 200.
bool TCustomMakingRow::ScrollIntoView(int index)
{
    if (index < 0 || index >= Count())
        return false;
    const TMakingRowItem& bar = Item(index);
    const int width = viewport()->width(), height = viewport()->height();
    const int h = hOffset_, v = vOffset_;
    if (width + hOffset_ < bar.Start + bar.Length)
        hOffset_ = bar.Start + bar.Length - width;
    // Tested after the right end, so a bar wider than the view shows its start.
    if (bar.Start < hOffset_)
        hOffset_ = bar.Start;
    if (index * rowHeight_ < vOffset_)
        vOffset_ = index * rowHeight_;
    if (height + vOffset_ < index * rowHeight_ + headerHeight_ + rowHeight_)
        vOffset_ = index * rowHeight_ + headerHeight_ + rowHeight_ - height;
    if (h == hOffset_ && v == vOffset_)
        return false;
    UpdateScrollRanges();
    return true;
}

void TCustomMakingRow::RefreshItem(int index)
{
    UpdateScrollRanges();
    // A changed offset moves everything, so the whole view is redrawn; otherwise the strip of the
    // one row is enough.
    if (ScrollIntoView(index) || index < 0 || index >= Count())
        Repaint();
    else
        viewport()->update(0, headerHeight_ + index * rowHeight_ - vOffset_, viewport()->width(), rowHeight_);
}

void TCustomMakingRow::UpdateScrollRanges()
{
    int end = 0;
    // The bars are in row order, not sorted by time, so the latest end has to be searched for.
    for (const auto& bar : items_)
        end = std::max(end, bar->Start + bar->Length);
    const int hMax = std::max(0, end - viewport()->width());
    const int vMax = std::max(0, Count() * rowHeight_ + headerHeight_ - viewport()->height());
    // The offsets may lie beyond the ranges while ScrollIntoView shows a bar.
    scrolling_ = true;
    // The guard set above matters here: a changed bar calls scrollContentsBy, which would read
    // both scroll bars back and overwrite vOffset_ before the vertical one has been set.
    horizontalScrollBar()->setRange(0, std::max(hMax, hOffset_));
    verticalScrollBar()->setRange(0, std::max(vMax, vOffset_));
    horizontalScrollBar()->setValue(hOffset_);
    verticalScrollBar()->setValue(vOffset_);
    scrolling_ = false;
}

// Takes over the offsets when the user scrolls. The pixels are not shifted but redrawn, because
// the time scale stays at the top while the rows move.
void TCustomMakingRow::scrollContentsBy(int, int)
{
    if (scrolling_)
        return;
    hOffset_ = horizontalScrollBar()->value();
    vOffset_ = verticalScrollBar()->value();
    Repaint();
}

void TCustomMakingRow::Repaint()
{
    viewport()->update();
}

void TCustomMakingRow::Fire(const TIndexEvent& event, int index)
{
    if (event)
        event(this, index);
}

QRect TCustomMakingRow::BarRect(int index) const
{
    const TMakingRowItem& bar = Item(index);
    const int top = headerHeight_ + index * rowHeight_ - vOffset_;
    const int x = bar.Start - hOffset_;
    // The corners are inclusive, so the bar covers Length + 1 pixels, matching the inclusive end
    // in HitTest. One pixel stays free above it.
    return QRect(QPoint(x, top + 1), QPoint(x + bar.Length, top + rowHeight_ - 1));
}

void TCustomMakingRow::paintEvent(QPaintEvent*)
{
    // The backing store of the viewport already draws off screen.
    QPainter painter(viewport());
    PaintScale(painter);
    // Set after the scale is drawn, so a row scrolled partly under it cannot paint over it.
    painter.setClipRect(QRect(0, headerHeight_, viewport()->width(), viewport()->height() - headerHeight_));
    const int first = vOffset_ / rowHeight_;
    // The extra row covers the one cut off at the bottom. With 270 pixels below the scale, rows of
    // 20 and an offset of 25, rows 1 to 15 are drawn. Rows past the last bar show an empty grid.
    const int last = first + (viewport()->height() - headerHeight_) / rowHeight_ + 1;
    for (int row = first; row <= last; ++row)
        PaintRow(painter, row);
    for (int row = first; row <= last; ++row)
        PaintBar(painter, row);
}

void TCustomMakingRow::PaintScale(QPainter& painter)
{
    const int width = viewport()->width();
    const QColor ink = palette().color(QPalette::Inactive, QPalette::WindowText);
    painter.fillRect(0, 0, width, headerHeight_, color_);
    painter.setPen(QPen(ink, 2));
    painter.drawLine(0, headerHeight_ - 1, width, headerHeight_ - 1);
    const QFontMetrics metrics(font());
    for (int x = 0; x < width; ++x) {
        const int minute = hOffset_ + x;
        // The tests go from coarse to fine, because a full hour also divides by 30 and 5. At
        // offset 50, pixel 10 is minute 60 and gets "1 Óra", pixel 40 is minute 90 and gets the
        // half-hour mark, and pixel 15 is minute 65 and gets the short one.
        if (minute % 60 == 0) {
            painter.setPen(QPen(ink, 2));
            painter.drawLine(x, headerHeight_ - 15, x, headerHeight_ - 1);
            painter.setPen(ink);
            painter.drawText(x, metrics.ascent(), QStringLiteral("%1 Óra").arg(minute / 60));
        } else if (minute % 30 == 0) {
            painter.setPen(QPen(ink, 1));
            painter.drawLine(x, headerHeight_ - 10, x, headerHeight_);
        } else if (minute % 5 == 0) {
            painter.setPen(QPen(ink, 1));
            painter.drawLine(x, headerHeight_ - 5, x, headerHeight_);
        }
    }
}

void TCustomMakingRow::PaintRow(QPainter& painter, int row)
{
    const int top = headerHeight_ + row * rowHeight_ - vOffset_;
    const int width = viewport()->width();
    painter.fillRect(0, top, width, rowHeight_, color_);
    painter.setPen(QPen(palette().color(QPalette::Inactive, QPalette::WindowText), 1, Qt::DotLine));
    // Uses the same minute arithmetic as the scale, so the dotted lines stand under the hour
    // marks.
    for (int x = 0; x < width; ++x)
        if ((hOffset_ + x) % 60 == 0)
            painter.drawLine(x, top, x, top + rowHeight_);
}

void TCustomMakingRow::PaintBar(QPainter& painter, int row)
{
    const bool selected = row == itemIndex_;
    const bool showSelection = !hideSelection_ || hasFocus();
    // The grid is left out where the selection colour will fill the whole row.
    if (!(rowSelect_ && selected && showSelection))
        PaintRow(painter, row);
    if (row < 0 || row >= Count())
        return;
    const TMakingRowItem& bar = Item(row);
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor face = palette().color(QPalette::Button);
    // With rowSelect_ the selection colours the row and the bar keeps its own colour; without it
    // the bar itself is coloured further down. Either way it is the highlight with focus, and
    // without focus the button colour, or nothing when hideSelection_ is set.
    if (rowSelect_ && selected) {
        const int top = headerHeight_ + row * rowHeight_ - vOffset_;
        if (hasFocus())
            painter.fillRect(0, top, viewport()->width(), rowHeight_, highlight);
        else if (!hideSelection_)
            painter.fillRect(0, top, viewport()->width(), rowHeight_, face);
    }
    QRect rect = BarRect(row);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    // Shrinks the area by the light and dark edge lines just drawn, so the fill leaves them
    // visible.
    rect.adjust(1, 1, -1, -1);
    QColor fill = bar.Kind == 0 ? capacityColor_ : makingRowColor_;
    if (!rowSelect_ && selected) {
        if (hasFocus())
            fill = highlight;
        else if (!hideSelection_)
            fill = face;
    }
    painter.fillRect(rect, fill);
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(bar.Caption);
    // A caption that does not fit inside the bar is left out, not cut. It is drawn in the
    // background colour.
    if (nameVisible_ && textWidth < rect.width()) {
        painter.setPen(color_);
        const int x = rect.left() + rect.width() / 2 - textWidth / 2 - 1;
        const int y = rect.top() + rect.height() / 2 - metrics.height() / 2 - 1;
        painter.drawText(x, y + metrics.ascent(), bar.Caption);
    }
}

void TCustomMakingRow::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges();
}

void TCustomMakingRow::mousePressEvent(QMouseEvent* event)
{
    QAbstractScrollArea::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    const QPoint point = event->position().toPoint();
    int zone = 0;
    const int hit = HitTest(point.x(), point.y(), true, zone);
    if (hit < 0)
        return;
    SetItemIndex(hit);
    // Beside the bar, in row selection, a click selects but starts no drag.
    if (zone == 0)
        return;
    // Drags are measured from these values at the press, not from the last move, so a bar held at
    // a limit meets the pointer again when it comes back.
    downX_ = point.x();
    downStart_ = Item(hit).Start;
    downRow_ = hit;
    downLength_ = Item(hit).Length;
    dragMode_ = zone;
}

void TCustomMakingRow::mouseMoveEvent(QMouseEvent* event)
{
    QAbstractScrollArea::mouseMoveEvent(event);
    // In read-only mode a press still selects, but no drag follows and the cursor does not change.
    if (readOnly_)
        return;
    const QPoint point = event->position().toPoint();
    if (dragMode_ == 0) {
        int zone = 0;
        const int hit = HitTest(point.x(), point.y(), false, zone);
        viewport()->setCursor(hit < 0 ? Qt::ArrowCursor : zone == 3 ? Qt::PointingHandCursor : Qt::SizeHorCursor);
        return;
    }
    if (itemIndex_ < 0)
        return;
    TMakingRowItem& bar = *items_[size_t(itemIndex_)];
    const int dx = point.x() - downX_;
    if (dragMode_ == 1) {
        // Pulling the left edge keeps the right end in place. A bar from 100 with length 50 pulled
        // 10 to the right becomes 110 with length 40, still ending at 150. The length stays at
        // least 1, and a start below 0 is not taken over.
        const int length = std::max(1, downLength_ - dx);
        if (length == bar.Length)
            return;
        const int start = bar.Start - (length - bar.Length);
        if (start >= 0) {
            bar.Start = start;
            bar.Length = length;
        }
        RefreshItem(itemIndex_);
        Fire(OnItemResize, itemIndex_);
        resized_ = true;
    } else if (dragMode_ == 2) {
        const int length = std::max(1, downLength_ + dx);
        if (length == bar.Length)
            return;
        bar.Length = length;
        RefreshItem(itemIndex_);
        Fire(OnItemResize, itemIndex_);
        resized_ = true;
    } else {
        const int start = std::max(0, downStart_ + dx);
        // Moves that change nothing, such as pushing on against 0, fire no event.
        if (start == bar.Start)
            return;
        bar.Start = start;
        RefreshItem(itemIndex_);
        Fire(OnItemMove, itemIndex_);
        moved_ = true;
    }
}

void TCustomMakingRow::mouseReleaseEvent(QMouseEvent* event)
{
    QAbstractScrollArea::mouseReleaseEvent(event);
    // The closing events fire once at the end of a drag, and not for a plain click, which leaves
    // both flags false.
    if (moved_)
        Fire(OnItemAfterMove, itemIndex_);
    if (resized_)
        Fire(OnItemAfterResize, itemIndex_);
    dragMode_ = 0;
    downRow_ = -1;
    moved_ = resized_ = false;
}

bool TCustomMakingRow::event(QEvent* event)
{
    // The arrows belong to the chart, not to the dialog's focus keys.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
            // Accepting the override makes Qt deliver the key as a key press and not use it for a
            // shortcut.
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

// A key stroke is a complete move, so both move events fire at once. There must be a selected bar;
// keyPressEvent checks this and keeps the start from going below 0.
void TCustomMakingRow::MoveSelected(int start)
{
    items_[size_t(itemIndex_)]->Start = start;
    RefreshItem(itemIndex_);
    Fire(OnItemMove, itemIndex_);
    Fire(OnItemAfterMove, itemIndex_);
}

void TCustomMakingRow::ResizeSelected(int length)
{
    items_[size_t(itemIndex_)]->Length = length;
    RefreshItem(itemIndex_);
    Fire(OnItemResize, itemIndex_);
    Fire(OnItemAfterResize, itemIndex_);
}

void TCustomMakingRow::Exchange(int to)
{
    const int from = itemIndex_;
    std::swap(items_[size_t(from)], items_[size_t(to)]);
    // The selection follows the moved bar. This fires OnItemSelect before OnItemReplace, and the
    // select handler already sees the new order.
    SetItemIndex(to);
    if (OnItemReplace)
        OnItemReplace(this, from, to);
}

void TCustomMakingRow::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
    if (itemIndex_ < 0)
        return;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const TMakingRowItem& bar = Item(itemIndex_);
    // Ctrl moves by an hour. Resizing with Shift ignores it and goes by one minute.
    const int step = ctrl ? 60 : 1;
    switch (key) {
    case Qt::Key_Left:
        if (readOnly_)
            return;
        if (shift && bar.Kind == 0)
            ResizeSelected(std::max(1, bar.Length - 1));
        else
            MoveSelected(std::max(0, bar.Start - step));
        return;
    case Qt::Key_Right:
        if (readOnly_)
            return;
        if (shift && bar.Kind == 0)
            ResizeSelected(bar.Length + 1);
        else
            MoveSelected(bar.Start + step);
        return;
    case Qt::Key_Up:
        if (shift && !readOnly_) {
            if (itemIndex_ > 0)
                Exchange(itemIndex_ - 1);
        } else {
            // Plain arrows wrap round at both ends, while an exchange with Shift stops there. In
            // read-only mode Shift has no effect here and the selection moves.
            SetItemIndex(itemIndex_ > 0 ? itemIndex_ - 1 : Count() - 1);
        }
        return;
    case Qt::Key_Down:
        if (shift && !readOnly_) {
            if (itemIndex_ < Count() - 1)
                Exchange(itemIndex_ + 1);
        } else {
            SetItemIndex(itemIndex_ < Count() - 1 ? itemIndex_ + 1 : 0);
        }
        return;
    }
}

// The selection colours depend on the focus, so gaining or losing it needs a redraw.
void TCustomMakingRow::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    Repaint();
}

void TCustomMakingRow::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    Repaint();
}
