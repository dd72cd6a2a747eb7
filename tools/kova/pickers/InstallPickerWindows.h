// The pickers as the common services reach them.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::pickers {

// TKovaWindows::RunLinkDialog (the cached "frmNewLink"), NewSelectDialog
// with RunSelectDialog, and SelectPartner (the cached "frmSelectPartner").
void InstallPickerWindows(common::TKovaCom& com);

} // namespace kova::pickers
