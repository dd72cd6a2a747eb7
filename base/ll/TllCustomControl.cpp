/*
 * Ties the scroll bars, frame, automatic height and hover state of a drawn control together. User
 * actions on a bar go through OnBarAction to the virtual ScrollStep, which turns them into a new
 * position in the descendant's own units. UpdateScrollBars works the other way: it takes the
 * ranges from the descendant and reads the position back from the bars.
 */
#include "base/ll/TllCustomControl.h"

#include <QApplication>
#include <QEnterEvent>
#include <QScrollBar>
#include <QStyle>

TllCustomControl::TllCustomControl(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Moves reach the viewport, so it needs tracking of its own to report them with no button
    // pressed.
    viewport()->setMouseTracking(true);
    setBackgroundRole(QPalette::Button);
    viewport()->setBackgroundRole(QPalette::Button);
    viewport()->setAutoFillBackground(true);
    SetBorderStyle(bsSingle);
    // During this constructor virtual calls stay in this class, so a descendant's scroll range is
    // not asked for yet.
    SetScrollBars(ssNone);
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { OnBarAction(sbHorizontal, action); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { OnBarAction(sbVertical, action); });
}

void TllCustomControl::SetAutoSize(bool value)
{
    autoSize_ = value;
    ApplyAutoHeight();
}

void TllCustomControl::SetBorderStyle(TBorderStyle value)
{
    borderStyle_ = value;
    setFrameShape(value == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
    setFrameShadow(QFrame::Sunken);
    ApplyAutoHeight();
}

void TllCustomControl::SetScrollBars(TScrollStyle value)
{
    scrollBars_ = value;
    const bool horz = value == ssHorizontal || value == ssBoth;
    const bool vert = value == ssVertical || value == ssBoth;
    setHorizontalScrollBarPolicy(horz ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vert ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    ApplyAutoHeight();
    UpdateScrollBars();
}

void TllCustomControl::SetKeepArrowsEnabled(bool value)
{
    keepArrows_ = value;
    UpdateScrollBars();
}

// A single-bordered control with AutoSize keeps the height of its font's text
// plus the frame, as the system's edits do.
void TllCustomControl::ApplyAutoHeight()
{
    if (!autoSize_ || borderStyle_ != bsSingle)
        return;
    // A text height of 16 with a frame of 1 gives 16 + 8 = 24; a style reporting no frame counts
    // as 1.
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    setFixedHeight(fontMetrics().height() + qMax(1, border) * 8);
}

void TllCustomControl::SetScrollPosition(int x, int y)
{
    if (position_ == QPoint(x, y))
        return;
    // Stored as given, while setValue limits the bar to its current range; the two agree again
    // after UpdateScrollBars. setValue raises no actionTriggered, so OnBarAction is not entered
    // from here.
    position_ = QPoint(x, y);
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
    Repaint();
}

void TllCustomControl::UpdateScrollBars()
{
    if (!parentWidget())
        return;
    const auto update = [this](QScrollBar* bar, int maximum, bool shown) {
        // With nothing to scroll, a shown bar is disabled unless its arrows are to be kept; a
        // disabled bar gets the range 0 to 1, an enabled one 0 to 0.
        if (maximum == 0) {
            const bool disable = shown && !keepArrows_;
            bar->setEnabled(!disable);
            bar->setRange(0, disable ? 1 : 0);
        } else {
            bar->setEnabled(true);
            bar->setRange(0, maximum);
        }
    };
    update(horizontalScrollBar(), GetHorzScrollMax(), scrollBars_ == ssHorizontal || scrollBars_ == ssBoth);
    update(verticalScrollBar(), GetVertScrollMax(), scrollBars_ == ssVertical || scrollBars_ == ssBoth);
    // Read back last: a descendant's maximum may depend on the old position, and setRange may have
    // pulled a value down, as from 7 to 4 when the maximum falls to 4.
    position_ = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void TllCustomControl::ScrollStep(TScrollBarKind bar, TScrollCode code, int& position)
{
    if (OnScrollStep) {
        OnScrollStep(this, bar, position, code);
        return;
    }
    position += (code == scLineUp || code == scPageUp) ? -1 : 1;
}

void TllCustomControl::OnBarAction(TScrollBarKind kind, int action)
{
    QScrollBar* bar = kind == sbHorizontal ? horizontalScrollBar() : verticalScrollBar();
    int position = kind == sbHorizontal ? position_.x() : position_.y();
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: ScrollStep(kind, scLineUp, position); break;
    case QAbstractSlider::SliderSingleStepAdd: ScrollStep(kind, scLineDown, position); break;
    case QAbstractSlider::SliderPageStepSub: ScrollStep(kind, scPageUp, position); break;
    case QAbstractSlider::SliderPageStepAdd: ScrollStep(kind, scPageDown, position); break;
    // Dragging takes the slider's own place and bypasses ScrollStep.
    case QAbstractSlider::SliderMove: position = bar->sliderPosition(); break;
    default: return;
    }
    position = qMax(0, position);
    // Qt has already moved the slider by its own step but not yet set the value, so this replaces
    // that step: from 4, a ScrollStep of 3 gives 7 where the bar had 5.
    bar->setSliderPosition(position);
    if (kind == sbHorizontal)
        position_.setX(position);
    else
        position_.setY(position);
    Repaint();
}

void TllCustomControl::MouseEnter(Qt::KeyboardModifiers shift, QPoint point)
{
    // Runs before hovered_ changes, so in the handler IsHovered still tells the state before the
    // event.
    if (OnMouseHover)
        OnMouseHover(this, shift, point.x(), point.y());
    hovered_ = true;
    Repaint();
}

void TllCustomControl::MouseLeave(Qt::KeyboardModifiers shift, QPoint point)
{
    if (OnMouseHover)
        OnMouseHover(this, shift, point.x(), point.y());
    hovered_ = false;
    Repaint();
}

void TllCustomControl::enterEvent(QEnterEvent* event)
{
    QAbstractScrollArea::enterEvent(event);
    MouseEnter(QApplication::keyboardModifiers(), event->position().toPoint());
}

void TllCustomControl::leaveEvent(QEvent* event)
{
    QAbstractScrollArea::leaveEvent(event);
    // A leave event carries no position, so the cursor's is mapped into this control.
    MouseLeave(QApplication::keyboardModifiers(), mapFromGlobal(QCursor::pos()));
}

void TllCustomControl::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    Repaint();
    // Ranges can depend on the viewport's size, so they are taken after the resize.
    UpdateScrollBars();
}

void TllCustomControl::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    Repaint();
    UpdateScrollBars();
}

void TllCustomControl::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    Repaint();
}
