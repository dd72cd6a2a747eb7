#include "base/mail/TXPop3.h"

#include "base/core/Exceptions.h"
#include "base/mail/HeaderWords.h"
#include "base/mail/MimeMessage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSslConfiguration>
#include <QSslSocket>

TXPop3::TXPop3(QObject* parent) : QObject(parent)
{
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this,
            [this] { Fail(QStringLiteral("A levelezőkiszolgáló nem válaszol: %1").arg(Host)); });
}

TXPop3::~TXPop3()
{
    Password.fill(u'\0');
    if (socket_)
        socket_->abort();
}

void TXPop3::SetSaveFolder(const QString& folder)
{
    saveFolder_ = folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

void TXPop3::Connect()
{
    StatusText = QStringLiteral("Initialization...");
    if (AutoLogin) {
        StatusText = QStringLiteral("Autologin....");
        const QString previous = UserName;
        UserName.clear();
        Password.fill(u'\0');
        Password.clear();
        if (!AskMailLogin(UserName, Password, RememberPassword, EnableRememberPassword, previous))
            throw EBorvikaException(QStringLiteral("Bejelentkezés sikertelen"));
    }
    StatusText = QStringLiteral("Connecting...");
    Attachments.clear();
    step_ = stLogin;
    socket_ = std::make_unique<QSslSocket>();
    QSslConfiguration tls = socket_->sslConfiguration();
    QList<QSslCertificate> authorities = QSslConfiguration::systemCaCertificates();
    authorities += CaCertificates;
    tls.setCaCertificates(authorities);
    socket_->setSslConfiguration(tls);
    socket_->setPeerVerifyName(Host);
    connect(socket_.get(), &QSslSocket::readyRead, this, &TXPop3::Read);
    connect(socket_.get(), &QSslSocket::encrypted, this, [this] {
        if (phase_ == phStls)
            Send("USER " + UserName.toUtf8(), phUser, false);
    });
    connect(socket_.get(), &QSslSocket::sslErrors, this, [this](const QList<QSslError>& errors) {
        QStringList texts;
        for (const QSslError& error : errors)
            texts << error.errorString();
        Fail(QStringLiteral("A levelezőkiszolgáló tanúsítványa nem fogadható el: %1").arg(texts.join(u"; ")));
    });
    connect(socket_.get(), &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError && phase_ == phQuit)
            return;
        if (error != QAbstractSocket::SslHandshakeFailedError || step_ != stAbort)
            Fail(socket_->errorString());
    });
    connect(socket_.get(), &QSslSocket::disconnected, this, [this] {
        timeout_.stop();
        if (phase_ == phQuit) {
            phase_ = phNone;
            step_ = stIdle;
            if (OnQuit)
                OnQuit(this);
        }
    });
    phase_ = phGreeting;
    multiLine_ = false;
    buffer_.clear();
    timeout_.start(TimeoutMs);
    const quint16 port = quint16(Port.toUShort());
    if (port == 995)
        socket_->connectToHostEncrypted(Host, port);
    else
        socket_->connectToHost(Host, port);
}

void TXPop3::Send(const QByteArray& command, TPhase phase, bool multiLine)
{
    phase_ = phase;
    multiLine_ = multiLine;
    lines_.clear();
    firstSeen_ = false;
    timeout_.start(TimeoutMs);
    socket_->write(command + "\r\n");
}

void TXPop3::Fail(const QString& error)
{
    timeout_.stop();
    if (step_ == stAbort)
        return;
    step_ = stAbort;
    phase_ = phNone;
    if (socket_)
        socket_->abort();
    if (OnError)
        OnError(this, error);
}

// Gathers the answer line by line: one status line, or with multiLine the
// status line, the data lines (dot-stuffing undone) and the closing ".".
void TXPop3::Read()
{
    buffer_ += socket_->readAll();
    qsizetype end;
    while (phase_ != phNone && (end = buffer_.indexOf("\r\n")) >= 0) {
        QByteArray line = buffer_.left(end);
        buffer_.remove(0, end + 2);
        if (!firstSeen_) {
            firstSeen_ = true;
            first_ = line;
            const bool ok = line.startsWith("+OK");
            if (!multiLine_ || !ok) {
                Answered(ok, first_, {});
                continue;
            }
            continue;
        }
        if (line == ".") {
            const QList<QByteArray> lines = std::move(lines_);
            lines_.clear();
            Answered(true, first_, lines);
            continue;
        }
        if (line.startsWith(".."))
            line.remove(0, 1);
        lines_.append(line);
    }
}

