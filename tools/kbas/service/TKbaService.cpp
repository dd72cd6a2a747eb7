#include "tools/kbas/service/TKbaService.h"

#include "base/containers/TBorvikaSugo.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

namespace kbas {

namespace {
// A live instance answers a local connection at once, however busy.
constexpr int ProbeMilliseconds = 300;
// A client writes its two lines in one go: one that takes longer holds nothing.
constexpr int RequestMilliseconds = 2000;
// How often a request waiting for a modal window to close looks again.
constexpr int RetryMilliseconds = 50;

QByteArray LineWithoutReturn(QByteArray line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}
} // namespace

TKbaService::TKbaService(QObject* parent) : QObject(parent), server_(new QLocalServer(this)), retry_(new QTimer(this))
{
    setObjectName(QStringLiteral("KbaService"));
    retry_->setSingleShot(true);
    connect(retry_, &QTimer::timeout, this, &TKbaService::RunWaiting);
    connect(server_, &QLocalServer::newConnection, this, &TKbaService::Accept);
}

void TKbaService::Serve(const QString& kind, TMacroHandler handler)
{
    handlers_.insert(kind.toLower(), std::move(handler));
}

bool TKbaService::Listen()
{
    // Only in the user's own runtime folder, where nobody else listens first.
    if (QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).isEmpty())
        return false;
    const QString name = KnowledgeBaseSocket();
    // No access options: with them the socket is made aside and renamed over
    // the name, a live instance's included. The folder is the user's alone.
    if (server_->listen(name))
        return true;
    if (server_->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(ProbeMilliseconds)) {
        probe.abort();
        return false;
    }
    QLocalServer::removeServer(name);
    return server_->listen(name);
}

bool TKbaService::Listening() const
{
    return server_->isListening();
}

void TKbaService::Accept()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        socket->setReadBufferSize(MaxRequestBytes + 1);
        auto received = std::make_shared<QByteArray>();
        auto done = std::make_shared<bool>(false);
        const auto read = [this, socket, received, done](bool ended) {
            if (*done)
                return;
            *received += socket->read(MaxRequestBytes + 1 - received->size());
            if (!Whole(*received, ended))
                return;
            // Answering may end the connection at once: that end takes nothing more.
            *done = true;
            Take(socket, *received);
        };
        connect(socket, &QLocalSocket::readyRead, this, [read] { read(false); });
        connect(socket, &QLocalSocket::disconnected, this, [socket, read] {
            read(true);
            socket->deleteLater();
        });
        QTimer::singleShot(RequestMilliseconds, socket, [socket, done] {
            *done = true;
            socket->abort();
            socket->deleteLater();
        });
        read(false);
    }
}

bool TKbaService::Whole(const QByteArray& received, bool ended)
{
    if (ended || received.size() > MaxRequestBytes)
        return true;
    const qsizetype first = received.indexOf('\n');
    return first >= 0 && received.indexOf('\n', first + 1) >= 0;
}

void TKbaService::Take(QLocalSocket* socket, const QByteArray& received)
{
    if (received.size() > MaxRequestBytes)
        return Answer(socket, QStringLiteral("HIBA: túl hosszú kérés").toUtf8());
    if (received.isEmpty())
        return;
    const QList<QByteArray> lines = received.split('\n');
    const QString kind = QString::fromUtf8(LineWithoutReturn(lines.at(0))).trimmed().toLower();
    if (!handlers_.contains(kind))
        return Answer(socket, QStringLiteral("HIBA: ismeretlen kérés").toUtf8());
    const QString macro = lines.size() > 1 ? QString::fromUtf8(LineWithoutReturn(lines.at(1))) : QString();
    waiting_.append({kind, macro.isEmpty() ? QStringList() : QStringList{macro}});
    Answer(socket, QByteArrayLiteral("OK"));
    retry_->start(0);
}

void TKbaService::Answer(QLocalSocket* socket, const QByteArray& line)
{
    // A client that wrote and left hears nothing.
    if (socket->state() != QLocalSocket::ConnectedState)
        return;
    socket->write(line + '\n');
    socket->flush();
    socket->disconnectFromServer();
}

void TKbaService::RunWaiting()
{
    while (!waiting_.isEmpty()) {
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
            retry_->start(RetryMilliseconds);
            return;
        }
        const TRequest request = waiting_.takeFirst();
        if (const TMacroHandler handler = handlers_.value(request.Kind))
            handler(request.Macro);
    }
}

} // namespace kbas
