// The notification windows answering the service object: the editor of one
// notification, "Új értesítés" and "Értesítések".
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::notify {

void InstallNotifyWindows(common::TKovaCom& com);

}  // namespace kova::notify
