// The cell parameters of every template of the open list when whole rows or
// columns of the design workbook are inserted or deleted, and back again.
#pragma once

#include "app/designedlists/engine/TDesignCom.h"

#include <map>
#include <vector>

namespace designedlists {

// Template id -> the parameters of cells a deletion removed.
using TTemplateCells = std::map<int32_t, std::vector<TCellData>>;

// Moves the parameters of the lines at or past `at` by count lines (rows,
// or columns); a negative count deletes lines at..at-count-1 first and
// answers what they held.
TTemplateCells ShiftTemplateLines(TDesignCom& engine, bool rows, int at, int count);
// Puts removed parameters back into their templates.
void RestoreTemplateCells(TDesignCom& engine, const TTemplateCells& cells);

} // namespace designedlists
