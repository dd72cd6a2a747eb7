#include "base/core/TPrfStd.h"

TPrfStd& PrfStd()
{
    static TPrfStd procedures;
    return procedures;
}
