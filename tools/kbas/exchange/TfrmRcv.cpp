#include "tools/kbas/exchange/TfrmRcv.h"

#include "tools/kbas/data/KbaKey.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/mail/TXPop3.h"
#include "base/params/ParamSecret.h"
#include "platform/RegistryStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QStringDecoder>
#include <QTimer>
#include <QVBoxLayout>

namespace kbas {

namespace {

QString Key() { return QString::fromUtf8(kProgramKey); }

RegistryStore UserStore() { return PrfStd().RegistryStoreOf(TRegRoot::CurrentUser); }

// The address inside "Name <address>", else the text itself.
QString SenderAddress(const QString& from)
{
    const qsizetype open = from.indexOf(u'<');
    const qsizetype close = from.indexOf(u'>', open + 1);
    return open >= 0 && close > open ? from.mid(open + 1, close - open - 1).trimmed() : from.trimmed();
}

// The message's Message-ID, else a digest of the whole message.
QString MessageId(const QByteArray& message)
{
    for (const QByteArray& line : message.split('\n')) {
        const QByteArray text = line.trimmed();
        if (text.isEmpty())
            break;  // the end of the header
        if (text.toLower().startsWith("message-id:"))
            return QString::fromUtf8(text.mid(11).trimmed());
    }
    return QString::fromLatin1(QCryptographicHash::hash(message, QCryptographicHash::Sha256).toHex());
}

// A saved line: UTF-8, or the code page's bytes the quoted-printable codes
// of an older sender became.
QString LineText(const QByteArray& line)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(line);
    return utf8.hasError() ? FromCp1250(line) : text;
}

} // namespace

TMailAccount ReadMailAccount(bool unseal)
{
    const RegistryStore store = UserStore();
    TMailAccount account;
    account.Host = store.ReadString(Key(), QStringLiteral("PopHost")).value_or(QString());
    account.Port = store.ReadString(Key(), QStringLiteral("PopPort")).value_or(QStringLiteral("995"));
    account.User = store.ReadString(Key(), QStringLiteral("PopUser")).value_or(QString());
    const QString sealed = store.ReadString(Key(), QStringLiteral("PopPassword")).value_or(QString());
    account.Password = unseal && !sealed.isEmpty() ? DecodeSecret(sealed) : sealed;
    return account;
}

bool WriteMailAccount(const TMailAccount& account)
{
    // Sealed first: a password that cannot be sealed changes nothing.
    const QString sealed = account.Password.isEmpty() ? QString() : EncodeSecret(account.Password);
    RegistryStore store = UserStore();
    return store.WriteString(Key(), QStringLiteral("PopHost"), account.Host)
           && store.WriteString(Key(), QStringLiteral("PopPort"), account.Port)
           && store.WriteString(Key(), QStringLiteral("PopUser"), account.User)
           && (sealed.isEmpty() || store.WriteString(Key(), QStringLiteral("PopPassword"), sealed));
}

QString MailFolder(const QString& dataDir) { return QDir(dataDir).filePath(QStringLiteral("Kbamail")) + u'/'; }

TfrmRcv::TfrmRcv(TKbaFiles& files, const TMailAccount& account, QWidget* parent) :
    QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), files_(files), account_(account)
{
    setObjectName(QStringLiteral("frmRcv"));
    setWindowTitle(QStringLiteral("Received messages"));
    auto* delivering = new QLabel(QStringLiteral("Delivering..."), this);
    InfoLabel = new QLabel(this);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    probar = new QProgressBar(this);
    probar->setObjectName(QStringLiteral("probar"));
    probar->setRange(0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(delivering);
    layout->addWidget(InfoLabel);
    layout->addWidget(probar);
    resize(320, 100);
}

TfrmRcv::~TfrmRcv() = default;

void TfrmRcv::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!started_) {
        started_ = true;
        QTimer::singleShot(0, this, &TfrmRcv::Start);
    }
}

void TfrmRcv::Start()
{
    pop3_ = std::make_unique<TXPop3>();
    pop3_->Host = account_.Host;
    pop3_->Port = account_.Port;
    pop3_->UserName = account_.User;
    pop3_->Password = account_.Password;
    pop3_->AutoLogin = false;
    pop3_->SaveAttachments = false;
    const QString folder = MailFolder(files_.DataDir);
    QDir().mkpath(folder);
    pop3_->SetSaveFolder(folder);
    pop3_->OnConnected = [this](TXPop3* pop3, int count) {
        InfoLabel->setText(QStringLiteral("Ok"));
        probar->setRange(0, std::max(count, 1));
        pop3->Download(0);
    };
    pop3_->OnMessageEnd = [this](TXPop3* pop3, const QString& from, const QString&, const QString&, const QString&,
                                 const QStringList&) {
        received_.append({SenderAddress(from), pop3->SaveFolder() + pop3->MessageFile});
        probar->setValue(int(received_.size()));
    };
    pop3_->OnDownloaded = [this](TXPop3* pop3) {
        MergeReceived();
        if (failed_)
            return Finish(false);
        pop3->DeleteMessages(0);
    };
    pop3_->OnDeleted = [](TXPop3* pop3) { pop3->Quit(); };
    pop3_->OnQuit = [this](TXPop3*) { Finish(true); };
    pop3_->OnError = [this](TXPop3*, const QString& error) {
        // What arrived before the failure is merged; nothing is deleted.
        error_ = error;
        MergeReceived();
        Finish(false);
    };
    InfoLabel->setText(QStringLiteral("Started..."));
    try {
        pop3_->Connect();
    } catch (const Exception& error) {
        error_ = error.Message();
        Finish(false);
    }
}

void TfrmRcv::MergeReceived()
{
    for (const TReceived& message : std::as_const(received_)) {
        QFile file(message.File);
        if (!file.open(QIODevice::ReadOnly)) {
            failed_ = true;
            continue;
        }
        const QByteArray bytes = file.readAll();
        QStringList lines;
        for (const QByteArray& line : bytes.split('\n'))
            lines << LineText(line.endsWith('\r') ? line.chopped(1) : line);
        if (!MergeMailMessage(files_, MessageId(bytes), message.Sender, lines, merge_))
            failed_ = true;  // a write failed: the message stays on the server
    }
    received_.clear();
}

void TfrmRcv::Finish(bool ok)
{
    if (!ok) {
        failed_ = true;
        InfoLabel->setText(QStringLiteral("Failed"));
    }
    QTimer::singleShot(0, this, [this, ok] { done(ok ? QDialog::Accepted : QDialog::Rejected); });
}

} // namespace kbas
