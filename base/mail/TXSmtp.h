// Sends one message with attachments over SMTP: the mail layer of the
// windows that mail vouchers and of the command files. When the server
// offers STARTTLS the connection is encrypted first, and the server's
// certificate must check against the system's authorities or the ones in
// CaCertificates. A login (a user name given) goes only over an encrypted
// connection: on a plain one it is refused rather than the password sent
// in the clear. The password is asked for (OnPassword) only once the
// connection is encrypted, held only while the object lives, and never
// stored or logged.
#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>

#include <functional>

class QSslSocket;

class TXSmtp {
public:
    QString Host = QStringLiteral("127.0.0.1");
    int Port = 25;
    QString UserName;     // not empty: log in (AUTH PLAIN or LOGIN) after STARTTLS
    QString Password;     // empty: OnPassword asks for it
    QString MailTo;       // the "To" header and, without Recipients, the only recipient
    QString Subject;
    QString MailFrom;     // the "From" header and the envelope sender
    QStringList MailBody;
    QStringList Files;    // attachments, sent under their file names
    QStringList Recipients;  // when not empty, the envelope recipients instead of MailTo
    QList<QSslCertificate> CaCertificates;  // authorities trusted besides the system's
    int TimeoutMs = 30000;   // for each server answer

    std::function<void()> OnConnected, OnSended, OnQuit;
    std::function<void(const QString&)> OnError;
    // Asked for the password of UserName; an empty answer (cancelled)
    // sends nothing.
    std::function<QString()> OnPassword;

    ~TXSmtp();

    // Connects, sends and quits; false after OnError with the server's
    // answer or the connection's error. Nothing is sent for a recipient the
    // server refuses.
    bool Send();
    // The server's last answer line.
    const QString& LastResponse() const { return lastResponse_; }
    // The message as sent after DATA (headers, body, attachments), for the
    // log of what went out.
    QByteArray MessageText() const;

private:
    bool Command(QSslSocket& socket, const QByteArray& line, int expected);
    bool Expect(QSslSocket& socket, int expected);
    bool Hello(QSslSocket& socket);
    bool StartTls(QSslSocket& socket);
    bool Login(QSslSocket& socket);
    bool Fail(const QString& text);

    QString lastResponse_;
    QStringList extensions_;  // the keywords of the last EHLO answer
};
