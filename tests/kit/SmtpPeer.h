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
// every message it accepts into a mail folder. With a login it offers
// STARTTLS with a certificate made for the test, requires it, and takes
// only that user and password.
class SmtpPeer {
public:
    struct TLogin {
        QString user, password;
    };

    static bool Available()
    {
        return QProcess::execute(u"/usr/bin/python3"_qs, {u"-c"_qs, u"import aiosmtpd"_qs}) == 0;
    }
    static bool OpensslAvailable()
    {
        QProcess openssl;
        openssl.start(u"openssl"_qs, {u"version"_qs});
        return openssl.waitForFinished() && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
    }

    explicit SmtpPeer(const QString& folder) : folder_(folder)
    {
        port_ = FreePort();
        process_.start(u"/usr/bin/python3"_qs, {u"-m"_qs, u"aiosmtpd"_qs, u"-n"_qs, u"-l"_qs,
                                                u"127.0.0.1:"_qs + QString::number(port_), u"-c"_qs,
                                                u"aiosmtpd.handlers.Mailbox"_qs, folder});
        WaitReady();
    }
    // A server that requires STARTTLS before the login; its certificate
    // (CertificateFile(), for 127.0.0.1) is made by openssl in the folder.
    SmtpPeer(const QString& folder, const TLogin& login) : folder_(folder)
    {
        QDir().mkpath(folder);
        certificate_ = folder + u"/cert.pem"_qs;
        const QString key = folder + u"/key.pem"_qs;
        QProcess openssl;
        openssl.start(u"openssl"_qs,
                          {u"req"_qs, u"-x509"_qs, u"-newkey"_qs, u"ec"_qs, u"-pkeyopt"_qs,
                           u"ec_paramgen_curve:prime256v1"_qs, u"-nodes"_qs, u"-days"_qs, u"2"_qs,
                           u"-subj"_qs, u"/CN=127.0.0.1"_qs, u"-addext"_qs, u"subjectAltName=IP:127.0.0.1"_qs,
                           u"-keyout"_qs, key, u"-out"_qs, certificate_});
        openssl.waitForFinished();
        port_ = FreePort();
        static const char* const script = R"(
import sys, ssl, time
from aiosmtpd.controller import Controller
from aiosmtpd.handlers import Mailbox
from aiosmtpd.smtp import AuthResult
folder, port, cert, key, user, password = sys.argv[1:]
context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
context.load_cert_chain(cert, key)
def check(server, session, envelope, mechanism, data):
    return AuthResult(success=getattr(data, 'login', None) == user.encode()
                      and getattr(data, 'password', None) == password.encode(), handled=False)
Controller(Mailbox(folder + '/box'), hostname='127.0.0.1', port=int(port), tls_context=context,
           require_starttls=True, authenticator=check, auth_require_tls=True, auth_required=True).start()
while True:
    time.sleep(3600)
)";
        folder_ = folder + u"/box"_qs;
        process_.start(u"/usr/bin/python3"_qs, {u"-c"_qs, QString::fromUtf8(script), folder,
                                                QString::number(port_), certificate_, key, login.user,
                                                login.password});
        WaitReady();
    }
    ~SmtpPeer() { Stop(); }
    QString CertificateFile() const { return certificate_; }
    void Stop()
    {
        process_.kill();
        process_.waitForFinished();
    }
    int Port() const { return port_; }
    // What the server wrote on its error output (its failures).
    QByteArray Errors() { return process_.readAllStandardError(); }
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
    static int FreePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }
    void WaitReady()
    {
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

    QString folder_;
    QString certificate_;
    int port_ = 0;
    QProcess process_;
};

