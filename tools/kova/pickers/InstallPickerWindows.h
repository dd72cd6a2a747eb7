// The pickers as the common services reach them.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::pickers {

// TKovaWindows::RunLinkDialog: the cached "frmNewLink".
void InstallPickerWindows(common::TKovaCom& com);

} // namespace kova::pickers
