#include "base/mail/TXSmtp.h"

#include "tests/kit/SmtpPeer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QCoreApplication>
#include <QSslCertificate>

#include <memory>

#include <gtest/gtest.h>

namespace {

class TXSmtpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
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
    SmtpPeer plain(installation_.RootDir() + u"mail"_qs);  // offers no STARTTLS
    TXSmtp smtp;
    smtp.Port = plain.Port();
    smtp.MailFrom = smtp.MailTo = u"a@example.hu"_qs;
    smtp.UserName = u"elado"_qs;
    bool asked = false;
    smtp.OnPassword = [&] { asked = true; return u"titok"_qs; };
    QString error;
    smtp.OnError = [&](const QString& text) { error = text; };
    EXPECT_FALSE(smtp.Send());
    EXPECT_EQ(error, u"A jelszó titkosítatlan kapcsolaton nem küldhető el"_qs);
    EXPECT_FALSE(asked);
    plain.Stop();
    EXPECT_TRUE(plain.Messages().isEmpty());

    TXSmtp missing;
    missing.Files = {installation_.RootDir() + u"nincs.jpg"_qs};
    missing.OnError = [&](const QString& text) { error = text; };
    EXPECT_FALSE(missing.Send());
    EXPECT_TRUE(error.startsWith(u"Az állomány nem található (2)"_qs));
}

class TXSmtpTlsTest : public TXSmtpTest {
protected:
    void SetUp() override
    {
        TXSmtpTest::SetUp();
        if (IsSkipped())
            return;
        if (!SmtpPeer::OpensslAvailable())
            GTEST_SKIP() << "openssl is missing: scripts/install-deps.sh installs it";
        peer_ = std::make_unique<SmtpPeer>(installation_.RootDir() + u"tls"_qs,
                                           SmtpPeer::TLogin{u"elado"_qs, u"titok"_qs});
        smtp_.Port = peer_->Port();
        smtp_.MailFrom = u"elado@example.hu"_qs;
        smtp_.MailTo = u"vevo@example.hu"_qs;
        smtp_.Subject = u"BORVIKA - SZ1"_qs;
        smtp_.MailBody = {u"Mellékelten küldjük a számlát."_qs};
        smtp_.UserName = u"elado"_qs;
        smtp_.TimeoutMs = 10000;
        smtp_.OnError = [this](const QString& text) { error_ = text; };
        smtp_.OnPassword = [this] { ++asked_; return password_; };
    }
    void TrustTheServer()
    {
        smtp_.CaCertificates = QSslCertificate::fromPath(peer_->CertificateFile());
        ASSERT_EQ(smtp_.CaCertificates.size(), 1);
    }
    QList<QByteArray> Received()
    {
        peer_->Stop();
        return peer_->Messages();
    }

    std::unique_ptr<SmtpPeer> peer_;
    TXSmtp smtp_;
    QString error_;
    QString password_ = u"titok"_qs;
    int asked_ = 0;
};

TEST_F(TXSmtpTlsTest, LogsInOverStartTlsWithThePasswordAskedOnce)
{
    TrustTheServer();
    ASSERT_TRUE(smtp_.Send()) << error_.toStdString() << peer_->Errors().toStdString();
    EXPECT_EQ(asked_, 1);
    const QList<QByteArray> messages = Received();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains("Subject: BORVIKA - SZ1"));
}

TEST_F(TXSmtpTlsTest, ARefusedLoginOrNoPasswordSendsNothing)
{
    TrustTheServer();
    password_ = u"rossz"_qs;
    EXPECT_FALSE(smtp_.Send());
    EXPECT_TRUE(error_.startsWith(u"535"_qs)) << error_.toStdString();
    EXPECT_FALSE(error_.contains(u"rossz"_qs));

    password_.clear();  // the user cancelled the question
    EXPECT_FALSE(smtp_.Send());
    EXPECT_EQ(error_, u"Jelszó nélkül a levél nem küldhető el"_qs);
    EXPECT_TRUE(Received().isEmpty());
}

TEST_F(TXSmtpTlsTest, AnUntrustedCertificateEndsTheTalkBeforeThePasswordIsAsked)
{
    // The certificate is made for 127.0.0.1: another name fails as well.
    for (const QString& host : {u"127.0.0.1"_qs, u"localhost"_qs}) {
        smtp_.Host = host;
        smtp_.CaCertificates.clear();
        if (host == u"localhost"_qs)
            TrustTheServer();
        error_.clear();
        EXPECT_FALSE(smtp_.Send()) << host.toStdString();
        EXPECT_TRUE(error_.startsWith(u"A titkosított kapcsolat nem jött létre: "_qs)) << error_.toStdString();
        EXPECT_EQ(asked_, 0);
    }
    EXPECT_TRUE(Received().isEmpty());
}

} // namespace
