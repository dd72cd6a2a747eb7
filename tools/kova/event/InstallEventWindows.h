// Fills the service object's window members that the event windows answer:
// the event view, the move and file dialogs, the file and notification
// lists of projects, areas and events.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::event {

void InstallEventWindows(common::TKovaCom& com);

} // namespace kova::event
