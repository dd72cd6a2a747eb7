// Fills the service object's Windows members that the custom view dialog,
// the search window, the go-to-ID dialog and the small pickers answer.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::dialogs {

void InstallDialogWindows(kova::common::TKovaCom& com);

}  // namespace kova::dialogs
