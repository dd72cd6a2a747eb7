// "Üzenetek fogadása..." against a POP3 server of the test's own: the
// messages' blocks become topics, the messages leave the server only once
// merged, and a message merged before is not merged again.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/Pop3Peer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kbas/exchange/ExchangeTopics.h"
#include "tests/tools/kbas/kit/KbasInstallation.h"
#include "tools/kbas/data/KbaMarks.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/exchange/TfrmMailAccount.h"
#include "tools/kbas/exchange/TfrmRcv.h"
#include "tools/kbas/main/TfrmKbasLogin.h"
#include "tools/kbas/main/TfrmMain.h"

#include "base/records/TTopFile.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace kbas;
using exchangetest::Id;

namespace {

// Runs the receive command end to end: a test delivers messages to the local server, logs in,
// triggers the menu item, then reads the outcome from the message boxes, the topic files and the
// number of messages left on the server. SetUp creates the users, makes the server's certificate
// acceptable and stores a working account; tests that need another account overwrite it before
// logging in. Mail and Block build the messages, Block giving the part that becomes a topic and
// Mail the headers around it.
constexpr char kUser[] = "tudastar";
constexpr char kPassword[] = "posta-jelszo";

QByteArray Mail(int n, const QByteArray& body)
{
    return "From: Kovács <kovacs@ceg.hu>\r\nTo: tudastar@ceg.hu\r\nSubject: Téma " + QByteArray::number(n)
           + "\r\nMessage-ID: <uzenet" + QByteArray::number(n) + "@ceg.hu>\r\n"
             "Date: Thu, 17 Dec 2026 10:00:00 +0100\r\nMIME-Version: 1.0\r\n"
             "Content-Type: text/plain; charset=UTF-8\r\n\r\n"
           + body;
}

// Lines end in CRLF, as in the message around them; the test that merges a block directly splits
// it at the same characters. The caption given here is what Caption() reads back from the stored
// topic.
QByteArray Block(const QByteArray& caption, const QByteArray& text)
{
    return "<START>\r\n<REPLY: 00000000>\r\n<CAPTION: " + caption + ">\r\n" + text + "\r\n<STOP>\r\n";
}

class KbaMailReceive : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        // GTEST_SKIP leaves SetUp at once and the test body is not run, so no test meets a null
        // peer_.
        if (!Pop3Peer::Available())
            GTEST_SKIP() << "dovecot (dovecot-pop3d) is missing or the tests do not run as root";
        ASSERT_TRUE(peerDir_.isValid());
        peer_ = std::make_unique<Pop3Peer>(peerDir_.path(), QString::fromLatin1(kUser), QString::fromLatin1(kPassword));
        // OpenSSL takes its default trusted certificates from SSL_CERT_FILE. Pointing it at the
        // peer's certificate lets the client accept the local server; the old value is saved first
        // for TearDown.
        authorities_ = qgetenv("SSL_CERT_FILE");
        qputenv("SSL_CERT_FILE", QFile::encodeName(peer_->CertificateFile()));
        TKbaFiles files;
        kbas_.Open(files);
        EnsureAdministrator(*files.Users, QStringLiteral("KAVOT"));
        TUserRecord editor = MakeUser(QString(), QStringLiteral("DEMO"), QStringLiteral("demo"),
                                      QStringLiteral("kovacs@ceg.hu"), 0xFFFFFFFFu);
        ASSERT_TRUE(InsertNewUser(*files.Users, editor));
        editor_ = QByteArray(editor.UserId, 6);
        // Every right except receiving mail. This user serves as the one for whom new topics are
        // unread and as the one who may not run the command.
        TUserRecord reader = MakeUser(QString(), QStringLiteral("Olvasó"), QStringLiteral("titok"),
                                      QStringLiteral("o@x.hu"), 0xFFFFFFFFu & ~uint32_t(rtReceiveMail));
        ASSERT_TRUE(InsertNewUser(*files.Users, reader));
        // The id is taken as 6 bytes by explicit length, so it needs no terminating zero.
        reader_ = QByteArray(reader.UserId, 6);
        WriteMailAccount({QStringLiteral("127.0.0.1"), QString::number(peer_->Port()), QString::fromLatin1(kUser),
                          QString::fromLatin1(kPassword)});
    }
    void TearDown() override
    {
        // qgetenv returns an empty array for a variable that is not set, so empty here means
        // removing it rather than setting it to nothing.
        if (authorities_.isEmpty())
            qunsetenv("SSL_CERT_FILE");
        else
            qputenv("SSL_CERT_FILE", authorities_);
    }
    std::unique_ptr<TfrmMain> LogIn(const QString& name, const QString& password)
    {
        WhenModal<TfrmKbasLogin>([name, password](TfrmKbasLogin* login) {
            login->edtUser->setText(name);
            login->edtPassword->setText(password);
            login->cbDatabase->setCurrentIndex(login->cbDatabase->findText(QStringLiteral("Help")));
            login->BtnRendben->click();
        });
        auto window = std::make_unique<TfrmMain>(TKbasArguments{});
        EXPECT_TRUE(window->Started());
        return window;
    }
    // Comes back after the dialogs and boxes of the command have closed, so results can be checked
    // on the next line. Any dialog expected on the way needs its handler registered before this
    // call.
    static void Receive(TfrmMain& window) { window.findChild<QAction*>(QStringLiteral("mnuReceiveMail"))->trigger(); }
    // A topic that does not exist gives an empty string, which is how a test shows that no further
    // topic was made.
    static QString Caption(TfrmMain& window, const char* id)
    {
        TTopicHead head{};
        return ReadTopicHead(*window.Files().Topics, Id(id), head) ? FieldText(head.Caption, sizeof head.Caption)
                                                                   : QString();
    }

    TMessageBoxAnswerer boxes_;
    TKbasInstallation kbas_;
    // Declared before peer_, so the server object is destroyed before its directory is removed.
    // QTemporaryDir replaces the XXXXXX with a unique ending.
    QTemporaryDir peerDir_{QStringLiteral("/tmp/pop3XXXXXX")};
    std::unique_ptr<Pop3Peer> peer_;
    QByteArray authorities_;
    QByteArray editor_;
    QByteArray reader_;
};

