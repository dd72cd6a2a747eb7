// The cells of a voucher item row by the column kinds of TColumnsHeader (1 to
// 25): every window that lists item rows in the user's chosen columns shows
// them alike.
#pragma once

#include "schema/records/BIZTET.h"

#include <QList>
#include <QStringList>

class TTopMan;

namespace columnsheader {

constexpr int ItemColumnKindCount = 25;

// The decimals the numeric kinds are written with.
struct TItemCellDecimals {
    int Amount = 0;    // SYSTEM kpkerekit
    int Quantity = 0;  // SYSTEM kpmenytiz
    int Price = 0;     // SYSTEM kpartiz

    static TItemCellDecimals Current();
};

bool ItemColumnRightAligned(int kind);
// One cell per kind, read through the manager's movement, article and item
// currency files.
QStringList ItemColumnCells(TTopMan& man, const QList<int>& kinds, const schema::BIZTET_Record& item,
                            const TItemCellDecimals& decimals);

} // namespace columnsheader
