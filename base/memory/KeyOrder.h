// The order of the in-memory tables: keys compare as unsigned bytes, the
// first differing byte deciding, by the standard byte comparison.
#pragma once

#include "base/core/TPrfStd.h"

// Negative, zero or positive as a is before, equal to or after b.
inline int KeyOrder(const void* a, const void* b, int length)
{
    switch (PrfStd().CompareBytes(a, b, length)) {
    case 1:
        return 1;
    case 2:
        return -1;
    default:
        return 0;
    }
}
