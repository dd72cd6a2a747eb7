/*
 * Collects the addresses of a notice, turns the port setting into a number and sends the finished
 * mail over SMTP. Recipients come in through AddRecipient, which keeps blanks and repeats out, so
 * SendNotifyMail can copy the list into the envelope as it stands. A missing server or an unusable
 * port raises before a connection is tried.
 */
#include "tools/kova/data/KovaNotifyMail.h"

#include "base/core/Exceptions.h"
#include "base/mail/TXSmtp.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaSettings.h"

#include <netdb.h>
#include <netinet/in.h>

namespace kova::data {

void TKovaNotifyMail::AddRecipient(const QString& address, int userId)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return;
    // The comparison ignores case; a repeat is dropped, and the entry keeps the spelling and the
    // user ID that came first.
    for (const TNotifyRecipient& recipient : Recipients)
        if (recipient.Address.compare(trimmed, Qt::CaseInsensitive) == 0)
            return;
    Recipients.push_back({trimmed, userId});
}

int KovaNotifyMailPort(const QString& setting)
{
    const QString port = setting.trimmed();
    bool number = false;
    const int value = port.toInt(&number);
    if (number && value > 0 && value < 65536)
        return value;
    // A number out of range, such as 70000, skips the lookup and raises. The port of a service
    // comes in network byte order, hence ntohs.
    if (!number && !port.isEmpty())
        if (const servent* service = getservbyname(port.toLatin1().constData(), "tcp"))
            return ntohs(uint16_t(service->s_port));
    throw EKovaException(QStringLiteral("Hibás SMTP port: %1").arg(port));
}

void SendNotifyMail(const TKovaNotifyMail& mail, const TKovaSettings& settings)
{
    if (!mail.HasRecipients())
        return;
    const QString host = settings.LevelezoSzerver.trimmed();
    if (host.isEmpty())
        throw EKovaException(QStringLiteral("Nincs megadva a levelezőszerver"));
    TXSmtp smtp;
    smtp.Host = host;
    smtp.Port = KovaNotifyMailPort(settings.SMTPPort);
    smtp.UserName = settings.Postafiok.trimmed();
    // No password is kept: a login asks it each time.
    smtp.AutoLogin = !smtp.UserName.isEmpty();
    smtp.EnableRememberPassword = false;
    // Without a login no secret is on the line; STARTTLS is still taken
    // whenever the server offers it.
    smtp.AllowPlain = smtp.UserName.isEmpty();
    QStringList addresses;
    for (const TNotifyRecipient& recipient : mail.Recipients)
        addresses << recipient.Address;
    smtp.Recipients = addresses;
    smtp.MailTo = addresses.join(QStringLiteral(", "));
    smtp.MailFrom = mail.From;
    smtp.Subject = mail.Subject;
    smtp.MailBody = mail.Lines;
    smtp.ContentType = mail.Html ? 0 : 1;
    QString error;
    // The reason for a failure arrives through this callback, not through the return value; the
    // captured text has to outlive SendAndWait, so it is declared outside the try.
    smtp.OnError = [&error](const QString& text) { error = text; };
    try {
        if (smtp.SendAndWait())
            return;
    } catch (const EBorvikaException&) {
        throw EKovaException(QStringLiteral("Levélküldés megszakítva"));  // the login was cancelled
    }
    throw EKovaException(QStringLiteral("Az értesítés nem küldhető el: %1").arg(error));
}

} // namespace kova::data
