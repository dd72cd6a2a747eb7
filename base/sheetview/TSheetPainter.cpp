/*
 * Draws a block of cells of the current sheet in passes: grid lines, fills, texts, borders and
 * then pictures, so that a later pass lies over an earlier one. Paint turns column widths and row
 * heights from twips into running pixel edges with ColumnEdges and RowEdges, and takes the cell
 * rectangles from those two lists. Fills and borders use the style stored with the cell, texts the
 * resolved one. The object keeps a reference to the book and a scale, so the book has to outlive
 * it.
 */
#include "base/sheetview/TSheetPainter.h"

#include "base/sheet/TF1Book6.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Red sits in the lowest byte: 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor SheetPainterToColor(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// Patterns 11 to 16 share the brushes of 5 to 10, and a number not listed gets the sparse
// Dense7Pattern. Paint deals with "none" and "solid" itself before it calls this.
Qt::BrushStyle PatternBrush(int pattern)
{
    switch (pattern) {
    case 2: return Qt::Dense4Pattern;
    case 3: return Qt::Dense2Pattern;
    case 4: return Qt::Dense6Pattern;
    case 5: case 11: return Qt::HorPattern;
    case 6: case 12: return Qt::VerPattern;
    case 7: case 13: return Qt::FDiagPattern;
    case 8: case 14: return Qt::BDiagPattern;
    case 9: case 15: return Qt::CrossPattern;
    case 10: case 16: return Qt::DiagCrossPattern;
    default: return Qt::Dense7Pattern;
    }
}

QFont CellFont(const TSheetStyle& s, double scale)
{
    QFont font(s.FontName);
    // Points times 20 are twips, and the scale turns those into pixels: 10 points at 1/15 pixel
    // per twip give 13.33, rounded to 13. The lower bound of 1 is needed because QFont does not
    // accept a pixel size of zero.
    font.setPixelSize(std::max(1, int(std::lround(s.FontSize * 20 * scale))));
    font.setBold(s.Bold);
    font.setItalic(s.Italic);
    font.setUnderline(s.Underline);
    font.setStrikeOut(s.Strikeout);
    return font;
}

void DrawEdge(QPainter& painter, QPointF a, QPointF b, int style, int colour, double scale, bool vertical)
{
    if (style == SheetBorderNone)
        return;
    const double unit = std::max(1.0, 15 * scale); // one screen pixel
    QPen pen(SheetPainterToColor(colour));
    // A flat cap ends the line exactly at the cell corner; a square one would make thick borders
    // stick out by half their width.
    pen.setCapStyle(Qt::FlatCap);
    pen.setWidthF(style == SheetBorderMedium ? 2 * unit : style == SheetBorderThick ? 3 * unit : unit);
    if (style == SheetBorderDashed)
        pen.setStyle(Qt::DashLine);
    else if (style == SheetBorderDotted || style == SheetBorderHair)
        pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    if (style == SheetBorderDouble) {
        // The two strokes lie one unit to either side of the edge, across its direction, which
        // leaves a gap one unit wide between them.
        const QPointF shift = vertical ? QPointF(unit, 0) : QPointF(0, unit);
        painter.drawLine(a - shift, b - shift);
        painter.drawLine(a + shift, b + shift);
    } else {
        painter.drawLine(a, b);
    }
}

} // namespace

TSheetPainter::TSheetPainter(const TF1Book6& book, double scale) : book_(book), scale_(scale) {}

std::vector<double> TSheetPainter::ColumnEdges(int col1, int col2) const
{
    // Running sums that start at 0: columns of 960 and 480 twips at 1/15 pixel per twip give 0,
    // 64, 96. The last value is therefore the full width of the range.
    std::vector<double> edges{0};
    for (int c = col1; c <= col2; ++c)
        edges.push_back(edges.back() + book_.ColWidthTwips(c) * scale_);
    return edges;
}

std::vector<double> TSheetPainter::RowEdges(int row1, int row2) const
{
    std::vector<double> edges{0};
    for (int r = row1; r <= row2; ++r)
        edges.push_back(edges.back() + book_.RowHeight(r) * scale_);
    return edges;
}

