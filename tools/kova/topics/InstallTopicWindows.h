// The topic windows answering the service object.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::topics {

void InstallTopicWindows(common::TKovaCom& com);

}  // namespace kova::topics
