/*
 * Sends one message per call: checks the input, builds the whole message in memory, then hands it
 * to a fresh connection and follows it through callbacks. Failures other than a cancelled login
 * end in Fail, which records the cause, drops the connection and raises the error event. Sending
 * can also be waited for, by an event loop that both endings, quit and failure, stop through the
 * same pointer.
 */
#include "base/mail/TXSmtp.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/mail/MailAddress.h"
#include "base/mail/MimeMessage.h"
#include "base/mail/TfrmLogin.h"

#include <QEventLoop>
#include <QFileInfo>

namespace {

constexpr int kXSmtpSecurePort = 465;

// The text fit to be shown in a message: control characters as '?'.
QString Shown(QString text)
{
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = u'?';
    return text;
}

} // namespace

TXSmtp::TXSmtp(QObject* parent) : QObject(parent) {}

TXSmtp::~TXSmtp()
{
    connection_.reset();
    Password.fill(u'\0');
}

void TXSmtp::Fail(const QString& error, const TMailReply* reply)
{
    step_ = stAbort;
    // Set before OnError so the handler can already read it; checks made before connecting pass no
    // reply and leave code 0 and no reason.
    failure_ = reply ? MailFailureText(*reply) : TMailFailureText{};
    connection_.reset();
    if (OnError)
        OnError(error);
    Ended();
}

void TXSmtp::Ended()
{
    // waiting_ is null unless SendAndWait is in its loop, so a plain Send ends without effect
    // here.
    if (waiting_)
        waiting_->quit();
}

void TXSmtp::Send()
{
    sent_ = false;
    failure_ = {};
    // The envelope goes to Recipients, or to MailTo when that list is empty; the To header shows
    // MailTo either way, so it is checked too.
    const QStringList recipients = Recipients.isEmpty() ? QStringList{MailTo} : Recipients;
    for (const QString& address : QStringList{MailFrom, MailTo} + recipients)
        if (!IsSafeMailAddress(address))
            return Fail(Tr(u"rsMailAddress=Hibás e-mail cím: %1"_qs).arg(Shown(address)));
    if (AutoLogin) {
        const QString previous = UserName;
        Password.fill(u'\0');
        // Cancelling throws instead of calling Fail: OnError is not raised and step_ keeps its
        // value.
        if (!AskMailLogin(UserName, Password, RememberPassword, EnableRememberPassword, previous))
            throw EBorvikaException(QStringLiteral("Sikertelen bejelentkezés"));
    }
    for (const QString& path : std::as_const(Files))
        if (!QFileInfo(path).isReadable())
            return Fail(Tr(u"rsFileNotExist=Az állomány nem található (2)"_qs) + u' ' + path);
    // An empty user name passes, as sending without a login.
    if (!UserName.isEmpty() && Password.isEmpty())
        return Fail(Tr(u"rsSmtpNoPassword=Jelszó nélkül a levél nem küldhető el"_qs));
    TMailRequest request;
    QString unreadable;
    if (!BuildMimeMessage({MailFrom, MailTo, Subject, MailBody, ContentType == 0, Files}, request.Upload, unreadable))
        return Fail(Tr(u"rsFileNotExist=Az állomány nem található (2)"_qs) + u' ' + unreadable);
    request.MailFrom = EnvelopeAddress(MailFrom);
    for (const QString& to : recipients)
        request.MailRcpt << EnvelopeAddress(to);
    request.OnConnected = [this] {
        if (step_ != stConnecting)
            return;
        step_ = stSending;
        if (OnConnected)
            OnConnected();
    };
    const TMailServer server{u"smtp"_qs, kXSmtpSecurePort, Host, Port, UserName, Password, CaFile,
                             !UserName.isEmpty() || !AllowPlain, TimeoutMs};
    connection_ = std::make_unique<TMailConnection>(this, server);
    step_ = stConnecting;
    connection_->Request(std::move(request), [this](const TMailReply& reply) {
        if (!reply.Ok)
            return Fail(reply.Error, &reply);
        // The server has accepted the message, so it counts as sent before the session is closed.
        sent_ = true;
        step_ = stQuitting;
        if (OnSended)
            OnSended();
        connection_->Close([this] {
            step_ = stIdle;
            connection_.reset();
            if (OnQuit)
                OnQuit();
            Ended();
        });
    });
}

bool TXSmtp::SendAndWait()
{
    Send();
    // A check that fails inside Send calls Ended while waiting_ is still null; entering the loop
    // then would wait for a quit that has already passed. Later answers are queued to this thread
    // and need the loop to be delivered.
    if (step_ != stIdle && step_ != stAbort) {
        QEventLoop loop;
        waiting_ = &loop;
        // User input is held back meanwhile, so a second click cannot start another Send.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        waiting_ = nullptr;
    }
    return sent_;
}
