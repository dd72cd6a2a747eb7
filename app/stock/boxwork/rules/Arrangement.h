// Re-arrangement of a location warehouse: the articles on its boxes, each
// line planned onto a new box, checked against the article's book stock in
// the warehouse and posted as pairs of a take-out (type 12, the old boxes)
// and a put-in (type 13, the new boxes) between the location warehouse and
// the virtual warehouse, 255 lines a pair, every pair in one transaction.
// No widgets.
#pragma once

#include "app/stock/TLocation.h"
#include "app/stock/boxwork/rules/BoxVouchers.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace stock {

struct TArrangeLine {
    TRaktarCikkItem item;  // the article on its old box, with the warehouse's book stock
    double quantity = 0;   // the line's quantity
    int32_t newBox = 0;    // 0 or -1: none
    QString newBoxCode;
    bool Moves() const { return newBox > 0; }
};

// The articles on the warehouse's boxes, by name.
std::vector<TArrangeLine> LoadArrangeLines(TLocation& location, const QByteArray& warehouse);

// The rows the line may be grouped with (the line first): same article and
// old box, and with capacity units also the same new box.
std::vector<int> ArrangeGroupCandidates(const std::vector<TArrangeLine>& lines, int index, bool sameNewBox);

// Per article the quantity planned onto new boxes.
std::map<QString, double> PlannedTotals(const std::vector<TArrangeLine>& lines);
// One line per article whose planned total exceeds its book stock; empty
// when the plan holds.
QStringList PlanFaults(const std::vector<TArrangeLine>& lines);

struct TArrangeSettings {
    uint16_t takeOut = 0, putIn = 0;  // KESZLET mkodki, mkodbe
    QByteArray mask12, mask13;        // SYSTEM bizazon12, bizazon13
    QByteArray prefix12, prefix13;    // KESZLET prestr12, prestr13
    static TArrangeSettings Current();
};
// The first of the four setting refusals, empty when they hold.
QString ArrangeSettingsRefusal(const TArrangeSettings& settings);

// The voucher pairs of the moving lines (take-out, put-in, ...); a line's
// date is the earlier placement of the article on its two boxes, else date.
std::vector<TBoxVoucher> ArrangementVouchers(TLocation& location, const std::vector<TArrangeLine>& lines,
                                             const TArrangeSettings& settings, const QByteArray& virtualWarehouse,
                                             const QByteArray& warehouse, const PackedDate& date);

// Checks the settings and the plan, saves the pairs in one transaction and
// gives the result lines ("Kitárolás"/"Betárolás", type, number, date).
// Raises the first refusal (the plan's faults joined by lines), nothing written.
QStringList PostArrangement(TLocation& location, const std::vector<TArrangeLine>& lines,
                            const QByteArray& virtualWarehouse, const QByteArray& warehouse, const PackedDate& date);

} // namespace stock
