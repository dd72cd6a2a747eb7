/*
 * Looks a picture up by its upper-case name in one static table and paints it with the drawing
 * function stored there. Each table entry pairs a size with a drawer. ResourceBitmap makes a
 * transparent pixmap of that size, opens a painter on it and hands the painter to the drawer.
 * Nothing is cached, so two calls for one name draw twice. Drawers work in pixel coordinates of
 * their own size and set the pen and brush they need, some through the shared helpers.
 */
#include "base/controls/ResourceBitmaps.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <map>

namespace {

using Drawer = std::function<void(QPainter&)>;

// The round caps reach half the pen's width past both end points: a line of width 3 ending at 14
// colours up to 15.5, still inside a 16-pixel glyph.
QPen Pen(const QColor& color, qreal width = 1.6) { return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A head and shoulders centred at x: the pictures of users and groups.
void Person(QPainter& p, qreal x, const QColor& color)
{
    // Without a pen the shapes have no outline, so neighbouring figures are told apart by their
    // fill alone.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(x, 5), 2.6, 2.6);
    // Angles count in sixteenths of a degree, so this is the upper half of an ellipse lying from y
    // 9 to 19: the shoulders end flat at y 14. For x = 8 they span 3.5 to 12.5.
    p.drawChord(QRectF(x - 4.5, 9, 9, 10), 0, 180 * 16);
}

// The red stroke over a disabled entry's picture.
void Struck(QPainter& p)
{
    // Must be called after the figures, as it paints over whatever is there.
    p.setPen(Pen(QColor(200, 0, 0), 1.8));
    p.drawLine(2, 14, 14, 2);
}

// A magnifier's glass and handle; the pen is left for the sign inside.
void Magnifier(QPainter& p)
{
    // The handle goes first, so that the white glass drawn next covers its inner end.
    p.setPen(Pen(Qt::darkBlue, 3));
    p.drawLine(10, 10, 14, 14);
    // This thinner pen is the one the callers draw their plus or minus with.
    p.setPen(Pen(Qt::darkBlue, 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(1, 1, 10, 10);
}

// Keys must be written in capitals, because both lookups convert the asked name to upper case
// first.
const std::map<QString, std::pair<QSize, Drawer>>& ResourceBitmapsTable()
{
    // Built on the first call and constant from then on; later calls return the same map.
    static const std::map<QString, std::pair<QSize, Drawer>> table = {
        {"BTNUJ", {{16, 16}, [](QPainter& p) {  // a sheet with a plus
             p.setPen(Pen(Qt::darkGray, 1)); p.setBrush(Qt::white); p.drawRect(2, 1, 9, 12);
             p.setPen(Pen(QColor(0, 128, 0), 2.2)); p.drawLine(12, 8, 12, 15); p.drawLine(9, 11.5, 15, 11.5); }}},
        {"BTNMODOS", {{16, 16}, [](QPainter& p) {  // a pencil
             p.setPen(Pen(QColor(160, 100, 0), 3)); p.drawLine(3, 13, 12, 4);
             p.setPen(Pen(Qt::black, 1)); p.drawLine(2, 14, 4, 14); }}},
        {"BTNLISTA", {{16, 16}, [](QPainter& p) {  // lines of a list
             p.setPen(Pen(Qt::darkBlue, 1.5));
             // Draws four lines, at y 3, 6, 9 and 12.
             for (int y = 3; y <= 13; y += 3) p.drawLine(2, y, 14, y); }}},
        {"BTNPARDON", {{16, 16}, [](QPainter& p) {  // a red cross
             p.setPen(Pen(QColor(200, 0, 0), 2.5)); p.drawLine(3, 3, 13, 13); p.drawLine(13, 3, 3, 13); }}},
        {"BTNRENDBEN", {{16, 16}, [](QPainter& p) {  // a green tick
             p.setPen(Pen(QColor(0, 140, 0), 2.5)); p.drawPolyline(QPolygonF({{2, 8}, {6, 12}, {14, 3}})); }}},
        {"BTNKERES", {{16, 16}, [](QPainter& p) {  // a magnifier
             // No brush here, so the background shows through the glass, unlike in Magnifier.
             p.setPen(Pen(Qt::darkBlue, 1.8)); p.setBrush(Qt::NoBrush); p.drawEllipse(2, 2, 8, 8);
             p.setPen(Pen(Qt::darkBlue, 3)); p.drawLine(10, 10, 14, 14); }}},
        {"BTNTOROL", {{16, 16}, [](QPainter& p) {  // a bin
             p.setPen(Pen(Qt::darkGray, 1.2)); p.setBrush(QColor(220, 220, 220));
             p.drawRect(4, 5, 8, 9); p.drawLine(2, 4, 14, 4); p.drawLine(6, 2, 10, 2); }}},
        {"BTNFELDOLG", {{16, 16}, [](QPainter& p) {  // a gear-like wheel
             p.setPen(Pen(QColor(0, 90, 160), 2)); p.setBrush(Qt::NoBrush); p.drawEllipse(4, 4, 8, 8);
             // Eight teeth, 45 degrees apart. The wheel has radius 4 and a pen of width 2, so its
             // rim ends at radius 5, just where the teeth begin.
             for (int a = 0; a < 360; a += 45) {
                 // Restoring after each tooth keeps the shifts and turns from adding up.
                 p.save(); p.translate(8, 8); p.rotate(a); p.drawLine(0, 5, 0, 7); p.restore();
             } }}},
        {"BTNNYOMTAT", {{16, 16}, [](QPainter& p) {  // a printer with its sheet
             // Both parts of the sheet come before the body, which then hides the top edge of the
             // lower one.
             p.setPen(Pen(Qt::darkGray, 1)); p.setBrush(Qt::white); p.drawRect(4, 1, 8, 5); p.drawRect(4, 10, 8, 5);
             p.setBrush(QColor(120, 120, 120)); p.drawRect(1, 6, 14, 5); }}},
        {"BTNLEVEL", {{16, 16}, [](QPainter& p) {  // an envelope
             p.setPen(Pen(QColor(90, 70, 20), 1.2)); p.setBrush(QColor(250, 235, 190)); p.drawRect(1, 3, 14, 10);
             // A polyline is neither closed nor filled, so only the two edges of the flap appear
             // over the rectangle.
             p.drawPolyline(QPolygonF({{1, 3}, {8, 9}, {15, 3}})); }}},
        {"BTNNAGYIT", {{16, 16}, [](QPainter& p) {  // a magnifier with a plus
             // The arms run from 4 to 8 around (6, 6), the centre of the glass.
             Magnifier(p); p.drawLine(4, 6, 8, 6); p.drawLine(6, 4, 6, 8); }}},
        {"BTNKICSINYIT", {{16, 16}, [](QPainter& p) {  // a magnifier with a minus
             Magnifier(p); p.drawLine(4, 6, 8, 6); }}},
        {"BTNPLUSZ", {{16, 16}, [](QPainter& p) {  // a plus
             p.setPen(Pen(Qt::black, 2.2)); p.drawLine(8, 3, 8, 13); p.drawLine(3, 8, 13, 8); }}},
        {"BTNMINUSZ", {{16, 16}, [](QPainter& p) {  // a minus
             p.setPen(Pen(Qt::black, 2.2)); p.drawLine(3, 8, 13, 8); }}},
        {"BTNNYILFEL", {{16, 16}, [](QPainter& p) {  // an upward arrow
             p.setPen(Pen(Qt::darkBlue, 2)); p.drawLine(8, 14, 8, 3); p.drawPolyline(QPolygonF({{4, 7}, {8, 3}, {12, 7}})); }}},
        {"BTNNYILLE", {{16, 16}, [](QPainter& p) {  // a downward arrow
             p.setPen(Pen(Qt::darkBlue, 2)); p.drawLine(8, 2, 8, 13); p.drawPolyline(QPolygonF({{4, 9}, {8, 13}, {12, 9}})); }}},
        {"BTNLEGORDUL", {{11, 8}, [](QPainter& p) {  // a downward triangle
             p.setPen(Qt::NoPen); p.setBrush(Qt::black); p.drawPolygon(QPolygonF({{2, 2}, {9, 2}, {5.5, 6}})); }}},
        {"BTNPPP", {{11, 8}, [](QPainter& p) {  // three dots
             p.setPen(Qt::NoPen); p.setBrush(Qt::black);
             // The dots start at x 1, 4 and 7 and the last ends at 9, within the width of 11.
             for (int x = 1; x <= 7; x += 3) p.drawRect(x, 5, 2, 2); }}},
        {"SUSER", {{16, 16}, [](QPainter& p) { Person(p, 8, QColor(40, 90, 170)); }}},
        {"SUSERDISABLE", {{16, 16}, [](QPainter& p) { Person(p, 8, Qt::gray); Struck(p); }}},
        {"SGROUP", {{16, 16}, [](QPainter& p) {
             // The figures overlap between x 6.5 and 9.5, where the second covers the first.
             Person(p, 5, QColor(0, 130, 90)); Person(p, 11, QColor(40, 90, 170)); }}},
        {"SGROUPDISABLE", {{16, 16}, [](QPainter& p) {
             Person(p, 5, Qt::gray); Person(p, 11, Qt::darkGray); Struck(p); }}},
        // The delivery states of an order: nothing ordered, nothing, a part,
        // all delivered: a crate empty, open, half and wholly filled.
        {"SRENDURES", {{16, 16}, [](QPainter& p) {
             p.setPen(Pen(Qt::gray, 1)); p.setBrush(Qt::NoBrush); p.drawRect(2, 4, 12, 9);
             p.drawLine(4, 8.5, 12, 8.5); }}},
        {"SRENDNYITOTT", {{16, 16}, [](QPainter& p) {
             p.setPen(Pen(QColor(40, 90, 170), 1)); p.setBrush(Qt::white); p.drawRect(2, 4, 12, 9); }}},
        {"SRENDRESZBEN", {{16, 16}, [](QPainter& p) {
             p.setPen(Pen(QColor(200, 130, 0), 1)); p.setBrush(Qt::white); p.drawRect(2, 4, 12, 9);
             // The filling takes y 9 to 13 of a crate that reaches from 4 to 13, and has no
             // outline of its own.
             p.setPen(Qt::NoPen); p.setBrush(QColor(240, 170, 30)); p.drawRect(3, 9, 11, 4); }}},
        {"SRENDTELJES", {{16, 16}, [](QPainter& p) {
             p.setPen(Pen(QColor(0, 120, 0), 1)); p.setBrush(QColor(60, 170, 60)); p.drawRect(2, 4, 12, 9); }}},
        // A task's priority: low a blue downward arrow, high a red exclamation mark.
        {"SPRIORALACSONY", {{16, 16}, [](QPainter& p) {
             p.setPen(Pen(QColor(40, 90, 170), 2)); p.drawLine(8, 2, 8, 12);
             p.drawPolyline(QPolygonF({{4, 9}, {8, 13}, {12, 9}})); }}},
        {"SPRIORMAGAS", {{16, 16}, [](QPainter& p) {
             p.setPen(Qt::NoPen); p.setBrush(QColor(210, 30, 30));
             // The bar ends at y 10 and the dot starts at 12, which leaves a gap of two pixels.
             p.drawRect(6, 1, 4, 9); p.drawRect(6, 12, 4, 3); }}},
        {"SBTNNYIT", {{16, 16}, [](QPainter& p) {  // an opening folder
             p.setPen(Pen(QColor(140, 110, 0), 1)); p.setBrush(QColor(240, 210, 90));
             p.drawPolygon(QPolygonF({{1, 4}, {6, 4}, {7, 6}, {14, 6}, {14, 13}, {1, 13}})); }}},
    };
    return table;
}

}  // namespace

bool HasResourceBitmap(const QString& name)
{
    return ResourceBitmapsTable().count(name.toUpper()) > 0;
}

QPixmap ResourceBitmap(const QString& name)
{
    const auto found = ResourceBitmapsTable().find(name.toUpper());
    // Comparing with a second call's end is valid because both calls return the same static map.
    if (found == ResourceBitmapsTable().end())
        return {};
    QPixmap pixmap(found->second.first);
    // A new pixmap's contents are undefined until filled; without this the area around the drawing
    // could show garbage.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Smooths slanted edges and lets fractional coordinates, such as the 5.5 of the small
    // triangle's tip, take effect.
    painter.setRenderHint(QPainter::Antialiasing);
    found->second.second(painter);
    return pixmap;
}
