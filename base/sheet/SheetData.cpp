#include "base/sheet/SheetData.h"

#include <algorithm>

namespace {

auto LowerBound(TSheetCells& cells, int col)
{
    return std::lower_bound(cells.begin(), cells.end(), col,
                            [](const TSheetCell& c, int k) { return c.Col < k; });
}

} // namespace

TSheetCell* TSheetData::FindBefore(TSheetCells& cells, int col)
{
    auto it = LowerBound(cells, col);
    return it != cells.end() && it->Col == col ? &*it : nullptr;
}

TSheetCell& TSheetData::ObtainElsewhere(int row, int col)
{
    // Mostly the row after the last: one row made, not a run of them.
    if (row == int(Rows.size()) + 1)
        Rows.emplace_back();
    else if (row > int(Rows.size()))
        Rows.resize(row);
    auto& cells = Rows[row - 1].Cells;
    LastRow = std::max(LastRow, row);
    LastCol = std::max(LastCol, col);
    // A row written after another mostly holds as many cells: room for them
    // at once instead of growing cell by cell.
    if (cells.empty() && row > 1)
        cells.reserve(Rows[row - 2].Cells.size());
    if (cells.empty() || cells.back().Col < col) {
        TSheetCell& cell = cells.emplace_back();
        cell.Col = uint16_t(col);
        return cell;
    }
    auto it = LowerBound(cells, col);
    if (it != cells.end() && it->Col == col)
        return *it;
    it = cells.insert(it, TSheetCell{});
    it->Col = uint16_t(col);
    return *it;
}

void TSheetData::Erase(int row, int col)
{
    if (row < 1 || row > int(Rows.size()))
        return;
    auto& cells = Rows[row - 1].Cells;
    auto it = LowerBound(cells, col);
    if (it != cells.end() && it->Col == col) {
        cells.erase(it);
        BoundsStale = true;
    }
}

void TSheetData::RecountBounds()
{
    LastRow = 0;
    LastCol = 0;
    for (int r = 0; r < int(Rows.size()); ++r) {
        const auto& cells = Rows[r].Cells;
        if (cells.empty())
            continue;
        LastRow = r + 1;
        LastCol = std::max(LastCol, int(cells.back().Col));
    }
    BoundsStale = false;
}
