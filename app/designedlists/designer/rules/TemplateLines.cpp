/*
 * Rebuilds each template's cell table when lines move, since the position is part of the key, and
 * hands back the removed cells so that they can be restored later.
 */
#include "app/designedlists/designer/rules/TemplateLines.h"

namespace designedlists {

TTemplateCells ShiftTemplateLines(TDesignCom& engine, bool rows, int at, int count)
{
    TTemplateCells removed;
    engine.ForEachTemplate([&](TCellTable& cells) {
        TCellTable shifted;
        for (auto [position, cell] : cells) {
            int& place = rows ? cell.Row : cell.Col;
            if (count < 0 && place >= at && place < at - count) {
                removed[engine.TemplateId].push_back(cell);
                continue;
            }
            if (place >= at)
                place += count;
            shifted[{cell.Col, cell.Row}] = cell;
        }
        cells = std::move(shifted);
    });
    return removed;
}

void RestoreTemplateCells(TDesignCom& engine, const TTemplateCells& cells)
{
    if (cells.empty())
        return;
    engine.ForEachTemplate([&](TCellTable& table) {
        const auto saved = cells.find(engine.TemplateId);
        if (saved == cells.end())
            return;
        // Cells return to their old positions, replacing what is there, so the lines must be
        // shifted back first.
        for (const TCellData& cell : saved->second)
            table[{cell.Col, cell.Row}] = cell;
    });
}

} // namespace designedlists
