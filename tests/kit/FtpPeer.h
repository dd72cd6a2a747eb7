// An FTP server on the loopback for the tests that transfer files:
// pyftpdlib, started by the test, with one user whose home is a folder of
// the test.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QHostAddress>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

class FtpPeer {
public:
    static bool Available()
    {
        return QProcess::execute(u"/usr/bin/python3"_qs, {u"-c"_qs, u"import pyftpdlib"_qs}) == 0;
    }

    // The user's home is the folder; greeting is what the server answers a
    // login with (the tests put the password in it).
    FtpPeer(const QString& folder, const QString& user, const QString& password, const QString& greeting = {})
    {
        QDir().mkpath(folder);
        port_ = FreePort();
        static const char* const script = R"(
import sys, logging
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
folder, port, user, password, greeting = sys.argv[1:]
logging.basicConfig(level=logging.WARNING)
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, folder, perm='elradfmw', msg_login=greeting or 'Login successful.')
handler = FTPHandler
handler.authorizer = authorizer
handler.passive_ports = None
FTPServer(('127.0.0.1', int(port)), handler).serve_forever()
)";
        process_.start(u"/usr/bin/python3"_qs,
                       {u"-c"_qs, QString::fromUtf8(script), folder, QString::number(port_), user, password, greeting});
        process_.waitForStarted();
        for (int attempt = 0; attempt < 200; ++attempt) {
            QTcpSocket socket;
            socket.connectToHost(u"127.0.0.1"_qs, quint16(port_));
            if (socket.waitForConnected(100))
                return;
            QThread::msleep(50);
        }
    }
    ~FtpPeer()
    {
        process_.kill();
        process_.waitForFinished();
    }
    FtpPeer(const FtpPeer&) = delete;
    FtpPeer& operator=(const FtpPeer&) = delete;

    int Port() const { return port_; }
    // "127.0.0.1:<port>", as the window's server field takes it.
    QString Server() const { return u"127.0.0.1:"_qs + QString::number(port_); }
    QByteArray Errors() { return process_.readAllStandardError(); }

private:
    static int FreePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    int port_ = 0;
    QProcess process_;
};
