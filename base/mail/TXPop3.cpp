/*
 * Drives a POP3 session as a chain of requests whose answers come back on the owner's thread and
 * start the next step. Connect logs in and lists the mailbox; the count from that listing bounds
 * every later download or deletion. A run over the whole mailbox sends the next request from the
 * answer to the last, so one is under way at a time. step_ tells the callbacks whether the session
 * is still where they left it, and a failed request drops the connection until Connect is called
 * again. A received message is written to disk first, then its attachments, then the end event is
 * raised.
 */
#include "base/mail/TXPop3.h"

#include "base/core/Exceptions.h"
#include "base/mail/HeaderWords.h"
#include "base/mail/MimeMessage.h"
#include "base/mail/TfrmLogin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kSecurePort = 995;

} // namespace

TXPop3::TXPop3(QObject* parent) : QObject(parent) {}

TXPop3::~TXPop3()
{
    // The connection's callbacks capture this, so it goes first, dropping undelivered answers
    // while the other members still exist.
    connection_.reset();
    Password.fill(u'\0');
}

void TXPop3::SetSaveFolder(const QString& folder)
{
    // An empty folder stays empty, so files then land in the process's current directory; "mail"
    // becomes "mail/".
    saveFolder_ = folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

void TXPop3::Connect()
{
    StatusText = QStringLiteral("Initialization...");
    if (AutoLogin) {
        StatusText = QStringLiteral("Autologin....");
        const QString previous = UserName;
        Password.fill(u'\0');
        // A cancelled login throws before connection_ is replaced, so an earlier session stays as
        // it was.
        if (!AskMailLogin(UserName, Password, RememberPassword, EnableRememberPassword, previous))
            throw EBorvikaException(QStringLiteral("Bejelentkezés sikertelen"));
    }
    StatusText = QStringLiteral("Connecting...");
    Attachments.clear();
    step_ = stLogin;
    connection_ = std::make_unique<TMailConnection>(
        this, TMailServer{u"pop3"_qs, kSecurePort, Host, Port.toInt(), UserName, Password, CaFile, true, TimeoutMs});
    // The login is the connection's; the listing follows it on the same one.
    TMailRequest list;
    list.Path = u"/"_qs;
    list.OnConnected = [this] {
        if (step_ != stLogin)
            return;
        StatusText = QStringLiteral("Listing...");
        step_ = stList;
    };
    connection_->Request(std::move(list), [this](const TMailReply& reply) {
        if (!reply.Ok)
            return Fail(reply.Error);
        Listed(reply.Data);
    });
}

void TXPop3::Listed(const QByteArray& list)
{
    MessageCount = 0;
    // "1 120\r\n2 300\r\n" splits into three pieces; the last is empty and not counted, which
    // gives 2.
    for (const QByteArray& line : list.split('\n'))
        if (!line.trimmed().isEmpty())
            ++MessageCount;
    StatusText = QStringLiteral("Connected");
    // The step is idle before the event, so that the handler may call Download at once.
    step_ = stIdle;
    if (OnConnected)
        OnConnected(this, MessageCount);
}

void TXPop3::Fail(const QString& error)
{
    // The first failure ends the session; later ones are silent until Connect sets the step to
    // stLogin again.
    if (step_ == stAbort)
        return;
    step_ = stAbort;
    connection_.reset();
    if (OnError)
        OnError(this, error);
}

// Requires a live connection_ and a number in range, which Download checks. With three messages,
// Download(0) leads to requests "/1", "/2" and "/3", then one OnDownloaded.
void TXPop3::Retrieve(int n)
{
    StatusText = QStringLiteral("Download %1. message").arg(n);
    step_ = stRetrieve;
    CurrentMessage = n;
    Attachments.clear();
    connection_->Request({u"/"_qs + QString::number(n)}, [this](const TMailReply& reply) {
        if (!reply.Ok)
            return Fail(reply.Error);
        MessageReceived(reply.Data);
        // Event handlers ran inside MessageReceived and may have called Quit; the chain must then
        // stop instead of asking for another message.
        if (step_ != stRetrieve)
            return;
        if (all_ && CurrentMessage + 1 <= MessageCount)
            return Retrieve(CurrentMessage + 1);
        step_ = stIdle;
        if (OnDownloaded)
            OnDownloaded(this);
    });
}

void TXPop3::Delete(int n)
{
    StatusText = QStringLiteral("Delete %1. message").arg(n);
    step_ = stDelete;
    CurrentMessage = n;
    // POP3 keeps message numbers fixed during a session, so counting upwards still hits the right
    // message after a deletion. The server removes the marked messages when the session ends with
    // QUIT.
    connection_->Request({u"/"_qs + QString::number(n), "DELE"}, [this](const TMailReply& reply) {
        if (!reply.Ok)
            return Fail(reply.Error);
        if (all_ && CurrentMessage + 1 <= MessageCount)
            return Delete(CurrentMessage + 1);
        step_ = stIdle;
        if (OnDeleted)
            OnDeleted(this);
    });
}

void TXPop3::Download(int n)
{
    all_ = n == 0;
    const int first = all_ ? 1 : n;
    // Nothing to do counts as done: 0 on an empty mailbox, or 4 of 3 messages, raises the event
    // without a request. MessageCount outlives the connection, hence the separate test for it.
    if (first > MessageCount || first < 1 || !connection_) {
        if (OnDownloaded)
            OnDownloaded(this);
        return;
    }
    Retrieve(first);
}

void TXPop3::DeleteMessages(int n)
{
    // all_ is shared with Download, so one run must have ended before the other begins.
    all_ = n == 0;
    const int first = all_ ? 1 : n;
    if (first > MessageCount || first < 1 || !connection_) {
        if (OnDeleted)
            OnDeleted(this);
        return;
    }
    Delete(first);
}

void TXPop3::Quit()
{
    // After a failure or without a connection nothing happens, and OnQuit is not raised.
    if (!connection_ || step_ == stAbort)
        return;
    StatusText = QStringLiteral("Quit");
    step_ = stQuit;
    connection_->Close([this] {
        // Released before OnQuit, so the handler finds no connection and may open a new one.
        connection_.reset();
        step_ = stIdle;
        if (OnQuit)
            OnQuit(this);
    });
}

// The name in SaveFolder, or "name (2).ext" and so on when it is taken:
// no saved file is ever replaced.
QString TXPop3::UniqueFile(const QString& name) const
{
    const QFileInfo info(name);
    // The number goes before the last extension: a taken "a.tar.gz" becomes "a.tar (2).gz", then
    // "a.tar (3).gz".
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString candidate = name;
    // exists() follows links and is false for one whose target is gone; isSymLink catches that
    // name as taken.
    for (int n = 2; QFileInfo::exists(saveFolder_ + candidate) || QFileInfo(saveFolder_ + candidate).isSymLink(); ++n)
        candidate = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
    return candidate;
}

void TXPop3::MessageReceived(const QByteArray& raw)
{
    MessageLines.clear();
    QList<QByteArray> lines = raw.split('\n');
    // The final newline leaves an empty last piece, which is no line; blank lines inside the
    // message stay.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QString text = QString::fromUtf8(line);
        MessageLines.append(text);
        if (OnMessageLine)
            OnMessageLine(this, text);
    }
    // Named by its number, unless an earlier message's attachment took that name.
    MessageFile = UniqueFile(QString::number(CurrentMessage) + FileExtension);
    const QString file = saveFolder_ + MessageFile;
    QFile saved(file);
    // NewOnly makes the open fail if the name was taken after UniqueFile looked. A failure here
    // skips the attachments and OnMessageEnd, but leaves step_ alone, so Retrieve carries on with
    // the next message.
    if (!saved.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        saved.write(DecodeQuotedPrintable(DecodeHeaderWords(raw).toUtf8())) < 0) {
        if (OnError)
            OnError(this, QStringLiteral("Hiba a %1 file feldolgozása közben: %2").arg(file, saved.errorString()));
        return;
    }
    saved.close();
    // The parts come from the message as received, each decoded once.
    const TMimeMessage message = ParseMimeMessage(raw);
    if (SaveAttachments) {
        for (const TMimeAttachment& attachment : message.Attachments) {
            // Two attachments called "a.pdf" are kept as "a.pdf" and "a (2).pdf", since the first
            // is already on disk when the second is named.
            const QString name = UniqueFile(PlainAttachmentName(attachment.Name));
            QFile out(saveFolder_ + name);
            if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) || out.write(attachment.Data) < 0) {
                const QString error = QStringLiteral("Hiba a %1 file feldolgozása közben: %2")
                                          .arg(saveFolder_ + name, out.errorString());
                // With a handler, one failed attachment is reported and the rest are still saved;
                // without one the exception leaves the reply callback.
                if (!OnError)
                    throw EBorvikaException(error);
                OnError(this, error);
                continue;
            }
            Attachments.append(name);
        }
    }
    if (OnMessageEnd)
        OnMessageEnd(this, message.From, message.To, message.Subject, message.Date, Attachments);
}
