#include "base/core/Exceptions.h"
#include "base/mail/MimeMessage.h"
#include "base/mail/TXPop3.h"

#include "tests/kit/Pop3Peer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/WhenModal.h"

#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QByteArray Message(const QByteArray& subject, const QByteArray& attachmentName, const QByteArray& data)
{
    QByteArray m = "From: =?ISO-8859-2?Q?Elad=F3?= <elado@example.hu>\r\n"
                   "To: vevo@example.hu\r\n"
                   "Subject: " + subject + "\r\n"
                   "Date: Thu, 17 Dec 2026 10:00:00 +0100\r\n"
                   "MIME-Version: 1.0\r\n"
                   "Content-Type: multipart/mixed; boundary=\"HAT\"\r\n\r\n"
                   "--HAT\r\nContent-Type: text/plain; charset=ISO-8859-2\r\n"
                   "Content-Transfer-Encoding: quoted-printable\r\n\r\n"
                   "Tisztelt Vev=F5!\r\n.pont a sor elej=E9n\r\n";
    if (!attachmentName.isEmpty())
        m += "--HAT\r\nContent-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n"
             "Content-Disposition: attachment; filename=\"" + attachmentName + "\"\r\n\r\n" +
             data.toBase64() + "\r\n";
    return m + "--HAT--\r\n";
}

class TXPop3Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        if (!Pop3Peer::Available())
            GTEST_SKIP() << "dovecot (dovecot-pop3d) is missing or the tests do not run as root";
        ASSERT_TRUE(peerDir_.isValid());
    }
    // Runs the event loop until done() holds, at most a minute.
    static bool WaitFor(const std::function<bool()>& done)
    {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        poll.start(10);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        return done();
    }
    void Prepare(TXPop3& pop3, const Pop3Peer& peer, bool trustTheServer = true)
    {
        pop3.Host = u"127.0.0.1"_qs;
        pop3.Port = QString::number(peer.Port());
        pop3.AutoLogin = false;
        pop3.UserName = u"cimzett"_qs;
        pop3.Password = u"titok-123"_qs;
        pop3.SetSaveFolder(installation_.RootDir() + u"posta"_qs);
        QDir().mkpath(pop3.SaveFolder());
        if (trustTheServer)
            pop3.CaFile = peer.CertificateFile();
        pop3.OnError = [this](TXPop3*, const QString& error) { errors_ << error; };
    }

    TTestInstallation installation_;
    QTemporaryDir peerDir_{u"/tmp/pop3XXXXXX"_qs};
    QStringList errors_;
};

