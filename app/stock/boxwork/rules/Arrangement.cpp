/*
 * Turns planned lines into voucher pairs and saves them. LoadArrangeLines supplies the lines and
 * the caller sets their new boxes; from then on a positive newBox alone decides whether a line
 * counts in the totals, the plan check and the vouchers. PostArrangement fixes the order:
 * settings, plan, vouchers, save. ArrangementVouchers only builds data, so the refusals raised
 * here come before anything is written.
 */
#include "app/stock/boxwork/rules/Arrangement.h"

#include "app/stock/LocationSupport.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/settings/Tkesz.h"

#include <algorithm>
#include <limits>

namespace stock {

namespace {

// The placement day of the article on the box; the latest possible when
// the box does not hold it.
double PlacementDay(TLocation& location, int32_t box, const QByteArray& article)
{
    // An exception is an ordinary answer here, as a new box often does not hold the article yet.
    // The huge value then loses against the other box's day in LineDate.
    try {
        return location.GetBoxArticleDate(box, article);
    } catch (const EBorvikaException&) {
        return std::numeric_limits<double>::max();
    }
}

// Gives a moved line the earlier of its two placement days. With day 45000 on the new box and
// 44990 on the old one it takes 44990; if only one box has a day, that one wins; if neither has,
// both values are the maximum and the fallback stays.
Date3 LineDate(TLocation& location, const TArrangeLine& line, const PackedDate& fallback)
{
    const QByteArray article = Padded(line.item.article.toLatin1(), 8);
    const double day = std::min(PlacementDay(location, line.newBox, article),
                                PlacementDay(location, line.item.box, article));
    PackedDate date = fallback;
    if (day != std::numeric_limits<double>::max())
        TPrfStd::DateToDatum(date, day);
    return {date.Year, date.Month, date.Day};
}

} // namespace

std::vector<TArrangeLine> LoadArrangeLines(TLocation& location, const QByteArray& warehouse)
{
    std::vector<TArrangeLine> lines;
    for (TRaktarCikkItem& item : location.FillArrangeList(warehouse)) {
        TArrangeLine line;
        // The quantity is copied before the item is moved from. Each line starts with its full
        // quantity and no new box, so nothing moves until it is planned.
        line.quantity = item.quantity;
        line.item = std::move(item);
        lines.push_back(std::move(line));
    }
    // Stable, so lines of one name keep the order they were loaded in. QString's < compares
    // character codes, not the local alphabet, so accented capitals come after Z.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const TArrangeLine& a, const TArrangeLine& b) { return a.item.name < b.item.name; });
    return lines;
}

// The index must be valid; it is not checked. The line itself is always the first entry, so a
// result of size 1 means there is nothing to group it with.
std::vector<int> ArrangeGroupCandidates(const std::vector<TArrangeLine>& lines, int index, bool sameNewBox)
{
    const TArrangeLine& current = lines[size_t(index)];
    std::vector<int> candidates{index};
    for (int i = 0; i < int(lines.size()); ++i) {
        const TArrangeLine& other = lines[size_t(i)];
        if (i != index && other.item.article == current.item.article && other.item.box == current.item.box
            && (!sameNewBox || other.newBox == current.newBox))
            candidates.push_back(i);
    }
    return candidates;
}

// Lines of 5 and 3 with a new box and one of 2 without give 8 for their article. An article with
// no moving line has no entry at all.
std::map<QString, double> PlannedTotals(const std::vector<TArrangeLine>& lines)
{
    std::map<QString, double> totals;
    for (const TArrangeLine& line : lines)
        if (line.Moves())
            totals[line.item.article] += line.quantity;
    return totals;
}

QStringList PlanFaults(const std::vector<TArrangeLine>& lines)
{
    // item.stock is the article's stock in the whole warehouse, repeated on each of its lines.
    // emplace keeps the first and ignores the rest; adding them up would count the stock several
    // times.
    std::map<QString, double> relocatable;
    for (const TArrangeLine& line : lines)
        relocatable.emplace(line.item.article, line.item.stock);
    QStringList faults;
    for (const auto& [article, planned] : PlannedTotals(lines)) {
        // at() finds its entry for each article, since the totals come from the same lines.
        const double stock = relocatable.at(article);
        // Planning exactly the stock is allowed: 8 against 8 passes, 9 against 8 is a fault.
        if (planned > stock)
            faults << FillText(
                QStringLiteral("rsInvalidArrange=A %s cikkből nem megengedett mennyiséget próbál átlokálni (%s>%s)"),
                {article, TPrfStd::FloatToFixed(planned, 2), TPrfStd::FloatToFixed(stock, 2)});
    }
    return faults;
}

TArrangeSettings TArrangeSettings::Current()
{
    // The values are matched to the members by position, so their order must follow the struct.
    // Swapping the two movement codes would still compile.
    return {Kesz().mkodki, Kesz().mkodbe, Sysr().bizazon[12], Sysr().bizazon[13], Kesz().prestr12.trimmed(),
            Kesz().prestr13.trimmed()};
}

// A movement code of 0 and a blank number mask count as not set. The prefixes are not tested, so
// they may be empty.
QString ArrangeSettingsRefusal(const TArrangeSettings& settings)
{
    if (settings.putIn == 0)
        return Tr(QStringLiteral(
            "rsMissingMKodBe=Nincs megadva a betárolás mozgáskódja (Lásd: keszlet.ini: MKodBe)"));
    if (settings.takeOut == 0)
        return Tr(QStringLiteral(
            "rsMissingMKodKi=Nincs megadva a kitárolás mozgáskódja (Lásd: keszlet.ini: MKodKi)"));
    if (settings.mask12.trimmed().isEmpty())
        return Tr(QStringLiteral(
            "rsMissingBizazon12=Hiányzik a kitárolás bizonylatszáma (Lásd: system.ini: bizazon12)"));
    if (settings.mask13.trimmed().isEmpty())
        return Tr(QStringLiteral(
            "rsMissingBizazon13=Hiányzik a betárolás bizonylatszáma (Lásd: system.ini: bizazon13)"));
    return {};
}

std::vector<TBoxVoucher> ArrangementVouchers(TLocation& location, const std::vector<TArrangeLine>& lines,
                                             const TArrangeSettings& settings, const QByteArray& virtualWarehouse,
                                             const QByteArray& warehouse, const PackedDate& date)
{
    // Picked out first, so that the chunks below count moving lines only. The pointers refer into
    // lines, which must stay unchanged until the vouchers are built.
    std::vector<const TArrangeLine*> moving;
    for (const TArrangeLine& line : lines)
        if (line.Moves())
            moving.push_back(&line);
    std::vector<TBoxVoucher> vouchers;
    // With 300 moving lines and 255 to a voucher, first takes the values 0 and 255. That gives
    // pairs of 255 and 45 lines, four vouchers in all.
    for (size_t first = 0; first < moving.size(); first += kLinesPerBoxVoucher) {
        TBoxVoucher takeOut;
        takeOut.type = 12;
        takeOut.movement = settings.takeOut;
        takeOut.partner = Padded(virtualWarehouse, 6);
        takeOut.warehouse = Padded(warehouse, 6);
        takeOut.dated = true;
        takeOut.date = date;
        takeOut.prefix = settings.prefix12;
        // Copied while takeOut has no lines yet, so only the header data is shared; type, movement
        // and prefix are then replaced.
        TBoxVoucher putIn = takeOut;
        putIn.type = 13;
        putIn.movement = settings.putIn;
        putIn.prefix = settings.prefix13;
        for (size_t i = first; i < std::min(moving.size(), first + kLinesPerBoxVoucher); ++i) {
            const TArrangeLine& line = *moving[i];
            const QByteArray article = Padded(line.item.article.toLatin1(), 8);
            const Date3 day = LineDate(location, line, date);
            // Both sides carry the same article, quantity and day and differ only in the box, so a
            // pair leaves the article's total over the boxes unchanged.
            takeOut.lines.push_back({article, line.quantity, line.item.box, day});
            putIn.lines.push_back({article, line.quantity, line.newBox, day});
        }
        vouchers.push_back(std::move(takeOut));
        vouchers.push_back(std::move(putIn));
    }
    return vouchers;
}

QStringList PostArrangement(TLocation& location, const std::vector<TArrangeLine>& lines,
                            const QByteArray& virtualWarehouse, const QByteArray& warehouse, const PackedDate& date)
{
    const TArrangeSettings settings = TArrangeSettings::Current();
    if (const QString refusal = ArrangeSettingsRefusal(settings); !refusal.isEmpty())
        throw EBorvikaException(refusal);
    if (const QStringList faults = PlanFaults(lines); !faults.isEmpty())
        throw EBorvikaException(faults.join(u'\n'));
    std::vector<TBoxVoucher> vouchers =
        ArrangementVouchers(location, lines, settings, virtualWarehouse, warehouse, date);
    // A plan without moving lines is no error: nothing is saved and the result is empty.
    if (vouchers.empty())
        return {};
    // All pairs go into one call, which keeps them in a single transaction. The loop below relies
    // on the numbers coming back in the order of the vouchers.
    const QStringList numbers = SaveBoxVouchers(location.Man(), vouchers);
    QStringList result;
    for (size_t i = 0; i < vouchers.size() && i < size_t(numbers.size()); ++i) {
        // Each voucher adds five entries: title, type, number, date and a blank line as separator.
        result << (vouchers[i].type == 12 ? Tr(QStringLiteral("rsKitarolas=Kitárolás"))
                                          : Tr(QStringLiteral("rsBetarolas=Betárolás")))
               << QStringLiteral("Bizonylat típus: %1").arg(vouchers[i].type)
               << QStringLiteral("Bizonylatszám:   %1").arg(numbers[int(i)])
               << QStringLiteral("Dátum:           %1").arg(TPrfStd::DatumToStr(date)) << QString();
    }
    return result;
}

} // namespace stock
