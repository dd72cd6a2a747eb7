// Dates of the price records compared as numbers yyyymmdd: a 3-byte date
// (year mod 100, month, day) takes the century 19 above year 79, else 20;
// a 4-byte date carries its century. An all-zero date is 0 (none).
#pragma once

#include <cstdint>

namespace vouchers {

inline int DateNumber3(const uint8_t (&date)[3])
{
    if (date[0] == 0 && date[1] == 0 && date[2] == 0)
        return 0;
    const int century = date[0] > 79 ? 19 : 20;
    return ((century * 100 + date[0]) * 100 + date[1]) * 100 + date[2];
}

inline int DateNumber4(const uint8_t (&date)[4])
{
    if (date[1] == 0 && date[2] == 0 && date[3] == 0)
        return 0;
    const int century = date[0] != 0 ? date[0] : (date[1] > 79 ? 19 : 20);
    return ((century * 100 + date[1]) * 100 + date[2]) * 100 + date[3];
}

// Whether a validity from..to (3-byte dates) covers the date: both empty,
// always; an empty end has no upper limit; an empty start reads as the
// first day of 2000.
inline bool CoversDate(const uint8_t (&from)[3], const uint8_t (&to)[3], int date)
{
    const int start = DateNumber3(from);
    const int end = DateNumber3(to);
    if (start == 0 && end == 0)
        return true;
    return date >= (start == 0 ? 20000101 : start) && (end == 0 || date <= end);
}

} // namespace vouchers
