// An SMTP server on the loopback for the tests that send mail: aiosmtpd,
// started by the test, writing every message it accepts into a mail folder.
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
// every message it accepts into a mail folder and the command words it was
// given (never their arguments) into a log. With a login it takes only that
// user and password; with tls it offers STARTTLS with a certificate made for
// the test and requires it, else it offers the login in the clear.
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

    // Takes every message, without a login.
    explicit SmtpPeer(const QString& folder) { Start(folder, {}, false); }
    // With tls the certificate (CertificateFile(), for 127.0.0.1) is made by
    // openssl in the folder.
    SmtpPeer(const QString& folder, const TLogin& login, bool tls = true) { Start(folder, login, tls); }
    ~SmtpPeer() { Stop(); }
    QString CertificateFile() const { return certificate_; }
    void Stop()
    {
        process_.kill();
        process_.waitForFinished();
    }
    int Port() const { return port_; }
    // The command words the server was given, one a line ("EHLO", "AUTH").
    QByteArray Commands() const
    {
        QFile file(log_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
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
    void Start(const QString& folder, const TLogin& login, bool tls)
    {
        QDir().mkpath(folder);
        const QString key = folder + u"/key.pem"_qs;
        if (tls) {
            certificate_ = folder + u"/cert.pem"_qs;
            QProcess openssl;
            openssl.start(u"openssl"_qs,
                          {u"req"_qs, u"-x509"_qs, u"-newkey"_qs, u"ec"_qs, u"-pkeyopt"_qs,
                           u"ec_paramgen_curve:prime256v1"_qs, u"-nodes"_qs, u"-days"_qs, u"2"_qs,
                           u"-subj"_qs, u"/CN=127.0.0.1"_qs, u"-addext"_qs, u"subjectAltName=IP:127.0.0.1"_qs,
                           u"-keyout"_qs, key, u"-out"_qs, certificate_});
            openssl.waitForFinished();
        }
        port_ = FreePort();
        static const char* const script = R"(
import sys, ssl, time
from aiosmtpd.controller import Controller
from aiosmtpd.handlers import Mailbox
from aiosmtpd.smtp import SMTP, AuthResult
folder, port, cert, key, user, password, log = sys.argv[1:]
class Logged(SMTP):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        def logged(verb, method):
            async def run(arg):
                with open(log, 'a') as f:
                    f.write(verb + '\n')
                return await method(arg)
            return run
        self._smtp_methods = {verb: logged(verb, method) for verb, method in self._smtp_methods.items()}
class Server(Controller):
    def factory(self):
        return Logged(self.handler, **self.SMTP_kwargs)
def check(server, session, envelope, mechanism, data):
    return AuthResult(success=getattr(data, 'login', None) == user.encode()
                      and getattr(data, 'password', None) == password.encode(), handled=False)
options = {}
if cert:
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    options = dict(tls_context=context, require_starttls=True)
if user:
    options.update(authenticator=check, auth_require_tls=bool(cert), auth_required=True)
Server(Mailbox(folder + '/box'), hostname='127.0.0.1', port=int(port), **options).start()
while True:
    time.sleep(3600)
)";
        folder_ = folder + u"/box"_qs;
        log_ = folder + u"/commands.log"_qs;
        process_.start(u"/usr/bin/python3"_qs, {u"-c"_qs, QString::fromUtf8(script), folder, QString::number(port_),
                                                certificate_, tls ? key : QString(), login.user, login.password,
                                                log_});
        WaitReady();
    }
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
    QString log_;
    int port_ = 0;
    QProcess process_;
};

