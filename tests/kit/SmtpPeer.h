// An SMTP server on the loopback for the tests that send mail: aiosmtpd,
// started by the test, writing every message it accepts into a mail folder.
// Header-only: a test program that includes it links Qt Network.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

// An SMTP server on the loopback, started by the test: aiosmtpd writing
// every message it accepts into a mail folder.
class SmtpPeer {
public:
    static bool Available()
    {
        return QProcess::execute(u"/usr/bin/python3"_qs, {u"-c"_qs, u"import aiosmtpd"_qs}) == 0;
    }

    explicit SmtpPeer(const QString& folder) : folder_(folder)
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port_ = probe.serverPort();
        probe.close();
        process_.start(u"/usr/bin/python3"_qs, {u"-m"_qs, u"aiosmtpd"_qs, u"-n"_qs, u"-l"_qs,
                                                u"127.0.0.1:"_qs + QString::number(port_), u"-c"_qs,
                                                u"aiosmtpd.handlers.Mailbox"_qs, folder});
        process_.waitForStarted();
        // Ready once it answers a connection.
        for (int attempt = 0; attempt < 200; ++attempt) {
            QTcpSocket socket;
            socket.connectToHost(u"127.0.0.1"_qs, quint16(port_));
            if (socket.waitForConnected(100))
                return;
            QThread::msleep(50);
        }
    }
    ~SmtpPeer() { Stop(); }
    void Stop()
    {
        process_.kill();
        process_.waitForFinished();
    }
    int Port() const { return port_; }
    // The messages received, in no particular order.
    QList<QByteArray> Messages() const
    {
        QList<QByteArray> messages;
        for (const QString& sub : {u"new"_qs, u"cur"_qs}) {
            QDir dir(folder_ + u'/' + sub);
            for (const QString& name : dir.entryList(QDir::Files)) {
                QFile file(dir.filePath(name));
                file.open(QIODevice::ReadOnly);
                messages << file.readAll();
            }
        }
        return messages;
    }

private:
    QString folder_;
    int port_ = 0;
    QProcess process_;
};

