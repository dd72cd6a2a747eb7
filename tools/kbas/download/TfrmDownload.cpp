/*
 * Fetches one address into one file while a modal dialog is up. Execute resets the state and
 * starts the request, Arrived writes each block, and Finished judges the result, closes the file
 * and ends the dialog. Pardon and Fail only record why the download stops and abort the request,
 * so the dialog still closes through Finished. The first error recorded in error_ is the one
 * shown.
 */
#include "tools/kbas/download/TfrmDownload.h"

#include "tools/kbas/download/KbaPackage.h"

#include "base/containers/TProcessBar.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kbas {

namespace {

// The proxies the system's settings name for each request.
class TSystemProxies final : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        return systemProxyForQuery(query);
    }
};

QString CountText(qint64 bytes)
{
    return QString::number(bytes) + QStringLiteral(" byte letöltve");
}

} // namespace

TfrmDownload::TfrmDownload(const QString& address, const QString& fileName, QWidget* owner)
    : QDialog(owner), address_(address), fileName_(fileName), network_(new QNetworkAccessManager(this))
{
    setObjectName(QStringLiteral("frmDownload"));
    setWindowTitle(QStringLiteral("Letöltés"));
    // The manager takes ownership of the factory.
    network_->setProxyFactory(new TSystemProxies);
    Bar = new TProcessBar(this);
    Bar->setObjectName(QStringLiteral("Bar"));
    lbSize = new QLabel(CountText(0), this);
    lbSize->setObjectName(QStringLiteral("lbSize"));
    btnPardon = new QPushButton(QStringLiteral("&Pardon"), this);
    btnPardon->setObjectName(QStringLiteral("btnPardon"));
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(300);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Bar);
    auto* row = new QHBoxLayout;
    row->addWidget(lbSize, 1);
    row->addWidget(btnPardon);
    layout->addLayout(row);
    resize(360, sizeHint().height());
    connect(btnPardon, &QPushButton::clicked, this, &TfrmDownload::Pardon);
    // The bar only steps to show activity and tells no share done; the label follows received_ at
    // the timer's pace, not at each block.
    connect(Timer, &QTimer::timeout, this, [this] {
        Bar->StepIt();
        lbSize->setText(CountText(received_));
    });
}

TfrmDownload::~TfrmDownload() = default;

bool TfrmDownload::Execute()
{
    // The dialog is reused, so whatever an earlier run left must be cleared before the new
    // request.
    Bar->Reset();
    lbSize->setText(CountText(0));
    cancel_ = false;
    error_.clear();
    received_ = 0;
    file_.setFileName(fileName_);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        PrfStd().MessageBox(QStringLiteral("Nem nyitható meg az állomány: %1").arg(fileName_), mtError, mbOK, 0);
        return false;
    }
    QNetworkRequest request{QUrl(address_)};
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Kbas"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    reply_ = network_->get(request);
    connect(reply_, &QNetworkReply::readyRead, this, [this] { Arrived(reply_); });
    connect(reply_, &QNetworkReply::finished, this, &TfrmDownload::Finished);
    Timer->start();
    return ShowModalScripted(this) == QDialog::Accepted;
}

void TfrmDownload::reject()
{
    // Escape is "&Pardon": the dialog closes when the request has ended.
    if (reply_)
        Pardon();
    else
        QDialog::reject();
}

void TfrmDownload::Pardon()
{
    // Set before abort, which can emit finished before it returns: Finished must already see the
    // cancellation, or it would report the abort as a bad address.
    cancel_ = true;
    if (reply_)
        reply_->abort();
}

void TfrmDownload::Arrived(QNetworkReply* reply)
{
    // Read even when the status is wrong, so that an unwanted body does not pile up in the reply.
    const QByteArray block = reply->readAll();
    // Another status's body is not kept; the answer ends by itself.
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
        if (error_.isEmpty())
            error_ = QStringLiteral("Hibás cím: %1").arg(address_);
        return;
    }
    // Tested before writing, so the file never grows past the limit. With 268435000 bytes
    // received, a block of 456 just reaches 268435456 and is kept; one of 457 fails.
    if (received_ + block.size() > kPackageByteLimit)
        return Fail(reply, QStringLiteral("A letöltött csomag túl nagy: %1").arg(address_));
    if (file_.write(block) != block.size())
        return Fail(reply, QStringLiteral("Nem nyitható meg az állomány: %1").arg(fileName_));
    received_ += block.size();
}

void TfrmDownload::Fail(QNetworkReply* reply, const QString& error)
{
    // Stored before abort for the same reason as cancel_ in Pardon.
    if (error_.isEmpty())
        error_ = error;
    // When Finished calls Arrived for the last bytes, the reply has already ended and there is
    // nothing to abort.
    if (reply->isRunning())
        reply->abort();
}

void TfrmDownload::Finished()
{
    QNetworkReply* reply = reply_;
    if (!reply)
        return;
    // Cleared first, so a repeated call returns at once and reject can close the dialog directly.
    // The reply is deleted later because its own signal, or its abort, may still be on the call
    // stack.
    reply_ = nullptr;
    reply->deleteLater();
    // Bytes that no readyRead delivered are taken now, before the file closes; this can still set
    // error_.
    if (error_.isEmpty() && !cancel_ && reply->bytesAvailable() > 0)
        Arrived(reply);
    if (error_.isEmpty() && !cancel_) {
        // The proxy errors form one unbroken range in Qt's enumeration and get a message about the
        // network settings; any other error, or a status other than 200, blames the address.
        const QNetworkReply::NetworkError error = reply->error();
        if (error >= QNetworkReply::ProxyConnectionRefusedError && error <= QNetworkReply::UnknownProxyError)
            error_ = QStringLiteral("Sikertelen wininet hívás. Ellenôrizze a hálózati beállításokat.");
        else if (error != QNetworkReply::NoError ||
                 reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
            error_ = QStringLiteral("Hibás cím: %1").arg(address_);
    }
    Timer->stop();
    lbSize->setText(CountText(received_));
    // Closed before done, so the buffered bytes are written out before the caller opens the
    // package.
    file_.close();
    if (!error_.isEmpty()) {
        PrfStd().MessageBox(error_, mtError, mbOK, 0);
        // An error ends like a cancellation, so Execute returns false for both.
        cancel_ = true;
    }
    done(cancel_ ? QDialog::Rejected : QDialog::Accepted);
}

} // namespace kbas
