// Hands the print options and the statistics windows to the service object.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::types {

void InstallTypeWindows(common::TKovaCom& com);

}  // namespace kova::types
