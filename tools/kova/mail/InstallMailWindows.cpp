#include "tools/kova/mail/InstallMailWindows.h"

#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/mail/TfrmMail.h"

namespace kova::mail {

void InstallMailWindows(common::TKovaCom& com)
{
    // The user menu's "Levélküldés": a mail to the user through the desktop's
    // mail program, not the sending window.
    com.Windows.SendMailToUser = [&com](int userId) {
        helpers::SendMailTo(com.Caches().Users.GetUserMail(userId), QString());
    };
    com.Windows.SendMails = [&com](const common::TKovaMailBatch& batch) {
        auto* window = new TfrmMail(com);
        // The module's end ends a sending still running, shown or not.
        QObject::connect(&com, &QObject::destroyed, window, [window] { delete window; });
        window->SetHtml(batch.Html);
        window->SetDefaultFrom(batch.From);
        for (const common::TKovaMail& mail : batch.Mails)
            window->AddMail(mail);
        try {
            window->Start();
        } catch (...) {
            delete window;
            throw;
        }
    };
}

} // namespace kova::mail
