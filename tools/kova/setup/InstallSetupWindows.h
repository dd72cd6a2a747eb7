// Hands the set-up windows to the service object: the project area list and
// its files, and through InstallTypeWindows the type and print windows.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::setup {

void InstallSetupWindows(common::TKovaCom& com);

}  // namespace kova::setup
