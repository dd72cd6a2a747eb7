// "Levelek küldése" through the service object's mail member: one session
// per sending, its progress lines, the errors a user can mend, the window
// shown only when needed, and the login's password kept sealed.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/SmtpPeer.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/common/KovaComFixture.h"
#include "tests/tools/kova/kit/KovaUserFiles.h"

#include "base/mail/MailConnection.h"
#include "base/params/ParamSecret.h"
#include "tools/kova/data/KovaMenus.h"
#include "tools/kova/data/KovaNotifyMail.h"
#include "tools/kova/data/KovaSettings.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/KovaTextRoutines.h"
#include "tools/kova/mail/InstallMailWindows.h"
#include "base/mail/MailFailure.h"
#include "tools/kova/mail/TfrmMail.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace kova::common;
using kova::mail::TfrmMail;

namespace {

// Counts the mail windows that were ever shown.
class TShownWindows : public QObject {
public:
    // A filter on the application object sees the events of its widgets, so a window that was
    // shown and freed again before the check is still counted.
    TShownWindows() { qApp->installEventFilter(this); }
    ~TShownWindows() override { qApp->removeEventFilter(this); }
    int Shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QStringLiteral("frmMail"))
            ++Shown;
        // The event is only watched; returning true would keep it from the window.
        return false;
    }
};

TfrmMail* MailWindow()
{
    // topLevelWidgets() also contains hidden windows, which matters here because a sending
    // normally runs without its window being shown. The result is null once the window has been
    // freed.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* mail = qobject_cast<TfrmMail*>(window))
            return mail;
    return nullptr;
}

} // namespace

// Fixture that sends through the service object to a server on this machine. A test starts its own
// server and then sets the port with UsePort before it sends.
class MailWindowTest : public KovaComTest {
protected:
    void SetUp() override
    {
        KovaComTest::SetUp();
        shown_ = std::make_unique<TShownWindows>();
        // GTEST_SKIP returns from this function only. The lines below are not run, and a derived
        // SetUp has to ask IsSkipped() itself.
        if (!SmtpPeer::Available())
            GTEST_SKIP() << "python3-aiosmtpd is not installed";
        com_->SetSession(1, "07", true);
        kova::mail::InstallMailWindows(*com_);
        kova::data::TKovaSettings& settings = com_->DM().Settings;
        settings.LevelezoSzerver = QStringLiteral("127.0.0.1");
        settings.Felado = QStringLiteral("kova@example.invalid");
        settings.Timeout = 10;
        // An empty Postafiok means sending without a login. MailLoginTest fills it in to have the
        // login dialog appear.
        settings.Postafiok.clear();
    }
    void UsePort(int port) { com_->DM().Settings.SMTPPort = QString::number(port); }

    // Sends the batch and waits for the window's session to end; its lines.
    QStringList SendAndWait(const TKovaMailBatch& batch, bool expectEnd = true)
    {
        com_->Windows.SendMails(batch);
        // SendMails returns while the session is still running. After a successful session the
        // window frees itself and this pointer turns null, which is what the wait below looks for.
        // The lines therefore have to be copied when Ended is signalled.
        QPointer<TfrmMail> window = MailWindow();
        EXPECT_NE(window, nullptr);
        if (window.isNull())
            return {};
        QStringList lines;
        QObject::connect(window, &TfrmMail::Ended, window, [&lines, w = window.data()] { lines = w->Lines(); });
        if (expectEnd) {
            // The text after << is evaluated only if the wait failed, and in that case the window
            // still exists.
            EXPECT_TRUE(WaitUntil([&] { return window.isNull(); })) << window->Lines().join(u'\n').toStdString();
            return lines;
        }
        // A failed session leaves its window open for the user, so the wait is for Failed() and
        // not for the window to go. The caller has to close it.
        EXPECT_TRUE(WaitUntil([&] { return window->Failed(); }));
        return window->Lines();
    }
    static TKovaMail Mail(const QStringList& to, const QString& subject, const QStringList& files = {})
    {
        return {to, subject, {QStringLiteral("Első sor"), QStringLiteral("Második sor")}, files};
    }

    QTemporaryDir folder_;
    TMessageBoxAnswerer boxes_;
    std::unique_ptr<TShownWindows> shown_;
};

