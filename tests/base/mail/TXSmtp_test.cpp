#include "base/mail/TXSmtp.h"

#include "tests/kit/TestInstallation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

namespace {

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

class TXSmtpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int argc = 0;
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, nullptr);
        if (!SmtpPeer::Available())
            GTEST_SKIP() << "python3-aiosmtpd is missing: scripts/install-deps.sh installs it";
    }
    TTestInstallation installation_;
};

TEST_F(TXSmtpTest, SendsTheMessageWithItsAttachmentsToEveryRecipient)
{
    SmtpPeer peer(installation_.RootDir() + u"mail"_qs);
    const QString first = installation_.WriteFile(installation_.RootDir() + u"SZ1_1_1.jpg"_qs, QByteArray(5000, '\xFF'));
    const QString second = installation_.WriteFile(installation_.RootDir() + u"SZ1_1_2.jpg"_qs, "\r\n.\r\nvége");
    TXSmtp smtp;
    smtp.Port = peer.Port();
    smtp.MailFrom = u"Eladó <elado@example.hu>"_qs;
    smtp.MailTo = u"vevo@example.hu"_qs;
    smtp.Recipients = QStringList{u"vevo@example.hu"_qs, u"elado@example.hu"_qs};
    smtp.Subject = u"BORVIKA - SZ1"_qs;
    smtp.MailBody = {u"Tisztelt Vevő!"_qs, u"."_qs, u"Mellékelten küldjük a számlát."_qs};
    smtp.Files = {first, second};
    bool sent = false;
    smtp.OnSended = [&] { sent = true; };
    ASSERT_TRUE(smtp.Send()) << smtp.LastResponse().toStdString();
    EXPECT_TRUE(sent);
    peer.Stop();
    const QList<QByteArray> messages = peer.Messages();
    ASSERT_EQ(messages.size(), 1);  // one message, delivered to both recipients
    const QByteArray& message = messages.front();
    EXPECT_TRUE(message.contains("filename=\"SZ1_1_1.jpg\""));
    EXPECT_TRUE(message.contains("filename=\"SZ1_1_2.jpg\""));
    EXPECT_TRUE(message.contains(QByteArray("\r\n.\r\nvége").toBase64().left(8)));
    EXPECT_TRUE(message.contains("Subject: BORVIKA - SZ1"));
}

TEST_F(TXSmtpTest, AStoppedServerGivesItsError)
{
    SmtpPeer peer(installation_.RootDir() + u"mail"_qs);
    const int port = peer.Port();
    peer.Stop();
    TXSmtp smtp;
    smtp.Port = port;
    smtp.TimeoutMs = 5000;
    smtp.MailFrom = smtp.MailTo = u"a@example.hu"_qs;
    QString error;
    smtp.OnError = [&](const QString& text) { error = text; };
    EXPECT_FALSE(smtp.Send());
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(TXSmtpTest, APasswordIsNeverSentInTheClearAndAMissingFileSendsNothing)
{
    TXSmtp smtp;
    smtp.UserName = u"elado"_qs;
    smtp.Password = u"titok"_qs;
    QString error;
    smtp.OnError = [&](const QString& text) { error = text; };
    EXPECT_FALSE(smtp.Send());
    EXPECT_FALSE(error.contains(u"titok"_qs));
    EXPECT_FALSE(error.isEmpty());

    TXSmtp missing;
    missing.Files = {installation_.RootDir() + u"nincs.jpg"_qs};
    missing.OnError = [&](const QString& text) { error = text; };
    EXPECT_FALSE(missing.Send());
    EXPECT_TRUE(error.startsWith(u"Az állomány nem található (2)"_qs));
}

} // namespace
