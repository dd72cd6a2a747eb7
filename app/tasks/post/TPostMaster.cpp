/*
 * Queues mails for users and sends them one at a time over SMTP. SendToUser looks up the address
 * at once and stores it with the lines, so a later change of the user's record does not reach a
 * queued mail. SendPending then tries the whole queue and keeps the failed messages for the next
 * call.
 */
#include "app/tasks/post/TPostMaster.h"

#include "app/records/users/TUsersNames.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/mail/TXSmtp.h"

namespace tasks {

QString TPostMaster::AccountOfUser(int32_t userId) { return UsersNames().GetEmail(userId).trimmed(); }

QString TPostMaster::NoAccountText(int32_t userId)
{
    return Tr(QStringLiteral("rsUserHasntAccount=%1 felhasználónak nincs beállított postafiókja"))
        .arg(UsersNames().GetLogonName(userId).trimmed());
}

void TPostMaster::SendToUser(int32_t userId, const QStringList& lines, bool asBody)
{
    Q_UNUSED(asBody);  // every message goes as the mail's body here
    const QString address = AccountOfUser(userId);
    if (address.isEmpty())
        throw EBorvikaException(NoAccountText(userId));
    pending_.push_back({userId, address, lines});
}

bool TPostMaster::SendPending()
{
    errors_.clear();
    if (pending_.empty())
        return true;
    const TSysr& settings = Sysr();
    const QString host = settings.PmHost().trimmed();
    // Without a host nothing is tried and the queue stays as it was.
    if (host.isEmpty()) {
        errors_ << Tr(QStringLiteral("rsNoMailHost=Nincs megadva a levelezőszerver"));
        return false;
    }
    bool portOk = false;
    const int port = settings.PmSmtpPort().trimmed().toInt(&portOk);
    std::vector<TQueued> failed;
    for (const TQueued& message : pending_) {
        TXSmtp smtp;
        smtp.Host = host;
        // Text that is no number, zero or a negative value falls back to port 25.
        smtp.Port = portOk && port > 0 ? port : 25;
        smtp.UserName = settings.PmUser().trimmed();
        // No password is kept: a login asks it.
        smtp.AutoLogin = !smtp.UserName.isEmpty();
        smtp.EnableRememberPassword = false;
        smtp.AllowPlain = smtp.UserName.isEmpty();
        smtp.MailFrom = settings.PmSender().trimmed();
        smtp.Subject = settings.PmSubject().trimmed();
        smtp.MailTo = message.Address;
        smtp.MailBody = message.Lines;
        QString error;
        smtp.OnError = [&error](const QString& text) { error = text; };
        bool sent = false;
        // An exception counts as this message's error, so the remaining messages are still tried.
        try {
            sent = smtp.SendAndWait();
        } catch (const EBorvikaException& cancelled) {
            error = cancelled.Message();
        }
        if (!sent) {
            errors_ << QStringLiteral("%1: %2").arg(message.Address, error);
            failed.push_back(message);
        }
    }
    // Replaced after the loop, since the loop walks pending_ itself.
    pending_ = std::move(failed);
    return errors_.isEmpty();
}

} // namespace tasks
