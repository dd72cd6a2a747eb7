/*
 * Lays out, paints and closes two group-box panels. Both paint handlers draw everything themselves
 * and do not call QGroupBox's, so the style's own frame and title do not appear. In THuBox,
 * showHeader_ decides the button's visibility, the painting and ClientRect(), which
 * ApplyClientRect() turns into contents margins. A click on either button runs CloseClicked(),
 * where OnBoxHide can refuse the hide.
 */
#include "base/ll/TllBoxes.h"

#include "base/ll/StandardIcons.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

namespace {

// The inherited client area of a group box: inside its border, below the
// caption line.
constexpr int kInheritedTop = 18;
constexpr int kInheritedBorder = 2;

// The icon is 4 pixels smaller than the button each way, so 15 × 13 gives 11 × 9. NoFocus keeps a
// click from taking the keyboard focus.
QToolButton* FlatCloseButton(QWidget* box, QSize size)
{
    auto* button = new QToolButton(box);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(StandardIcon(QStyle::SP_TitleBarCloseButton));
    button->setIconSize(size - QSize(4, 4));
    button->setFixedSize(size);
    return button;
}

} // namespace

THuBox::THuBox(QWidget* parent)
    : QGroupBox(parent)
    , closeButton_(FlatCloseButton(this, QSize(15, 13)))
{
    closeButton_->move(width() - 18, 3);
    connect(closeButton_, &QToolButton::clicked, this, &THuBox::CloseClicked);
    ApplyClientRect();
}

void THuBox::SetCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void THuBox::SetShowHeader(bool value)
{
    showHeader_ = value;
    closeButton_->setVisible(value);
    ApplyClientRect();
    update();
}

void THuBox::SetHeaderBorder(bool value)
{
    headerBorder_ = value;
    update();
}

// With the header, a 200 × 100 box gives (0, 20) to (199, 99): the border is handed back at the
// sides and bottom, and the top drops from 18 to 20. Without it the area is (2, 3) to (197, 97).
QRect THuBox::ClientRect() const
{
    const QRect inherited = rect().adjusted(kInheritedBorder, kInheritedTop, -kInheritedBorder, -kInheritedBorder);
    if (showHeader_)
        return inherited.adjusted(-2, 2, 2, 2);
    return inherited.adjusted(0, -15, 0, 0);
}

void THuBox::ApplyClientRect()
{
    const QRect client = ClientRect();
    setContentsMargins(client.left(), client.top(), width() - 1 - client.right(), height() - 1 - client.bottom());
}

// The button stays at the right in both layout directions, so right-to-left text must stop before
// it too: at width 200 the button starts at 182 and the caption ends at 181.
QRect THuBox::CaptionRect() const
{
    const int right = showHeader_ ? closeButton_->x() : width();
    if (layoutDirection() == Qt::RightToLeft)
        return QRect(QPoint(0, 3), QPoint(qMin(width() - 8, right) - 1, kHeaderHeight - 1));
    return QRect(QPoint(8, 3), QPoint(right - 1, kHeaderHeight - 1));
}

void THuBox::CloseClicked()
{
    bool allow = true;
    if (OnBoxHide)
        OnBoxHide(this, allow);
    if (allow)
        hide();
}

void THuBox::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    closeButton_->move(width() - 18, 3);
    ApplyClientRect();
}

void THuBox::contextMenuEvent(QContextMenuEvent* event)
{
    if (PopupMenu && event->pos().y() < kHeaderHeight)
        PopupMenu->popup(event->globalPos());
    // Accepted even when no menu opens, so the click does not travel on to the parent widget.
    event->accept();
}

void THuBox::paintEvent(QPaintEvent*)
{
    if (!showHeader_)
        return;
    QPainter painter(this);
    QRect frame = rect().adjusted(headerBorder_ ? 1 : 0, headerBorder_ ? 1 : 0, -1, -1);
    QColor last;
    if (Ctl3D) {
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(frame);
        // An outline reaches one pixel past its QRect. In a 200 × 100 box with the border on, the
        // light frame runs from (1, 1) to (199, 99) and the dark one from (0, 0) to (199, 98).
        frame.translate(-1, -1);
        frame.setRight(frame.right() + 1);
        last = palette().color(QPalette::Dark);
    } else
        last = palette().color(QPalette::WindowText);
    painter.setPen(last);
    painter.drawRect(frame);
    // The band's lower line lands on y = 19, one past the QRect's bottom of 18, directly above the
    // client area's first row.
    painter.drawRect(QRect(QPoint(frame.left(), frame.top()), QPoint(frame.right(), kHeaderHeight)));
    if (caption_.isEmpty())
        return;
    painter.setPen(palette().color(QPalette::WindowText));
    const Qt::Alignment side = layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    const QRect place = CaptionRect();
    painter.setClipRect(place);
    painter.drawText(place, side | Qt::AlignTop | Qt::TextSingleLine, caption_);
}

TXBox::TXBox(QWidget* parent)
    : QGroupBox(parent)
    , closeButton_(FlatCloseButton(this, QSize(16, 16)))
    , label_(new QLabel(this))
{
    setTitle(QString());
    label_->move(10, 10);
    closeButton_->move(width() - 20, 8);
    connect(closeButton_, &QToolButton::clicked, this, &TXBox::CloseClicked);
}

void TXBox::SetLabelText(const QString& text)
{
    if (text == labelText_)
        return;
    labelText_ = text;
    label_->setText(text);
    // No layout manages the label, so without this it would keep its old size and cut off a longer
    // text.
    label_->adjustSize();
}

void TXBox::CloseClicked()
{
    if (!OnBoxHide || OnBoxHide(this))
        hide();
}

void TXBox::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    closeButton_->move(width() - 20, 8);
}

void TXBox::paintEvent(QPaintEvent*)
{
    // The bevel: a bottom line under the 12 pixels at the top.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, 11, width() - 1, 11);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 12, width() - 1, 12);
}
