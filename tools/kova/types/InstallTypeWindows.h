// Hands the type assignment, print options and statistics windows to the
// service object.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::types {

void InstallTypeWindows(common::TKovaCom& com);

}  // namespace kova::types