// The account works and nothing was delivered, so exactly one box is expected and it is not an
// error.
TEST_F(KbaMailReceive, AnEmptyMailboxHasNoNewMessage)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    Receive(*window);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nincs új üzenet"));
}

TEST_F(KbaMailReceive, TwoMessagesGiveTwoTopicsAndLeaveTheServer)
{
    peer_->Deliver(QStringLiteral("1700000001.M1P1.test"), Mail(1, Block("Első", "egy & kettő")));
    // Both spellings must end as the same kind of code in the stored text: =F5 here becomes \'f5,
    // and so does the UTF-8 "ő" that ends the first message.
    peer_->Deliver(QStringLiteral("1700000002.M1P1.test"), Mail(2, Block("Második", "=E1rv=EDzt=FBr=F5")));
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    Receive(*window);
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("2 új üzenet")) << peer_->Log().toStdString();
    // Topic ids are given in the order of merging, starting at A0000000, so the first delivery has
    // the lower one.
    EXPECT_EQ(Caption(*window, "A0000000"), QStringLiteral("Első"));
    EXPECT_EQ(Caption(*window, "A0000001"), QStringLiteral("Második"));
    TTopicText text;
    ASSERT_TRUE(ReadTopicText(*window->Files().Topics, Id("A0000001"), text));
    EXPECT_TRUE(text.Text.contains("\\'e1rv\\'edzt\\'fbr\\'f5")) << "the code page's codes: " << text.Text.toStdString();
    ASSERT_TRUE(ReadTopicText(*window->Files().Topics, Id("A0000000"), text));
    EXPECT_TRUE(text.Text.contains("egy & kett\\'f5")) << "a body with \"&\" arrives whole: " << text.Text.toStdString();
    // A received topic has to be new to a user other than the one who fetched it.
    EXPECT_TRUE(IsUnread(*window->Files().Marks, Id("A0000001"), reader_));
    EXPECT_EQ(peer_->MessagesLeft(), 0);
    EXPECT_TRUE(QFile::exists(MailFolder(kbas_.HelpDir()) + QStringLiteral("1.txt"))) << "kept as received";
}

