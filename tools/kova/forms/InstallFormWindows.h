// The form designer and the form assignment, handed to the service object.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::forms {

void InstallFormWindows(common::TKovaCom& com);

}  // namespace kova::forms
