/*
 * Runs one worker job under a modal progress window. Execute stores the job and enters the modal
 * loop, showEvent starts it, timer ticks copy its state onto the controls, and ThreadDone or
 * reject closes the window. Two guarded pointers follow the job: thread_ is dropped as soon as the
 * job is done or cancelled, while running_ stays set so that WaitForWorker can still wait for the
 * real end of the thread.
 */
#include "tools/kova/controls/TfrmKovaThread.h"

#include "base/containers/ButtonRow.h"
#include "base/containers/SmallDialogs.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/controls/TXThread.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/helpers/KovaRegistry.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kova {

namespace {
constexpr int KovaThreadTickMs = 300;
}

TfrmKovaThread::TfrmKovaThread(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmKovaThread"));
    setWindowTitle(QStringLiteral("Feldolgozás"));
    lblCaption = new QLabel(QStringLiteral("Adatok inicializálása..."), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont bold = lblCaption->font();
    bold.setBold(true);
    lblCaption->setFont(bold);
    QPalette highlighted = lblCaption->palette();
    // Taken from the palette and not a fixed colour, so the caption suits the colour scheme in
    // force when the window is made.
    highlighted.setColor(QPalette::WindowText, highlighted.color(QPalette::Highlight));
    lblCaption->setPalette(highlighted);
    lblAction = new QLabel(this);
    lblAction->setObjectName(QStringLiteral("lblAction"));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    btnCancel = new QPushButton(QStringLiteral("&Mégse"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Push buttons in a QDialog are auto-default, so without this Enter could press the button and
    // cancel the job.
    btnCancel->setAutoDefault(false);
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    // Only the interval is set here; showEvent starts the timer, so a window that is not shown
    // does not poll.
    Timer->setInterval(KovaThreadTickMs);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption);
    layout->addWidget(lblAction);
    layout->addWidget(ProgressBar);
    auto* buttons = RightButtonRow({btnCancel});
    layout->addLayout(buttons);
    resize(360, 130);
    // Comes after the default size above, which would otherwise replace a loaded one.
    helpers::LoadKovaPlacement(this);

    connect(Timer, &QTimer::timeout, this, &TfrmKovaThread::TimerTimer);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmKovaThread::reject);
}

TfrmKovaThread::~TfrmKovaThread()
{
    // Freed with its owner while the job runs: the job may still reach what
    // the owner held, so it stops and ends before anything more goes.
    Timer->stop();
    if (thread_) {
        thread_->Cancel();
        // Cleared before the wait: a ThreadDone served during it then matches no held job and does
        // not call done on a window being destroyed.
        thread_ = nullptr;
    }
    WaitForWorker();
    // A destructor cannot raise: a place that cannot be written is only
    // lost, and said so in the log.
    try {
        helpers::SaveKovaPlacement(this);
    } catch (const kova::data::EKovaException& error) {
        qWarning("%s", qUtf8Printable(error.Message()));
    }
}

// The thread must not be null, as its caption is read at once. Lines and error mark of the
// previous run are cleared first, because the window is used again.
bool TfrmKovaThread::Execute(TXThread* thread)
{
    thread_ = thread;
    running_ = thread;
    messages_.clear();
    aborted_ = false;
    if (!thread->Caption().isEmpty())
        setWindowTitle(thread->Caption());
    // The owner may free this window inside the modal loop. The guarded pointer then turns null
    // and no member may be touched; the destructor has already waited for the job.
    const QPointer<TfrmKovaThread> self(this);
    const int result = ShowModalScripted(this);
    if (!self)
        return false;
    // Ended without the job's end (a command file's run stopping): the job stops too.
    if (thread_)
        CancelThread();
    // A closed window does not mean an ended thread: after a cancel the job is still finishing its
    // step.
    WaitForWorker();
    // Only ThreadDone sets this mark, so a cancelled job shows no lines and falls through to the
    // result test below.
    if (aborted_) {
        ShowMessageLines(messages_);
        return false;
    }
    return result == Accepted;
}

void TfrmKovaThread::WaitForWorker()
{
    if (!running_)
        return;
    // A thread frees itself only once it has run.
    if (!running_->isRunning() && !running_->isFinished()) {
        // Deleting it also clears the guarded pointers, so a later call finds nothing to wait for.
        delete running_.data();
        return;
    }
    // The job may hand calls to the window thread while it finishes its
    // step: they are served here, the user's input is not.
    QEventLoop loop;
    connect(running_.data(), &QThread::finished, &loop, &QEventLoop::quit);
    connect(running_.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    // Tested after connecting: if the thread ends in between, its quit is queued for this loop and
    // still arrives. Testing first could leave the loop waiting for a signal already gone.
    if (running_ && !running_->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    running_ = nullptr;
}

void TfrmKovaThread::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    SetActionText(QString());
    SetPosition(0);
    Timer->start();
    // A window can be shown again during a run, for instance when restored, so only a job that has
    // neither started nor ended is started.
    if (thread_ && !thread_->isRunning() && !thread_->isFinished())
        thread_->start();
}

void TfrmKovaThread::hideEvent(QHideEvent* event)
{
    Timer->stop();
    QDialog::hideEvent(event);
}

void TfrmKovaThread::TimerTimer()
{
    // While another application is active nothing changes.
    if (!QApplication::activeWindow())
        return;
    // After a cancel thread_ is null, so the closing text set by CancelThread is not overwritten
    // by the job's own.
    if (thread_) {
        SetCaptionText(thread_->Caption());
        SetActionText(thread_->ActionText());
        if (stepMode_)
            StepIt();
        else
            SetPosition(thread_->Position);
    } else if (stepMode_) {
        StepIt();
    }
}

void TfrmKovaThread::StepIt()
{
    // Past the maximum the bar starts again: with 0 to 100, value 100 gives 101 and so 0. One full
    // round takes 101 ticks, about 30 seconds.
    const int next = ProgressBar->value() + 1;
    ProgressBar->setValue(next > ProgressBar->maximum() ? ProgressBar->minimum() : next);
}

void TfrmKovaThread::SetCaptionText(const QString& text)
{
    if (lblCaption->text() != text)
        lblCaption->setText(text);
}

void TfrmKovaThread::SetActionText(const QString& text)
{
    if (lblAction->text() != text)
        lblAction->setText(text);
}

void TfrmKovaThread::SetPosition(int value)
{
    if (ProgressBar->value() != value)
        ProgressBar->setValue(value);
}

void TfrmKovaThread::reject()
{
    Timer->stop();
    // The job is let go before the window closes, so a done call still on its way no longer
    // matches and cannot turn the result into Accepted.
    CancelThread();
    QDialog::reject();
}

void TfrmKovaThread::CancelThread()
{
    SetActionText(QStringLiteral("Befejezés..."));
    if (thread_) {
        thread_->Cancel();
        setResult(Rejected);
        // Only the held pointer is forgotten; running_ still names the job for WaitForWorker.
        thread_ = nullptr;
    }
}

void TfrmKovaThread::ThreadDone(TXThread* thread)
{
    if (!thread || thread != thread_ || thread->Terminated() || thread->Cancelled())
        return;
    // Copied now, because the thread may have freed itself by the time Execute shows the lines.
    messages_ = thread->Messages();
    aborted_ = thread->Aborted();
    thread_ = nullptr;
    // Accepted is also the result of a job that raised; Execute tells the two apart by aborted_.
    done(Accepted);
}

} // namespace kova
