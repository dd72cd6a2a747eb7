// The background of a mask page: a picture file beside the mask, PNG (or
// another raster format Qt reads) or SVG, which stays a drawing at any
// printer resolution as the pictures of the mask editor did.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class QPainter;
class QSvgRenderer;

class TPageBackground {
public:
    TPageBackground();
    ~TPageBackground();

    // False when the file is missing or no picture; the background is then empty.
    bool Load(const QString& path);
    void Clear();
    bool IsEmpty() const;
    // In page units: the picture's own size.
    QSize Size() const;
    void Draw(QPainter& painter) const;

private:
    QImage image_;
    std::unique_ptr<QSvgRenderer> drawing_;
};
