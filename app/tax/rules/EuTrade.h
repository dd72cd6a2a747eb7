// The rows of the EU traffic summary: one per partner in the order of the
// community tax numbers, the amount in thousands rounded halves to even,
// and after every 24 partners and at the end a row of the sum so far.
#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

namespace tax {

struct TEuTradeRow {
    QString country;  // the first two characters; empty on a sum row
    QString number;   // the rest, or "Az összesítés eFt-ban"
    QString amount;   // thousands
};

std::vector<TEuTradeRow> EuTradeRows(const std::map<QByteArray, double>& list);

} // namespace tax
