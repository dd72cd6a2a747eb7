/*
 * Sends mail through TXSmtp to an SmtpPeer that logs the commands it gets and keeps the messages.
 * The tests then compare three records: the error texts gathered by the fixture, the peer's
 * command log and the delivered messages. The plain fixture covers event order, timeouts, input
 * checks and the refusal of unencrypted sending. The derived one adds a login and a certificate
 * for the STARTTLS cases. A peer is stopped before its messages are read, and the error list has
 * to be cleared between two sends of one test.
 */
#include "base/core/Exceptions.h"
#include "base/mail/MimeMessage.h"
#include "base/mail/TXSmtp.h"

#include "tests/kit/SmtpPeer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/WhenModal.h"

#include <QDialog>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTcpServer>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Every file under the folders that holds the text.
QStringList FilesHolding(const QStringList& folders, const QByteArray& text)
{
    QStringList found;
    for (const QString& folder : folders) {
        // Hidden files and subfolders are searched too, since a trace left in a settings or
        // temporary folder counts as well.
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            // A file that cannot be opened is passed over and so counts as not holding the text.
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
                found << file.fileName();
        }
    }
    return found;
}

// Gives each test its own installation folder and error list. A test that sends more than once
// clears errors_ itself, because the OnError handler only appends.
class TXSmtpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        if (!SmtpPeer::Available())
            GTEST_SKIP() << "python3-aiosmtpd is missing: scripts/install-deps.sh installs it";
    }
    // Fills in what a mail needs but leaves Host at its default, which the timeout test sees as
    // 127.0.0.1. AutoLogin is off, so a missing password becomes an error here and opens no
    // dialog. AllowPlain is not touched: a test that wants unencrypted sending has to set it.
    void Address(TXSmtp& smtp, int port)
    {
        smtp.Port = port;
        smtp.AutoLogin = false;
        smtp.MailFrom = u"Eladó <elado@example.hu>"_qs;
        smtp.MailTo = u"vevo@example.hu"_qs;
        smtp.Subject = u"Számla 12"_qs;
        // The second line is a lone dot, which ends the message data in SMTP. Unless the sender
        // escapes it, the peer would cut the mail there and lose the attachments that follow.
        smtp.MailBody = {u"Tisztelt Vevő!"_qs, u"."_qs, u"Mellékelten küldjük a számlát."_qs};
        smtp.OnError = [this](const QString& text) { errors_ << text; };
    }
    TTestInstallation installation_;
    QStringList errors_;
};

