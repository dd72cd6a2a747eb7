// The order KOVA's lists show names in: as Hungarian readers expect them
// ("cs" after "c", "ö" after "o", accents second), letter case not regarded,
// whatever the process's locale and whichever backend returned the rows.
#pragma once

#include <QString>

#include <algorithm>

namespace kova::data {

// Negative, 0 or positive as a sorts before, with or after b.
int CompareNames(const QString& a, const QString& b);

// Sorts the items by the name `nameOf` gives; equal names keep their order.
template <typename Items, typename NameOf>
void SortByName(Items& items, NameOf nameOf)
{
    std::stable_sort(items.begin(), items.end(),
                     [&nameOf](const auto& a, const auto& b) { return CompareNames(nameOf(a), nameOf(b)) < 0; });
}

} // namespace kova::data
