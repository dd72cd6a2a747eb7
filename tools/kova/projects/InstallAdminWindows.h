// The administration windows handed to the service object: the project and
// area editors, the area-for-every-project run, the area and event types and
// the rights dialogs.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::projects {

void InstallAdminWindows(kova::common::TKovaCom& com);

}  // namespace kova::projects
