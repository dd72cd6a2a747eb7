#include "tools/kova/reminders/InstallReminderWindows.h"

#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/reminders/TfrmReminder.h"
#include "tools/kova/reminders/TfrmReminders.h"

namespace kova::reminders {

void InstallReminderWindows(common::TKovaCom& com)
{
    com.Windows.NewReminder = [&com](int reportId, const QString& caption) {
        return TfrmReminder::NewReminder(com, reportId, caption);
    };
    com.Windows.EditReminder = [&com](int reminderId, int& userId, QString& subject, QDateTime& due) {
        return TfrmReminder::EditReminder(com, reminderId, userId, subject, due);
    };
    QObject::connect(&com, &common::TKovaCom::RemindersFound, &com,
                     [&com](const common::TKovaReminderList& reminders) {
                         auto* window = static_cast<TfrmReminders*>(com.CachedDialog(
                             QStringLiteral("frmReminders"),
                             [&com](QWidget* owner) { return new TfrmReminders(com, owner); }));
                         window->ShowReminders(reminders);
                     });
}

}  // namespace kova::reminders
