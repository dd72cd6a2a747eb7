// The pictures of a filed document as a grid of small images with captions:
// the user selects one with the mouse or the arrow keys and opens it with a
// double click. LoadPicture and MakeThumbnail make the small images.
#pragma once

#include "base/ll/TllCustomControl.h"

#include <QColor>
#include <QImage>
#include <QStringList>

#include <functional>
#include <vector>

class QIODevice;

class TCustomllThumbnail : public TllCustomControl {
    Q_OBJECT
public:
    enum TllThumbnailViewStyle { vsHorizontal, vsVertical };

    explicit TCustomllThumbnail(QWidget* parent = nullptr);

    // Appends the JPEG read from the start of the stream; the caller repaints.
    void Add(const QString& caption, QIODevice& jpeg);
    void Clear();
    int Count() const { return int(images_.size()); }
    void GetCaption(int index, QString& text) const;

    TllThumbnailViewStyle ViewStyle() const { return viewStyle_; }
    void SetViewStyle(TllThumbnailViewStyle value);
    int ThumbnailWidth() const { return width_; }
    void SetThumbnailWidth(int value);
    int ThumbnailHeight() const { return height_; }
    void SetThumbnailHeight(int value);
    int ThumbnailSpace() const { return space_; }
    void SetThumbnailSpace(int value);
    int ThumbnailIndex() const { return index_; }
    // Clamped to the thumbnails there are (-1 when none) and scrolled into view.
    void SetThumbnailIndex(int value);

    // Thumbnails per row; at least one, however narrow the view.
    int Columns() const;
    int FirstVisibleRow() const { return ScrollPosition().y(); }
    QRect CellRect(int index) const;
    // The thumbnail under the point of the viewport; -1 for none.
    int ThumbnailAt(QPoint point) const;

    // The inherited handling of a press on a thumbnail.
    std::function<void(TCustomllThumbnail* sender, Qt::MouseButton button, QPoint point)> OnMouseDown;
    std::function<void(TCustomllThumbnail* sender)> OnDblClick;

protected:
    int GetVertScrollMax() const override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ScrollIntoView();
    void Changed();

    TllThumbnailViewStyle viewStyle_ = vsVertical;
    int width_ = 120;
    int height_ = 180;
    int space_ = 5;
    int index_ = -1;
    std::vector<QImage> images_;
    QStringList captions_;
};

class TllThumbnail : public TCustomllThumbnail {
    Q_OBJECT
public:
    explicit TllThumbnail(QWidget* parent = nullptr);
};

// The picture of a file of the extension (".jpg", ".jpeg", ".bmp", ".ico";
// ".wmf" gives a placeholder, as no metafile can be read here), read from the
// start of the stream; false for another extension or unreadable bytes.
bool LoadPicture(const QString& extension, QIODevice& stream, QImage& picture);
// The picture fitted into a box of the size, proportions kept and centred on
// the background colour, written to thumbnail as a JPEG of quality 50.
bool MakeThumbnail(const QString& extension, QIODevice& image, int boxWidth, QIODevice& thumbnail,
                   const QColor& background, int boxHeight);
// Where a picture of the size stands when fitted into the box.
QRect FittedRect(QSize picture, QRect box);
