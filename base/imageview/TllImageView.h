// The viewer and light editor of scanned documents and pictures: one image
// at any zoom over a checkerboard, panned with the mouse, mirrored and
// rotated, with movable and resizable text and stamp layers that can be
// merged into it; it loads JPEG, bitmap and icon data, saves as bitmap or
// JPEG and prints the image fitted to the page.
#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsObject>
#include <QGraphicsView>
#include <QImage>
#include <QStringList>

#include <functional>

class QGraphicsPixmapItem;
class QIODevice;
class TllImageViewLayer;
class TllImageViewRubberBand;

// A layer over the image: a bitmap the layer paints, at a rectangle in
// image coordinates, drawn with its opacity.
class TllImageViewLayer : public QGraphicsObject {
    Q_OBJECT
public:
    explicit TllImageViewLayer(QGraphicsItem* parent = nullptr);

    QRectF Location() const { return location_; }
    void SetLocation(const QRectF& rect);
    // The layer's picture at its size, as merging draws it.
    virtual QImage Render() const = 0;
    void Changed() { update(); }

    QRectF boundingRect() const override { return location_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The owner's mark of the layer (the kind of a stamp).
    int Tag = 0;
    int Opacity = 255;

protected:
    // The bitmap drawn with Opacity.
    QImage Faded(const QImage& bitmap) const;

private:
    QRectF location_;
};

class TllImageViewText : public TllImageViewLayer {
    Q_OBJECT
public:
    using TllImageViewLayer::TllImageViewLayer;

    QStringList Lines;
    int Alignment = 0;  // 0 left, 1 right, 2 centre
    QColor Background;  // none: transparent
    QFont Font = QFont(QStringLiteral("Arial"), 9);
    QColor FontColor = Qt::black;

    QImage Render() const override;
};

class TllImageViewBitmap : public TllImageViewLayer {
    Q_OBJECT
public:
    using TllImageViewLayer::TllImageViewLayer;
    using TPaintStamp = std::function<void(QObject* owner, TllImageViewBitmap* layer, QImage& bitmap)>;

    bool Resizable = false;
    // The stamp that invalidates the document, as its painter draws it.
    bool DeleteStamp = false;
    TPaintStamp PaintCallback;
    QObject* Owner = nullptr;

    QImage Render() const override;
};

class TllCustomImageView : public QGraphicsView {
    Q_OBJECT
public:
    explicit TllCustomImageView(QWidget* parent = nullptr);
    ~TllCustomImageView() override;

    const QImage& Image() const { return image_; }
    void SetImage(const QImage& image);
    // By the leading bytes: JPEG, bitmap or icon; anything else raises
    // "Ismeretlen formátum!" and leaves the image as it was.
    void LoadFromStream(QIODevice& stream);
    void SaveToStream(QIODevice& stream, bool asJpeg);
    bool Modified() const { return modified_; }

    void MirrorHorizontal();
    void MirrorVertical();
    void MirrorBoth();
    void RotateLeft();
    void RotateRight();

    int Zoom() const { return zoom_; }
    // Clamped to 1..1000 percent.
    void SetZoom(int percent);
    // Asks for the printer first when askPrinter; false when cancelled.
    bool Print(bool askPrinter);
    // The view, image and layers, as one picture of the image's size.
    QImage RenderView();

    TllImageViewText* AddText();
    TllImageViewBitmap* AddStamp(TllImageViewBitmap::TPaintStamp paintCallback, QObject* owner);
    TllImageViewLayer* Selected() const { return selected_; }
    void SelectLayer(TllImageViewLayer* layer);
    void DeleteSelected();
    void BringSelectedToFront();
    void SendSelectedToBack();
    void MergeLayers();
    QList<TllImageViewLayer*> Layers() const;
    // Shows the text layer's properties; true when confirmed and applied.
    bool EditImageViewText(QWidget* owner, TllImageViewText* layer);

    // A drag of the selection's frame: moving, or resizing by the edges
    // (Qt::Edges) with Ctrl keeping the centre.
    void DragSelected(const QRectF& dragged, Qt::Edges edges, bool ctrl);
    TllImageViewRubberBand* RubberBand() const { return rubberBand_; }

    // The part of the page an image of the size prints on: the largest
    // rectangle of its proportions, centred where there is room.
    static QRect PrintRect(QSize image, QRect page);
    static QString UnknownFormat();

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Transform(const QTransform& transform);
    void SetUpLayer(TllImageViewLayer* layer);
    void ClearSelection() { SelectLayer(nullptr); }

    QImage image_;
    QGraphicsPixmapItem* pixmap_;
    int zoom_ = 100;
    TllImageViewLayer* selected_ = nullptr;
    TllImageViewRubberBand* rubberBand_ = nullptr;
    QPoint panAnchor_ = QPoint(-1, -1);
    // A drag of the selection: where it began, the layer's rectangle then,
    // the edges it resizes (none: it moves).
    struct TDrag {
        QPointF Start;
        QRectF Rect;
        Qt::Edges Edges;
        bool Active = false;
    };
    TDrag drag_;
    bool modified_ = false;
};

class TllImageView : public TllCustomImageView {
    Q_OBJECT
public:
    using TllCustomImageView::TllCustomImageView;
};
