#include "base/mail/MailConnection.h"

#include "base/core/TRst.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>

#include <atomic>

namespace {

// The authorities the certificate is checked against; empty: libcurl's own.
QByteArray AuthoritiesFile(const QString& caFile)
{
    if (!caFile.isEmpty())
        return QFile::encodeName(caFile);
    return qgetenv("SSL_CERT_FILE");
}

size_t Collect(char* data, size_t size, size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

struct TUpload {
    const QByteArray* data;
    qsizetype at = 0;
};

size_t Give(char* buffer, size_t size, size_t count, void* source)
{
    auto* upload = static_cast<TUpload*>(source);
    const size_t n = std::min(size * count, size_t(upload->data->size() - upload->at));
    memcpy(buffer, upload->data->constData() + upload->at, n);
    upload->at += qsizetype(n);
    return n;
}

} // namespace

struct TMailConnection::TWorker {
    TMailServer server;
    CURL* curl = nullptr;
    std::atomic<bool> aborted{false};
    QByteArray lastAnswer;  // the server's last answer line
    std::function<void()> connected;

    ~TWorker() { Close(); }

    void Close()
    {
        if (curl)
            curl_easy_cleanup(curl);  // sends QUIT on a session still open
        curl = nullptr;
    }

    static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        return static_cast<TWorker*>(self)->aborted ? 1 : 0;
    }
    // Only the server's answers are kept; what goes out (the login among it)
    // is never looked at.
    static int Trace(CURL*, curl_infotype type, char* data, size_t size, void* self)
    {
        if (type == CURLINFO_HEADER_IN)
            static_cast<TWorker*>(self)->lastAnswer = QByteArray(data, qsizetype(size)).trimmed();
        return 0;
    }
    static int Prerequest(void* self, char*, char*, int, int)
    {
        auto* worker = static_cast<TWorker*>(self);
        if (worker->connected)
            worker->connected();
        return CURL_PREREQFUNC_OK;
    }

    static TMailFault FaultOf(CURLcode code)
    {
        switch (code) {
        case CURLE_OK:
            return TMailFault::None;
        case CURLE_COULDNT_RESOLVE_HOST:
            return TMailFault::UnknownHost;
        case CURLE_COULDNT_CONNECT:
            return TMailFault::Refused;
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
            return TMailFault::Lost;
        case CURLE_LOGIN_DENIED:
            return TMailFault::LoginRefused;
        default:
            return TMailFault::Other;
        }
    }

    QString ErrorText(CURLcode code, const char* detail) const
    {
        const QString text = QString::fromUtf8(*detail ? detail : curl_easy_strerror(code));
        // A refusal of the server is told by its own answer.
        const bool refused = lastAnswer.startsWith("-ERR") || lastAnswer.startsWith('4') || lastAnswer.startsWith('5');
        switch (code) {
        case CURLE_USE_SSL_FAILED:
            return server.UserName.isEmpty()
                ? Tr(u"rsMailPlain=A levél titkosítatlan kapcsolaton nem küldhető el"_qs)
                : Tr(u"rsSmtpPlain=A jelszó titkosítatlan kapcsolaton nem küldhető el"_qs);
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
            return Tr(u"rsSmtpTls=A titkosított kapcsolat nem jött létre: "_qs) + text;
        case CURLE_OPERATION_TIMEDOUT:
            return Tr(u"rsMailTimeout=A levelezőkiszolgáló nem válaszol: %1"_qs).arg(server.Host);
        default:
            return refused ? QString::fromUtf8(lastAnswer) : text;
        }
    }

    TMailReply Perform(const TMailRequest& request)
    {
        TMailReply reply;
        if (!curl)
            curl = curl_easy_init();
        curl_easy_reset(curl);  // the session stays open
        const bool secure = server.Port == server.SecurePort;
        // The host goes in as a host name only: no text of it can name
        // another server, user or path.
        QUrl url;
        url.setScheme(secure ? server.Scheme + u's' : server.Scheme);
        url.setHost(server.Host, QUrl::StrictMode);
        if (server.Port > 0)
            url.setPort(server.Port);
        url.setPath(request.Path);
        if (!url.isValid() || url.host().isEmpty()) {
            reply.Error = Tr(u"rsMailHost=Hibás levelezőkiszolgáló: %1"_qs).arg(server.Host);
            return reply;
        }
        const QByteArray address = url.toEncoded();
        char error[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_URL, address.constData());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps,pop3,pop3s");
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(server.RequireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        const QByteArray authorities = AuthoritiesFile(server.CaFile);
        if (!authorities.isEmpty())
            curl_easy_setopt(curl, CURLOPT_CAINFO, authorities.constData());
        const QByteArray user = server.UserName.toUtf8();
        QByteArray password = server.Password.toUtf8();
        if (!user.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
        }
        const long seconds = std::max(1L, long((server.TimeoutMs + 999) / 1000));
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(server.TimeoutMs));
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, seconds);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &TWorker::Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &TWorker::Trace);
        curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, &TWorker::Prerequest);
        curl_easy_setopt(curl, CURLOPT_PREREQDATA, this);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.Data);
        if (!request.Command.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.Command.constData());
            curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        }
        curl_slist* recipients = nullptr;
        TUpload upload{&request.Upload};
        if (!request.MailFrom.isEmpty() || !request.MailRcpt.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_MAIL_FROM, request.MailFrom.constData());
            for (const QByteArray& to : request.MailRcpt)
                recipients = curl_slist_append(recipients, to.constData());
            curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
            curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Give);
            curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
            curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(request.Upload.size()));
        }
        lastAnswer.clear();
        const CURLcode code = curl_easy_perform(curl);
        password.fill('\0');
        curl_easy_setopt(curl, CURLOPT_PASSWORD, "");
        curl_slist_free_all(recipients);
        connected = nullptr;
        reply.Ok = code == CURLE_OK;
        if (!reply.Ok) {
            reply.Error = ErrorText(code, error);
            reply.Fault = FaultOf(code);
            bool number = false;
            const int answered = lastAnswer.left(3).toInt(&number);
            reply.ServerCode = number ? answered : 0;
        }
        return reply;
    }
};

TMailConnection::TMailConnection(QObject* owner, const TMailServer& server)
    : owner_(owner), worker_(std::make_shared<TWorker>())
{
    worker_->server = server;
}

TMailConnection::~TMailConnection()
{
    worker_->aborted = true;
    thread_.Stop([worker = worker_] {
        worker->Close();
        worker->server.Password.fill(u'\0');
    });
}

void TMailConnection::Request(TMailRequest request, std::function<void(const TMailReply&)> done)
{
    thread_.Post([worker = worker_, owner = owner_, request = std::move(request), done = std::move(done)] {
        if (worker->aborted)
            return;
        if (request.OnConnected)
            worker->connected = [owner, connected = request.OnConnected] {
                QMetaObject::invokeMethod(owner, connected, Qt::QueuedConnection);
            };
        const TMailReply reply = worker->Perform(request);
        if (!reply.Ok)
            worker->Close();  // a failed session is not taken up again
        QMetaObject::invokeMethod(owner, [done, reply] { done(reply); }, Qt::QueuedConnection);
    });
}

void TMailConnection::Close(std::function<void()> done)
{
    thread_.Post([worker = worker_, owner = owner_, done = std::move(done)] {
        worker->Close();
        QMetaObject::invokeMethod(owner, done, Qt::QueuedConnection);
    });
}
