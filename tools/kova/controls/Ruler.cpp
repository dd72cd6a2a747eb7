/*
 * Draws the scale and its markers and turns mouse events on a marker into snapped, limited
 * positions. A marker keeps no drag state: it forwards press, move, release and double click to
 * its parent TRuler, which holds dragging_ and moveTogether_ for all three. A drag runs
 * MarkerDown, MarkerMove, MarkerUp; the markers move during MarkerMove, but the indent events wait
 * for MarkerUp. The widgets' x positions are the only store of the indents, so getters and setters
 * work on them directly.
 */
#include "tools/kova/controls/Ruler.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace kova {

namespace {

// Half a tick, so a tip can rest on a tick or midway between two.
constexpr int RulerSnap = 6;
constexpr int RulerTick = 12;
// A marker's tip is 4 pixels right of its Left.
constexpr int RulerTip = 4;

// The bevelled look of a marker's outline: button face inside, white on the
// upper left, grey on the lower right, black around.
void RulerPaintShape(QPainter& painter, const QWidget& marker, const QPolygon& shape)
{
    const QPalette& colours = marker.palette();
    // Filled without a pen first and outlined last, so the black edge lies over the fill.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.color(QPalette::Button));
    painter.drawPolygon(shape);
    const QRect box = shape.boundingRect();
    painter.setPen(Qt::white);
    painter.drawLine(box.left() + 1, box.top() + 1, box.left() + 1, box.bottom() - 1);
    painter.setPen(Qt::gray);
    painter.drawLine(box.right() - 1, box.top() + 1, box.right() - 1, box.bottom() - 1);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(shape);
}

} // namespace

TXPanel::TXPanel(QWidget* parent)
    : QWidget(parent)
{
}

void TXPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Base));
    // The sunken outer edge.
    painter.setPen(colours.color(QPalette::Dark));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.drawLine(0, 0, 0, height() - 1);
    painter.setPen(colours.color(QPalette::Light));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    const int middle = height() / 2;
    for (int x = RulerTick; x < width(); x += RulerTick) {
        // Since x is a multiple of 12, x % 5 is 0 at 60, 120 and so on: every fifth tick is 4
        // pixels high, the others 2.
        const int reach = x % 5 == 0 ? 2 : 1;
        painter.fillRect(x, middle - reach, 1, 2 * reach, colours.color(QPalette::Text));
    }
}

TIndentControl::TIndentControl(TRuler* ruler)
    : TIndentControl(ruler, 8)
{
    setObjectName(QStringLiteral("FirstIndentControl"));
}

TIndentControl::TIndentControl(TRuler* ruler, int height)
    : QWidget(ruler), ruler_(ruler)
{
    resize(9, height);
}

void TIndentControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    RulerPaintShape(painter, *this, QPolygon({QPoint(0, 0), QPoint(8, 0), QPoint(8, 3), QPoint(4, 7), QPoint(0, 3)}));
}

void TIndentControl::mousePressEvent(QMouseEvent* event)
{
    ruler_->MarkerDown(this, event->button(), event->position().toPoint().y());
}

void TIndentControl::mouseMoveEvent(QMouseEvent* event)
{
    ruler_->MarkerMove(this, event->position().toPoint().x());
}

void TIndentControl::mouseReleaseEvent(QMouseEvent*)
{
    ruler_->MarkerUp(this);
}

void TIndentControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a double click in place of the second press, so the drag must be started here as
    // well; the release that follows ends it through MarkerUp.
    ruler_->MarkerDown(this, event->button(), event->position().toPoint().y());
    ruler_->MarkerDoubleClick(this);
}

TRightIndentControl::TRightIndentControl(TRuler* ruler)
    : TIndentControl(ruler, 8)
{
    setObjectName(QStringLiteral("RightIndentControl"));
}

void TRightIndentControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    RulerPaintShape(painter, *this, QPolygon({QPoint(4, 0), QPoint(8, 4), QPoint(8, 7), QPoint(0, 7), QPoint(0, 4)}));
}

TLeftIndentControl::TLeftIndentControl(TRuler* ruler)
    : TIndentControl(ruler, 14)
{
    setObjectName(QStringLiteral("LeftIndentControl"));
}

void TLeftIndentControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    RulerPaintShape(painter, *this, QPolygon({QPoint(4, 0), QPoint(8, 4), QPoint(8, 7), QPoint(0, 7), QPoint(0, 4)}));
    RulerPaintShape(painter, *this, QPolygon(QRect(0, 8, 9, 5)));
}

