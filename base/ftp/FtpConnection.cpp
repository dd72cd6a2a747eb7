/*
 * Runs FTP requests through one libcurl handle on a worker thread and hands the results back to
 * the owner's thread. Connect, Put and Get go through Run, which posts a job; there the worker's
 * method of the same name calls Prepare, adds its own options, and lets Perform do the exchange
 * and fill the reply. While it runs, libcurl calls Trace and Progress, which pass lines and byte
 * counts on through ToOwner, as Run does with the reply. The worker is shared with the posted
 * jobs, so it outlives the connection object for as long as a job needs it.
 */
#include "base/ftp/FtpConnection.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <atomic>

namespace {

// libcurl's read callback for an upload. A return of 0 means the end of the file, so a read error
// (-1) needs the abort code, or a cut-off file would pass for a whole one.
size_t ReadFile(char* buffer, size_t size, size_t count, void* source)
{
    const qint64 n = static_cast<QFile*>(source)->read(buffer, qint64(size * count));
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

// libcurl's write callback for a download. A count other than the one handed in makes libcurl fail
// the transfer, so 0 reports a write error such as a full disk.
size_t WriteFile(char* data, size_t size, size_t count, void* target)
{
    const qint64 n = static_cast<QSaveFile*>(target)->write(data, qint64(size * count));
    return n < 0 ? 0 : size_t(n);
}

} // namespace

// What the requests need, kept apart from TFtpConnection. The handle and the answer fields belong
// to the worker thread; server, events and owner are set before the first job is posted.
struct TFtpConnection::TWorker {
    TFtpServer server;
    TFtpEvents events;
    QObject* owner = nullptr;
    // False once the connection is gone: what is still queued is dropped.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    CURL* curl = nullptr;
    // Set on the thread that destroys the connection and read on the worker thread, hence atomic.
    // The flag above is a plain bool because it is read only in calls queued to the owner's
    // thread, so the connection must be destroyed on that thread.
    std::atomic<bool> aborted{false};
    QByteArray lastAnswer;
    QString directory;
    QElapsedTimer sinceProgress;
    bool progressStarted = false;

    ~TWorker() { Close(); }

    void Close()
    {
        if (curl)
            curl_easy_cleanup(curl);  // sends QUIT on a session still open
        curl = nullptr;
    }

    template <class F>
    void ToOwner(F call)
    {
        // The lambda holds its own reference to the flag, so the flag can still be tested after
        // the worker is gone. It is tested on delivery, not on queueing, because the connection
        // may go away in between.
        QMetaObject::invokeMethod(owner, [alive = alive, call = std::move(call)] {
            if (*alive)
                call();
        }, Qt::QueuedConnection);
    }

    QString Masked(QByteArray line) const
    {
        // The whole argument of PASS is replaced, whatever it holds; the search below covers the
        // password's appearance in any other line.
        if (line.startsWith("PASS "))
            line = "PASS *****";
        QString text = QString::fromUtf8(line);
        // The test for an empty password is needed: replacing an empty string would put the stars
        // between all the characters.
        if (!server.Password.isEmpty())
            text.replace(server.Password, QStringLiteral("*****"));
        return text;
    }

    void Display(const char* data, size_t size)
    {
        if (!events.Display)
            return;
        // libcurl's data has no terminating zero and may hold several lines, so it is copied by
        // size and split. Trimming takes off the CR, and blank lines are dropped. Each line is
        // masked by itself because Masked looks for PASS at the start.
        for (const QByteArray& part : QByteArray(data, qsizetype(size)).split('\n')) {
            const QByteArray line = part.trimmed();
            if (!line.isEmpty())
                ToOwner([display = events.Display, text = Masked(line)] { display(text); });
        }
    }

    // libcurl's debug callback, called only while CURLOPT_VERBOSE is on. Besides the display it
    // feeds the reply: lastAnswer and directory are known from here alone, so it must run even
    // when no Display event is set.
    static int Trace(CURL*, curl_infotype type, char* data, size_t size, void* self)
    {
        auto* worker = static_cast<TWorker*>(self);
        switch (type) {
        case CURLINFO_HEADER_IN: {
            const QByteArray line = QByteArray(data, qsizetype(size)).trimmed();
            worker->lastAnswer = line;
            if (line.startsWith("257 ")) {
                // The folder stands between the first and the last quote: 257 "/home/a" is current
                // gives /home/a.
                const qsizetype from = line.indexOf('"'), to = line.lastIndexOf('"');
                if (from >= 0 && to > from)
                    worker->directory = QString::fromUtf8(line.mid(from + 1, to - from - 1));
            }
            worker->Display(data, size);
            break;
        }
        case CURLINFO_HEADER_OUT:
        case CURLINFO_TEXT:
            worker->Display(data, size);
            break;
        default:
            break;  // the files' bytes and the encryption's are not shown
        }
        return 0;
    }

