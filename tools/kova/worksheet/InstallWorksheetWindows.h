// The worksheet window answering the service object.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::worksheet {

void InstallWorksheetWindows(common::TKovaCom& com);

}  // namespace kova::worksheet
