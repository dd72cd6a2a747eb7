// The action dialog as the common services reach it.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::actions {

// TKovaCom::ActionDialog: the cached "frmAction" under the form owner.
void InstallActionWindows(common::TKovaCom& com);

} // namespace kova::actions
