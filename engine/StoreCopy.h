// Copying a record file between stores of different backends, through the
// backend interface alone (a store copies within its own backend itself).
#pragma once

#include "engine/Backend.h"

namespace engine {

// Puts every record of `fromName` into `to` (an empty table of another
// store) with its position and stamp, then checks that the copy holds as
// many records as the original: a walk cut short is no copy.
int16_t CopyRowsBetween(Store& from, const std::string& fromName, const FileSpec& spec, Table& to);

} // namespace engine
