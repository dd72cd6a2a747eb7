#include "base/sfs/dialogs/SFSDialogs.h"

#include "base/controls/LlFormPlacement.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/ll/TllProcessBar.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

TfrmSFSOpen::TfrmSFSOpen(const QString& fileName, TSFSRetryAttempt attempt, QWidget* parent)
    : QDialog(parent), attempt_(std::move(attempt))
{
    setObjectName(QStringLiteral("frmSFSOpen"));
    setWindowTitle(Tr(QStringLiteral("rsSFSOpenCaption=Fájl megnyitás")));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(Tr(QStringLiteral("rsSFSOpenWaiting=A fájlt egy másik munkahely használja, várakozás:")), this);
    auto* name = new QLabel(fileName, this);
    Bar = new TllProcessBar(this);
    Bar->setObjectName(QStringLiteral("Bar"));
    layout->addWidget(text);
    layout->addWidget(name);
    layout->addWidget(Bar);
    OpenTimer = new QTimer(this);
    OpenTimer->setObjectName(QStringLiteral("OpenTimer"));
    OpenTimer->setInterval(kSFSRetryIntervalMs);
    OpenTimer->setTimerType(Qt::PreciseTimer);
    connect(OpenTimer, &QTimer::timeout, this, &TfrmSFSOpen::OpenTimerTimer);
    LlLoadFormPlacement(this, false, nullptr, 0, 0);
}

TfrmSFSOpen::~TfrmSFSOpen()
{
    LlSaveFormPlacement(this, false, nullptr, 0, 0);
}

void TfrmSFSOpen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Bar->SetStepping(true);
    Bar->SetAutoStep(true);
    OpenTimer->start();
}

void TfrmSFSOpen::OpenTimerTimer()
{
    ++counter_;
    file_ = attempt_();
    if (file_) {
        OpenTimer->stop();
        accept();
    } else if (counter_ >= kSFSRetryAttempts) {
        OpenTimer->stop();
        done(QDialog::Rejected);
    }
}

bool TfrmSFSOpen::MayClose() const
{
    return file_ != nullptr || counter_ >= kSFSRetryAttempts;
}

void TfrmSFSOpen::closeEvent(QCloseEvent* event)
{
    if (MayClose())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void TfrmSFSOpen::reject()
{
    if (MayClose())
        QDialog::reject();
}

TfrmSFSCopy::TfrmSFSCopy(TSFSCopyThread& thread, const QString& caption, QWidget* parent)
    : QDialog(parent), thread_(thread)
{
    setObjectName(QStringLiteral("frmSFSCopy"));
    setWindowTitle(Tr(QStringLiteral("rsSFSCopyCaption=Másolás")));
    auto* layout = new QVBoxLayout(this);
    lbFirst = new QLabel(Tr(QStringLiteral("rsSFSCopyFirst=Másolás folyamatban, kérem várjon...")), this);
    lbSecond = new QLabel(caption.isEmpty() ? QString() : caption, this);
    Bar = new TllProcessBar(this);
    Bar->setObjectName(QStringLiteral("Bar"));
    Bar->SetStepping(false);
    Bar->SetMax(thread.Count());
    layout->addWidget(lbFirst);
    layout->addWidget(lbSecond);
    layout->addWidget(Bar);
    if (!caption.isEmpty())
        setMinimumWidth(std::max(300, lbSecond->sizeHint().width() + layout->contentsMargins().left()));
    connect(&thread, &TSFSCopyThread::Progress, this, [this](qint64 done) { Bar->SetPosition(done); });
    connect(&thread, &QThread::finished, this, &TfrmSFSCopy::ThreadTerminate);
}

void TfrmSFSCopy::ThreadTerminate()
{
    Bar->SetPosition(Bar->Max());
    accept();
}

void TfrmSFSCopy::closeEvent(QCloseEvent* event)
{
    if (thread_.isRunning())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TfrmSFSCopy::reject()
{
    if (!thread_.isRunning())
        QDialog::reject();
}

void InstallSFSDialogs()
{
    SetSFSRetryRunner([](const QString& fileName, const TSFSRetryAttempt& attempt) {
        TfrmSFSOpen dialog(fileName, attempt);
        ShowModalScripted(&dialog);
        return dialog.TakeFile();
    });
    SetSFSCopyRunner([](TSFSCopyThread& thread, const QString& caption) {
        TfrmSFSCopy dialog(thread, caption);
        thread.start();
        const bool ended = ShowModalScripted(&dialog) == QDialog::Accepted;
        thread.wait();
        return ended;
    });
}
