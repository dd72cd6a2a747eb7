/*
 * Holds the text and arithmetic behind the split and merge dialogs: a refusal is returned as a
 * message, and an empty string means the step may go on.
 */
#include "app/stock/boxwork/rules/LineSplit.h"

#include "app/stock/LocationSupport.h"
#include "base/core/TPrfStd.h"

#include <numeric>

namespace stock {

QString QuantityText(double value)
{
    QString text = TPrfStd::FloatToFixed(value, 10);
    const qsizetype comma = std::max(text.indexOf(u','), text.indexOf(u'.'));
    // Without a decimal mark the zeros belong to the number: "100" must not become "1".
    if (comma < 0)
        return text;
    while (text.endsWith(u'0'))
        text.chop(1);
    // "8,0000000000" is down to "8," here and loses the mark too, while "2,5000000000" has stopped
    // at "2,5".
    if (text.size() == comma + 1)
        text.chop(1);
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

std::optional<double> SplitRest(double total, const std::vector<double>& parts)
{
    // Total 10 with parts 4 and 3 leaves 3; parts that use up the total leave 0, which is still a
    // value.
    const double rest = total - std::accumulate(parts.begin(), parts.end(), 0.0);
    if (rest < 0)
        return std::nullopt;
    return rest;
}

QString SplitRefusal(double total, const std::vector<double>& parts, int partCount, int decimals)
{
    if (partCount <= 1)
        return Tr(QStringLiteral("rsInvalidPiece=A mennyiséget legalább két részre kell bontani"));
    const double sum = std::accumulate(parts.begin(), parts.end(), 0.0);
    // The message carries the unrounded difference: 10 split into 4 and 5 reports a deviation of
    // 1.
    if (TPrfStd::RoundTo(sum, decimals) != TPrfStd::RoundTo(total, decimals))
        return FillText(QStringLiteral("rsInvalidAmount=Hibás részmennyiségek. Az eltérés mértéke: %s"),
                        {TPrfStd::FloatToFixed(total - sum, 2)});
    if (std::any_of(parts.begin(), parts.end(), [decimals](double part) { return TPrfStd::RoundTo(part, decimals) == 0; }))
        return Tr(QStringLiteral("rsInvalidZero=A részmennyiségek között nem megengedett 0 érték szerepel"));
    if (int(parts.size()) != partCount)
        return Tr(QStringLiteral("rsInvalidPieceGridRow=Érvénytelen felbontás"));
    return {};
}

QString GroupRefusal(const std::vector<int>& ticked)
{
    return ticked.empty() ? Tr(QStringLiteral("rsNoCheckedItem=Nincs kiválasztott elem")) : QString();
}

QString CandidatesRefusal(size_t candidates)
{
    return candidates < 2
               ? Tr(QStringLiteral("rsCannotCollapse=A kijelölt sor nem tartalmaz összevonható cikkeket"))
               : QString();
}

} // namespace stock
