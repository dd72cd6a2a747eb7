/*
 * Turns two QLabel descendants into clickable text that reports through OnClick. In TLinkLabel the
 * accelerator, the keys and the mouse all end in Click(), which runs the handler and then takes
 * the focus. THotLabel has the mouse path alone and shows hovering through the underline of its
 * font. Both arm pressed_ on a left press and count a click when the left button is released
 * inside the label.
 */
#include "tools/kova/controls/LinkLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace kova {

TLinkLabel::TLinkLabel(QWidget* parent)
    : TLinkLabel(QString(), parent)
{
}

TLinkLabel::TLinkLabel(const QString& caption, QWidget* parent)
    : QLabel(caption, parent)
{
    // A tab stop; a click takes the focus only after OnClick.
    setFocusPolicy(Qt::TabFocus);
    // Its own buddy: the accelerator of the caption reaches the label.
    setBuddy(this);
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    setPalette(blue);
    setCursor(Qt::PointingHandCursor);
    resize(width(), 13);
}

void TLinkLabel::Click()
{
    if (OnClick)
        OnClick(this);
    // The handler may have disabled or hidden the label, so its state is read after the call.
    if (isEnabled() && isVisible() && focusPolicy() != Qt::NoFocus)
        setFocus(Qt::OtherFocusReason);
}

bool TLinkLabel::event(QEvent* event)
{
    // QLabel's own answer to the shortcut would be to focus the buddy without running OnClick, so
    // the event is taken here.
    if (event->type() == QEvent::Shortcut) {
        Click();
        return true;
    }
    return QLabel::event(event);
}

void TLinkLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect area = rect();
    painter.fillRect(area, palette().color(QPalette::Button));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = area;
        focus.backgroundColor = palette().color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    area.adjust(1, 0, -1, 0);
    Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    // A justified caption, or one without a horizontal flag, is drawn from the left.
    if (!(horizontal & (Qt::AlignRight | Qt::AlignHCenter)))
        horizontal = Qt::AlignLeft;
    const int flags = int(horizontal) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    // The patch behind the caption goes over the Button colour, so it is filled before the text;
    // the intersection keeps a long caption's patch within the area.
    const QRect textArea = painter.boundingRect(area, flags, text()).intersected(area);
    painter.fillRect(textArea, palette().color(QPalette::Window));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(area, flags, text());
}

void TLinkLabel::keyPressEvent(QKeyEvent* event)
{
    // The keypad modifier is not tested, so Enter on the number pad counts as plain.
    const bool plain = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    const int key = event->key();
    if (plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        Click();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TLinkLabel::mousePressEvent(QMouseEvent* event)
{
    // Pressing another button while the left one is held disarms the click.
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        Click();
}

void TLinkLabel::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    update();
}

void TLinkLabel::focusOutEvent(QFocusEvent* event)
{
    QLabel::focusOutEvent(event);
    update();
}

THotLabel::THotLabel(QWidget* parent)
    : THotLabel(QString(), parent)
{
}

THotLabel::THotLabel(const QString& caption, QWidget* parent)
    : QLabel(caption, parent)
{
    RemoveUnderline();
}

void THotLabel::SetUnderline(bool on)
{
    QFont shown = font();
    if (shown.underline() == on)
        return;
    shown.setUnderline(on);
    setFont(shown);
}

void THotLabel::RemoveUnderline()
{
    SetUnderline(false);
}

void THotLabel::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    SetUnderline(true);
}

void THotLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    RemoveUnderline();
}

void THotLabel::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void THotLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (!click)
        return;
    if (OnClick)
        OnClick(this);
    // The underline goes even if the mouse is still over the label; the next enterEvent brings it
    // back.
    RemoveUnderline();
}

} // namespace kova