TEST_F(TXPop3Test, DownloadsEveryMessageWithItsAttachmentsAndEmptiesTheBox)
{
    Pop3Peer peer(peerDir_.path(), u"cimzett"_qs, u"titok-123"_qs);
    const QByteArray binary = QByteArray("=41 =3D\x00\xFF", 9) + QByteArray(3000, '\x01');
    peer.Deliver(u"1.m"_qs, Message("=?ISO-8859-2?Q?Sz=E1mla_12?=", "=?UTF-8?Q?sz=C3=A1mla_1.pdf?=", binary));
    peer.Deliver(u"2.m"_qs, Message("Masodik", "../1.txt", "from above"));
    peer.Deliver(u"3.m"_qs, Message("Harmadik", "1.txt", "beside"));
    TXPop3 pop3;
    Prepare(pop3, peer);
    int connected = -1, downloaded = 0, deleted = 0, quit = 0;
    QStringList subjects, froms;
    QList<QStringList> attachments;
    pop3.OnConnected = [&](TXPop3*, int count) { connected = count; };
    pop3.OnMessageEnd = [&](TXPop3*, const QString& from, const QString&, const QString& subject, const QString&,
                            const QStringList& files) {
        froms << from;
        subjects << subject;
        attachments << files;
    };
    pop3.OnDownloaded = [&](TXPop3*) { ++downloaded; };
    pop3.OnDeleted = [&](TXPop3*) { ++deleted; };
    pop3.OnQuit = [&](TXPop3*) { ++quit; };

    pop3.Connect();
    ASSERT_TRUE(WaitFor([&] { return connected >= 0 || !errors_.isEmpty(); })) << peer.Log().toStdString();
    ASSERT_TRUE(errors_.isEmpty()) << errors_.join(u'\n').toStdString() << peer.Log().toStdString();
    EXPECT_EQ(connected, 3);
    EXPECT_EQ(pop3.StatusText, u"Connected"_qs);
    pop3.Download(0);
    ASSERT_TRUE(WaitFor([&] { return downloaded > 0 || !errors_.isEmpty(); }));
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'\n').toStdString();
    EXPECT_EQ(downloaded, 1);
    EXPECT_EQ(subjects, (QStringList{u"Számla 12"_qs, u"Masodik"_qs, u"Harmadik"_qs}));
    EXPECT_EQ(froms.value(0), u"Eladó <elado@example.hu>"_qs);
    const QString folder = pop3.SaveFolder();
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(QFile::exists(folder + QString::number(n) + u".txt"_qs)) << n;
    QFile first(folder + u"1.txt"_qs);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray saved = first.readAll();
    EXPECT_TRUE(saved.contains("Subject: Számla 12")) << saved.left(300).toStdString();
    EXPECT_TRUE(saved.contains("\r\n.pont a sor")) << "dot-stuffing undone";
    ASSERT_EQ(attachments.size(), 3);
    EXPECT_EQ(attachments[0], QStringList{u"számla 1.pdf"_qs});
    QFile pdf(folder + u"számla 1.pdf"_qs);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdf.readAll(), binary);  // "=41" arrives byte for byte
    // Neither "../1.txt" nor "1.txt" replaces the first message's file.
    EXPECT_EQ(attachments[1], QStringList{u"1 (2).txt"_qs});
    EXPECT_EQ(attachments[2], QStringList{u"1 (3).txt"_qs});
    QFile above(folder + u"1 (2).txt"_qs);
    ASSERT_TRUE(above.open(QIODevice::ReadOnly));
    EXPECT_EQ(above.readAll(), "from above");
    EXPECT_FALSE(QFile::exists(installation_.RootDir() + u"1.txt"_qs));

    pop3.DeleteMessages(0);
    ASSERT_TRUE(WaitFor([&] { return deleted > 0 || !errors_.isEmpty(); }));
    EXPECT_EQ(deleted, 1);
    pop3.Quit();
    ASSERT_TRUE(WaitFor([&] { return quit > 0 || !errors_.isEmpty(); }));
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'\n').toStdString();
    EXPECT_EQ(pop3.Step(), TXPop3::stIdle);
    EXPECT_EQ(peer.MessagesLeft(), 0);
    EXPECT_FALSE(peer.Log().contains("titok-123"));
}

TEST_F(TXPop3Test, AMessagesOwnFileTakesTheNextFreeNameBesideAnEarlierAttachment)
{
    Pop3Peer peer(peerDir_.path(), u"cimzett"_qs, u"titok-123"_qs);
    peer.Deliver(u"1.m"_qs, Message("Elso", "2.txt", "the attachment"));
    peer.Deliver(u"2.m"_qs, Message("Masodik", "", ""));
    TXPop3 pop3;
    Prepare(pop3, peer);
    int connected = -1, downloaded = 0;
    QStringList messageFiles;
    pop3.OnConnected = [&](TXPop3*, int count) { connected = count; };
    pop3.OnMessageEnd = [&](TXPop3* sender, const QString&, const QString&, const QString&, const QString&,
                            const QStringList&) { messageFiles << sender->MessageFile; };
    pop3.OnDownloaded = [&](TXPop3*) { ++downloaded; };
    pop3.Connect();
    ASSERT_TRUE(WaitFor([&] { return connected >= 0 || !errors_.isEmpty(); })) << peer.Log().toStdString();
    pop3.Download(0);
    ASSERT_TRUE(WaitFor([&] { return downloaded > 0 || !errors_.isEmpty(); }));
    ASSERT_TRUE(errors_.isEmpty()) << errors_.join(u'\n').toStdString();
    EXPECT_EQ(messageFiles, (QStringList{u"1.txt"_qs, u"2 (2).txt"_qs}));
    const QString folder = pop3.SaveFolder();
    QFile attachment(folder + u"2.txt"_qs);
    ASSERT_TRUE(attachment.open(QIODevice::ReadOnly));
    EXPECT_EQ(attachment.readAll(), "the attachment");
    QFile second(folder + u"2 (2).txt"_qs);
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_TRUE(second.readAll().contains("Subject: Masodik"));
    pop3.Quit();
    ASSERT_TRUE(WaitFor([&] { return pop3.Step() == TXPop3::stIdle || !errors_.isEmpty(); }));
}

