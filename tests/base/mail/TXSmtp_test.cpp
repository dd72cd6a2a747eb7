#include "base/mail/TXSmtp.h"

#include "tests/kit/SmtpPeer.h"
#include "tests/kit/TestInstallation.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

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
