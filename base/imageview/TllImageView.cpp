/*
 * Shows one image in a graphics scene with text and stamp layers above it, and lets the mouse
 * select, move, resize and pan. One scene unit is one image pixel, so layer rectangles, drags and
 * merging share coordinates at any zoom. A press fills drag_ or panAnchor_, moves pass through
 * DragSelected or the scroll bars, and the release clears both. Each layer draws through its
 * Render, which serves the screen as well as MergeLayers. The selection is a pair, selected_ and
 * rubberBand_, which SelectLayer changes together; it has to be cleared before a selected layer is
 * deleted.
 */
#include "base/imageview/TllImageView.h"

#include "base/core/Exceptions.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/imageview/TfrmImageViewText.h"

#include <QApplication>
#include <QBuffer>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QIODevice>
#include <QImageReader>
#include <QImageWriter>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>

#include <cmath>

namespace {

// The square is measured in screen pixels, the handle below in scene units, so handles grow with
// the zoom and the checkerboard does not.
constexpr int kSquare = 10;
constexpr qreal kHandle = 6;

// The leading bytes' format: JPEG by its start marker (JFIF and camera
// pictures alike), a bitmap by "BM", an icon by its resource header.
const char* FormatOf(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return "JPEG";
    if (bytes.startsWith("BM"))
        return "BMP";
    // The length is given because the pattern holds zero bytes, at which a plain literal would
    // end.
    if (bytes.startsWith(QByteArray("\x00\x00\x01\x00", 4)))
        return "ICO";
    return nullptr;
}

// Rounds to whole pixels but never below 1, since a painter can't begin on an image without
// pixels: 0.4 x 20.6 becomes 1 x 21. A negative width, from an edge dragged past its opposite,
// also becomes 1.
QSize RoundedSize(const QRectF& rect)
{
    return QSize(qMax(1, int(std::lround(rect.width()))), qMax(1, int(std::lround(rect.height()))));
}

// Restores the cursor however the print ends.
struct TBusyCursor {
    // Override cursors are stacked, so this one needs exactly one restore; the destructor gives it
    // on an exception too.
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// The selection's frame with its eight handles.
class TllImageViewRubberBand : public QGraphicsItem {
public:
    explicit TllImageViewRubberBand(TllImageViewLayer* layer)
        : layer_(layer)
    {
        // Layers count their z values up from 1, so this keeps the frame above them.
        setZValue(1e9);
    }
    QRectF boundingRect() const override
    {
        // The handles reach outside the layer, so the area is wider than the layer's own;
        // otherwise their outer halves would be cut off or left behind.
        return layer_->Location().adjusted(-kHandle, -kHandle, kHandle, kHandle);
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const QRectF frame = layer_->Location();
        painter->setPen(QPen(Qt::black, 0, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(frame);
        painter->setPen(QPen(Qt::black, 0));
        painter->setBrush(Qt::white);
        for (const QPointF& point : Handles(frame))
            painter->drawRect(QRectF(point - QPointF(kHandle / 2, kHandle / 2), QSizeF(kHandle, kHandle)));
    }
    // The edges a handle at the point drags; none when no handle is there.
    Qt::Edges EdgesAt(const QPointF& point) const
    {
        const QRectF frame = layer_->Location();
        // A handle is caught within 6 units either way, twice as far as its drawn square reaches.
        const auto near = [](qreal a, qreal b) { return std::abs(a - b) <= kHandle; };
        Qt::Edges edges;
        const bool inX = point.x() >= frame.left() - kHandle && point.x() <= frame.right() + kHandle;
        const bool inY = point.y() >= frame.top() - kHandle && point.y() <= frame.bottom() + kHandle;
        if (!inX || !inY)
            return {};
        const bool midX = near(point.x(), frame.center().x());
        const bool midY = near(point.y(), frame.center().y());
        // A vertical edge counts only near its middle or a corner, where the handles are. On a
        // frame from (0,0) to (100,100), the point (0,50) gives the left edge and (0,30) gives
        // none.
        if (near(point.x(), frame.left()) && (midY || near(point.y(), frame.top()) || near(point.y(), frame.bottom())))
            edges |= Qt::LeftEdge;
        if (near(point.x(), frame.right()) && (midY || near(point.y(), frame.top()) || near(point.y(), frame.bottom())))
            edges |= Qt::RightEdge;
        // Relies on the left and right tests having run: at a corner, edges is already set. The
        // point (2,3) on a 100 x 100 frame gives left and top, (50,0) top alone, and (30,0)
        // nothing.
        if (near(point.y(), frame.top()) && (midX || edges))
            edges |= Qt::TopEdge;
        if (near(point.y(), frame.bottom()) && (midX || edges))
            edges |= Qt::BottomEdge;
        return edges;
    }
    static QList<QPointF> Handles(const QRectF& r)
    {
        return {r.topLeft(),    QPointF(r.center().x(), r.top()),    r.topRight(),
                QPointF(r.right(), r.center().y()), r.bottomRight(), QPointF(r.center().x(), r.bottom()),
                r.bottomLeft(), QPointF(r.left(), r.center().y())};
    }

private:
    // Not owned, and read at each paint, so the frame must be deleted before its layer.
    TllImageViewLayer* layer_;
};

TllImageViewLayer::TllImageViewLayer(QGraphicsItem* parent)
    : QGraphicsObject(parent)
{
}

void TllImageViewLayer::SetLocation(const QRectF& rect)
{
    // Has to come before location_ changes, because boundingRect returns location_ and the scene
    // must still see the old area to clear it.
    prepareGeometryChange();
    location_ = rect;
    update();
}

void TllImageViewLayer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Renders anew at each repaint, so a stamp's callback runs often. The bitmap has a rounded
    // size and is stretched to the exact rectangle.
    painter->drawImage(location_, Render());
}

QImage TllImageViewLayer::Faded(const QImage& bitmap) const
{
    // Full opacity returns the bitmap itself and saves a copy; 51 draws it at 51 / 255 = 0.2.
    if (Opacity >= 255)
        return bitmap;
    QImage faded(bitmap.size(), QImage::Format_ARGB32_Premultiplied);
    faded.fill(Qt::transparent);
    QPainter fade(&faded);
    fade.setOpacity(Opacity / 255.0);
    fade.drawImage(0, 0, bitmap);
    return faded;
}

QImage TllImageViewText::Render() const
{
    QImage bitmap(RoundedSize(Location()), QImage::Format_ARGB32_Premultiplied);
    // An invalid colour means no background, so the image shows between the letters.
    bitmap.fill(Background.isValid() ? Background : QColor(Qt::transparent));
    QPainter painter(&bitmap);
    QFont font = Font;
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(FontColor);
    const QFontMetrics metrics(font);
    // Lines are spaced by the height of a "W", not by the font's own line spacing.
    const int lineHeight = metrics.boundingRect(u'W').height();
    for (int n = 0; n < Lines.size(); ++n) {
        const int width = metrics.horizontalAdvance(Lines.at(n));
        // In a bitmap 100 wide, a line of 40 starts at 60 when right-aligned and at 50 - 20 = 30
        // when centred. A line wider than the bitmap gets a negative start there and loses its
        // beginning.
        const int x = Alignment == 1 ? bitmap.width() - width : Alignment == 2 ? bitmap.width() / 2 - width / 2 : 0;
        // drawText takes the baseline, hence the ascent added to the line's top.
        painter.drawText(x, n * lineHeight + metrics.ascent(), Lines.at(n));
    }
    // Painting has to end before Faded reads or hands on the bitmap.
    painter.end();
    return Faded(bitmap);
}

QImage TllImageViewBitmap::Render() const
{
    QImage bitmap(RoundedSize(Location()), QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    // The callback gets a transparent bitmap of the layer's size and draws into it; with no
    // callback the layer stays invisible. The cast is needed because Render is const and the
    // callback takes a changeable layer.
    if (PaintCallback)
        PaintCallback(Owner, const_cast<TllImageViewBitmap*>(this), bitmap);
    return Faded(bitmap);
}

TllCustomImageView::TllCustomImageView(QWidget* parent)
    : QGraphicsView(parent)
    , pixmap_(new QGraphicsPixmapItem)
{
    setScene(new QGraphicsScene(this));
    // The scene takes ownership of the pixmap item, whose z value stays 0; layers must stay above
    // that.
    scene()->addItem(pixmap_);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::StyledPanel);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
}

TllCustomImageView::~TllCustomImageView()
{
    // Removes the frame while the scene and the layer it points to still exist.
    ClearSelection();
}

QString TllCustomImageView::UnknownFormat()
{
    return QStringLiteral("Ismeretlen formátum!");
}

void TllCustomImageView::SetImage(const QImage& image)
{
    // Replaces the picture and the scrollable area but leaves the layers and modified_ alone;
    // callers set the flag as their action needs.
    image_ = image;
    pixmap_->setPixmap(QPixmap::fromImage(image_));
    scene()->setSceneRect(QRectF(QPointF(0, 0), image_.size()));
}

void TllCustomImageView::LoadFromStream(QIODevice& stream)
{
    // Reads from the start whatever the stream's position, so the stream must be seekable.
    stream.seek(0);
    const QByteArray bytes = stream.readAll();
    const char* format = FormatOf(bytes);
    if (!format)
        throw EBorvikaException(UnknownFormat());
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source, format);
    const QImage image = reader.read();
    if (image.isNull())
        throw EBorvikaException(reader.errorString());
    // Reached only after decoding has succeeded, so a failed load changes neither the image nor
    // modified_.
    SetImage(image);
    modified_ = false;
}

void TllCustomImageView::SaveToStream(QIODevice& stream, bool asJpeg)
{
    // Writes image_ alone; layers are part of the data only after MergeLayers has drawn them in.
    QImageWriter writer(&stream, asJpeg ? "JPEG" : "BMP");
    if (!writer.write(image_))
        throw EBorvikaException(writer.errorString());
    modified_ = false;
}

void TllCustomImageView::Transform(const QTransform& transform)
{
    // A quarter turn swaps the sides, 200 x 100 becoming 100 x 200, and SetImage fits the scene to
    // the new size. Layers keep their rectangles.
    SetImage(image_.transformed(transform));
    modified_ = true;
}

void TllCustomImageView::MirrorHorizontal()
{
    SetImage(image_.mirrored(true, false));
    modified_ = true;
}

void TllCustomImageView::MirrorVertical()
{
    SetImage(image_.mirrored(false, true));
    modified_ = true;
}

void TllCustomImageView::MirrorBoth()
{
    // The two mirrorings together equal a half turn.
    MirrorHorizontal();
    MirrorVertical();
}

void TllCustomImageView::RotateLeft()
{
    Transform(QTransform().rotate(-90));
}

void TllCustomImageView::RotateRight()
{
    // The y axis points down, so a positive angle turns clockwise.
    Transform(QTransform().rotate(90));
}

void TllCustomImageView::SetZoom(int percent)
{
    zoom_ = qBound(1, percent, 1000);
    // Only the view is scaled, 250 percent giving a factor of 2.5; image_ and the layers'
    // coordinates stay as they are.
    setTransform(QTransform::fromScale(zoom_ / 100.0, zoom_ / 100.0));
}

QRect TllCustomImageView::PrintRect(QSize image, QRect page)
{
    if (image.isEmpty() || page.isEmpty())
        return {};
    // Small images are enlarged too: 200 x 100 on a 1000 x 1000 page becomes 1000 x 500, placed
    // 250 from the top.
    const QSize fitted = image.scaled(page.size(), Qt::KeepAspectRatio);
    return QRect(page.left() + (page.width() - fitted.width()) / 2, page.top() + (page.height() - fitted.height()) / 2,
                 fitted.width(), fitted.height());
}

QImage TllCustomImageView::RenderView()
{
    QImage picture(image_.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // The scene is rendered, not the view, so the checkerboard from drawBackground is absent and
    // transparent parts come out white. A selection frame would be drawn as well, so Print clears
    // it first.
    scene()->render(&painter, QRectF(picture.rect()), QRectF(QPointF(0, 0), image_.size()));
    return picture;
}

bool TllCustomImageView::Print(bool askPrinter)
{
    QPrinter printer(QPrinter::HighResolution);
    if (askPrinter) {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    // Comes after the dialog, so that cancelling keeps the selection, and before RenderView, so
    // that the frame isn't printed.
    ClearSelection();
    const TBusyCursor busy;
    const QImage picture = RenderView();
    printer.setDocName(QStringLiteral("Nyomtatás"));
    QPainter painter;
    if (!painter.begin(&printer))
        throw EBorvikaException(QStringLiteral("Nyomtatás"));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Just the size of the printable area is taken, since the painter's origin is already at its
    // top left corner.
    const QRect page(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    painter.drawImage(PrintRect(picture.size(), page), picture);
    painter.end();
    return true;
}

void TllCustomImageView::SetUpLayer(TllImageViewLayer* layer)
{
    // The middle of what is visible now, so the new layer appears in sight at any zoom or scroll
    // position.
    const QPointF centre = mapToScene(viewport()->rect().center());
    layer->SetLocation(QRectF(centre - QPointF(50, 50), QSizeF(100, 100)));
    // Counted before the layer joins the scene: the first gets 1, just above the image's 0.
    layer->setZValue(Layers().size() + 1);
    scene()->addItem(layer);
    modified_ = true;
}

TllImageViewText* TllCustomImageView::AddText()
{
    auto* layer = new TllImageViewText;
    SetUpLayer(layer);
    SelectLayer(layer);
    return layer;
}

TllImageViewBitmap* TllCustomImageView::AddStamp(TllImageViewBitmap::TPaintStamp paintCallback, QObject* owner)
{
    auto* layer = new TllImageViewBitmap;
    layer->PaintCallback = std::move(paintCallback);
    layer->Owner = owner;
    // Unlike AddText, this leaves the selection as it was.
    SetUpLayer(layer);
    return layer;
}

QList<TllImageViewLayer*> TllCustomImageView::Layers() const
{
    QList<TllImageViewLayer*> layers;
    // Bottom first, as they are stacked.
    const QList<QGraphicsItem*> items = scene()->items(Qt::AscendingOrder);
    // The cast leaves out the image's pixmap and the selection frame, which are scene items but
    // not layers.
    for (QGraphicsItem* item : items)
        if (auto* layer = dynamic_cast<TllImageViewLayer*>(item))
            layers.append(layer);
    return layers;
}

void TllCustomImageView::SelectLayer(TllImageViewLayer* layer)
{
    if (layer == selected_)
        return;
    // Deleting the frame also takes it out of the scene. A null layer stops here with nothing
    // selected, which is how ClearSelection works.
    delete rubberBand_;
    rubberBand_ = nullptr;
    selected_ = layer;
    if (layer) {
        rubberBand_ = new TllImageViewRubberBand(layer);
        scene()->addItem(rubberBand_);
    }
}

void TllCustomImageView::DeleteSelected()
{
    // Kept in a local because ClearSelection sets selected_ to null; the frame must go before the
    // layer it points to.
    TllImageViewLayer* layer = selected_;
    ClearSelection();
    delete layer;
    if (layer)
        modified_ = true;
}

void TllCustomImageView::BringSelectedToFront()
{
    if (!selected_)
        return;
    qreal top = 0;
    for (TllImageViewLayer* layer : Layers())
        top = qMax(top, layer->zValue());
    selected_->setZValue(top + 1);
}

void TllCustomImageView::SendSelectedToBack()
{
    if (!selected_)
        return;
    // Layers at 1 and 2: sending the second back gives it 1 / 2 = 0.5, and a further one 0.25.
    // Halving never reaches 0, where the image lies.
    qreal bottom = 1;
    for (TllImageViewLayer* layer : Layers())
        bottom = qMin(bottom, layer->zValue());
    // Above the image, below every other layer.
    selected_->setZValue(bottom - 1 > 0 ? bottom - 1 : bottom / 2);
}

void TllCustomImageView::MergeLayers()
{
    ClearSelection();
    const QList<TllImageViewLayer*> layers = Layers();
    if (layers.isEmpty())
        return;
    // A painter can't draw on indexed formats, so the work is done in this one and converted back
    // at the end, which keeps the image's own format.
    QImage merged = image_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&merged);
    // Bottom first, so that upper layers cover lower ones as on screen. Positions are rounded to
    // whole pixels, and what reaches beyond the image is lost.
    for (TllImageViewLayer* layer : layers) {
        const QPointF at = layer->Location().topLeft();
        painter.drawImage(QPoint(int(std::lround(at.x())), int(std::lround(at.y()))), layer->Render());
    }
    painter.end();
    // The layers are in the image now; leaving them would show them twice.
    qDeleteAll(layers);
    SetImage(merged.convertToFormat(image_.format() == QImage::Format_Invalid ? QImage::Format_RGB32 : image_.format()));
    modified_ = true;
}

bool TllCustomImageView::EditImageViewText(QWidget* owner, TllImageViewText* layer)
{
    TfrmImageViewText dialog(owner);
    dialog.LoadFrom(*layer);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    dialog.SaveTo(*layer);
    // The layer's properties are plain fields that don't repaint by themselves.
    layer->Changed();
    modified_ = true;
    return true;
}

void TllCustomImageView::DragSelected(const QRectF& dragged, Qt::Edges edges, bool ctrl)
{
    TllImageViewLayer* layer = selected_;
    if (!layer)
        return;
    auto* stamp = dynamic_cast<TllImageViewBitmap*>(layer);
    // A stamp that isn't resizable ignores edge drags but can still be moved, as a move comes with
    // no edges.
    if (stamp && !stamp->Resizable && edges)
        return;
    modified_ = true;
    QRectF rect = dragged;
    if (edges && ctrl) {
        const QRectF old = layer->Location();
        const QPointF centre = old.center();
        qreal halfWidth = old.width() / 2;
        qreal halfHeight = old.height() / 2;
        // With Ctrl the opposite edge mirrors the dragged one. A layer from 100 to 200 has its
        // centre at 150; its right edge pulled to 230 gives a half width of 80, thus 70 to 230.
        // The half never drops below 2, and a direction without a dragged edge keeps its size.
        if (edges & (Qt::LeftEdge | Qt::RightEdge))
            halfWidth = qMax<qreal>(2, std::abs((edges & Qt::LeftEdge ? dragged.left() : dragged.right()) - centre.x()));
        if (edges & (Qt::TopEdge | Qt::BottomEdge))
            halfHeight = qMax<qreal>(2, std::abs((edges & Qt::TopEdge ? dragged.top() : dragged.bottom()) - centre.y()));
        rect = QRectF(centre.x() - halfWidth, centre.y() - halfHeight, 2 * halfWidth, 2 * halfHeight);
    }
    // Resizing settles on whole pixels, so that Render's bitmap fits without stretching; a move
    // leaves the size alone.
    if (edges)
        rect.setSize(RoundedSize(rect));
    layer->SetLocation(rect.normalized());
    if (rubberBand_)
        rubberBand_->update();
    // The handles lie partly outside the layer's area, so the whole scene is redrawn to clear
    // their former place.
    scene()->update();
}

void TllCustomImageView::drawBackground(QPainter* painter, const QRectF&)
{
    // A checkerboard of 10-pixel squares from the view's top left.
    painter->save();
    // Drops zoom and scroll, so the squares keep their size and place in the window while the
    // image moves over them.
    painter->resetTransform();
    const QRect area = viewport()->rect();
    for (int row = 0; row * kSquare < area.height(); ++row)
        for (int column = 0; column * kSquare < area.width(); ++column)
            painter->fillRect(column * kSquare, row * kSquare, kSquare, kSquare,
                              row % 2 == column % 2 ? QColor(0xB0, 0xB0, 0xB0) : QColor(Qt::white));
    painter->restore();
}

void TllCustomImageView::mousePressEvent(QMouseEvent* event)
{
    const QPointF point = mapToScene(event->position().toPoint());
    // Handles are tested first, because they overlap the layer and reach beyond it; otherwise a
    // press there would start a move or select a layer underneath.
    if (rubberBand_ && selected_) {
        const Qt::Edges edges = rubberBand_->EdgesAt(point);
        if (edges) {
            drag_ = {point, selected_->Location(), edges, true};
            return;
        }
    }
    // Items come topmost first, so the uppermost layer under the mouse wins; the frame and the
    // image fail the cast.
    for (QGraphicsItem* item : scene()->items(point)) {
        if (auto* layer = dynamic_cast<TllImageViewLayer*>(item)) {
            SelectLayer(layer);
            drag_ = {point, layer->Location(), {}, true};
            return;
        }
    }
    // A press beside the layers starts panning and keeps the selection.
    panAnchor_ = event->position().toPoint();
}

void TllCustomImageView::mouseMoveEvent(QMouseEvent* event)
{
    if (drag_.Active && selected_) {
        // Measured from the press and applied to the rectangle of that moment, not to the last
        // step, so rounding in DragSelected doesn't add up.
        const QPointF delta = mapToScene(event->position().toPoint()) - drag_.Start;
        QRectF rect = drag_.Rect;
        if (!drag_.Edges)
            rect.translate(delta);
        if (drag_.Edges & Qt::LeftEdge)
            rect.setLeft(rect.left() + delta.x());
        if (drag_.Edges & Qt::RightEdge)
            rect.setRight(rect.right() + delta.x());
        if (drag_.Edges & Qt::TopEdge)
            rect.setTop(rect.top() + delta.y());
        if (drag_.Edges & Qt::BottomEdge)
            rect.setBottom(rect.bottom() + delta.y());
        DragSelected(rect, drag_.Edges, event->modifiers() & Qt::ControlModifier);
        return;
    }
    // The point (-1, -1) means that no pan is under way.
    if (panAnchor_ != QPoint(-1, -1)) {
        const QPoint now = event->position().toPoint();
        const QPoint delta = now - panAnchor_;
        // The bars move against the mouse, so the image follows it: 15 pixels to the right lowers
        // the value by 15. The anchor then moves on, making each delta a single step.
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
        panAnchor_ = now;
        return;
    }
    QGraphicsView::mouseMoveEvent(event);
}

void TllCustomImageView::mouseReleaseEvent(QMouseEvent* event)
{
    // Ends both kinds of drag, whichever was running; the selection stays.
    drag_.Active = false;
    panAnchor_ = QPoint(-1, -1);
    QGraphicsView::mouseReleaseEvent(event);
}