TEST_F(TXSmtpTest, SendsWithoutBlockingAndTheEventsComeInOrder)
{
    SmtpPeer peer(installation_.RootDir() + u"mail"_qs);
    // The length 14 is given because the text holds a zero byte, at which a plain C string would
    // end. The content tries the encoding: it looks like quoted-printable escapes, has a line with
    // a lone dot, and goes on with 5000 bytes that are not text.
    const QByteArray binary = QByteArray("=41 =3D\r\n.\r\n\x00\xFF", 14) + QByteArray(5000, '\xFF');
    const QString first = installation_.WriteFile(installation_.RootDir() + u"SZ1_1_1.jpg"_qs, binary);
    const QString second = installation_.WriteFile(installation_.RootDir() + u"számla 1.pdf"_qs, "%PDF-1.4\n=41\n");
    TXSmtp smtp;
    Address(smtp, peer.Port());
    smtp.AllowPlain = true;  // the server offers no encryption
    smtp.Recipients = QStringList{u"vevo@example.hu"_qs, u"konyvelo@example.hu"_qs};
    smtp.Files = {first, second};
    QStringList events;
    // Each handler notes its name and the step at that moment, so one list checks both the order
    // of the events and the state seen inside them: 2 on connecting, 3 once sent, 0 after
    // quitting.
    smtp.OnConnected = [&] { events << u"connected"_qs << QString::number(smtp.Step()); };
    smtp.OnSended = [&] { events << u"sended"_qs << QString::number(smtp.Step()); };
    smtp.OnQuit = [&] { events << u"quit"_qs << QString::number(smtp.Step()); };
    smtp.Send();
    EXPECT_TRUE(events.isEmpty()) << "Send returns before the server answers";
    EXPECT_EQ(smtp.Step(), TXSmtp::stConnecting);
    // The wait also ends on an error, so a failed send is reported at once and not after 30
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return events.contains(u"quit"_qs) || !errors_.isEmpty(); }, 30000));
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'\n').toStdString();
    EXPECT_EQ(events, (QStringList{u"connected"_qs, u"2"_qs, u"sended"_qs, u"3"_qs, u"quit"_qs, u"0"_qs}));
    peer.Stop();
    const QList<QByteArray> messages = peer.Messages();
    ASSERT_EQ(messages.size(), 1);  // one message, delivered to both recipients
    const TMimeMessage received = ParseMimeMessage(messages.front());
    EXPECT_EQ(received.Subject, u"Számla 12"_qs);
    EXPECT_EQ(received.To, u"vevo@example.hu"_qs);
    EXPECT_EQ(received.From, u"Eladó <elado@example.hu>"_qs);
    // The peer's X-RcptTo line shows the envelope recipients. Both are there although the To
    // header names only MailTo: Recipients decides the delivery, not the header.
    EXPECT_TRUE(messages.front().contains("X-RcptTo: vevo@example.hu, konyvelo@example.hu"))
        << messages.front().left(600).toStdString();
    ASSERT_EQ(received.Attachments.size(), 2);
    EXPECT_EQ(received.Attachments[0].Name, u"SZ1_1_1.jpg"_qs);
    EXPECT_EQ(received.Attachments[0].Data, binary);
    EXPECT_EQ(received.Attachments[1].Name, u"számla 1.pdf"_qs);
    EXPECT_EQ(received.Attachments[1].Data, QByteArray("%PDF-1.4\n=41\n"));
}

// Covers a refused connection and one that is taken but never answered. Both must give exactly one
// error, a false result and the step stAbort.
TEST_F(TXSmtpTest, AServerGoneOrSilentEndsInItsError)
{
    struct Case {
        const char* what;
        bool listening;
    };
    for (const Case c : {Case{"stopped", false}, Case{"never answering", true}}) {
        QTcpServer silent;  // takes the connection and says nothing
        ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
        // The port is read while the server still listens, because a closed QTcpServer reports
        // port 0. After the close nothing listens on that number.
        const int port = silent.serverPort();
        if (!c.listening)
            silent.close();
        TXSmtp smtp;
        Address(smtp, port);
        smtp.TimeoutMs = 2000;
        errors_.clear();
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(smtp.SendAndWait()) << c.what;
        ASSERT_EQ(errors_.size(), 1) << c.what;
        EXPECT_EQ(smtp.Step(), TXSmtp::stAbort) << c.what;
        if (c.listening) {
            EXPECT_EQ(errors_.front(), u"A levelezőkiszolgáló nem válaszol: 127.0.0.1"_qs);
            // The limit is well above the 2 second timeout, so a slow machine passes, but a send
            // that ignored TimeoutMs would not.
            EXPECT_LT(clock.elapsed(), 10000);
        }
    }
}

// A path, a user name or a port inside Host is refused as a whole. Nothing is cut off to make a
// usable name, and the error repeats the text as it was given.
TEST_F(TXSmtpTest, AHostTextNamesOnlyAHost)
{
    SmtpPeer peer(installation_.RootDir() + u"mail"_qs);
    for (const QString& host : {u"127.0.0.1/x"_qs, u"elado@127.0.0.1"_qs, u"127.0.0.1:25"_qs}) {
        TXSmtp smtp;
        Address(smtp, peer.Port());
        smtp.Host = host;
        errors_.clear();
        EXPECT_FALSE(smtp.SendAndWait()) << host.toStdString();
        EXPECT_EQ(errors_, QStringList{u"Hibás levelezőkiszolgáló: "_qs + host});
    }
    EXPECT_EQ(peer.Commands(), QByteArray());  // no connection
}

