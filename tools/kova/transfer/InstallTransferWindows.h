// The leaving-user transfer answering the service object.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::transfer {

void InstallTransferWindows(common::TKovaCom& com);

}  // namespace kova::transfer