    // libcurl's progress callback. A non-zero return aborts the transfer, so the abort is tested
    // first, whether or not anyone listens for progress.
    static int Progress(void* self, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up)
    {
        auto* worker = static_cast<TWorker*>(self);
        if (worker->aborted)
            return 1;
        if (!worker->events.Progress)
            return 0;
        // The flag lets the first call of a request through at once, before the timer has been
        // started; each report then restarts the timer.
        if (!worker->progressStarted || worker->sinceProgress.elapsed() >= 1000) {
            worker->progressStarted = true;
            worker->sinceProgress.start();
            // A request moves its file in one direction, so the sum serves Put and Get alike.
            const qint64 bytes = qint64(down + up);
            worker->ToOwner([progress = worker->events.Progress, bytes] { progress(bytes); });
        }
        return 0;
    }

    // The options every request shares; false with the reply's error when
    // the server's name is no host name.
    bool Prepare(const QString& remotePath, TFtpReply& reply, QByteArray& address, char* error)
    {
        if (!curl)
            curl = curl_easy_init();
        // The reset also clears what the request before had set, such as NOBODY or UPLOAD. So all
        // shared options are set again here, and a request must set its own after Prepare, not
        // before.
        curl_easy_reset(curl);  // the session stays open
        // The host goes in as a host name only: no text of it can name
        // another server, user or path.
        QUrl url;
        url.setScheme(QStringLiteral("ftp"));
        url.setHost(server.Host, QUrl::StrictMode);
        url.setPort(server.Port > 0 ? server.Port : 21);
        // DecodedMode takes the path literally and toEncoded escapes it afterwards: a file named
        // "a%b" is sent as "a%25b" and not read as an escape.
        url.setPath(u'/' + remotePath, QUrl::DecodedMode);
        if (!url.isValid() || url.host().isEmpty()) {
            reply.Error = int(CURLE_URL_MALFORMAT);
            reply.ErrorText = QStringLiteral("Hibás FTP kiszolgáló: %1").arg(server.Host);
            return false;
        }
        address = url.toEncoded();
        curl_easy_setopt(curl, CURLOPT_URL, address.constData());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
        // Keeps libcurl from using signals for its timeouts, which do not go with several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
        curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        // CaFile comes before the environment variable; with neither, libcurl's own default stays
        // in force.
        const QByteArray authorities =
            server.CaFile.isEmpty() ? qgetenv("SSL_CERT_FILE") : QFile::encodeName(server.CaFile);
        if (!authorities.isEmpty())
            curl_easy_setopt(curl, CURLOPT_CAINFO, authorities.constData());
        curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
        // Whole seconds, rounded up and at least 1: 15000 gives 15, 1500 gives 2, 0 gives 1. A
        // low-speed time of 0 would switch the stall check off.
        const long seconds = std::max(1L, long((server.TimeoutMs + 999) / 1000));
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(server.TimeoutMs));
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
        // A transfer slower than 1 byte per second for that long is given up, so a stalled server
        // cannot hold the worker thread for good.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, seconds);
        // Without this libcurl never calls Progress, and a running request could not be aborted.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &TWorker::Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &TWorker::Trace);
        curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
        // Cleared so that a request failing before any answer does not report the last line of the
        // one before.
        lastAnswer.clear();
        progressStarted = false;
        return true;
    }

    // Runs the prepared request with the login; the reply's codes filled.
    void Perform(TFtpReply& reply, const char* error)
    {
        const QByteArray user = server.UserName.toUtf8();
        QByteArray password = server.Password.toUtf8();
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
        const CURLcode code = curl_easy_perform(curl);
        // The handle outlives the request, so its password is replaced as soon as the run is over;
        // the next Perform sets it again.
        curl_easy_setopt(curl, CURLOPT_PASSWORD, "");
        password.fill('\0');
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // Success is libcurl's verdict, not the status number; a request can fail with a good last
        // status, for example on a local write error.
        reply.Ok = code == CURLE_OK;
        reply.Error = int(code);
        reply.StatusCode = int(status);
        reply.LastResponse = Masked(lastAnswer);
        // libcurl may leave the error buffer empty; the general text for the code then stands in.
        if (!reply.Ok)
            reply.ErrorText = Masked(QByteArray(*error ? error : curl_easy_strerror(code)));
    }

