/*
 * Turns positioned texts into plain lines in two stages: Add and AddCell store cells under their
 * row and column, and Lines then reads them in map order, top to bottom and left to right. Lines
 * changes nothing, so it can be called repeatedly.
 */
#include "app/print/TextGrid.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Page units per character column and per third of a line.
constexpr double kUnit = 5.8;

// Steps down to a multiple of 20 first, so small offsets share a grid place: 120 to 139 all give
// 120 / 5.8, rounded to 21.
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
    // Texts beyond the capacity are dropped silently.
    if (int(cells_.size()) >= kCapacity)
        return;
    cells_.emplace(std::make_pair(row, column), TCell{width, alignment, text.left(kLineWidth)});
}

// Returns exactly room characters. "1234" in a room of 10 gets six blanks before it when
// right-aligned, three when centred.
QString TTextGrid::Placed(const TCell& cell, int room)
{
    const QString text = cell.text.left(room);
    const int spare = room - int(text.size());
    QString placed = text;
    if (cell.alignment == 1)
        placed.prepend(QString(spare, u' '));
    else if (cell.alignment == 2)
        placed.prepend(QString(spare / 2, u' '));
    return placed.leftJustified(room, u' ', true);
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
    for (auto at = cells_.begin(); at != cells_.end(); ++at) {
        const auto [row, column] = at->first;
        if (row != previousRow) {
            flush();
            // Rows 21 and 28 are 7 thirds apart; 7 / 3 is 2, which gives one empty line. Less than
            // 6 apart gives none.
            if (previousRow >= 0)
                for (int gap = (row - previousRow) / 3; gap > 1; --gap)
                    lines << QString();
            line = QString(kLineWidth, u' ');
            previousRow = row;
        }
        if (column >= kLineWidth)
            continue;
        // A column ends a blank before the next one of its row begins.
        int room = std::min(at->second.width, kLineWidth - column);
        // A cell at column 10 with the next at 20 has room for 9 characters.
        if (const auto next = std::next(at); next != cells_.end() && next->first.first == row)
            room = std::min(room, next->first.second - column - 1);
        if (room > 0)
            line.replace(column, room, Placed(at->second, room));
    }
    flush();
    return lines;
}
