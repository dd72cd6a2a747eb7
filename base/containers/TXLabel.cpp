/*
 * Paints the caption twice when the shadow is on, and otherwise leaves painting to QLabel.
 */
#include "base/containers/TXLabel.h"

#include <QPainter>

void TXLabel::SetShadow(bool value)
{
    shadow_ = value;
    update();
}

void TXLabel::paintEvent(QPaintEvent* event)
{
    if (!shadow_) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    const QRect area = contentsRect();
    painter.setPen(Qt::gray);
    // The grey copy, two pixels right and down, comes first so that the caption covers it.
    painter.drawText(area.translated(2, 2), static_cast<int>(alignment()), text());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area, static_cast<int>(alignment()), text());
}