// Without an encrypted connection nothing of the login goes out.
TEST_F(TXPop3Test, NoLoginGoesOutWithoutATrustedEncryptedConnection)
{
    struct Case {
        const char* name;
        bool serverTls, trusted;
    };
    for (const Case c : {Case{"no STLS offered", false, true}, Case{"an untrusted certificate", true, false}}) {
        QTemporaryDir dir(u"/tmp/pop3XXXXXX"_qs);
        Pop3Peer peer(dir.path(), u"cimzett"_qs, u"titok-123"_qs, c.serverTls);
        TXPop3 pop3;
        Prepare(pop3, peer, c.trusted);
        errors_.clear();
        bool connected = false;
        pop3.OnConnected = [&](TXPop3*, int) { connected = true; };
        pop3.Connect();
        ASSERT_TRUE(WaitFor([&] { return connected || !errors_.isEmpty(); })) << c.name;
        EXPECT_FALSE(connected) << c.name;
        EXPECT_EQ(errors_.size(), 1) << c.name << ": " << errors_.join(u'\n').toStdString();
        EXPECT_EQ(pop3.Step(), TXPop3::stAbort) << c.name;
        QThread::msleep(200);
        const QByteArray log = peer.Log();
        EXPECT_FALSE(log.contains("cimzett")) << c.name << ": " << log.toStdString();
    }
}

TEST_F(TXPop3Test, TheLoginDialogAsksTheUserAndACancelSendsNothing)
{
    Pop3Peer peer(peerDir_.path(), u"cimzett"_qs, u"titok-123"_qs);
    TXPop3 pop3;
    Prepare(pop3, peer);
    pop3.AutoLogin = true;
    pop3.UserName = u"cimzett"_qs;
    pop3.Password.clear();
    WhenModal<QDialog>([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), u"Bejelentkezés"_qs);
        auto* user = dialog->findChild<QLineEdit*>(u"edUserName"_qs);
        auto* password = dialog->findChild<QLineEdit*>(u"edPassword"_qs);
        EXPECT_EQ(user->text(), u"cimzett"_qs);  // the former user is offered
        EXPECT_EQ(dialog->focusWidget(), password);
        QTest::keyClicks(password, u"titok-123"_qs);
        QTest::keyClick(password, Qt::Key_Return);  // Enter in the password presses OK
    });
    int connected = -1;
    pop3.OnConnected = [&](TXPop3*, int count) { connected = count; };
    pop3.Connect();
    ASSERT_TRUE(WaitFor([&] { return connected >= 0 || !errors_.isEmpty(); }));
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'\n').toStdString();
    EXPECT_EQ(connected, 0);

    TXPop3 cancelled;
    Prepare(cancelled, peer);
    cancelled.AutoLogin = true;
    WhenModal<QDialog>([](QDialog* dialog) { dialog->reject(); });
    try {
        cancelled.Connect();
        FAIL() << "no refusal";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), u"Bejelentkezés sikertelen"_qs);
    }
    EXPECT_EQ(cancelled.Step(), TXPop3::stIdle);
    EXPECT_TRUE(cancelled.Password.isEmpty());
}

TEST(TXPop3SilentTest, AServerThatNeverAnswersEndsInOnError)
{
    TestApplication();
    QTcpServer silent;  // takes the connection and says nothing
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    TXPop3 pop3;
    pop3.Host = u"127.0.0.1"_qs;
    pop3.Port = QString::number(silent.serverPort());
    pop3.AutoLogin = false;
    pop3.UserName = u"cimzett"_qs;
    pop3.Password = u"titok-123"_qs;
    pop3.TimeoutMs = 1500;
    QStringList errors;
    pop3.OnError = [&](TXPop3*, const QString& error) { errors << error; };
    pop3.Connect();
    EXPECT_EQ(pop3.Step(), TXPop3::stLogin);  // Connect returns at once
    EXPECT_TRUE(QTest::qWaitFor([&] { return !errors.isEmpty(); }, 15000));
    EXPECT_EQ(errors, QStringList{u"A levelezőkiszolgáló nem válaszol: 127.0.0.1"_qs});
    EXPECT_EQ(pop3.Step(), TXPop3::stAbort);
}

TEST(MimeMessageTest, AttachmentNamesBecomePlainFileNames)
{
    struct Case {
        const char* given;
        const char* plain;
    };
    for (const Case c : {Case{"../1.txt", "1.txt"}, Case{"C:\\Windows\\x.exe", "x.exe"}, Case{"..", "melleklet"},
                         Case{"a<b>?.txt", "a_b__.txt"}, Case{"", "melleklet"}, Case{".rejtett", "rejtett"}})
        EXPECT_EQ(PlainAttachmentName(QString::fromUtf8(c.given)), QString::fromUtf8(c.plain)) << c.given;
}

}  // namespace
