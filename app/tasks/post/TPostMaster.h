// The task manager's mail post in its least form: a notification for a user
// goes to the mail address of the user's record (USERSNAM), queued by
// SendToUser and sent by SendPending over SMTP with the SYSTEM parameter
// file's mail settings (pmhost, pmsmtpport, pmuser, pmsender, pmsubject).
// The queue lives with the object; nothing is stored in a message file.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace tasks {

class TPostMaster {
public:
    struct TQueued {
        int32_t UserID = -1;
        QString Address;
        QStringList Lines;
    };

    // The user's mail address, trimmed; empty when the user has none.
    static QString AccountOfUser(int32_t userId);
    // "rsUserHasntAccount=%s felhasználónak nincs beállított postafiókja".
    static QString NoAccountText(int32_t userId);
    // Queues the lines for the user; a user without an address raises
    // "rsUserHasntAccount=%s felhasználónak nincs beállított postafiókja"
    // (NoAccountText) and queues nothing.
    void SendToUser(int32_t userId, const QStringList& lines, bool asBody = true);
    // Sends every queued message, each in a mail of its own; a message that
    // could not go stays queued and its error is kept. True when none failed.
    bool SendPending();
    const std::vector<TQueued>& Pending() const { return pending_; }
    // The errors of the last SendPending.
    const QStringList& Errors() const { return errors_; }

private:
    std::vector<TQueued> pending_;
    QStringList errors_;
};

} // namespace tasks
