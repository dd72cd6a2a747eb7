// The "yy.mm.dd" text of a record's three date bytes, as the manager's lists
// show dates.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QString>

#include <cstdint>

namespace partnermanager {

inline QString ShortDate(const uint8_t* yymmdd)
{
    return TPrfStdDates::Datum3ToStr(Date3{yymmdd[0], yymmdd[1], yymmdd[2]});
}

} // namespace partnermanager
