// The drop-down list of the data-entry control: a popup window under (or
// above) the control that hands the chosen line back as the control's text.
#include "base/controls/TSuperIO.h"

#include "base/core/TPrfStdDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QToolTip>

namespace {
constexpr int MinimalLines = 3;
// Pixels the width changes by for one Ctrl+Left or Ctrl+Right.
constexpr int WidthStep = 10;
}

TPopUpListBox::TPopUpListBox(TCustomSuperIO* owner)
    : QListWidget(owner), owner_(owner)
{
    // As a child of the control the list would otherwise be shown inside it; the popup flag makes
    // it a window of its own that closes on a click elsewhere.
    setWindowFlags(Qt::Popup);
    setFrameShape(QFrame::Box);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lets mouseMoveEvent run with no button held, so the current line follows the mouse.
    setMouseTracking(true);
    setUniformItemSizes(true);
    hide();
}

// An empty list has a row hint of -1; the lower bound keeps the size sums positive.
int TPopUpListBox::LineHeight() const { return qMax(1, sizeHintForRow(0)); }

// Never narrower than when the list opened, never below three lines.
void TPopUpListBox::SizeTo(int width, int height)
{
    resize(qMax(openedWidth_, width), qMax(LineHeight() * MinimalLines + 4, height));
}

void TPopUpListBox::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int line = LineHeight();
    switch (event->key()) {
    case Qt::Key_Control:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held Enter repeats; only a fresh press chooses a line, and the repeats are swallowed.
        if (!event->isAutoRepeat())
            owner_->ListClick();
        return;
    case Qt::Key_Escape:
        hide();
        owner_->Activate();
        return;
    case Qt::Key_Right:
    case Qt::Key_Left:
        if (ctrl) {
            SizeTo(width() + (event->key() == Qt::Key_Right ? WidthStep : -WidthStep), height());
            return;
        }
        break;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (ctrl) {
            SizeTo(width(), height() + (event->key() == Qt::Key_Down ? line : -line));
            return;
        }
        break;
    default: break;
    }
    QListWidget::keyPressEvent(event);
}

void TPopUpListBox::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Control)
        unsetCursor();
    QListWidget::keyReleaseEvent(event);
}

void TPopUpListBox::mouseMoveEvent(QMouseEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // The event counts from the viewport, while the size to set is that of the whole list with
        // its frame.
        const QPoint at = viewport()->mapTo(this, event->position().toPoint());
        SizeTo(at.x(), at.y());
        return;
    }
    QListWidget::mouseMoveEvent(event);
    if (QListWidgetItem* item = itemAt(event->position().toPoint())) {
        setCurrentItem(item);
        if (fontMetrics().horizontalAdvance(item->text()) > viewport()->width())
            QToolTip::showText(event->globalPosition().toPoint(), item->text(), this);
    }
}

void TPopUpListBox::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    if (rect().contains(event->position().toPoint()))
        owner_->ListClick();
}

// Gives the focus back to the control however the list was closed, unless the control itself is no
// longer visible.
void TPopUpListBox::hideEvent(QHideEvent* event)
{
    QListWidget::hideEvent(event);
    if (owner_->isVisible())
        owner_->Activate();
}

void TCustomSuperIO::ButtonClick()
{
    Activate();
    if (!isEnabled())
        return;
    // The handler runs before the count is checked, so it may fill the list first; returning false
    // cancels the opening.
    if (OnDropDownClick && !OnDropDownClick(this))
        return;
    if (list_->count() == 0) {
        MessageBeep();
        return;
    }
    ShowList();
}

void TCustomSuperIO::ShowList()
{
    const int left = captionEnabled_ ? captionWidth_ : 0;
    const int listHeight = qMax(1, list_->sizeHintForRow(0)) * dropDownCount_ + 4;
    QPoint place = mapToGlobal(QPoint(left, height() + 1));
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
    // A list that would pass the bottom of the screen opens above instead: with its top at 900, a
    // height of 148 and the screen ending at 1039, 1048 is too low.
    if (screen.isValid() && place.y() + listHeight > screen.bottom())
        place.setY(mapToGlobal(QPoint(0, 0)).y() - listHeight - 1);
    list_->setGeometry(place.x(), place.y(), width() - left, listHeight);
    // SizeTo takes this as the least width while the list is open.
    list_->openedWidth_ = width() - left;
    list_->show();
    list_->activateWindow();
    list_->setFocus(Qt::PopupFocusReason);
    // Enter needs a current line, as ListClick does nothing without one.
    if (list_->currentRow() < 0)
        list_->setCurrentRow(0);
}

void TCustomSuperIO::ListClick()
{
    QListWidgetItem* item = list_->currentItem();
    if (!item)
        return;
    // The text is set before hiding, since hideEvent already activates the control.
    SetText(item->text());
    list_->hide();
    Activate();
    // Sent last, when the new text is in place and the list is closed.
    emit OnSelected();
}

void TCustomSuperIO::ListKeySearch(const QString& text)
{
    if (list_->count() == 0)
        return;
    if (list_->currentRow() < 0)
        list_->setCurrentRow(0);
    list_->keyboardSearch(text);
    // When nothing matches, the current line stays and its text is set again.
    if (QListWidgetItem* item = list_->currentItem())
        SetText(item->text());
}