// Tries malformed addresses in each place an address can come from: MailTo, Recipients and
// MailFrom. One bad address stops the whole mail before the connection is made.
TEST_F(TXSmtpTest, AnAddressThatWouldBendTheTalkSendsNothing)
{
    SmtpPeer peer(installation_.RootDir() + u"mail"_qs);
    struct Case {
        const char* field;
        QString address;
        QString shown;
    };
    // Written into the talk unchanged, this would end the RCPT command at the line break and start
    // a second one for another recipient.
    const QString injected = u"vevo@example.hu>\r\nRCPT TO:<masik@example.hu"_qs;
    const QString shownInjected = u"vevo@example.hu>??RCPT TO:<masik@example.hu"_qs;
    for (const Case& c : {Case{"to", injected, shownInjected},
                          Case{"recipient", injected, shownInjected},
                          Case{"from", u"Eladó <elado@example.hu\n>"_qs, u"Eladó <elado@example.hu?>"_qs},
                          Case{"to", u"Vevő\r\nBcc: masik@example.hu <vevo@example.hu>"_qs,
                               u"Vevő??Bcc: masik@example.hu <vevo@example.hu>"_qs},
                          Case{"to", u"<<vevo@example.hu>>"_qs, u"<<vevo@example.hu>>"_qs},
                          Case{"to", u"vevo@example.hu\t"_qs, u"vevo@example.hu?"_qs}}) {
        TXSmtp smtp;
        Address(smtp, peer.Port());
        smtp.AllowPlain = true;
        const std::string field = c.field;
        if (field == "to")
            smtp.MailTo = c.address;
        else if (field == "recipient")
            smtp.Recipients = {u"konyvelo@example.hu"_qs, c.address};
        else
            smtp.MailFrom = c.address;
        errors_.clear();
        EXPECT_FALSE(smtp.SendAndWait()) << c.field;
        EXPECT_EQ(errors_, QStringList{u"Hibás e-mail cím: "_qs + c.shown}) << c.field;
    }
    EXPECT_EQ(peer.Commands(), QByteArray());  // no connection
    peer.Stop();
    EXPECT_TRUE(peer.Messages().isEmpty());
}

TEST_F(TXSmtpTest, NoLoginGoesOutInTheClearAndAMissingFileSendsNothing)
{
    // The server offers the login without STARTTLS.
    SmtpPeer plain(installation_.RootDir() + u"plain"_qs, SmtpPeer::TLogin{u"elado"_qs, u"titok"_qs}, false);
    // AllowPlain stays off and the server offers a login but no encryption. The client gets as far
    // as EHLO, sees this and stops before AUTH.
    TXSmtp smtp;
    Address(smtp, plain.Port());
    smtp.UserName = u"elado"_qs;
    smtp.Password = u"titok"_qs;
    EXPECT_FALSE(smtp.SendAndWait());
    EXPECT_EQ(errors_, QStringList{u"A jelszó titkosítatlan kapcsolaton nem küldhető el"_qs});
    EXPECT_TRUE(plain.Commands().contains("EHLO")) << plain.Commands().toStdString();
    EXPECT_FALSE(plain.Commands().contains("AUTH"));
    plain.Stop();
    EXPECT_TRUE(plain.Messages().isEmpty());

    // The server has been stopped by now, yet the one error is about the file. So attachments are
    // looked up before a failed connection could be reported.
    TXSmtp missing;
    Address(missing, plain.Port());
    missing.Files = {installation_.RootDir() + u"nincs.jpg"_qs};
    errors_.clear();
    EXPECT_FALSE(missing.SendAndWait());
    ASSERT_EQ(errors_.size(), 1);
    EXPECT_TRUE(errors_.front().startsWith(u"Az állomány nem található (2)"_qs));
}

