// Fills the service object's tree frame maker with this folder's frame.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::tree {

void InstallTreeWindows(common::TKovaCom& com);

}  // namespace kova::tree
