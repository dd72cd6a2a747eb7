// One session with an FTP server over libcurl, held by a worker thread of its
// own: the requests run there one after the other, and every answer, display
// line and progress report comes back queued to the owner's thread in order,
// so a window never waits on the network.
//
// Files go as images (TYPE I). The connection is encrypted (AUTH TLS) when
// the server offers it, and the server's certificate is then checked against
// the system's authorities (SSL_CERT_FILE when set) or CaFile. The password
// goes only to libcurl: every display line, libcurl's own among them, shows
// it as "*****".
#pragma once

#include "base/curl/CurlThread.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>


struct TFtpServer {
    QString Host;
    int Port = 21;
    QString UserName, Password;
    QString CaFile;
    int TimeoutMs = 15000;  // for the connection and for each answer of the server
};

// The requests, numbered as the display lines name them.
enum class TFtpRequest { Connect = 1, Put = 2, Get = 3 };

struct TFtpReply {
    TFtpRequest Request = TFtpRequest::Connect;
    bool Ok = false;
    int StatusCode = 0;     // the number of the server's last answer; 0 without one
    QString LastResponse;   // the server's last answer line
    int Error = 0;          // libcurl's code; 0 without error
    QString ErrorText;
    QString Directory;      // Connect: the working folder after the login
    qint64 Bytes = 0;       // Put, Get: bytes transferred
};

struct TFtpEvents {
    // Each line of the exchange, the password masked.
    std::function<void(const QString& line)> Display;
    // Bytes so far of a transfer: at its start, then at most once a second.
    std::function<void(qint64 bytes)> Progress;
};

class TFtpConnection {
public:
    TFtpConnection(QObject* owner, const TFtpServer& server, TFtpEvents events);
    // Aborts a request in work; answers not yet delivered are dropped.
    ~TFtpConnection();
    TFtpConnection(const TFtpConnection&) = delete;
    TFtpConnection& operator=(const TFtpConnection&) = delete;

    using TDone = std::function<void(const TFtpReply&)>;
    // Opens the session and logs in.
    void Connect(TDone done);
    // The remote path is relative to the login folder ("users/a/x.zip").
    void Put(const QString& localFile, const QString& remotePath, TDone done);
    // Fetches into a temporary file beside the local one, renamed over it
    // only when the whole file came: a failed fetch leaves the local file.
    void Get(const QString& remotePath, const QString& localFile, TDone done);
    // Ends the session (QUIT), then done.
    void Quit(std::function<void()> done);

private:
    struct TWorker;
    void Run(std::function<TFtpReply(TWorker&)> request, TDone done);
    QObject* owner_;
    std::shared_ptr<TWorker> worker_;
    TCurlThread thread_;
};