TRuler::TRuler(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Ruler"));
    resize(185, 30);
    // Created before the markers, which are placed from its x and, as later siblings, lie above
    // it. At the default size the strip is 173 wide and the first, left and right markers start at
    // 2, 2 and 175.
    Scale = new TXPanel(this);
    Scale->setObjectName(QStringLiteral("Scale"));
    Scale->setGeometry(6, 6, width() - 12, height() - 15);
    FirstMarker = new TIndentControl(this);
    FirstMarker->move(Scale->x() - RulerTip, 4);
    RightMarker = new TRightIndentControl(this);
    RightMarker->move(Scale->x() + Scale->width() - RulerTip, 14);
    LeftMarker = new TLeftIndentControl(this);
    LeftMarker->move(FirstMarker->x(), 14);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

// Measured in the ruler, not the strip: a marker whose tip is on the strip's first column reads 6
// - 4 = 2.
int TRuler::FirstIndent() const { return FirstMarker->x(); }
int TRuler::LeftIndent() const { return LeftMarker->x(); }
int TRuler::RightIndent() const { return RightMarker->x(); }
// The setters neither snap nor limit the value and fire no event.
void TRuler::SetFirstIndent(int value) { MoveMarker(FirstMarker, value); }
void TRuler::SetLeftIndent(int value) { MoveMarker(LeftMarker, value); }
void TRuler::SetRightIndent(int value) { MoveMarker(RightMarker, value); }

void TRuler::MoveMarker(TIndentControl* marker, int left)
{
    marker->move(left, marker->y());
}

void TRuler::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The strip keeps its distance from all four sides.
    Scale->setGeometry(6, 6, width() - 12, height() - 15);
}

int TRuler::SnappedLeft(const TIndentControl* marker, int x) const
{
    const int strip = Scale->x();
    // The mouse in strip coordinates. With the strip at 6 and the marker at 14, x = 8 gives 16;
    // its remainder 4 carries, 6 * (2 + 1) = 18, and the new left is 6 + 18 - 4 = 20.
    const int offset = x + marker->x() - strip;
    // To the nearest multiple of 6, a remainder of 3 rounding to the even
    // side, which is down: only 4 and 5 go up (away from zero).
    const int rest = offset % RulerSnap;
    const int carry = rest >= 4 ? 1 : rest <= -4 ? -1 : 0;
    const int snapped = RulerSnap * (offset / RulerSnap + carry);
    // The tip stays between the strip's first and last column. The limit comes after the snapping,
    // so the far right need not be a multiple of 6: a 173-pixel strip ends at column 172.
    return std::min(std::max(strip + snapped - RulerTip, strip - RulerTip), strip + Scale->width() - 5);
}

void TRuler::MarkerDown(TIndentControl* marker, Qt::MouseButton button, int y)
{
    if (button != Qt::LeftButton)
        return;
    dragging_ = true;
    // The left marker's square (below its pentagon) takes the first line along.
    moveTogether_ = marker == LeftMarker && y > 7;
}

void TRuler::MarkerMove(TIndentControl* marker, int x)
{
    if (!dragging_)
        return;
    // The right marker never passes the other two, nor they it.
    const auto kept = [this](TIndentControl* moved, int left) {
        if (moved == RightMarker)
            return std::max(left, std::max(LeftMarker->x(), FirstMarker->x()));
        return std::min(left, RightMarker->x());
    };
    const int left = kept(marker, SnappedLeft(marker, x));
    // Starts from the first-line marker's own x, so the two keep their distance: at 14 and 26, x =
    // 10 takes them to 20 and 32, unless a limit stops one.
    const int firstLeft = kept(FirstMarker, SnappedLeft(FirstMarker, x));
    MoveMarker(marker, left);
    if (moveTogether_ && marker != FirstMarker)
        MoveMarker(FirstMarker, firstLeft);
}

void TRuler::MarkerUp(TIndentControl* marker)
{
    dragging_ = false;
    const auto fire = [this](const TNotifyEvent& event) {
        if (event)
            event(this);
    };
    // Positions are not compared, so a click without a drag fires as well.
    if (marker == FirstMarker || moveTogether_)
        fire(OnFirstIndent);
    if (marker == LeftMarker || moveTogether_)
        fire(OnLeftIndent);
    if (marker == RightMarker)
        fire(OnRightIndent);
    // Cleared after the events so that their handlers can still ask MoveTogether().
    moveTogether_ = false;
}

void TRuler::MarkerDoubleClick(TIndentControl* marker)
{
    const TNotifyEvent& event = marker == FirstMarker ? OnDblClickFirst
                                : marker == LeftMarker ? OnDblClickLeft
                                                       : OnDblClickRight;
    if (event)
        event(this);
}

} // namespace kova
