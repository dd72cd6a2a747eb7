/*
 * Sends a queue of mails one at a time, driven by the connection's callbacks. Start builds the
 * connection and calls SendNext, which hands over one mail; its reply leads to Sent, which calls
 * SendNext again, or to Fail, which stops the chain and leaves the window open. When the queue is
 * through, the connection is closed and Finish closes the window. The mails, the HTML flag and the
 * default sender have to be set before Start, as SendNext reads them from its first call on.
 */
#include "tools/kova/mail/TfrmMail.h"

#include "base/containers/ButtonRow.h"
#include "base/core/Exceptions.h"
#include "base/mail/MailAddress.h"
#include "base/mail/MailConnection.h"
#include "base/mail/MimeMessage.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaNotifyMail.h"
#include "tools/kova/data/KovaSettings.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "base/mail/MailFailure.h"
#include "tools/kova/mail/KovaMailPassword.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kova::mail {

namespace {

constexpr int SmtpSecurePort = 465;

} // namespace

TfrmMail::TfrmMail(common::TKovaCom& com) : QDialog(nullptr, Qt::Tool), com_(com)
{
    setObjectName(QStringLiteral("frmMail"));
    setWindowTitle(QStringLiteral("Levelek küldése"));
    // There is no parent widget to own the window, so closing it is what frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    memo_ = new QPlainTextEdit;
    memo_->setObjectName(QStringLiteral("mmProgress"));
    memo_->setReadOnly(true);
    auto* cancel = new QPushButton(QStringLiteral("&Pardon"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = RightButtonRow({cancel});
    auto* column = new QVBoxLayout(this);
    column->addWidget(memo_, 1);
    column->addLayout(buttons);
    resize(380, 220);
    helpers::LoadKovaPlacement(this);

    // The timer only decides when the window becomes visible; it does not break off the sending.
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, &TfrmMail::TimeoutElapsed);
    // A window due while another program was in front shows once this one
    // is back, not never.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (showWhenActive_ && state == Qt::ApplicationActive) {
            showWhenActive_ = false;
            show();
        }
    });
}

TfrmMail::~TfrmMail()
{
    // The connection's callbacks capture this window, so it goes first, while the members they use
    // still exist; by member order lines_ would be destroyed before it.
    connection_.reset();
    // An exception leaving a destructor would end the program, so a placement that cannot be saved
    // is given up.
    try {
        helpers::SaveKovaPlacement(this);
    } catch (const Exception&) {
    }
}

void TfrmMail::AddMail(const common::TKovaMail& mail)
{
    mails_.push_back(mail);
}

void TfrmMail::Start()
{
    const data::TKovaSettings& settings = com_.DM().Settings;
    TMailServer server;
    server.Scheme = QStringLiteral("smtp");
    server.SecurePort = SmtpSecurePort;
    server.Host = settings.LevelezoSzerver.trimmed();
    server.Port = data::KovaNotifyMailPort(settings.SMTPPort);
    server.UserName = settings.Postafiok.trimmed();
    // Checked before the password is obtained, so that nobody is asked to log in when there is no
    // server.
    if (server.Host.isEmpty())
        throw data::EKovaException(QStringLiteral("Nincs megadva a levelezőszerver (LevelezoSzerver)"));
    // Only a login needs a password; a login goes only over an encrypted
    // connection.
    if (!server.UserName.isEmpty())
        server.Password = MailPassword(server.UserName);
    server.RequireTls = !server.UserName.isEmpty();
    connection_ = std::make_unique<TMailConnection>(this, server);
    // Has to follow the construction above, or the connection would receive a password of null
    // characters.
    server.Password.fill(u'\0');
    AddLine(QStringLiteral("Csatlakozás a levelezőszerverhez (%1)").arg(server.Host));
    // Seconds into milliseconds: 30 gives 30000. A negative setting counts as 0, which fires as
    // soon as the event loop runs.
    timeout_.start(std::max(0, settings.Timeout) * 1000);
    SendNext();
}