TEST_F(MailWindowTest, TwoMailsGoOnOneSessionWithoutShowingTheWindow)
{
    SmtpPeer peer(folder_.filePath("smtp"));
    UsePort(peer.Port());
    const QString attachment = folder_.filePath("jegyzokonyv.txt");
    QFile file(attachment);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("melleklet tartalma");
    file.close();

    TKovaMailBatch batch;
    batch.Mails = {Mail({"egy@example.invalid"}, "Első levél", {attachment}),
                   Mail({"ketto@example.invalid"}, "Második levél")};
    const QStringList lines = SendAndWait(batch);
    // The whole protocol is compared, in order: one connection at the start, one disconnection at
    // the end, and both mails between them.
    EXPECT_EQ(lines, QStringList({"Csatlakozás a levelezőszerverhez (127.0.0.1)", "Kapcsolat létrejött",
                                  "Adatok küldésének előkészítése", "1. levél küldése folyamatban",
                                  "1. levél sikeresen elküldve", "2. levél küldése folyamatban",
                                  "2. levél sikeresen elküldve", "Levelek küldése befejeződött",
                                  "Kapcsolat bontása"}));
    EXPECT_EQ(shown_->Shown, 0);
    const QList<QByteArray> commands = peer.Commands().split('\n');
    EXPECT_EQ(commands.count("QUIT"), 1);
    EXPECT_EQ(commands.count("MAIL"), 2);
    // Either greeting will do, but there may be only one of them. Together with the single QUIT
    // this shows that the second mail did not open a session of its own.
    EXPECT_EQ(commands.count("EHLO") + commands.count("HELO"), 1);
    const QList<QByteArray> messages = peer.Messages();
    ASSERT_EQ(messages.size(), 2);
    for (const QByteArray& message : messages) {
        EXPECT_TRUE(message.contains("From: kova@example.invalid"));
        // The messages are told apart by their address, so the test does not depend on the order
        // in which the server returns them.
        const bool first = message.contains("egy@example.invalid");
        EXPECT_EQ(message.contains("jegyzokonyv.txt"), first) << message.toStdString();
        // Exactly one of the two addresses may appear in a message. One holding both, or neither,
        // fails here.
        EXPECT_NE(message.contains("ketto@example.invalid"), first);
        EXPECT_TRUE(message.contains("text/plain"));
    }
}

TEST_F(MailWindowTest, ANotificationGoesToEachSubscriberAsHtmlWhenAsked)
{
    SmtpPeer peer(folder_.filePath("smtp"));
    UsePort(peer.Port());
    kova::data::TKovaNotifyMail mail;
    // Two recipients on one notification become two messages, so neither subscriber sees the
    // other's address.
    mail.AddRecipient("elso@example.invalid", 2);
    mail.AddRecipient("masodik@example.invalid", 3);
    mail.Subject = "Értesítés: Nyomtató";
    mail.Lines = QStringList{"<p>Megoldva</p>"};
    mail.Html = true;
    mail.From = "user1@example.invalid";
    com_->SendNotifyMails(mail);
    QPointer<TfrmMail> window = MailWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return window.isNull(); }));
    EXPECT_TRUE(boxes_.Boxes().empty());
    const QList<QByteArray> messages = peer.Messages();
    ASSERT_EQ(messages.size(), 2);
    for (const QByteArray& message : messages) {
        EXPECT_TRUE(message.contains("text/html")) << message.toStdString();
        EXPECT_NE(message.contains("elso@example.invalid"), message.contains("masodik@example.invalid"));
    }
}

TEST_F(MailWindowTest, AMailWithoutRecipientsIsSkippedAndTakesNoOthersAddress)
{
    SmtpPeer peer(folder_.filePath("smtp"));
    UsePort(peer.Port());
    TKovaMailBatch batch;
    batch.Mails = {Mail({"cimzett@example.invalid"}, "Első"), Mail({}, "Címzett nélkül"),
                   Mail({"harmadik@example.invalid"}, "Harmadik")};
    const QStringList lines = SendAndWait(batch);
    // The numbers in the lines are positions in the batch. The skipped mail keeps number 2, and
    // the next is reported as number 3 although it is the second one sent.
    EXPECT_TRUE(lines.contains("2. levél: nincs címzett"));
    EXPECT_TRUE(lines.contains("3. levél sikeresen elküldve"));
    const QList<QByteArray> messages = peer.Messages();
    // Two messages and no third: the mail without recipients was not sent to an address left over
    // from the mail before it.
    ASSERT_EQ(messages.size(), 2);
    for (const QByteArray& message : messages)
        EXPECT_FALSE(message.contains("Címzett nélkül"));
}

