// The history of one article on one box: every voucher line that moved it
// there, in date, voucher-id and line order, with the running stock of the
// article on the box. No widgets: the history window writes these lines.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TTopMan;

namespace stock {

struct THistoryLine {
    uint8_t type = 0;
    QByteArray number;             // 8
    std::array<uint8_t, 3> date{}; // year in century, month, day
    uint8_t line = 0;
    QByteArray article;            // 8
    double quantity = 0;
    QByteArray boxCode;            // 12
    QByteArray partner, partnerPhysical;     // the item partner and its physical warehouse
    QByteArray warehouse, warehousePhysical; // the header warehouse and its physical warehouse
    uint16_t movement = 0;
    int32_t sign = 0;      // stock sign of the movement
    int32_t voucherId = 0;
    double running = 0;    // stock on the box after this line
    QByteArray unit;       // 2
};

// The id of the box of that code (blank-padded to 12); raises
// "Nem található box (%s)" with the typed code.
int32_t BoxIdOfCode(TTopMan& man, const QString& code);

// Returns false to stop the collection.
using THistoryProgress = std::function<bool()>;

// The lines of the article (a code typed short is padded) on the box.
// Lines whose voucher header or movement code is missing are left out.
std::vector<THistoryLine> CollectLocationHistory(TTopMan& man, int32_t box, const QString& article,
                                                 const THistoryProgress& goOn = {});

} // namespace stock
