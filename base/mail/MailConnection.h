// One session with a mail server over libcurl, held by a worker thread of
// its own: the requests run there one after the other, and each answer comes
// back queued to the owner's thread in the order given, so a window never
// waits on the network.
//
// The server's certificate is always checked: against the account's CA file
// when one is given, else the system's authorities (SSL_CERT_FILE when set,
// as for every OpenSSL program). With RequireTls nothing of the login goes
// out before the connection is encrypted: directly on the secure port, else
// by STARTTLS/STLS, which the server must accept. The password goes only to
// libcurl; nothing here writes or logs it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QThread;

struct TMailServer {
    QString Scheme;  // "smtp" or "pop3"; its secure form is taken on SecurePort
    int SecurePort = 0;
    QString Host;
    int Port = 0;
    QString UserName, Password;
    QString CaFile;
    bool RequireTls = true;
    int TimeoutMs = 30000;  // for the connection and for each answer of the server
};

struct TMailRequest {
    QString Path;             // "/", "/3"
    QByteArray Command;       // instead of the protocol's own ("DELE"); no data comes back
    QByteArray MailFrom;      // SMTP: the envelope
    QList<QByteArray> MailRcpt;
    QByteArray Upload;        // SMTP: the message
    std::function<void()> OnConnected;  // on the owner's thread, once logged in
};

struct TMailReply {
    bool Ok = false;
    QString Error;       // the server's answer or the connection's error
    // The failure as the mail windows number it: 11001 the host is not
    // known, 10061 the connection refused, 10053 the connection lost, else
    // the reply code of the server's refusal (535, 550 …); 0 for none of them.
    int Code = 0;
    QByteArray Data;     // what the server sent back
};

class TMailConnection {
public:
    TMailConnection(QObject* owner, const TMailServer& server);
    // Aborts a request in work; answers not yet delivered are dropped.
    ~TMailConnection();
    TMailConnection(const TMailConnection&) = delete;
    TMailConnection& operator=(const TMailConnection&) = delete;

    void Request(TMailRequest request, std::function<void(const TMailReply&)> done);
    // Ends the session (QUIT), then done.
    void Close(std::function<void()> done);

private:
    struct TWorker;
    QObject* owner_;
    std::shared_ptr<TWorker> worker_;
    QThread* thread_;
    QObject* context_;  // lives on thread_
};
