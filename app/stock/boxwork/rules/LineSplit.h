// Splitting one line's quantity into parts and merging lines of an article:
// the checks of the split dialog and the changes both line grids (put-away,
// re-arrangement) make to their lines. No widgets.
#pragma once

#include <QString>

#include <algorithm>
#include <optional>
#include <vector>

namespace stock {

// The shortest decimal text of a quantity ("2,5", "8").
QString QuantityText(double value);

// What the next, still empty part is pre-filled with: the total less the
// parts typed (an empty part counts 0); none when that is below zero.
std::optional<double> SplitRest(double total, const std::vector<double>& parts);
// The first refusal of a split into partCount parts, empty when they split
// the total. The sum is compared with the total at the quantity decimals.
QString SplitRefusal(double total, const std::vector<double>& parts, int partCount, int decimals);

// "Nincs kiválasztott elem" when no row is ticked, else empty.
QString GroupRefusal(const std::vector<int>& ticked);
// "A kijelölt sor nem tartalmaz összevonható cikkeket" for fewer than two candidates.
QString CandidatesRefusal(size_t candidates);

// The ticked rows' quantities summed into the first of them (the lowest
// index), the others removed; the kept line keeps its own boxes.
template <typename Line>
void MergeLines(std::vector<Line>& lines, std::vector<int> ticked)
{
    std::sort(ticked.begin(), ticked.end());
    if (ticked.empty())
        return;
    Line& kept = lines[size_t(ticked.front())];
    for (size_t i = 1; i < ticked.size(); ++i)
        kept.quantity += lines[size_t(ticked[i])].quantity;
    for (size_t i = ticked.size(); i-- > 1;)
        lines.erase(lines.begin() + ticked[i]);
}

// The line at index split into the parts: it takes the first part, a copy
// made by copyOf takes each further part, inserted below it in order.
template <typename Line, typename CopyOf>
void SplitLine(std::vector<Line>& lines, size_t index, const std::vector<double>& parts, CopyOf copyOf)
{
    if (parts.empty())
        return;
    std::vector<Line> added;
    for (size_t j = 1; j < parts.size(); ++j) {
        Line part = copyOf(lines[index]);
        part.quantity = parts[j];
        added.push_back(std::move(part));
    }
    lines[index].quantity = parts.front();
    lines.insert(lines.begin() + std::ptrdiff_t(index + 1), added.begin(), added.end());
}

} // namespace stock
