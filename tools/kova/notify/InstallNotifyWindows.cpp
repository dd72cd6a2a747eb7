/*
 * Puts three functions into the service object's Windows hooks, through which the notification
 * dialogs are opened on request.
 */
#include "tools/kova/notify/InstallNotifyWindows.h"

#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/notify/TfrmModNotify.h"
#include "tools/kova/notify/TfrmNewNotify.h"
#include "tools/kova/notify/TfrmNotify.h"

namespace kova::notify {

void InstallNotifyWindows(common::TKovaCom& com)
{
    // The lambdas hold com by reference, so it must outlive them.
    com.Windows.RunNotifyDialog = [&com](common::TKovaNotifyRequest& request) {
        return TfrmModNotify::Execute(com, request);
    };
    com.Windows.ExecuteNewNotify = [&com] {
        auto* dialog = static_cast<TfrmNewNotify*>(com.CachedDialog(
            QStringLiteral("frmNewNotify"), [&com](QWidget* owner) { return new TfrmNewNotify(com, owner); }));
        // The dialog is cached between calls, so the previous call's users and objects are cleared
        // before it is shown.
        dialog->Reset();
        return dialog->Execute();
    };
    com.Windows.ManageNotifications = [&com] {
        auto* window = static_cast<TfrmNotify*>(com.CachedDialog(
            QStringLiteral("frmNotify"), [&com](QWidget* owner) { return new TfrmNotify(com, owner); }));
        window->Execute();
    };
}

}  // namespace kova::notify