TEST_F(MailWindowTest, AFailureShowsTheWindowAtOnceWithItsCodeAndTheMailsNotSent)
{
    QTcpServer closed;
    // Port 0 lets the system pick a free port. The number is read before close(), and after that
    // nothing listens there, so a connection is refused.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const int closedPort = closed.serverPort();
    closed.close();
    // The first host lies under .invalid, a domain reserved so that its names never resolve. The
    // second host exists but has nothing behind the port, so the two cases fail at different steps
    // and give different codes and reasons.
    const struct {
        const char* Id;
        QString Host;
        int Port;
        QString Code;
        QString Reason;
    } cases[] = {
        {"unknown-host", "nincs-ilyen-szerver.invalid", 25, "Hiba a kapcsolatban. Hibakód: 11001",
         "Nem jött létre a kapcsolat a levelezőszerverrel. Legvalószínűbb hibaok: Hibás a megadott "
         "levelezőszerver neve."},
        {"closed-port", "127.0.0.1", closedPort, "Hiba a kapcsolatban. Hibakód: 10061",
         "Nem jött létre a kapcsolat a levelezőszerverrel. Legvalószínűbb hibaok: Hibás a levelezőszerver "
         "beállítása (név, port), vagy nem támogatja az SMTP protokollt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        com_->DM().Settings.LevelezoSzerver = c.Host;
        UsePort(c.Port);
        TKovaMailBatch batch;
        batch.Mails = {Mail({"egy@example.invalid"}, "Egy"), Mail({"ketto@example.invalid"}, "Kettő")};
        const QStringList lines = SendAndWait(batch, false);
        EXPECT_TRUE(lines.contains(c.Code)) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(lines.contains(c.Reason)) << lines.join(u'\n').toStdString();
        // The connection fails before the first mail, so both numbers are listed as not sent.
        EXPECT_TRUE(lines.contains("El nem küldött levelek: 1, 2"));
        QPointer<TfrmMail> window = MailWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        // Closing ends the session and frees the window.
        window->reject();
        // The old window must be gone before the next case, or MailWindow() could return it in
        // place of the new one.
        EXPECT_TRUE(WaitUntil([&] { return window.isNull(); }));
    }
}

TEST_F(MailWindowTest, TheServersRefusalsMapToTheUserNameReason)
{
    // A server code other than 0 is reported as it is, for instance 535 as 535. Without one the
    // fault decides: a lost connection gives 10053, another fault -1. The reason about user name
    // and password belongs to 535, 550 and 553, but not to 554.
    const struct {
        TMailFault Fault;
        int ServerCode;
        int Code;
        bool UserNameReason;
    } cases[] = {
        {TMailFault::LoginRefused, 535, 535, true}, {TMailFault::Other, 550, 550, true},
        {TMailFault::Other, 553, 553, true},        {TMailFault::Other, 554, 554, false},
        {TMailFault::Lost, 0, 10053, false},        {TMailFault::Other, 0, -1, false},
    };
    for (const auto& c : cases) {
        // Nothing is sent here; the replies are built by hand and given straight to
        // MailFailureText.
        TMailReply reply;
        reply.Fault = c.Fault;
        reply.ServerCode = c.ServerCode;
        const TMailFailureText text = MailFailureText(reply);
        EXPECT_EQ(text.Code, c.Code) << c.ServerCode;
        EXPECT_EQ(text.Reason == "A megadott felhasználónév-jelszó érvénytelen", c.UserNameReason) << c.ServerCode;
    }
    EXPECT_EQ(MailFailureText({false, {}, {}, TMailFault::Lost, 0}).Reason,
              "Megszűnt a hálózati kapcsolata.");
}

TEST_F(MailWindowTest, TheModulesEndEndsASendingStillRunning)
{
    // A server that takes the connection and never answers.
    QTcpServer silent;
    // Listening is enough for a client to connect, as the system completes the connection by
    // itself. The greeting an SMTP client waits for never comes, so the session stays open.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    UsePort(silent.serverPort());
    TKovaMailBatch batch;
    batch.Mails = {Mail({"egy@example.invalid"}, "Egy")};
    com_->Windows.SendMails(batch);
    QPointer<TfrmMail> window = MailWindow();
    ASSERT_NE(window, nullptr);
    // Still inside the timeout and without a failure, so there is no reason to show the window
    // yet.
    EXPECT_FALSE(window->isVisible());
    // Ends the service object in the middle of the session. The pointer is checked right after,
    // with no event loop run in between, so the window has to be freed by the time reset()
    // returns.
    com_.reset();
    EXPECT_TRUE(window.isNull());
}

TEST_F(MailWindowTest, ASendingPastTheTimeoutShowsOnceTheProgramIsActive)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    UsePort(silent.serverPort());
    // With 0 the time is up at once, but the window can react only when events are processed,
    // hence the short wait below.
    com_->DM().Settings.Timeout = 0;
    TKovaMailBatch batch;
    batch.Mails = {Mail({"egy@example.invalid"}, "Egy")};
    com_->Windows.SendMails(batch);
    QPointer<TfrmMail> window = MailWindow();
    ASSERT_NE(window, nullptr);
    QTest::qWait(100);
    // Whether the application is active depends on the desktop the test runs on. If it is not, the
    // window must stay hidden until the state changes, and the test then sends that signal itself.
    // Both ways lead to the same checks below.
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) {
        // Another program was in front: the window waits for this one.
        EXPECT_FALSE(window->isVisible());
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
    }
    EXPECT_TRUE(window->isVisible());
    // Passing the timeout and becoming active must not show the window twice.
    EXPECT_EQ(shown_->Shown, 1);
    window->reject();
    EXPECT_TRUE(WaitUntil([&] { return window.isNull(); }));
}

