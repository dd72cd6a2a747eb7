// Put-away: an ordinary warehouse's stock put into the boxes of location
// warehouses. Each line names its target location warehouse and a box of
// it; the posting makes type-12 vouchers out of the source warehouse, one
// run per target (at most 255 lines a voucher), all saved in one
// transaction. No widgets.
#pragma once

#include "app/stock/TLocation.h"
#include "app/stock/boxwork/rules/BoxVouchers.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace stock {

struct TPutAwayLine {
    QByteArray article;  // 8
    QString name;        // trimmed
    double quantity = 0;
    QByteArray target;   // 6, blank while none is chosen
    QString targetName;
    int32_t box = 0;     // 0 = none
    QString boxName;
};

// The warehouses stock may be put away from: warehouses (kind bit 4)
// naming no physical warehouse that keep no boxes themselves.
std::vector<TWarehouseEntry> PutAwaySources(TLocation& location);
// A source's name; raises for a missing partner or a location warehouse.
QString PutAwaySourceName(TLocation& location, const QByteArray& warehouse);

// The open total records of the warehouse above zero (AKESZL key 0), in
// key order, with the article's name.
std::vector<TPutAwayLine> LoadPutAwayLines(TLocation& location, const QByteArray& warehouse);

// A new part of a line: the article, no target and no box.
TPutAwayLine PutAwayPart(const TPutAwayLine& line);
// The rows of the line's article (the line first), for the grouping.
std::vector<int> PutAwayGroupCandidates(const std::vector<TPutAwayLine>& lines, int index);

// The vouchers of the lines: a line with a target but no box refuses
// "Nincs megadva a hely: %s"; lines without a target stay out.
std::vector<TBoxVoucher> PutAwayVouchers(const std::vector<TPutAwayLine>& lines, const QByteArray& source,
                                         uint16_t movement, const QByteArray& prefix);

// Checks KESZLET mkodki and saves the vouchers (KESZLET prestr12 numbering
// them when set); the numbers saved. Raises, with nothing written.
QStringList PostPutAway(TLocation& location, const QByteArray& source, const std::vector<TPutAwayLine>& lines);

} // namespace stock
