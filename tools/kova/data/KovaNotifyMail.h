// The notification mail of one new event version: who gets it, its subject
// and its text, plain or HTML. It is built inside the version's transaction
// and sent only once the version is committed.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace kova::data {

struct TKovaSettings;

struct TNotifyRecipient {
    QString Address;
    int UserID = -1;
};

struct TKovaNotifyMail {
    // One per address: two users sharing one get one mail.
    std::vector<TNotifyRecipient> Recipients;
    QString From;     // the acting user's address
    QString Subject;  // "Értesítés: %s" with the event's subject
    QStringList Lines;
    bool Html = false;  // the template's text; else the plain summary

    // Adds the address unless it is already listed; an empty one is left out.
    void AddRecipient(const QString& address, int userId);
    bool HasRecipients() const { return !Recipients.empty(); }
};

// The port of SMTPPort: a number or a service name ("smtp" is 25); another
// text raises "Hibás SMTP port: %s".
int KovaNotifyMailPort(const QString& setting);

// Sends the mail over SMTP through the server of the settings
// (LevelezoSzerver, SMTPPort as a number or a service name, the login
// Postafiok when set, whose password is asked), every recipient in the
// envelope. A failure raises EKovaException with the reason; nothing is
// retried.
void SendNotifyMail(const TKovaNotifyMail& mail, const TKovaSettings& settings);

} // namespace kova::data