// The same server refuses nothing itself: the two sends differ only in AllowPlain. The first ends
// before the MAIL command, so the single message at the end comes from the second.
TEST_F(TXSmtpTest, WithoutALoginAServerOfferingNoEncryptionGetsTheMailOnlyWhenPlainIsAllowed)
{
    SmtpPeer plain(installation_.RootDir() + u"plain"_qs);
    TXSmtp refused;
    Address(refused, plain.Port());
    EXPECT_FALSE(refused.SendAndWait());
    EXPECT_EQ(errors_, QStringList{u"A levél titkosítatlan kapcsolaton nem küldhető el"_qs});
    EXPECT_FALSE(plain.Commands().contains("MAIL")) << plain.Commands().toStdString();

    TXSmtp allowed;
    Address(allowed, plain.Port());
    allowed.AllowPlain = true;
    errors_.clear();
    EXPECT_TRUE(allowed.SendAndWait()) << errors_.join(u'\n').toStdString();
    plain.Stop();
    EXPECT_EQ(plain.Messages().size(), 1);
}

// Adds a peer that offers STARTTLS and wants a login, and a client set up with the matching name
// and password. CaFile is left to the tests, because the trust in the certificate is what some of
// them vary.
class TXSmtpTlsTest : public TXSmtpTest {
protected:
    void SetUp() override
    {
        TXSmtpTest::SetUp();
        // GTEST_SKIP in the base SetUp returns only from that function, so the skip must be asked
        // for here, or the peer would be started without its server package.
        if (IsSkipped())
            return;
        if (!SmtpPeer::OpensslAvailable())
            GTEST_SKIP() << "openssl is missing: scripts/install-deps.sh installs it";
        peer_ = std::make_unique<SmtpPeer>(installation_.RootDir() + u"tls"_qs,
                                           SmtpPeer::TLogin{u"elado"_qs, u"titok-123"_qs});
        Address(smtp_, peer_->Port());
        smtp_.UserName = u"elado"_qs;
        smtp_.Password = u"titok-123"_qs;
        smtp_.TimeoutMs = 10000;
    }
    // Stops the peer, then hands over its messages. Call it only after the last send of a test.
    QList<QByteArray> Received()
    {
        peer_->Stop();
        return peer_->Messages();
    }

    std::unique_ptr<SmtpPeer> peer_;
    TXSmtp smtp_;
};

TEST_F(TXSmtpTlsTest, LogsInOverStartTlsAndThePasswordIsInNoFile)
{
    // The peer's certificate has to be named as trusted, or the talk ends at the encryption step,
    // before the login.
    smtp_.CaFile = peer_->CertificateFile();
    ASSERT_TRUE(smtp_.SendAndWait()) << errors_.join(u'\n').toStdString() << peer_->Errors().toStdString();
    // The second EHLO is required: after STARTTLS the session begins anew and what the server
    // offered before no longer counts.
    EXPECT_TRUE(peer_->Commands().contains("STARTTLS\nEHLO\nAUTH\nMAIL")) << peer_->Commands().toStdString();
    const QList<QByteArray> messages = Received();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(ParseMimeMessage(messages.front()).Subject, u"Számla 12"_qs);
    EXPECT_TRUE(messages.front().contains("X-RcptTo: vevo@example.hu\n")) << "without Recipients, to MailTo";
    // Neither the password nor the login that carries it is kept anywhere.
    for (const QByteArray& secret : {QByteArray("titok-123"), QByteArray("titok-123").toBase64(),
                                     QByteArray("\0elado\0titok-123", 16).toBase64()})
        EXPECT_EQ(FilesHolding({installation_.RootDir()}, secret), QStringList{}) << secret.toStdString();
}

TEST_F(TXSmtpTlsTest, ARefusedLoginOrNoPasswordSendsNothing)
{
    smtp_.CaFile = peer_->CertificateFile();
    // The server's own reply, which starts with 535, reaches the error text, while the password
    // that was tried must not appear in it.
    smtp_.Password = u"rossz-jelszo"_qs;
    EXPECT_FALSE(smtp_.SendAndWait());
    ASSERT_EQ(errors_.size(), 1);
    EXPECT_TRUE(errors_.front().startsWith(u"535"_qs)) << errors_.front().toStdString();
    EXPECT_FALSE(errors_.front().contains(u"rossz"_qs));

    // With AutoLogin off nobody is asked, so an empty password beside a user name is an error of
    // its own.
    smtp_.Password.clear();
    errors_.clear();
    EXPECT_FALSE(smtp_.SendAndWait());
    EXPECT_EQ(errors_, QStringList{u"Jelszó nélkül a levél nem küldhető el"_qs});
    EXPECT_TRUE(Received().isEmpty());
}

