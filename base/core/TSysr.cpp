#include "base/core/TSysr.h"

TSysr& Sysr()
{
    static TSysr parameters;
    return parameters;
}
