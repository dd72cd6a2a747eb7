#include "tools/kova/controls/ExpandBox.h"

#include <QMouseEvent>
#include <QPainter>

#include <array>

namespace kova {

TExpandBox::TExpandBox(QWidget* parent)
    : QWidget(parent)
{
    resize(11, 11);
}

void TExpandBox::SetChecked(bool value)
{
    if (checked_ == value)
        return;
    checked_ = value;
    update();
}

// Drawn pixel by pixel (filled rectangles, no pen widths), so the box looks
// the same at every size and on every style.
void TExpandBox::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    // The frame covers columns 1..w-2 and rows 1..h-2, the white inside them.
    painter.fillRect(1, 1, w - 2, h - 2, QColor(120, 152, 181));
    painter.fillRect(2, 2, w - 4, h - 4, Qt::white);
    const QColor corner(176, 194, 211);
    for (const QPoint point : {QPoint(1, 1), QPoint(1, h - 2), QPoint(w - 2, 1), QPoint(w - 2, h - 2)})
        painter.fillRect(point.x(), point.y(), 1, 1, corner);
    // The shading, darkest at the bottom.
    static constexpr std::array<std::array<int, 3>, 6> shades{{{179, 169, 148},
                                                               {192, 183, 166},
                                                               {205, 197, 184},
                                                               {217, 212, 202},
                                                               {230, 226, 219},
                                                               {242, 241, 237}}};
    for (int i = 0; i < int(shades.size()); ++i) {
        const auto& rgb = shades[size_t(i)];
        painter.fillRect(2, h - 3 - i, w - 4, 1, QColor(rgb[0], rgb[1], rgb[2]));
    }
    painter.fillRect(3, h / 2, w - 6, 1, Qt::black);
    if (checked_)
        painter.fillRect(w / 2, 3, 1, h - 6, Qt::black);
}

void TExpandBox::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    bool allow = true;
    if (OnExpandBox)
        OnExpandBox(this, allow);
    if (allow)
        SetChecked(!checked_);
}

} // namespace kova
