// The list generator answering the service object.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::lists {

void InstallListWindows(common::TKovaCom& com);

}  // namespace kova::lists