TEST_F(TXSmtpTlsTest, AnUntrustedCertificateEndsTheTalkBeforeTheLogin)
{
    // The certificate is made for 127.0.0.1: another name fails as well.
    for (const QString& host : {u"127.0.0.1"_qs, u"localhost"_qs}) {
        smtp_.Host = host;
        smtp_.CaFile = host == u"localhost"_qs ? peer_->CertificateFile() : QString();
        errors_.clear();
        EXPECT_FALSE(smtp_.SendAndWait()) << host.toStdString();
        ASSERT_EQ(errors_.size(), 1) << host.toStdString();
        EXPECT_TRUE(errors_.front().startsWith(u"A titkosított kapcsolat nem jött létre: "_qs))
            << errors_.front().toStdString();
    }
    // STARTTLS in the log proves that the talk was under way, so the missing AUTH means it was
    // broken off and not that nothing connected.
    EXPECT_TRUE(peer_->Commands().contains("STARTTLS")) << peer_->Commands().toStdString();
    EXPECT_FALSE(peer_->Commands().contains("AUTH"));
    EXPECT_TRUE(Received().isEmpty());
}

TEST_F(TXSmtpTlsTest, WithoutALoginTheMailStillGoesOverStartTls)
{
    smtp_.CaFile = peer_->CertificateFile();
    smtp_.UserName.clear();
    smtp_.Password.clear();
    // AllowPlain only permits an unencrypted mail. Where the server offers STARTTLS, it is used
    // all the same.
    smtp_.AllowPlain = true;
    smtp_.SendAndWait();  // this server takes mail only after a login
    EXPECT_TRUE(peer_->Commands().startsWith("EHLO\nSTARTTLS\nEHLO\nMAIL")) << peer_->Commands().toStdString();
}

TEST_F(TXSmtpTlsTest, TheLoginDialogAsksAndACancelConnectsToNothing)
{
    smtp_.CaFile = peer_->CertificateFile();
    smtp_.AutoLogin = true;
    smtp_.Password.clear();
    // The answer is set up before the send, since the modal dialog holds that call until it is
    // closed.
    WhenModal<QDialog>([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), u"Bejelentkezés"_qs);
        EXPECT_EQ(dialog->findChild<QLineEdit*>(u"edUserName"_qs)->text(), u"elado"_qs);
        auto* password = dialog->findChild<QLineEdit*>(u"edPassword"_qs);
        // The user name is filled in already, so the typing can start in the password field.
        EXPECT_EQ(dialog->focusWidget(), password);
        QTest::keyClicks(password, u"titok-123"_qs);
        QTest::keyClick(password, Qt::Key_Return);
    });
    EXPECT_TRUE(smtp_.SendAndWait()) << errors_.join(u'\n').toStdString();

    SmtpPeer second(installation_.RootDir() + u"second"_qs, SmtpPeer::TLogin{u"elado"_qs, u"titok-123"_qs});
    TXSmtp cancelled;
    Address(cancelled, second.Port());
    cancelled.AutoLogin = true;
    cancelled.UserName = u"elado"_qs;
    WhenModal<QDialog>([](QDialog* dialog) { dialog->reject(); });
    try {
        // A cancelled login comes as an exception from Send itself and not through OnError.
        cancelled.Send();
        ADD_FAILURE() << "no refusal";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), u"Sikertelen bejelentkezés"_qs);
    }
    // The step is stIdle and not stAbort, because no talk was begun that could be broken off.
    EXPECT_EQ(cancelled.Step(), TXSmtp::stIdle);
    // Lets the event loop run for a while, so that a connection started by mistake would show in
    // the command log.
    QTest::qWait(200);
    EXPECT_EQ(second.Commands(), QByteArray());  // no connection
    EXPECT_EQ(Received().size(), 1);
}

} // namespace
