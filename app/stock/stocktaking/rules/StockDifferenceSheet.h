// The sheet "Készlet eltérések" of the full stock-taking's stock mode: the
// location warehouses' quantities at the day the boxes did not take whole.
#pragma once

#include "app/stock/stocktaking/rules/FullStocktaking.h"

#include <vector>

class TF1Book6;
class TTopMan;

namespace stock {

// Writes the page head, the column heads and one row per difference into
// the book; names come from the partner and article files of man.
void WriteStockDifferences(TF1Book6& book, TTopMan& man, const std::vector<TDifferenceRow>& rows, int decimals);

} // namespace stock
