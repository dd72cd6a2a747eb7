// The tree's client-side filter on an event row: the custom view's fields,
// the date conditions and the flags the hosts' buttons hide. Bounds are
// whole days: "Mai napon" is today <= v < tomorrow, "A következő napokban"
// from tomorrow on, "Adott időszakban" from <= v < to + 1 day.
#pragma once

#include "tools/kova/common/KovaFrames.h"
#include "tools/kova/data/KovaReportLists.h"

#include <QDate>
#include <QDateTime>

namespace kova::tree {

// The row's flag value: 0 for none (no row or -1), else flag type + 1.
int RowFlagValue(const data::TKovaReportRow& row);
bool DateFilterPasses(const common::TKovaDateFilter& filter, const QDateTime& value, const QDate& today);
// Bit n of excludedFlags hides flag value n.
bool MatchesFilter(const common::TKovaTreeFilter& filter, unsigned excludedFlags, const data::TKovaReportRow& row,
                   const QDate& today);

}  // namespace kova::tree
