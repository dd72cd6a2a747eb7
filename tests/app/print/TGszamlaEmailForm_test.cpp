#include "app/print/TGszamlaEmailForm.h"

#include "app/print/DefaultInvoiceMask.h"
#include "app/print/TGSzamlaForm.h"
#include "app/print/TSzamla.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/mail/MimeMessage.h"
#include "tests/app/print/PrintFixture.h"
#include "tests/kit/SmtpPeer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTest>
#include <QLineEdit>
#include <QSpinBox>

#include <memory>

namespace printtest {
namespace {

class EmailFormTest : public PrintTest {
protected:
    static void SetUpTestSuite()
    {
        TestApplication();
    }

    void SetUp() override
    {
        PrintTest::SetUp();
        WriteDefaultInvoiceMask(NullTemplateFolder(), PrgIni().DataDir + u"szamla.wms"_qs);
        Sysr().wszmaszk[1] = u"szamla.wms"_qs;
        Sysr().szamlapld = 2;
        Sysr().SmtpHost = u"127.0.0.1"_qs;
        Sysr().MailFrom = u"elado@example.hu"_qs;
        Sysr().MailUser.clear();
        TSzamla szamla;
        szamla.SetHeader(StoreVoucher(1, "SZ1", TaxedLines(45)));
        form_.BizAdd(szamla.MakeImage(), u"SZ1"_qs);
        ASSERT_TRUE(form_.Prepare());
    }

