/*
 * Runs a worker thread under a modal form that polls it for its title, action text and position.
 * Execute binds the worker and enters the modal loop; showEvent starts it, and the loop ends
 * through ThreadDone and Finish or through the cancel button. thread_ is the worker the form still
 * listens to and is dropped on completion or cancel, while running_ goes on pointing to it, so the
 * form can tell whether it still runs.
 */
#include "base/containers/TfrmThread.h"

#include "base/containers/SmallDialogs.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TXThread.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/TRst.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int PollMilliseconds = 300;
constexpr int MinimalWidth = 400;
}

TfrmThread::TfrmThread(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmThread"));
    auto* layout = new QVBoxLayout(this);
    szh = new TBorvikaHeader(this);
    lbActionText = new QLabel(QStringLiteral("__"), this);
    Bar = new TProcessBar(this);
    btnCancel = new TBtnPardon(this);
    btnCancel->setText(QStringLiteral("&Pardon"));
    Timer = new QTimer(this);
    Timer->setInterval(PollMilliseconds);
    layout->addWidget(szh);
    layout->addWidget(lbActionText);
    layout->addWidget(Bar);
    layout->addWidget(btnCancel, 0, Qt::AlignHCenter);
    connect(Timer, &QTimer::timeout, this, &TfrmThread::TimerTimer);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmThread::btnCancelClick);
    resize(MinimalWidth, 160);
    LoadFormPlacement(this, nullptr, 0, false);
    SetTitle(Tr(QStringLiteral("rsFeldolgozas=Feldolgozás...")));
}

TfrmThread::~TfrmThread()
{
    SaveFormPlacement(this, nullptr, 0, false);
}

bool TfrmThread::WorkerRunning() const
{
    return running_ && running_->isRunning();
}

bool TfrmThread::Execute(TXThread* thread)
{
    if (autoTimer_)
        autoTimer_->start();
    thread_ = thread;
    running_ = thread;
    thread->ProgressForm = this;
    TXThread::CreateWithProgress(this, thread);
    failed_ = false;
    const int result = exec();
    // Lines appear after a normal end or a failure; a cancelled run leaves messages_ as showEvent
    // emptied it.
    if ((result == Accepted || failed_) && !messages_.isEmpty())
        ShowMessageLines(messages_);
    return result == Accepted && !failed_;
}

bool TfrmThread::ExecuteToEnd(TXThread* thread)
{
    // The worker frees itself once it has finished.
    QPointer<TXThread> running = thread;
    const bool completed = Execute(thread);
    while (running && !running->isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return completed;
}

void TfrmThread::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    SetActionText(QString());
    SetPosition(0);
    messages_.clear();
    szh->StartAnimation();
    if (pollOnShow_)
        Timer->start();
    // A second show of the form must not start the same worker again; QThread would run a finished
    // thread once more.
    if (thread_ && !thread_->isRunning() && !thread_->isFinished())
        thread_->start();
}

void TfrmThread::TimerTimer()
{
    if (OnPoll) {
        OnPoll(this);
        return;
    }
    if (!thread_)
        return;
    if (!thread_->Title().isEmpty())
        SetTitle(thread_->Title());
    SetActionText(thread_->ActionText());
    SetPosition(thread_->Position);
}

void TfrmThread::ThreadDone(TXThread* thread)
{
    // A cancelled worker may still report its end after the form has closed; CancelThread has
    // emptied thread_ by then, so the report no longer matches.
    if (!thread || thread != thread_ || thread->Terminated() || thread->Cancelled())
        return;
    messages_ = thread->Messages();
    failed_ = thread->Failed();
    thread_ = nullptr;
    Finish();
}

void TfrmThread::Finish()
{
    StopTimers();
    szh->StopAnimation();
    if (failed_)
        done(Rejected);
    else
        done(Accepted);
}

void TfrmThread::StopTimers()
{
    Timer->stop();
    if (autoTimer_)
        autoTimer_->stop();
}

void TfrmThread::btnCancelClick()
{
    StopTimers();
    // A set OnCancel takes the place of CancelThread, so telling the worker to stop is then up to
    // that handler; the form closes either way without waiting.
    if (OnCancel)
        OnCancel(this);
    else
        CancelThread();
    done(Rejected);
}

void TfrmThread::CancelThread()
{
    SetActionText(Tr(QStringLiteral("rsFinalization=Befejezés...")));
    if (thread_) {
        thread_->Cancel();
        thread_ = nullptr;
    }
}

void TfrmThread::SetTitle(const QString& text)
{
    setWindowTitle(text);
    szh->SetTitle(text);
    const int screenWidth = screen() ? screen()->availableGeometry().width() : MinimalWidth;
    // A title 520 wide on a 1920 screen gives 520, one of 300 gives 400 and one of 2500 gives
    // 1920; a screen narrower than 400 wins over the minimum.
    resize(qMin(qMax(MinimalWidth, szh->GetTitleWidth()), screenWidth), height());
}

void TfrmThread::SetActionText(const QString& text)
{
    if (text == shownAction_)
        return;
    shownAction_ = text;
    lbActionText->setText(text);
}

void TfrmThread::SetPosition(int position)
{
    // The poll brings the same value many times, and just a change reaches the bar. The -1 at the
    // start lets the first 0 through.
    if (position == shownPosition_)
        return;
    shownPosition_ = position;
    Bar->SetPosition(position);
}

void TfrmThread::SetMax(int max) { Bar->SetMax(max); }
void TfrmThread::SetStepping(bool stepping) { Bar->SetStepping(stepping); }
void TfrmThread::StepIt() { Bar->StepIt(); }

void TfrmThread::SetAutoTimer(int seconds)
{
    if (autoTimer_)
        return;
    // Prepared here but started by Execute, so it has to be set before that call. Its timeout
    // clicks the button and so stops the run the way a user would.
    autoTimer_ = new QTimer(this);
    autoTimer_->setSingleShot(true);
    autoTimer_->setInterval(seconds * 1000);
    connect(autoTimer_, &QTimer::timeout, btnCancel, &QPushButton::click);
}

void TfrmThread::closeEvent(QCloseEvent* event)
{
    StopTimers();
    szh->StopAnimation();
    QDialog::closeEvent(event);
}

// A form released while its worker still runs waits for the worker's end.
bool TfrmThread::event(QEvent* event)
{
    // deleteLater arrives as this event. Holding it back while the worker runs keeps the worker's
    // ProgressForm valid; the finished signal then asks for the deletion again, and the unique
    // connection keeps repeated requests to one. A plain delete would bypass this wait.
    if (event->type() == QEvent::DeferredDelete && WorkerRunning()) {
        hide();
        connect(running_.data(), &QThread::finished, this, &QObject::deleteLater, Qt::UniqueConnection);
        event->ignore();
        return true;
    }
    return QDialog::event(event);
}
