#include "app/processes/window/TFrmPrmMail.h"

#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TSysr.h"
#include "base/mail/TXPop3.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace processes {

TFrmPrmMail::TFrmPrmMail(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmPrmMail"));
    setWindowTitle(QStringLiteral("E-mail letöltés"));
    LogMemo = new QPlainTextEdit(this);
    LogMemo->setObjectName(QStringLiteral("LogMemo"));
    LogMemo->setReadOnly(true);
    LogMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    LogMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LogMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BtnPardon = new TBtnPardon(this);
    BtnPardon->ModalResult = mrCancel;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnPardon);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LogMemo, 1);
    layout->addLayout(buttons);

    XPop3 = new TXPop3(this);
    XPop3->setObjectName(QStringLiteral("XPop3"));
    XPop3->FileExtension = QStringLiteral(".txt");
    // Each message stays whole in its file: it is filed as one document.
    XPop3->SaveAttachments = false;
    XPop3->AutoLogin = false;
    XPop3->OnConnected = [this](TXPop3*, int count) { Connected(count); };
    XPop3->OnMessageEnd = [this](TXPop3*, const QString& from, const QString& to, const QString& subject,
                                 const QString&, const QStringList&) { MessageEnd(from, to, subject); };
    XPop3->OnDownloaded = [this](TXPop3*) { Downloaded(); };
    XPop3->OnDeleted = [this](TXPop3*) { Deleted(); };
    XPop3->OnError = [this](TXPop3*, const QString& error) {
        Log(error);
        LastError = error;
        // The reader drops its connection with the error.
        connected_ = false;
        deleteFailed_ = !deleting_.isEmpty();
    };
    XPop3->OnQuit = [this](TXPop3* reader) {
        Log(reader->StatusText);
        connected_ = false;
    };
    resize(480, 320);
    CentreForm(this);
}

TFrmPrmMail::~TFrmPrmMail()
{
    password_.fill(u'\0');
}

void TFrmPrmMail::SetPassword(const QString& password)
{
    password_.fill(u'\0');
    password_ = password;
}

void TFrmPrmMail::Log(const QString& line) { LogMemo->appendPlainText(line); }

void TFrmPrmMail::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    MessageFiles.clear();
    Subjects.clear();
    Senders.clear();
    Recipients.clear();
    MessageNumbers.clear();
    MessageNo = 0;
    MessageCount = 0;
    deleting_.clear();
    deleteFailed_ = false;
    LastError.clear();
    XPop3->Host = Sysr().PopHost.trimmed();
    const QString port = Sysr().MailRecv.trimmed();
    XPop3->Port = port.isEmpty() ? QStringLiteral("110") : port;
    XPop3->UserName = userName_;
    XPop3->Password = password_;
    downloading_ = true;
    connected_ = true;
    XPop3->Connect();
    // The connection holds its own copy for the login.
    XPop3->Password.fill(u'\0');
    XPop3->Password.clear();
}

void TFrmPrmMail::done(int result)
{
    // Events still on their way belong to no run.
    downloading_ = false;
    QDialog::done(result);
}

void TFrmPrmMail::Connected(int count)
{
    if (!downloading_)
        return;
    Log(XPop3->StatusText);
    MessageNo = 1;
    if (count == 0) {
        accept();
        return;
    }
    MessageCount = count;
    XPop3->Download(MessageNo);
}

void TFrmPrmMail::MessageEnd(const QString& from, const QString& to, const QString& subject)
{
    if (!downloading_)
        return;
    // The file the reader wrote, named by the message's number.
    const QString file = XPop3->SaveFolder() + XPop3->MessageFile;
    Log(XPop3->StatusText);
    Log(QString());
    Log(file);
    MessageFiles.append(file);
    Subjects.append(subject);
    Senders.append(from);
    Recipients.append(to);
    MessageNumbers.append(XPop3->CurrentMessage);
}

void TFrmPrmMail::Downloaded()
{
    if (!downloading_)
        return;
    ++MessageNo;
    if (MessageNo > MessageCount)
        accept();
    else
        XPop3->Download(MessageNo);
}

bool TFrmPrmMail::DeleteMessages(const QList<int>& numbers)
{
    if (numbers.isEmpty()) {
        QuitReader();
        return true;
    }
    // A connection the server ended (LastError tells why) deletes nothing.
    if (!connected_)
        return false;
    deleting_ = numbers;
    deleteFailed_ = false;
    MessageNo = 1;
    XPop3->DeleteMessages(deleting_.first());
    WaitForQuit();
    const bool deleted = !deleteFailed_;
    deleting_.clear();
    return deleted;
}

void TFrmPrmMail::Deleted()
{
    if (deleting_.isEmpty())
        return;
    ++MessageNo;
    if (MessageNo > deleting_.size())
        XPop3->Quit();
    else
        XPop3->DeleteMessages(deleting_.at(MessageNo - 1));
}

void TFrmPrmMail::QuitReader()
{
    if (!connected_)
        return;
    XPop3->Quit();
    WaitForQuit();
}

void TFrmPrmMail::WaitForQuit()
{
    if (!connected_)
        return;
    QEventLoop loop;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!connected_)
            loop.quit();
    });
    poll.start(20);
    // The reader ends a silent server itself; this only guards the wait.
    QTimer::singleShot(XPop3->TimeoutMs * 2, &loop, &QEventLoop::quit);
    loop.exec();
    if (connected_) {
        // Unanswered: what the server removes is not known, so nothing counts as deleted.
        deleteFailed_ = !deleting_.isEmpty();
        connected_ = false;
    }
}

} // namespace processes