void TXPop3::Answered(bool ok, const QByteArray& first, const QList<QByteArray>& lines)
{
    timeout_.stop();
    firstSeen_ = false;
    const TPhase phase = phase_;
    phase_ = phNone;
    if (!ok) {
        Fail(QString::fromUtf8(first));
        return;
    }
    switch (phase) {
    case phGreeting:
        if (socket_->isEncrypted())
            Send("USER " + UserName.toUtf8(), phUser, false);
        else
            Send("STLS", phStls, false);
        break;
    case phStls:
        phase_ = phStls;  // the handshake's end sends USER
        socket_->startClientEncryption();
        break;
    case phUser: Send("PASS " + Password.toUtf8(), phPass, false); break;
    case phPass: LoggedIn(); break;
    case phList:
        MessageCount = int(lines.size());
        StatusText = QStringLiteral("Connected");
        step_ = stIdle;
        if (OnConnected)
            OnConnected(this, MessageCount);
        break;
    case phRetr:
        MessageReceived(lines);
        if (step_ == stRetrieve && all_ && CurrentMessage + 1 <= MessageCount) {
            Retrieve(CurrentMessage + 1);
        } else if (step_ == stRetrieve) {
            step_ = stIdle;
            if (OnDownloaded)
                OnDownloaded(this);
        }
        break;
    case phDele:
        if (all_ && CurrentMessage + 1 <= MessageCount) {
            Delete(CurrentMessage + 1);
        } else {
            step_ = stIdle;
            if (OnDeleted)
                OnDeleted(this);
        }
        break;
    case phQuit:
        phase_ = phQuit;  // the server closes; disconnected reports it
        break;
    default: break;
    }
}

void TXPop3::LoggedIn()
{
    StatusText = QStringLiteral("Listing...");
    step_ = stList;
    Send("LIST", phList, true);
}

void TXPop3::Retrieve(int n)
{
    StatusText = QStringLiteral("Download %1. message").arg(n);
    step_ = stRetrieve;
    CurrentMessage = n;
    Attachments.clear();
    Send("RETR " + QByteArray::number(n), phRetr, true);
}

void TXPop3::Delete(int n)
{
    StatusText = QStringLiteral("Delete %1. message").arg(n);
    step_ = stDelete;
    CurrentMessage = n;
    Send("DELE " + QByteArray::number(n), phDele, false);
}

void TXPop3::Download(int n)
{
    all_ = n == 0;
    const int first = all_ ? 1 : n;
    if (first > MessageCount || first < 1 || !socket_ || !socket_->isEncrypted()) {
        if (OnDownloaded)
            OnDownloaded(this);
        return;
    }
    Retrieve(first);
}

void TXPop3::DeleteMessages(int n)
{
    all_ = n == 0;
    const int first = all_ ? 1 : n;
    if (first > MessageCount || first < 1 || !socket_ || !socket_->isEncrypted()) {
        if (OnDeleted)
            OnDeleted(this);
        return;
    }
    Delete(first);
}

void TXPop3::Quit()
{
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState)
        return;
    StatusText = QStringLiteral("Quit");
    step_ = stQuit;
    Send("QUIT", phQuit, false);
}

// The name in SaveFolder, or "name (2).ext" and so on when it is taken:
// an attachment replaces no file.
QString TXPop3::UniqueFile(const QString& name) const
{
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString candidate = name;
    for (int n = 2; QFileInfo::exists(saveFolder_ + candidate) || QFileInfo(saveFolder_ + candidate).isSymLink(); ++n)
        candidate = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
    return candidate;
}

void TXPop3::MessageReceived(const QList<QByteArray>& lines)
{
    MessageLines.clear();
    QByteArray raw;
    for (const QByteArray& line : lines) {
        const QString text = QString::fromUtf8(line);
        MessageLines.append(text);
        if (OnMessageLine)
            OnMessageLine(this, text);
        raw += line + "\r\n";
    }
    const QString file = saveFolder_ + QString::number(CurrentMessage) + FileExtension;
    QFile saved(file);
    if (!saved.open(QIODevice::WriteOnly) ||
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
            const QString name = UniqueFile(PlainAttachmentName(attachment.Name));
            QFile out(saveFolder_ + name);
            if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) || out.write(attachment.Data) < 0) {
                const QString error = QStringLiteral("Hiba a %1 file feldolgozása közben: %2")
                                          .arg(saveFolder_ + name, out.errorString());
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