// Adds a server that demands a login, and settings that name a mailbox, so that the sending has to
// get a password from the dialog or from the registry.
class MailLoginTest : public MailWindowTest {
protected:
    void SetUp() override
    {
        MailWindowTest::SetUp();
        // A skip in the base set-up does not stop this function, so it has to be asked for here.
        if (IsSkipped())
            return;
        if (!SmtpPeer::OpensslAvailable())
            GTEST_SKIP() << "openssl is not installed";
        peer_ = std::make_unique<SmtpPeer>(folder_.filePath("smtp"), SmtpPeer::TLogin{"kova", "Titok-123"}, true);
        // Has OpenSSL accept the certificate the test server made for itself. It must be set
        // before the first connection, as the session goes over to TLS.
        qputenv("SSL_CERT_FILE", peer_->CertificateFile().toLocal8Bit());
        UsePort(peer_->Port());
        com_->DM().Settings.Postafiok = "kova";
    }
    void TearDown() override
    {
        // The variable belongs to the whole process, so it is removed again for the tests that
        // follow. TearDown also runs after a skipped set-up, where there is nothing to remove.
        qunsetenv("SSL_CERT_FILE");
        MailWindowTest::TearDown();
    }
    // The login dialog answered with the password, saving it when asked.
    void AnswerLogin(const QString& password, bool save, int* asked)
    {
        // The password and the choice are copied into the handler, but the counter is used through
        // its pointer, so the caller's variable must live until the dialog has been answered.
        WhenModal<QDialog>([=](QDialog* dialog) {
            ++*asked;
            dialog->findChild<QLineEdit*>("edPassword")->setText(password);
            dialog->findChild<QCheckBox*>("cbPass")->setChecked(save);
            dialog->findChild<QPushButton*>("btnOk")->click();
        });
    }
    // The raw bytes of the registry's store file, so that a test can look at what is really
    // written and not at a value read back through the registry.
    QByteArray RegistryFile()
    {
        QFile file(kova::helpers::KovaRegistry().StoreFileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    TKovaMailBatch OneMail() const
    {
        TKovaMailBatch batch;
        batch.Mails = {Mail({"egy@example.invalid"}, "Bejelentkezve")};
        return batch;
    }

    std::unique_ptr<SmtpPeer> peer_;
};

TEST_F(MailLoginTest, TheSavedPasswordIsSealedAndServesTheNextSending)
{
    int asked = 0;
    AnswerLogin("Titok-123", true, &asked);
    const QStringList lines = SendAndWait(OneMail());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(lines.contains("1. levél sikeresen elküldve")) << lines.join(u'\n').toStdString();
    // The stored value must be in the sealed form. The two checks after it look for the password
    // in the file, first as plain text and then as ScrambleText would write it.
    EXPECT_TRUE(IsSealedSecret(kova::helpers::KovaRegistry().ReadString("SmP").value_or(QString())));
    EXPECT_FALSE(RegistryFile().contains("Titok-123"));
    EXPECT_FALSE(RegistryFile().contains(kova::helpers::ScrambleText("Titok-123").toUtf8()));

    // No answer is prepared for this sending. The counter stays at 1 and a second message arrives,
    // so the password came from the registry.
    SendAndWait(OneMail());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(peer_->Messages().size(), 2);
    EXPECT_TRUE(peer_->Commands().contains("AUTH"));
    EXPECT_TRUE(peer_->Commands().contains("STARTTLS"));
}

TEST_F(MailLoginTest, AScrambledPasswordIsReadOnceAndStoredSealed)
{
    // Puts the password into the registry in the scrambled form, which the sending must still be
    // able to read.
    kova::helpers::KovaRegistry().WriteString("SmP", kova::helpers::ScrambleText("Titok-123"));
    int asked = 0;
    // The prepared answer is a wrong password: had the dialog come up, the counter would be 1 and
    // the login would fail. Its timer has to be deleted at the end, since it would otherwise wait
    // on with a pointer to this test's counter.
    AnswerLogin("rossz", false, &asked);
    const QStringList lines = SendAndWait(OneMail());
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(lines.contains("1. levél sikeresen elküldve")) << lines.join(u'\n').toStdString();
    // A single sending is enough to replace the scrambled value under the same name with a sealed
    // one.
    EXPECT_TRUE(IsSealedSecret(kova::helpers::KovaRegistry().ReadString("SmP").value_or(QString())));
    // The dialog's timer is left waiting: none came.
    for (QObject* timer : qApp->findChildren<QObject*>("WhenModal"))
        delete timer;
}

TEST_F(MailLoginTest, ACancelledLoginSendsNothing)
{
    WhenModal<QDialog>([](QDialog* dialog) { dialog->reject(); });
    kova::data::TKovaNotifyMail mail;
    mail.AddRecipient("egy@example.invalid", 2);
    mail.Subject = "Értesítés";
    com_->SendNotifyMails(mail);
    // Asserted, since LastBox() is only worth reading if a box was shown.
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text, "Levélküldés megszakítva");
    // The login is asked for before the mail window is made, so cancelling leaves no window, no
    // message and no stored password.
    EXPECT_EQ(MailWindow(), nullptr);
    EXPECT_TRUE(peer_->Messages().isEmpty());
    EXPECT_FALSE(kova::helpers::KovaRegistry().ReadString("SmP").has_value());
}

namespace {

// Stands in for the desktop's mail program and keeps the links it is asked to open. It needs
// Q_OBJECT because the URL handler calls its slot by name, and for that reason the file includes
// its own moc output at the end.
class MailLinks : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Opened;
public slots:
    void Open(const QUrl& url) { Opened << url; }
};

} // namespace

