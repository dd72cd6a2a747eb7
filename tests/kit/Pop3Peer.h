// A POP3 server on the loopback for the tests that read mail: dovecot,
// started by the test with a configuration of its own in the test's folder,
// one user, a Maildir filled by the test, and a certificate made by openssl
// for 127.0.0.1. With tls off it offers no STLS at all.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

// Runs a real dovecot for as long as the object lives. The constructor does the whole setup in a
// fixed order: mail folders, certificate, password file, free port, configuration, ownership, and
// only then the start and the wait for a connection. Afterwards the test and the server share just
// the Maildir and the log file: Deliver puts messages in, MessagesLeft counts what the client has
// not deleted, and Log shows the server's side.
class Pop3Peer {
public:
    // dovecot must start as root and serves mail as its own user.
    static bool Available()
    {
        // Check this before constructing a peer: the constructor and Deliver read the ids of the
        // dovecot account straight from getpwnam.
        return QFile::exists(u"/usr/sbin/dovecot"_qs) && geteuid() == 0 && getpwnam("dovecot") != nullptr &&
               getpwnam("dovenull") != nullptr;
    }

    Pop3Peer(const QString& folder, const QString& user, const QString& password, bool tls = true)
        : folder_(folder)
    {
        QDir().mkpath(folder + u"/home/Maildir/new"_qs);
        QDir().mkpath(folder + u"/home/Maildir/cur"_qs);
        QDir().mkpath(folder + u"/home/Maildir/tmp"_qs);
        QDir().mkpath(folder + u"/run"_qs);
        certificate_ = folder + u"/cert.pem"_qs;
        const QString key = folder + u"/key.pem"_qs;
        QProcess openssl;
        openssl.start(u"openssl"_qs,
                      {u"req"_qs, u"-x509"_qs, u"-newkey"_qs, u"ec"_qs, u"-pkeyopt"_qs,
                       u"ec_paramgen_curve:prime256v1"_qs, u"-nodes"_qs, u"-days"_qs, u"2"_qs, u"-subj"_qs,
                       u"/CN=127.0.0.1"_qs, u"-addext"_qs, u"subjectAltName=IP:127.0.0.1"_qs, u"-keyout"_qs, key,
                       u"-out"_qs, certificate_});
        openssl.waitForFinished();
        Write(folder + u"/passwd"_qs, (user + u":{PLAIN}"_qs + password + u"\n"_qs).toUtf8());
        port_ = FreePort();
        const passwd* mail = getpwnam("dovecot");
        // With tls, ssl is required and plaintext logins are refused until the connection is
        // encrypted; without it both are "no", so the password is taken in the clear. The first
        // arg call fills %1 to %3 together, the later ones %4 (uid), %5 (gid) and %6 (port) in
        // turn, so their order must follow the numbers. Port 0 switches the pop3s listener off.
        const QString config = QStringLiteral(R"(
base_dir = %1/run
state_dir = %1/run
log_path = %1/dovecot.log
info_log_path = %1/dovecot.log
protocols = pop3
listen = 127.0.0.1
ssl = %2
ssl_cert = <%1/cert.pem
ssl_key = <%1/key.pem
disable_plaintext_auth = %3
auth_mechanisms = plain
auth_verbose = yes
first_valid_uid = %4
default_internal_user = dovecot
default_login_user = dovenull
mail_location = maildir:%1/home/Maildir
passdb {
  driver = passwd-file
  args = scheme=PLAIN %1/passwd
}
userdb {
  driver = static
  args = uid=%4 gid=%5 home=%1/home
}
service pop3-login {
  inet_listener pop3 {
    port = %6
  }
  inet_listener pop3s {
    port = 0
  }
}
)")
                                   .arg(folder, tls ? u"required"_qs : u"no"_qs, tls ? u"yes"_qs : u"no"_qs)
                                   .arg(mail->pw_uid)
                                   .arg(mail->pw_gid)
                                   .arg(port_);
        Write(folder + u"/dovecot.conf"_qs, config.toUtf8());
        // The mail processes run as the dovecot user: the folder is theirs.
        for (const QString& path : {folder, folder + u"/home"_qs, folder + u"/home/Maildir"_qs,
                                    folder + u"/home/Maildir/new"_qs, folder + u"/home/Maildir/cur"_qs,
                                    folder + u"/home/Maildir/tmp"_qs})
            if (chown(QFile::encodeName(path).constData(), mail->pw_uid, mail->pw_gid) != 0)
                qWarning("chown %s failed", qPrintable(path));
        // Dovecot's processes under other accounts must be able to enter the folder; only its
        // owner may write in it.
        QFile(folder).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                     QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        // -F keeps dovecot in the foreground, so process_ is the server itself and the
        // destructor's terminate reaches it.
        process_.start(u"/usr/sbin/dovecot"_qs, {u"-F"_qs, u"-c"_qs, folder + u"/dovecot.conf"_qs});
        WaitReady();
    }
    ~Pop3Peer()
    {
        // The polite signal comes first so that dovecot can end its own child processes; after
        // five seconds it is killed. The last wait collects the process before QProcess is
        // destroyed.
        process_.terminate();
        if (!process_.waitForFinished(5000))
            process_.kill();
        process_.waitForFinished();
    }
    Pop3Peer(const Pop3Peer&) = delete;
    Pop3Peer& operator=(const Pop3Peer&) = delete;

    int Port() const { return port_; }
    QString CertificateFile() const { return certificate_; }
    // A message in the mailbox, as the test wrote it.
    void Deliver(const QString& name, const QByteArray& message)
    {
        const QString path = folder_ + u"/home/Maildir/new/"_qs + name;
        Write(path, message);
        // The file was created by root; the mail process needs it as its own user to read it.
        const passwd* mail = getpwnam("dovecot");
        if (chown(QFile::encodeName(path).constData(), mail->pw_uid, mail->pw_gid) != 0)
            qWarning("chown %s failed", qPrintable(path));
    }
    int MessagesLeft() const
    {
        // Both folders count, because dovecot moves a message from new to cur once it has seen it.
        // Two delivered and one deleted by the client give 1.
        return int(QDir(folder_ + u"/home/Maildir/new"_qs).entryList(QDir::Files).size() +
                   QDir(folder_ + u"/home/Maildir/cur"_qs).entryList(QDir::Files).size());
    }
    QByteArray Log() const
    {
        QFile file(folder_ + u"/dovecot.log"_qs);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    static int FreePort()
    {
        // Port 0 lets the system pick a free port; the probe closes on return, which leaves the
        // number for the server to bind.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }
    void WaitReady()
    {
        process_.waitForStarted();
        // A started process may not be listening yet, so connections are tried until one succeeds.
        // Each round takes at most 100 ms of connecting and 50 ms of sleep, which bounds the 200
        // rounds at about 30 seconds.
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