    TGSzamlaForm form_;
};

TEST_F(EmailFormTest, TwoCopiesOfAThreePageInvoiceGoToTheRecipientAndTheSender)
{
    if (!SmtpPeer::Available())
        GTEST_SKIP() << "python3-aiosmtpd is missing: scripts/install-deps.sh installs it";
    SmtpPeer peer(installation_.RootDir() + u"mail"_qs);
    Sysr().MailSend = QString::number(peer.Port());
    Sysr().MailPlain = true;  // the test server offers no encryption
    QString folder;
    {
        TGszamlaEmailForm mail(form_, u"SZ1"_qs);
        folder = mail.TemporaryFolder();
        EXPECT_EQ(mail.Targy->text(), u"BORVIKA - SZ1"_qs);
        EXPECT_EQ(mail.SioAttach->text(), u"SZ1.jpg"_qs);
        EXPECT_EQ(mail.SioPld->value(), 2);
        mail.Cimzett->setText(u"vevo@example.hu"_qs);
        ASSERT_TRUE(mail.SendMail()) << (boxes_.Boxes().empty() ? std::string() : boxes_.LastBox().Text.toStdString());
        EXPECT_EQ(mail.Attachments().size(), 6);
    }
    EXPECT_FALSE(QDir(folder).exists());  // the page files went with the form
    peer.Stop();
    const QList<QByteArray> messages = peer.Messages();
    ASSERT_EQ(messages.size(), 1);
    QStringList names;
    for (const TMimeAttachment& attachment : ParseMimeMessage(messages.front()).Attachments)
        names << attachment.Name;
    EXPECT_EQ(names, (QStringList{u"SZ1_1_1.jpg"_qs, u"SZ1_1_2.jpg"_qs, u"SZ1_1_3.jpg"_qs, u"SZ1_2_1.jpg"_qs,
                                  u"SZ1_2_2.jpg"_qs, u"SZ1_2_3.jpg"_qs}));
    EXPECT_TRUE(messages.front().contains("vevo@example.hu"));
}

// A page that cannot be written (a folder stands in its place) stops the
// mail: nothing reaches the server and the form stays for another try.
TEST_F(EmailFormTest, APageThatCannotBeWrittenSendsNothing)
{
    std::unique_ptr<SmtpPeer> peer;
    if (SmtpPeer::Available()) {
        peer = std::make_unique<SmtpPeer>(installation_.RootDir() + u"mail"_qs);
        Sysr().MailSend = QString::number(peer->Port());
    }
    TGszamlaEmailForm mail(form_, u"SZ1"_qs);
    mail.Cimzett->setText(u"vevo@example.hu"_qs);
    mail.SioPld->setValue(3);
    const QString blocked = QDir(mail.TemporaryFolder()).filePath(u"SZ1_1_2.jpg"_qs);
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(mail.SendMail());
    EXPECT_EQ(boxes_.LastBox().Text, u"Az állomány nem írható: "_qs + blocked);
    EXPECT_EQ(mail.Attachments(), QStringList{QDir(mail.TemporaryFolder()).filePath(u"SZ1_1_1.jpg"_qs)});
    EXPECT_FALSE(mail.result() == QDialog::Accepted);
    // The copy count of the print form is its own again.
    EXPECT_EQ(form_.Copies(), 2);
    EXPECT_EQ(form_.Page(), 1);
    if (peer) {
        peer->Stop();
        EXPECT_TRUE(peer->Messages().isEmpty());
    }
}

TEST_F(EmailFormTest, ALoginAsksThePasswordAndSendsOverAnEncryptedConnection)
{
    if (!SmtpPeer::Available() || !SmtpPeer::OpensslAvailable())
        GTEST_SKIP() << "python3-aiosmtpd or openssl is missing: scripts/install-deps.sh installs them";
    SmtpPeer peer(installation_.RootDir() + u"tls"_qs, SmtpPeer::TLogin{u"elado"_qs, u"titok"_qs});
    // The server's certificate is trusted as an authority installed for the
    // whole system would be.
    const QByteArray system = qgetenv("SSL_CERT_FILE");
    qputenv("SSL_CERT_FILE", QFile::encodeName(peer.CertificateFile()));
    Sysr().MailSend = QString::number(peer.Port());
    Sysr().MailUser = u"elado"_qs;
    QString user;
    WhenModal<QDialog>([&](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), u"Bejelentkezés"_qs);
        user = dialog->findChild<QLineEdit*>(u"edUserName"_qs)->text();
        EXPECT_FALSE(dialog->findChild<QCheckBox*>(u"cbPass"_qs)->isEnabled());  // never kept
        auto* password = dialog->findChild<QLineEdit*>(u"edPassword"_qs);
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        QTest::keyClicks(password, u"titok"_qs);
        QTest::keyClick(password, Qt::Key_Return);
    });
    {
        TGszamlaEmailForm mail(form_, u"SZ1"_qs);
        mail.Cimzett->setText(u"vevo@example.hu"_qs);
        EXPECT_TRUE(mail.SendMail()) << (boxes_.Boxes().empty() ? std::string() : boxes_.LastBox().Text.toStdString());
    }
    if (system.isNull())
        qunsetenv("SSL_CERT_FILE");
    else
        qputenv("SSL_CERT_FILE", system);
    EXPECT_EQ(user, u"elado"_qs);
    peer.Stop();
    EXPECT_EQ(peer.Messages().size(), 1);
}

TEST_F(EmailFormTest, NoAtSignOrAStoppedServerKeepsTheFormAndLeavesNoFile)
{
    QString folder;
    {
        TGszamlaEmailForm mail(form_, u"SZ1"_qs);
        folder = mail.TemporaryFolder();
        mail.Cimzett->setText(u"Kiss Anna"_qs);
        EXPECT_FALSE(mail.SendMail());
        EXPECT_EQ(boxes_.LastBox().Text, u"Hibás e-mail cím: Kiss Anna"_qs);
        EXPECT_TRUE(mail.Attachments().isEmpty());

        if (SmtpPeer::Available()) {
            SmtpPeer peer(installation_.RootDir() + u"mail"_qs);
            Sysr().MailSend = QString::number(peer.Port());
            Sysr().MailPlain = true;  // the test server offers no encryption
            peer.Stop();
            mail.Cimzett->setText(u"vevo@example.hu"_qs);
            EXPECT_FALSE(mail.SendMail());
            EXPECT_FALSE(boxes_.LastBox().Text.isEmpty());
            EXPECT_EQ(mail.Attachments().size(), 6);  // kept for another try
        }
    }
    EXPECT_FALSE(QDir(folder).exists());
}

} // namespace
} // namespace printtest
