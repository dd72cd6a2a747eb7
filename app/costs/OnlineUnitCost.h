// The on-line unit cost of an article: what the on-line cost posting keeps
// in ONKLTG. The one reading of it, for the cost engine, the voucher save's
// cost rows and the price columns of a stock-taking book.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <cstdint>

class TTopFile;

namespace costs {

// The article's last period begun on or before the date (key 1): its value
// over its quantity when the quantity is positive, else 0; period receives
// its number. Without such a period of the article 0, and period 0.
double OnlineUnitCost(TTopFile* onkltg, const char (&article)[8], TDateTime date, std::int32_t& period);
// The last period whose number is at most id (key 0): its value over its
// quantity (0 without quantity); period receives its number. Without one 0,
// and period 0.
double OnlineUnitCostById(TTopFile* onkltg, std::int32_t id, std::int32_t& period);

} // namespace costs
