// An HTTP server on the loopback for the tests that download: a QTcpServer
// of the test's own thread, so it answers while the program's modal loop
// runs. Each path answers a given status and body, at once or a chunk at a
// time for counts that grow; any other path answers 404. Used as a proxy
// it takes the absolute address of the request line by its path.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <memory>

class HttpPeer {
public:
    struct TAnswer {
        int Status = 200;
        QByteArray Body;
        int Chunk = 0;     // bytes sent a time; 0: the whole body at once
        int Interval = 0;  // ms between chunks
    };

    HttpPeer()
    {
        server_->listen(QHostAddress::LocalHost, 0);
        QObject::connect(server_.get(), &QTcpServer::newConnection, server_.get(), [this] {
            while (QTcpSocket* socket = server_->nextPendingConnection())
                Accept(socket);
        });
    }
    HttpPeer(const HttpPeer&) = delete;
    HttpPeer& operator=(const HttpPeer&) = delete;

    int Port() const { return server_->serverPort(); }
    // "http://127.0.0.1:<port>" and the path.
    QString Address(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:") + QString::number(Port()) + path;
    }
    void Serve(const QString& path, const TAnswer& answer) { answers_.insert(path, answer); }
    // The request lines' targets, as the client sent them.
    const QStringList& Requested() const { return requested_; }
    // The header lines of the last request.
    const QList<QByteArray>& LastHeaders() const { return headers_; }

private:
    void Accept(QTcpSocket* socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            if (buffer->contains("\r\n\r\n"))
                return;  // answered already
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            QList<QByteArray> lines = buffer->left(end).split('\n');
            const QList<QByteArray> request = lines.takeFirst().trimmed().split(' ');
            const QString target = QString::fromLatin1(request.value(1));
            requested_ << target;
            headers_.clear();
            for (const QByteArray& line : lines)
                headers_ << line.trimmed();
            const QString path = target.startsWith(u'/') ? target : QUrl(target).path();
            const TAnswer answer = answers_.value(path, TAnswer{404, QByteArrayLiteral("not found")});
            Answer(socket, answer);
        });
    }

    static void Answer(QTcpSocket* socket, const TAnswer& answer)
    {
        socket->write("HTTP/1.1 " + QByteArray::number(answer.Status) + (answer.Status == 200 ? " OK" : " Error") +
                      "\r\nContent-Type: application/zip\r\nContent-Length: " + QByteArray::number(answer.Body.size()) +
                      "\r\nConnection: close\r\n\r\n");
        if (answer.Chunk <= 0) {
            socket->write(answer.Body);
            socket->disconnectFromHost();
            return;
        }
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, answer] {
            socket->write(answer.Body.mid(*sent, answer.Chunk));
            *sent += answer.Chunk;
            if (*sent >= answer.Body.size()) {
                timer->stop();
                socket->disconnectFromHost();
            }
        });
        timer->start(answer.Interval);
    }

    std::unique_ptr<QTcpServer> server_ = std::make_unique<QTcpServer>();
    QHash<QString, TAnswer> answers_;
    QStringList requested_;
    QList<QByteArray> headers_;
};
