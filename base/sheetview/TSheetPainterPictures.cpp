// The pictures of a sheet, drawn by the view and the printer alike.
#include "base/sheetview/TSheetPainter.h"

#include "base/sheet/TF1Book6.h"

#include <QImage>
#include <QPainter>

namespace {

// The distance in twips from the edge of line `from` to the edge of line
// `to` (negative when `to` comes first), counted no further than `limit`
// twips back: a picture that far before the range cannot reach into it.
template <typename Size>
double Offset(int from, int to, double limit, Size size)
{
    double offset = 0;
    for (int n = from; n < to; ++n)
        offset += size(n);
    for (int n = from - 1; n >= to && -offset <= limit; --n)
        offset -= size(n);
    return offset;
}

} // namespace

void TSheetPainter::PaintPictures(QPainter& painter, const TSheetRange& range, QPointF origin, QSizeF size) const
{
    const std::vector<TSheetPicture>& pictures = book_.CurrentSheetData().Pictures;
    if (pictures.empty())
        return;
    painter.save();
    painter.setClipRect(QRectF(origin, size), Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const TSheetPicture& picture : pictures) {
        if (picture.Row > range.Row2 || picture.Col > range.Col2)
            continue;
        const double x = Offset(range.Col1, picture.Col, picture.Width, [this](int c) { return book_.ColWidthTwips(c); });
        const double y = Offset(range.Row1, picture.Row, picture.Height, [this](int r) { return book_.RowHeight(r); });
        const QRectF place(origin.x() + x * scale_, origin.y() + y * scale_, picture.Width * scale_,
                           picture.Height * scale_);
        if (!place.intersects(QRectF(origin, size)))
            continue;
        painter.drawImage(place, QImage::fromData(picture.Png, "PNG"));
    }
    painter.restore();
}
