#include "base/ll/TllThumbnail.h"

#include <QIODevice>
#include <QImageReader>
#include <QImageWriter>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

#include <cmath>

TCustomllThumbnail::TCustomllThumbnail(QWidget* parent)
    : TllCustomControl(parent)
{
    resize(200, 200);
    SetScrollBars(ssVertical);
    SetKeepArrowsEnabled(false);
}

void TCustomllThumbnail::Add(const QString& caption, QIODevice& jpeg)
{
    QImage image;
    jpeg.seek(0);
    image.loadFromData(jpeg.readAll(), "JPEG");
    images_.push_back(image);
    captions_.append(caption);
    UpdateScrollBars();
}

void TCustomllThumbnail::Clear()
{
    images_.clear();
    captions_.clear();
    index_ = -1;
    SetScrollY(0);
    UpdateScrollBars();
    Repaint();
}

void TCustomllThumbnail::GetCaption(int index, QString& text) const
{
    text = index >= 0 && index < captions_.size() ? captions_.at(index) : QString();
}

void TCustomllThumbnail::SetViewStyle(TllThumbnailViewStyle value)
{
    viewStyle_ = value;
    Changed();
}

void TCustomllThumbnail::SetThumbnailWidth(int value)
{
    width_ = value;
    Changed();
}

void TCustomllThumbnail::SetThumbnailHeight(int value)
{
    height_ = value;
    Changed();
}

void TCustomllThumbnail::SetThumbnailSpace(int value)
{
    space_ = value;
    Changed();
}

void TCustomllThumbnail::Changed()
{
    UpdateScrollBars();
    Repaint();
}

void TCustomllThumbnail::SetThumbnailIndex(int value)
{
    if (value == index_)
        return;
    index_ = qMax(0, qMin(value, Count() - 1));
    if (Count() == 0)
        index_ = -1;
    ScrollIntoView();
    Repaint();
}

int TCustomllThumbnail::Columns() const
{
    const int step = width_ + space_;
    return step > 0 ? qMax(1, viewport()->width() / step) : 1;
}

QRect TCustomllThumbnail::CellRect(int index) const
{
    const int columns = Columns();
    const int row = index / columns - FirstVisibleRow();
    const int column = index % columns;
    return QRect(space_ + column * (width_ + space_), space_ + row * (height_ + space_), width_, height_);
}

int TCustomllThumbnail::ThumbnailAt(QPoint point) const
{
    if (viewStyle_ != vsVertical || point.x() < 0 || point.y() < 0)
        return -1;
    const int columns = Columns();
    const int column = point.x() / (width_ + space_);
    const int left = space_ + column * (width_ + space_);
    if (column >= columns || point.x() < left || point.x() >= left + width_)
        return -1;
    const int row = point.y() / (height_ + space_);
    const int top = space_ + row * (height_ + space_);
    if (point.y() < top || point.y() >= top + height_)
        return -1;
    const int index = column + columns * (row + FirstVisibleRow());
    return index < Count() ? index : -1;
}

int TCustomllThumbnail::GetVertScrollMax() const
{
    if (images_.empty() || viewStyle_ == vsHorizontal)
        return 0;
    const int visibleRows = viewport()->height() / (height_ + space_);
    return qMax(0, (Count() - 1) / Columns() - visibleRows + 1);
}

void TCustomllThumbnail::ScrollIntoView()
{
    // Before it is shown the view has no size to scroll by.
    if (viewStyle_ != vsVertical || index_ < 0 || !isVisible())
        return;
    const int row = index_ / Columns();
    const int bottom = space_ + (row - FirstVisibleRow()) * (height_ + space_) + height_;
    if (row < FirstVisibleRow() || bottom > viewport()->height()) {
        UpdateScrollBars();
        SetScrollY(row);
    }
}

