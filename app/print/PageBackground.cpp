/*
 * Keeps a page background either as a raster image or as an SVG renderer, never both, since Load
 * clears the old one before it fills one of the two.
 */
#include "app/print/PageBackground.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

TPageBackground::TPageBackground() = default;
// Defined here, where QSvgRenderer is a complete type, which unique_ptr needs to delete it.
TPageBackground::~TPageBackground() = default;

bool TPageBackground::Load(const QString& path)
{
    Clear();
    if (QFileInfo(path).suffix().compare(u"svg"_qs, Qt::CaseInsensitive) == 0) {
        auto drawing = std::make_unique<QSvgRenderer>(path);
        // Size and Draw depend on the default size, so a drawing without one is refused.
        if (!drawing->isValid() || drawing->defaultSize().isEmpty())
            return false;
        drawing_ = std::move(drawing);
        return true;
    }
    return image_.load(path);
}

void TPageBackground::Clear()
{
    image_ = QImage();
    drawing_.reset();
}

bool TPageBackground::IsEmpty() const
{
    return image_.isNull() && !drawing_;
}

QSize TPageBackground::Size() const
{
    return drawing_ ? drawing_->defaultSize() : image_.size();
}

void TPageBackground::Draw(QPainter& painter) const
{
    if (drawing_)
        drawing_->render(&painter, QRectF(QPointF(0, 0), QSizeF(drawing_->defaultSize())));
    else if (!image_.isNull())
        painter.drawImage(0, 0, image_);
}