// Merges the first message directly, without the server, then delivers it again together with a
// new one. The receive must skip the first and still clear both from the mailbox.
TEST_F(KbaMailReceive, AMessageMergedBeforeIsNotMergedAgain)
{
    // The run that merged the first message ended before the deletion.
    {
        TKbaFiles files;
        kbas_.Open(files);
        TMailMerge merge;
        // The id equals the Message-ID that Mail(1, ...) writes; with any other id the later
        // delivery would count as a new message.
        ASSERT_TRUE(MergeMailMessage(files, QStringLiteral("<uzenet1@ceg.hu>"), QStringLiteral("kovacs@ceg.hu"),
                                     QString::fromUtf8(Block("Első", "egy")).split(QStringLiteral("\r\n")), merge));
        ASSERT_EQ(merge.Stored, 1);
    }
    peer_->Deliver(QStringLiteral("1700000001.M1P1.test"), Mail(1, Block("Első", "egy")));
    peer_->Deliver(QStringLiteral("1700000002.M1P1.test"), Mail(2, Block("Második", "ketto")));
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    Receive(*window);
    // Two messages were waiting, but the count covers just the one merged in this run.
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("1 új üzenet"));
    EXPECT_EQ(Caption(*window, "A0000000"), QStringLiteral("Első"));
    EXPECT_EQ(Caption(*window, "A0000001"), QStringLiteral("Második"));
    EXPECT_EQ(Caption(*window, "A0000002"), QString());
    // The skipped message is deleted too; otherwise it would be fetched again at each receive.
    EXPECT_EQ(peer_->MessagesLeft(), 0);
}

TEST_F(KbaMailReceive, AWrongPasswordFailsAndDeletesNothing)
{
    // Replaces the account from SetUp; address, port and user stay right, so the password alone
    // causes the failure.
    WriteMailAccount({QStringLiteral("127.0.0.1"), QString::number(peer_->Port()), QString::fromLatin1(kUser),
                      QStringLiteral("rossz")});
    peer_->Deliver(QStringLiteral("1700000001.M1P1.test"), Mail(1, Block("Első", "egy")));
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    Receive(*window);
    // A failure is never told as an empty mailbox: the server's reason is said.
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Sikertelen: "))) << boxes_.LastBox().Text.toStdString();
    EXPECT_GT(boxes_.LastBox().Text.size(), QStringLiteral("Sikertelen: ").size()) << "with the reason";
    EXPECT_EQ(boxes_.LastBox().Type, mtError);
    EXPECT_EQ(peer_->MessagesLeft(), 1);
}

// Goes through the keyboard from shortcut to Return, where the other tests trigger the action
// directly. The receive must carry on with the account just entered, without a second command.
TEST_F(KbaMailReceive, CtrlMWithoutAMailboxAsksForItAndThenReceives)
{
    // An empty host counts as no mailbox, which makes the command ask for one.
    WriteMailAccount({QString(), QStringLiteral("995"), QString(), QString()});
    peer_->Deliver(QStringLiteral("1700000001.M1P1.test"), Mail(1, Block("Első", "egy")));
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    window->show();
    window->activateWindow();
    // Qt matches shortcuts for the active window, so Ctrl+M sent before activation could go
    // unnoticed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    bool asked = false;
    WhenModal<TfrmMailAccount>([this, &asked](TfrmMailAccount* dialog) {
        asked = true;
        dialog->edtHost->setText(QStringLiteral("127.0.0.1"));
        dialog->edtPort->setText(QString::number(peer_->Port()));
        dialog->edtUser->setText(QString::fromLatin1(kUser));
        QTest::keyClicks(dialog->edtPassword, QString::fromLatin1(kPassword));
        // Return in the password field must accept the dialog; no button is clicked here.
        QTest::keyClick(dialog->edtPassword, Qt::Key_Return);
    });
    // The dialog and the receive both run within this key click, so the handler above has to be in
    // place already.
    QTest::keyClick(window.get(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(asked);
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("1 új üzenet")) << peer_->Log().toStdString();
    EXPECT_EQ(Caption(*window, "A0000000"), QStringLiteral("Első"));
    EXPECT_EQ(peer_->MessagesLeft(), 0);
    EXPECT_EQ(ReadMailAccount().Host, QStringLiteral("127.0.0.1")) << "kept for the next time";
}

// The mailbox account is valid and a message is waiting, so the missing right is the one thing
// that can stop the command. It must end silently: no box, and the message still on the server.
TEST_F(KbaMailReceive, WithoutTheRightTheCommandDoesNothing)
{
    peer_->Deliver(QStringLiteral("1700000001.M1P1.test"), Mail(1, Block("Első", "egy")));
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("Olvasó"), QStringLiteral("titok"));
    Receive(*window);
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_EQ(peer_->MessagesLeft(), 1);
}

} // namespace
