// The list sheet's member of the KOVA windows: NewListSheet makes a new
// hidden "Lista" window under the owner, whose column widths the list's name
// keys; the filler shows it, and it frees itself when closed.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::sheet {

void InstallSheetWindows(kova::common::TKovaCom& com);

}  // namespace kova::sheet
