// The depreciation run: every asset that takes part (posting on, valid, not
// sold at its whole value, the one asked for when one is) goes through the
// engine with posting on, for the same period each time.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QString>

#include <functional>

class TTopMan;

namespace assets {

// A period starts a run only when it is not empty or reversed and has a
// month or day.
bool DepreciationPeriodStarts(const PackedDate& from, const PackedDate& to);

// The number of assets depreciated; progress hears that count before each.
// A refused write raises, the assets done before it staying booked.
int RunDepreciation(TTopMan& man, const PackedDate& from, const PackedDate& to, const QString& assetCode,
                    const std::function<void(int taken)>& progress = {});

} // namespace assets
