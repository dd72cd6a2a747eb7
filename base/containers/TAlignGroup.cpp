#include "base/containers/TAlignGroup.h"

#include <QPainter>
#include <QResizeEvent>

#include <cmath>

TAlignGroup::TAlignGroup(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

QRect TAlignGroup::ClientArea() const
{
    return QRect(QPoint(3, 3), QPoint(width() - 4, height() - 4));
}

void TAlignGroup::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!Aligning)
        return;
    if (lastWidth_ >= 0) {
        const int shift = static_cast<int>(std::lround((width() - lastWidth_) / 2.0));
        for (QObject* child : children())
            if (auto* control = qobject_cast<QWidget*>(child))
                control->move(control->x() + shift, control->y());
    }
    lastWidth_ = width();
}

void TAlignGroup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
}
