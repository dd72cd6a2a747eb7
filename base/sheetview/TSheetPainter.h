// Paints the cells of the current sheet of a workbook: fills, texts in their
// fonts and alignments, borders, grid lines and the sheet's pictures. The
// view paints the visible cells with it and the printer each page, so a
// sheet looks alike on both.
#pragma once

#include "base/sheet/SheetData.h"

#include <QPointF>
#include <QSizeF>
#include <vector>

class QPainter;
class TF1Book6;

class TSheetPainter {
public:
    // scale: device pixels per twip.
    TSheetPainter(const TF1Book6& book, double scale);

    // Paints rows and columns of range with the top-left corner of its first
    // cell at origin.
    void Paint(QPainter& painter, const TSheetRange& range, QPointF origin, bool gridLines) const;

    // Offsets in device pixels of the column (row) edges of the range, from
    // its first column (row): n + 1 values.
    std::vector<double> ColumnEdges(int col1, int col2) const;
    std::vector<double> RowEdges(int row1, int row2) const;

private:
    // The sheet's pictures that reach into the range, over its cells and clipped to it.
    void PaintPictures(QPainter& painter, const TSheetRange& range, QPointF origin, QSizeF size) const;

    const TF1Book6& book_;
    double scale_;
};
