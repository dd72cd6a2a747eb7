// The stock overview FKV221: per valid stock article the current-stock rows
// (AKESZL) of the chosen movement codes in the chosen warehouses added up,
// for ordering against the article's minimum and maximum or for the stock
// value. The movement variants are "ELIS03??.PAR", where the code 0 stands
// for the stock row itself.
#pragma once

#include "schema/records/CTORZS.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <set>
#include <vector>

class TTopFile;

namespace stocklists {

struct TOverviewMovement {
    uint16_t Code = 0;
    QString Text;  // "[0010] " and the code's name; "[0000] " and the variant's title for the stock row
};

// The variant's codes: every non-empty line, the last one too, a code other
// than 0 only when it is a valid movement code. False when the file cannot
// be opened or a line is not a number; then both stay as they were.
bool ReadOverviewVariant(const QString& path, TTopFile& movements, std::vector<TOverviewMovement>& entries,
                         std::set<uint16_t>& codes);

struct TOverviewSet {
    std::set<uint16_t> Codes;
    std::vector<QByteArray> Warehouses;  // 6 characters each, the default one as blanks
};

// The article's quantity: its AKESZL rows (key 2) of a listed code in a
// listed warehouse; a row of the default (blank) warehouse counts only for an
// article whose own warehouse is blank too.
double OverviewQuantity(TTopFile& currentStock, const schema::CTORZS_Record& article, const TOverviewSet& set);

// "Raktárkészlet" lists an article only above the limit (by its absolute
// quantity); "Minden cikk" lists every one.
bool OverviewListsQuantity(double quantity, bool stockOnly, double limit);

// An empty collector admits every article; else one of its group codes
// must begin with the collector's text.
bool CollectorAdmits(const schema::CTORZS_Record& article, const QByteArray& collector);

} // namespace stocklists
