#include "app/print/TextGrid.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Page units per character column and per third of a line.
constexpr double kUnit = 5.8;

int GridOf(int position)
{
    return int(std::lround((position - position % 20) / kUnit));
}

} // namespace

void TTextGrid::Add(const QRect& box, int alignment, const QString& text)
{
    AddCell(GridOf(box.top()), GridOf(box.left()), int(std::lround((box.right() + 1 - box.left()) / kUnit)),
            alignment, text);
}

void TTextGrid::AddCell(int row, int column, int width, int alignment, const QString& text)
{
    if (int(cells_.size()) >= kCapacity)
        return;
    QString placed = text.left(kLineWidth);
    const int room = width - int(placed.size());
    if (alignment == 1 && room > 0)
        placed.prepend(QString(room, u' '));
    else if (alignment == 2 && room > 0)
        placed.prepend(QString(room / 2, u' '));
    cells_.emplace(std::make_pair(row, column), TCell{width, placed});
}

QStringList TTextGrid::Lines() const
{
    QStringList lines;
    int previousRow = -1;
    QString line;
    const auto flush = [&] {
        if (previousRow >= 0)
            lines << QString(line).remove(QRegularExpression(u"\\s+$"_qs));
    };
    for (const auto& [position, cell] : cells_) {
        const auto [row, column] = position;
        if (row != previousRow) {
            flush();
            if (previousRow >= 0)
                for (int gap = (row - previousRow) / 3; gap > 1; --gap)
                    lines << QString();
            line = QString(kLineWidth, u' ');
            previousRow = row;
        }
        if (column >= kLineWidth)
            continue;
        const QString text = cell.text.leftJustified(cell.width, u' ', true);
        line.replace(column, std::min<int>(int(text.size()), kLineWidth - column), text.left(kLineWidth - column));
    }
    flush();
    return lines;
}
