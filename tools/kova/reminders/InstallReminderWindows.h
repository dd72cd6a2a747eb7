// The reminder windows answering the service object: the editor for the
// event editor, and the window that shows what the reminder poll found.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::reminders {

void InstallReminderWindows(common::TKovaCom& com);

}  // namespace kova::reminders
