// Sends one message with attachments over SMTP without blocking the window
// thread: the mail layer of the windows that mail vouchers and of the
// command files. The events come on the owner's thread in their order:
// OnConnected (logged in), OnSended (the message accepted), OnQuit; or
// OnError, after which nothing more comes.
//
// The transport is libcurl, the message gmime's. STARTTLS is used whenever
// the server offers it, on port 465 TLS from the start, and the server's
// certificate must check against the system's authorities or CaFile. A login
// (a user name given) goes only over an encrypted connection: on a plain one
// OnError comes before the user name or password is sent. Without a login
// the message goes in the clear only with AllowPlain, to a server that
// offers no STARTTLS. The password is
// held only while the object lives; it is never stored or logged here.
#pragma once

#include "base/mail/MailConnection.h"
#include "base/mail/MailFailure.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QEventLoop;

class TXSmtp : public QObject {
    Q_OBJECT
public:
    enum TStep { stIdle, stConnecting, stSending, stQuitting, stAbort };

    explicit TXSmtp(QObject* parent = nullptr);
    ~TXSmtp() override;

    QString Host = QStringLiteral("127.0.0.1");
    int Port = 25;
    QString UserName;     // not empty: log in after STARTTLS
    QString Password;
    // Send asks the user and the password in "Bejelentkezés".
    bool AutoLogin = true;
    bool EnableRememberPassword = true;
    bool RememberPassword = false;  // the dialog's answer
    QString MailTo;       // the "To" header and, without Recipients, the only recipient
    QString Subject;
    QString MailFrom;     // the "From" header and the envelope sender
    QStringList MailBody;
    QStringList Files;    // attachments, sent under their file names
    QStringList Recipients;  // when not empty, the envelope recipients instead of MailTo
    int ContentType = 1;  // 1 plain text, 0 HTML
    QString CaFile;       // the account's authorities (PEM) instead of the system's
    bool AllowPlain = false;  // no login: a server without STARTTLS gets the message in the clear
    int TimeoutMs = 30000;  // for the connection and for each server answer

    std::function<void()> OnConnected, OnSended, OnQuit;
    std::function<void(const QString&)> OnError;

    // With AutoLogin asks the login first: EBorvikaException "Sikertelen
    // bejelentkezés" when it is cancelled, and nothing is sent. Then starts
    // the session and returns; a file that cannot be read or a login without
    // a password ends in OnError before any connection.
    void Send();
    // Send, then waits for its end in a local event loop that keeps the
    // windows drawn but takes no input; true when the message was accepted.
    bool SendAndWait();
    TStep Step() const { return step_; }
    // The last failure's code and likely reason; code 0 when no request
    // failed (the message was refused before any connection, or none failed).
    const TMailFailureText& Failure() const { return failure_; }

private:
    void Fail(const QString& error, const TMailReply* reply = nullptr);
    void Ended();

    TStep step_ = stIdle;
    TMailFailureText failure_;
    bool sent_ = false;
    std::unique_ptr<TMailConnection> connection_;
    QEventLoop* waiting_ = nullptr;
};