void TCustomllThumbnail::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const int first = FirstVisibleRow() * Columns();
    for (int index = qMax(0, first); index < Count(); ++index) {
        const QRect cell = CellRect(index);
        if (cell.top() > viewport()->height())
            break;
        painter.fillRect(cell, palette().color(QPalette::Base));
        const QImage& image = images_[std::size_t(index)];
        if (!image.isNull())
            painter.drawImage(FittedRect(image.size(), cell), image);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(cell, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, captions_.at(index));
        if (hasFocus() && index == index_) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = cell.adjusted(1, 1, -1, -1);
            option.backgroundColor = palette().color(QPalette::Highlight);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
    }
}

void TCustomllThumbnail::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        SetThumbnailIndex(index_ - 1);
        break;
    case Qt::Key_Right:
        SetThumbnailIndex(index_ + 1);
        break;
    case Qt::Key_Up:
        SetThumbnailIndex(index_ - Columns());
        break;
    case Qt::Key_Down:
        SetThumbnailIndex(index_ + Columns());
        break;
    default:
        TllCustomControl::keyPressEvent(event);
    }
}

void TCustomllThumbnail::mousePressEvent(QMouseEvent* event)
{
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    const QPoint point = event->position().toPoint();
    const int index = ThumbnailAt(point);
    if (index < 0)
        return;
    SetThumbnailIndex(index);
    if (OnMouseDown)
        OnMouseDown(this, event->button(), point);
}

void TCustomllThumbnail::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (ThumbnailAt(event->position().toPoint()) >= 0 && OnDblClick)
        OnDblClick(this);
}

void TCustomllThumbnail::resizeEvent(QResizeEvent* event)
{
    TllCustomControl::resizeEvent(event);
    UpdateScrollBars();
}

TllThumbnail::TllThumbnail(QWidget* parent)
    : TCustomllThumbnail(parent)
{
    SetBorderStyle(bsSingle);
    viewport()->setBackgroundRole(QPalette::Dark);
}

QRect FittedRect(QSize picture, QRect box)
{
    if (picture.isEmpty() || box.isEmpty())
        return QRect(box.topLeft(), QSize());
    const double ratio = double(picture.width()) / picture.height();
    // A wide picture takes the box's width, a tall one its height; either is
    // narrowed further when it would reach past the other side.
    int width = box.width();
    int height = int(std::lround(box.width() / ratio));
    if (picture.width() <= picture.height() || height > box.height()) {
        height = box.height();
        width = qMin(box.width(), int(std::lround(box.height() * ratio)));
    }
    return QRect(box.left() + (box.width() - width) / 2, box.top() + (box.height() - height) / 2, width, height);
}

bool LoadPicture(const QString& extension, QIODevice& stream, QImage& picture)
{
    const QString kind = extension.trimmed().toLower();
    const char* format = kind == QLatin1String(".jpg") || kind == QLatin1String(".jpeg") ? "JPEG"
                         : kind == QLatin1String(".bmp")                                ? "BMP"
                         : kind == QLatin1String(".ico")                                ? "ICO"
                                                                                        : nullptr;
    if (kind == QLatin1String(".wmf")) {
        // No metafile reader here: a framed blank stands for the picture.
        picture = QImage(64, 64, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
        painter.drawLine(0, 0, 63, 63);
        painter.drawLine(0, 63, 63, 0);
        return true;
    }
    if (!format)
        return false;
    stream.seek(0);
    picture = QImage();
    return picture.loadFromData(stream.readAll(), format);
}

bool MakeThumbnail(const QString& extension, QIODevice& image, int boxWidth, QIODevice& thumbnail,
                   const QColor& background, int boxHeight)
{
    QImage picture;
    if (boxWidth <= 0 || boxHeight <= 0 || !LoadPicture(extension, image, picture))
        return false;
    QImage box(boxWidth, boxHeight, QImage::Format_RGB32);
    box.fill(background);
    {
        QPainter painter(&box);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(FittedRect(picture.size(), box.rect()), picture);
    }
    QImageWriter writer(&thumbnail, "JPEG");
    writer.setQuality(50);
    return writer.write(box);
}
