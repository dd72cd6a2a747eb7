// Sends one message with attachments over SMTP: the mail layer of the
// windows that mail vouchers and of the command files. A plain connection
// carries no password: a login is refused there rather than sent in the
// clear. The password is held only while the object lives, never stored
// or logged.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QTcpSocket;

class TXSmtp {
public:
    QString Host = QStringLiteral("127.0.0.1");
    int Port = 25;
    QString UserName;
    QString Password;
    QString MailTo;       // the "To" header and, without Recipients, the only recipient
    QString Subject;
    QString MailFrom;     // the "From" header and the envelope sender
    QStringList MailBody;
    QStringList Files;    // attachments, sent under their file names
    QStringList Recipients;  // when not empty, the envelope recipients instead of MailTo
    int TimeoutMs = 30000;   // for each server answer

    std::function<void()> OnConnected, OnSended, OnQuit;
    std::function<void(const QString&)> OnError;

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
    bool Command(QTcpSocket& socket, const QByteArray& line, int expected);
    bool Expect(QTcpSocket& socket, int expected);
    bool Fail(const QString& text);

    QString lastResponse_;
};