void TfrmMail::SendNext()
{
    const data::TKovaSettings& settings = com_.DM().Settings;
    const QString from = settings.Felado.trimmed().isEmpty() ? defaultFrom_ : settings.Felado.trimmed();
    // current_ starts at -1, so the first call begins with mail 0 and later calls with the one
    // after the last sent. Mails that cannot go are passed over in the loop; the first one handed
    // over returns, so one request at most is under way.
    for (++current_; current_ < int(mails_.size()); ++current_) {
        const common::TKovaMail& mail = mails_[size_t(current_)];
        const int number = current_ + 1;
        QStringList recipients;
        for (const QString& address : mail.Recipients) {
            if (address.trimmed().isEmpty())
                continue;
            // A bad address costs only itself: the mail still goes to its other recipients.
            if (IsSafeMailAddress(address))
                recipients << address.trimmed();
            else
                AddLine(QStringLiteral("%1. levél: hibás e-mail cím kimarad").arg(number));
        }
        // A mail without recipients goes nowhere, and takes no other's.
        if (recipients.isEmpty()) {
            AddLine(QStringLiteral("%1. levél: nincs címzett").arg(number));
            continue;
        }
        TMailRequest request;
        QString unreadable;
        // One unreadable attachment holds back the whole mail, while the loop goes on to the next;
        // failed_ is not set by this.
        if (!BuildMimeMessage({from, recipients.join(QStringLiteral(", ")), mail.Subject, mail.Body, html_,
                               mail.Attachments},
                              request.Upload, unreadable)) {
            AddLine(QStringLiteral("%1. levél: a melléklet nem olvasható (%2)").arg(number).arg(unreadable));
            continue;
        }
        // SMTP delivers by these envelope addresses, not by the From and To headers inside the
        // message.
        request.MailFrom = EnvelopeAddress(from);
        for (const QString& to : std::as_const(recipients))
            request.MailRcpt << EnvelopeAddress(to);
        if (connected_) {
            AddLine(QStringLiteral("%1. levél küldése folyamatban").arg(number));
        } else {
            request.OnConnected = [this, number] {
                connected_ = true;
                AddLine(QStringLiteral("Kapcsolat létrejött"));
                AddLine(QStringLiteral("Adatok küldésének előkészítése"));
                AddLine(QStringLiteral("%1. levél küldése folyamatban").arg(number));
            };
        }
        // Sent calls SendNext, so the following Request is made from inside this callback.
        connection_->Request(std::move(request), [this](const TMailReply& reply) {
            if (reply.Ok)
                Sent();
            else
                Fail(reply);
        });
        return;
    }
    // Also reached when the queue is empty or every mail was passed over, in which case Close
    // comes without any request before it.
    AddLine(QStringLiteral("Levelek küldése befejeződött"));
    AddLine(QStringLiteral("Kapcsolat bontása"));
    connection_->Close([this] { Finish(); });
}

void TfrmMail::Sent()
{
    // A reply means the session was up even when the server answered at once.
    connected_ = true;
    AddLine(QStringLiteral("%1. levél sikeresen elküldve").arg(current_ + 1));
    SendNext();
}

void TfrmMail::Fail(const TMailReply& reply)
{
    failed_ = true;
    timeout_.stop();
    const TMailFailureText error = MailFailureText(reply);
    AddLine(QStringLiteral("Hiba a kapcsolatban. Hibakód: %1").arg(error.Code));
    if (!error.Reason.isEmpty())
        AddLine(QStringLiteral("Nem jött létre a kapcsolat a levelezőszerverrel. Legvalószínűbb hibaok: %1")
                    .arg(error.Reason));
    else if (!reply.Error.isEmpty())
        AddLine(reply.Error);
    QStringList unsent;
    // current_ still points at the mail that failed, so it is listed too: of 5 mails, a failure at
    // index 2 gives "3, 4, 5".
    for (int index = current_; index < int(mails_.size()); ++index)
        unsent << QString::number(index + 1);
    AddLine(QStringLiteral("El nem küldött levelek: %1").arg(unsent.join(QStringLiteral(", "))));
    // Nothing is dropped unseen: the window shows whatever the timer said.
    show();
    raise();
}

void TfrmMail::AddLine(const QString& line)
{
    lines_ << line;
    memo_->appendPlainText(line);
}

void TfrmMail::TimeoutElapsed()
{
    if (finished_)
        return;
    // Showing the window now could put it over another program; the flag leaves it to the state
    // handler set up in the constructor.
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        show();
    else
        showWhenActive_ = true;
}

void TfrmMail::Finish()
{
    // Set before close(), so that closeEvent skips its own ending and Ended is not emitted twice.
    finished_ = true;
    timeout_.stop();
    connection_.reset();
    emit Ended();
    close();
}

void TfrmMail::closeEvent(QCloseEvent* event)
{
    // "&Pardon", Esc and the close box end the session; what was not sent
    // stays unsent.
    if (!finished_) {
        finished_ = true;
        timeout_.stop();
        connection_.reset();
        emit Ended();
    }
    QDialog::closeEvent(event);
}

} // namespace kova::mail