    TFtpReply Connect()
    {
        TFtpReply reply;
        reply.Request = TFtpRequest::Connect;
        QByteArray address;
        char error[CURL_ERROR_SIZE] = {};
        directory.clear();
        if (!Prepare(QString(), reply, address, error))
            return reply;
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);  // the login and the folder, no listing
        Perform(reply, error);
        // Filled by Trace during Perform, so it can be read only now; it stays empty when no 257
        // answer came.
        reply.Directory = directory;
        return reply;
    }

    TFtpReply Put(const QString& localFile, const QString& remotePath)
    {
        TFtpReply reply;
        reply.Request = TFtpRequest::Put;
        QFile in(localFile);
        // Opened before Prepare, so a missing local file fails without touching the network. The
        // reply then carries a libcurl code but no status number.
        if (!in.open(QIODevice::ReadOnly)) {
            reply.Error = int(CURLE_READ_ERROR);
            reply.ErrorText = QStringLiteral("Nyitás hiba (%1)").arg(localFile);
            return reply;
        }
        QByteArray address;
        char error[CURL_ERROR_SIZE] = {};
        if (!Prepare(remotePath, reply, address, error))
            return reply;
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &ReadFile);
        curl_easy_setopt(curl, CURLOPT_READDATA, &in);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(in.size()));
        Perform(reply, error);
        curl_off_t sent = 0;
        curl_easy_getinfo(curl, CURLINFO_SIZE_UPLOAD_T, &sent);
        // Filled after a failure too: it tells how far the upload came.
        reply.Bytes = qint64(sent);
        return reply;
    }

    TFtpReply Get(const QString& remotePath, const QString& localFile)
    {
        TFtpReply reply;
        reply.Request = TFtpRequest::Get;
        // Writes go to a temporary file. On every return without a commit, the early ones
        // included, it is discarded and the local file stays as it was.
        QSaveFile out(localFile);
        if (!out.open(QIODevice::WriteOnly)) {
            reply.Error = int(CURLE_WRITE_ERROR);
            reply.ErrorText = QStringLiteral("Nyitás hiba (%1)").arg(localFile);
            return reply;
        }
        QByteArray address;
        char error[CURL_ERROR_SIZE] = {};
        if (!Prepare(remotePath, reply, address, error))
            return reply;
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteFile);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &out);
        Perform(reply, error);
        curl_off_t got = 0;
        curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &got);
        reply.Bytes = qint64(got);
        if (!reply.Ok) {
            out.cancelWriting();
        } else if (!out.commit()) {
            // The transfer went well but the file could not be put in place, so the reply turns
            // into a failure; StatusCode still shows the server's answer.
            reply.Ok = false;
            reply.Error = int(CURLE_WRITE_ERROR);
            reply.ErrorText = QStringLiteral("Írási hiba (%1)").arg(localFile);
        }
        return reply;
    }
};

TFtpConnection::TFtpConnection(QObject* owner, const TFtpServer& server, TFtpEvents events)
    : owner_(owner), worker_(std::make_shared<TWorker>())
{
    worker_->server = server;
    worker_->events = std::move(events);
    worker_->owner = owner;
}

TFtpConnection::~TFtpConnection()
{
    *worker_->alive = false;
    // A request in work ends at its next Progress call, and those still queued return before they
    // start.
    worker_->aborted = true;
    thread_.Stop([worker = worker_] {
        worker->Close();
        worker->server.Password.fill(u'\0');
    });
}

void TFtpConnection::Run(std::function<TFtpReply(TWorker&)> request, TDone done)
{
    thread_.Post([worker = worker_, request = std::move(request), done = std::move(done)] {
        // A request skipped here never calls its done.
        if (worker->aborted)
            return;
        const TFtpReply reply = request(*worker);
        // Close leaves the handle null, so the next Prepare makes a new one and the next request
        // logs in afresh.
        if (!reply.Ok)
            worker->Close();  // a failed session is not taken up again
        worker->ToOwner([done, reply] { done(reply); });
    });
}

void TFtpConnection::Connect(TDone done)
{
    Run([](TWorker& worker) { return worker.Connect(); }, std::move(done));
}

void TFtpConnection::Put(const QString& localFile, const QString& remotePath, TDone done)
{
    Run([localFile, remotePath](TWorker& worker) { return worker.Put(localFile, remotePath); }, std::move(done));
}

void TFtpConnection::Get(const QString& remotePath, const QString& localFile, TDone done)
{
    Run([remotePath, localFile](TWorker& worker) { return worker.Get(remotePath, localFile); }, std::move(done));
}

// Queued behind the requests already posted, so these finish first. done is called even when no
// session was open, and without a test, so it must not be empty.
void TFtpConnection::Quit(std::function<void()> done)
{
    thread_.Post([worker = worker_, done = std::move(done)] {
        worker->Close();
        worker->ToOwner(done);
    });
}