// The user menu's "Levélküldés" as the mail unit's install answers it: a new
// mail to the user's address in the desktop's mail program.
TEST_F(KovaComTest, TheUserMenusMailGoesToTheUsersAddress)
{
    kovatest::AddUser(installation_, 7, QStringLiteral("hetes"), QStringLiteral("Hetes"),
                      QStringLiteral("hetes@example.invalid"));
    com_->SetSession(1, "07", true);
    kova::mail::InstallMailWindows(*com_);
    MailLinks links;
    // Set before the menu item is triggered, so that the link ends up in the list and no mail
    // program is started.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &links, "Open");
    QMenu* menu = com_->Menus().PopupUser();
    // The tag tells the menu which user it was opened for. It has to be the number of the user
    // added above, since the address is looked up from it.
    kova::data::TKovaMenus::SetMenuTag(menu, 7);
    QAction* send = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("Levélküldés"))
            send = action;
    ASSERT_NE(send, nullptr);
    send->trigger();
    // Taken off before the checks, because a failing ASSERT returns at once and the receiver is a
    // local object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    ASSERT_EQ(links.Opened.size(), 1);
    EXPECT_EQ(links.Opened.first().scheme(), QStringLiteral("mailto"));
    // In a mailto link the path is the address itself, so this compares the recipient.
    EXPECT_EQ(links.Opened.first().path(), QStringLiteral("hetes@example.invalid"));
}

#include "TfrmMail_test.moc"
