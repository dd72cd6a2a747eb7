/*
 * Draws the shared toolbar images in memory when the one module instance is first asked for, and
 * hands each out as an icon by its position in the enum.
 */
#include "base/ll/TllDM.h"

#include <QPainter>

namespace {

QImage Blank()
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; without this fill the background would be noise.
    image.fill(Qt::transparent);
    return image;
}

// A printer: the paper in, the body, the printed sheet out.
QImage PrintImage()
{
    QImage image = Blank();
    QPainter painter(&image);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(Qt::white);
    painter.drawRect(4, 1, 7, 4);
    painter.setBrush(QColor(160, 160, 160));
    painter.drawRect(1, 5, 13, 6);
    painter.setBrush(Qt::white);
    painter.drawRect(4, 9, 7, 5);
    painter.setPen(QColor(0, 160, 0));
    painter.drawPoint(12, 7);
    return image;
}

} // namespace

TllDM::TllDM()
{
    ws16x16_.resize(ImageCount);
    ws16x16_[imPrint] = PrintImage();
}

QIcon TllDM::Icon(TImage image) const
{
    return QIcon(QPixmap::fromImage(ws16x16_[size_t(image)]));
}

TllDM& LlDM()
{
    static TllDM module;
    return module;
}
