// What the two line grids of the box work (put-away, re-arrangement) share:
// the read-only grid of lines, the search of a column's texts and the split
// dialog's answer.
#pragma once

#include <QString>

#include <vector>

class QWidget;
class TCustomSuperGrid;

namespace stock {

struct TLineColumn {
    QString caption;
    int width = 80;
    bool right = false;
    bool dropDown = false;
};

TCustomSuperGrid* MakeLineGrid(QWidget* parent, const std::vector<TLineColumn>& columns);
// The column's texts, sorted and each once, offered in "Keresés"; the
// chosen one's first row becomes current.
void FindInColumn(TCustomSuperGrid* grid, int col);
// The split dialog over the line; the parts on OK.
bool AskSplit(QWidget* owner, const QString& code, const QString& name, double quantity, std::vector<double>& parts);

} // namespace stock
