/*
 * Turns a partner list into display rows, keeping a running sum that is never reset.
 */
#include "app/tax/rules/EuTrade.h"

#include <cmath>

namespace tax {

namespace {
constexpr int kPartnersPerSum = 24;
}

std::vector<TEuTradeRow> EuTradeRows(const std::map<QByteArray, double>& list)
{
    std::vector<TEuTradeRow> rows;
    long long sum = 0;
    int partners = 0;
    const auto sumRow = [&] { rows.push_back({QString(), QStringLiteral("Az összesítés eFt-ban"), QString::number(sum)}); };
    for (const auto& [number, amount] : list) {
        // Rounded before summing, so the sum matches the rows shown: 1400 and 1400 give 1 + 1 = 2,
        // not 3.
        const long long thousands = std::llrint(amount / 1000.0);
        sum += thousands;
        rows.push_back({QString::fromLatin1(number.left(2)), QString::fromLatin1(number.mid(2, 18)).trimmed(),
                        QString::number(thousands)});
        if (++partners % kPartnersPerSum == 0)
            sumRow();
    }
    if (sum != 0)
        sumRow();
    return rows;
}

} // namespace tax
