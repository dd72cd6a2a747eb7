// The list sheet's member of the KOVA windows: NewListSheet.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::sheet {

void InstallSheetWindows(kova::common::TKovaCom& com);

}  // namespace kova::sheet
