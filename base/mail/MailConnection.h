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

#include "base/curl/CurlThread.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>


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

// Why a request failed, for callers that tell the causes apart.
enum class TMailFault { None, UnknownHost, Refused, Lost, LoginRefused, Other };

struct TMailReply {
    bool Ok = false;
    QString Error;       // the server's answer or the connection's error
    QByteArray Data;     // what the server sent back
    TMailFault Fault = TMailFault::None;
    int ServerCode = 0;  // the number of the server's last answer; 0 without one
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
    TCurlThread thread_;
};
