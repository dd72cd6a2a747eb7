// The plain-text picture of a rendered page, for line printers and text
// files: every drawn text is placed at a row (thirds of a line) and a
// character column worked out from its position on the page.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <map>
#include <utility>

class TTextGrid {
public:
    static constexpr int kLineWidth = 132;
    static constexpr int kCapacity = 1000;

    // Places the text of a field box; alignment 0 left, 1 right, 2 centre.
    // A row and column already holding a text keep the first.
    void Add(const QRect& box, int alignment, const QString& text);
    // The same at a row, column and width already worked out.
    void AddCell(int row, int column, int width, int alignment, const QString& text);
    void Clear() { cells_.clear(); }
    bool IsEmpty() const { return cells_.empty(); }
    // The page as lines of at most 132 characters, trimmed on the right;
    // rows three or more thirds apart get the empty lines between them.
    // Each text is cut or padded to its width, aligned in it; a width that
    // reaches the next column of the row ends a blank before it.
    QStringList Lines() const;

private:
    struct TCell {
        int width;
        int alignment;
        QString text;
    };
    static QString Placed(const TCell& cell, int room);
    std::map<std::pair<int, int>, TCell> cells_;  // (row, column)
};