void TSheetPainter::Paint(QPainter& painter, const TSheetRange& range, QPointF origin, bool gridLines) const
{
    const TSheetData& sheet = book_.CurrentSheetData();
    // Sheet() counts from 1, while DisplayText and CellValue are called with an index from 0.
    const int sheetIndex = book_.Sheet() - 1;
    const auto xs = ColumnEdges(range.Col1, range.Col2);
    const auto ys = RowEdges(range.Row1, range.Row2);
    // Valid for cells inside the range only, since it reads both the edge at the cell's offset and
    // the one after it.
    auto cellRect = [&](int r, int c) {
        return QRectF(origin.x() + xs[c - range.Col1], origin.y() + ys[r - range.Row1],
                      xs[c - range.Col1 + 1] - xs[c - range.Col1], ys[r - range.Row1 + 1] - ys[r - range.Row1]);
    };
    // A cell counts as empty when nothing is stored for it or when its stored entry has the kind
    // Empty. The second sort can still carry a style, so the fill and border passes do not skip
    // it.
    auto isEmpty = [&](int r, int c) {
        const TSheetCell* cell = sheet.Find(r, c);
        return !cell || cell->Kind == TSheetCellKind::Empty;
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);

    if (gridLines) {
        QPen grid(QColor(0xD0, 0xD0, 0xD0));
        grid.setWidthF(std::max(1.0, 15 * scale_));
        painter.setPen(grid);
        const QRectF all(origin, QSizeF(xs.back(), ys.back()));
        for (double x : xs)
            painter.drawLine(QPointF(origin.x() + x, all.top()), QPointF(origin.x() + x, all.bottom()));
        for (double y : ys)
            painter.drawLine(QPointF(all.left(), origin.y() + y), QPointF(all.right(), origin.y() + y));
    }

    // Row r is stored at Rows[r - 1], and the range may reach below the stored rows. The limit
    // keeps the index in bounds; on a sheet with no rows it is 0 and the cell loops do not run.
    const int lastRow = std::min(range.Row2, int(sheet.Rows.size()));
    for (int r = range.Row1; r <= lastRow; ++r)
        for (const TSheetCell& cell : sheet.Rows[r - 1].Cells) {
            if (cell.Col < range.Col1 || cell.Col > range.Col2)
                continue;
            const TSheetStyle& s = book_.Styles().At(cell.Style);
            if (s.Pattern == SheetPatternSolid)
                painter.fillRect(cellRect(r, cell.Col), SheetPainterToColor(s.PatternFG));
            else if (s.Pattern != SheetPatternNone) {
                // A pattern brush leaves the space between its strokes untouched, so the
                // background colour has to be laid down first.
                painter.fillRect(cellRect(r, cell.Col), SheetPainterToColor(s.PatternBG));
                painter.fillRect(cellRect(r, cell.Col), QBrush(SheetPainterToColor(s.PatternFG), PatternBrush(s.Pattern)));
            }
        }

    // 30 twips are 2 pixels at 1/15 pixel per twip. Texts get a pass of their own after the fills,
    // because a text may run over neighbours whose fill would otherwise cover it.
    const double pad = 30 * scale_;
    for (int r = range.Row1; r <= lastRow; ++r)
        for (const TSheetCell& cell : sheet.Rows[r - 1].Cells) {
            if (cell.Col < range.Col1 || cell.Col > range.Col2 || cell.Kind == TSheetCellKind::Empty)
                continue;
            const QString text = book_.DisplayText(sheetIndex, r, cell.Col);
            if (text.isEmpty())
                continue;
            const TSheetStyle s = book_.ResolvedStyle(r, cell.Col);
            QRectF rect = cellRect(r, cell.Col);
            int align = s.HAlign;
            // General alignment depends on the value: numbers go right, errors to the centre and
            // everything else left. It is settled here so that the overflow rules below see a real
            // alignment.
            if (align == SheetHAlignGeneral) {
                const TSheetValue value = book_.CellValue(sheetIndex, r, cell.Col);
                align = value.Type == TSheetValue::Kind::Number ? SheetHAlignRight
                        : value.Type == TSheetValue::Kind::Error ? SheetHAlignCenter
                                                               : SheetHAlignLeft;
            }
            if (align == SheetHAlignCenterAcrossCells) {
                // The text is centred over this cell and the empty cells to its right that have
                // the same alignment. The first cell with content or another alignment ends the
                // run, as does the edge of the range.
                int c = cell.Col + 1;
                while (c <= range.Col2 && isEmpty(r, c) && book_.CellStyle(r, c).HAlign == SheetHAlignCenterAcrossCells)
                    rect = rect.united(cellRect(r, c++));
                align = SheetHAlignCenter;
            } else if (!s.WordWrap && align == SheetHAlignLeft) {
                for (int c = cell.Col + 1; c <= range.Col2 && isEmpty(r, c); ++c)
                    rect = rect.united(cellRect(r, c)); // a long text runs on over empty cells
            } else if (!s.WordWrap && align == SheetHAlignRight) {
                // Right-aligned text grows to the left instead, including numbers with general
                // alignment.
                for (int c = cell.Col - 1; c >= range.Col1 && isEmpty(r, c); --c)
                    rect = rect.united(cellRect(r, c));
            }
            int flags = align == SheetHAlignRight ? Qt::AlignRight : align == SheetHAlignCenter ? Qt::AlignHCenter
                        : align == SheetHAlignJustify ? Qt::AlignJustify : Qt::AlignLeft;
            flags |= s.VAlign == SheetVAlignTop ? Qt::AlignTop : s.VAlign == SheetVAlignCenter ? Qt::AlignVCenter : Qt::AlignBottom;
            if (s.WordWrap)
                flags |= Qt::TextWordWrap;
            // Saved for each cell, so that neither its clip nor its rotation reaches the next one.
            painter.save();
            painter.setClipRect(rect, Qt::IntersectClip);
            painter.setFont(CellFont(s, scale_));
            painter.setPen(SheetPainterToColor(s.FontColor));
            const QRectF inner = rect.adjusted(pad, 0, -pad, 0);
            if (s.Orientation == SheetOrientationCounterClockwise || s.Orientation == SheetOrientationClockwise) {
                painter.translate(inner.center());
                painter.rotate(s.Orientation == SheetOrientationCounterClockwise ? -90 : 90);
                // The origin is now the centre of the cell and the axes are turned, so width and
                // height change places: an inner area of 60 by 20 becomes (-10, -30, 20, 60). The
                // alignment flags follow the turned axes; with -90 degrees, left means the bottom
                // of the cell.
                const QRectF turned(-inner.height() / 2, -inner.width() / 2, inner.height(), inner.width());
                painter.drawText(turned, flags, text);
            } else if (s.Orientation == SheetOrientationTopToBottom) {
                QString stacked;
                for (QChar ch : text)
                    stacked += QString(ch) + u'\n';
                // "ab" has become "a", newline, "b", newline. The last newline has to go, or an
                // empty line would push centred and bottom-aligned text upwards.
                stacked.chop(1);
                painter.drawText(inner, (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignHCenter, stacked);
            } else {
                painter.drawText(inner, flags, text);
            }
            painter.restore();
        }

    // Borders follow the texts so that no fill or text hides them. Where two cells set the same
    // edge, the one drawn later shows on top.
    for (int r = range.Row1; r <= lastRow; ++r)
        for (const TSheetCell& cell : sheet.Rows[r - 1].Cells) {
            if (cell.Col < range.Col1 || cell.Col > range.Col2)
                continue;
            const TSheetStyle& s = book_.Styles().At(cell.Style);
            const QRectF rect = cellRect(r, cell.Col);
            DrawEdge(painter, rect.topLeft(), rect.bottomLeft(), s.LeftStyle, s.LeftColor, scale_, true);
            DrawEdge(painter, rect.topRight(), rect.bottomRight(), s.RightStyle, s.RightColor, scale_, true);
            DrawEdge(painter, rect.topLeft(), rect.topRight(), s.TopStyle, s.TopColor, scale_, false);
            DrawEdge(painter, rect.bottomLeft(), rect.bottomRight(), s.BottomStyle, s.BottomColor, scale_, false);
        }
    PaintPictures(painter, range, origin, QSizeF(xs.back(), ys.back()));
    painter.restore();
}
