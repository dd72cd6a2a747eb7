/*
 * Runs DoWork on a thread of its own or, through RunHere, on the calling one, with the same error
 * handling in Work. Texts shared with other threads are guarded by mutex_, and flags and position
 * are atomic. After the work come OnFinish, if nothing was thrown, and then OnDone. A started
 * worker deletes itself, and the living set lets AnyAtWork see it until then.
 */
#include "base/containers/TXThread.h"

#include "base/containers/TfrmThread.h"
#include "base/core/TRst.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QSet>

#include <exception>

namespace {

// The workers that exist, for AnyAtWork.
QMutex livingMutex;
QSet<const TXThread*> living;

} // namespace

TXThread::TXThread(TThreadEvent onDone, QObject* parent)
    : QThread(parent), OnDone(std::move(onDone))
{
    {
        const QMutexLocker lock(&livingMutex);
        living.insert(this);
    }
    // A finished worker frees itself (on the window thread, after its done handler).
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

TXThread* TXThread::CreateWithProgress(TfrmThread* form, TXThread* thread)
{
    // The guarded pointer turns null when the form is destroyed, so a worker that outlives its
    // form reports to nobody.
    thread->OnDone = [form = QPointer<TfrmThread>(form)](TXThread* sender) {
        if (form)
            form->ThreadDone(sender);
    };
    return thread;
}

TXThread::~TXThread()
{
    wait();
    const QMutexLocker lock(&livingMutex);
    living.remove(this);
}

bool TXThread::AnyAtWork()
{
    const QMutexLocker lock(&livingMutex);
    // A finished worker still counts, because its done handler may be waiting in the queue until
    // the object is freed. One created but not started doesn't count.
    for (const TXThread* thread : living)
        if (thread->isRunning() || thread->isFinished())
            return true;
    return false;
}

QString TXThread::ActionText() const
{
    QMutexLocker lock(&mutex_);
    return actionText_;
}

void TXThread::SetActionText(const QString& text)
{
    QMutexLocker lock(&mutex_);
    actionText_ = text.left(255);
}

QString TXThread::Title() const
{
    QMutexLocker lock(&mutex_);
    return title_;
}

void TXThread::SetTitle(const QString& text)
{
    QMutexLocker lock(&mutex_);
    title_ = text;
}

void TXThread::Cancel()
{
    // The request has no effect on a thread that isn't running, while cancelled_ is set in either
    // case.
    requestInterruption();
    cancelled_ = true;
}

void TXThread::AddMessage(const QString& text)
{
    QMutexLocker lock(&mutex_);
    messages_ << text;
}

QStringList TXThread::Messages() const
{
    QMutexLocker lock(&mutex_);
    return messages_;
}

void TXThread::Synchronize(const std::function<void()>& fn)
{
    // A blocking queued call to the current thread would wait for itself forever, hence the direct
    // call.
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        fn();
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), fn, Qt::BlockingQueuedConnection);
}

void TXThread::Work()
{
    SetActionText(QStringLiteral("Előkészítés..."));
    try {
        DoWork();
        // Also reached when DoWork returned early because of Cancel, so a handler that cares must
        // check Cancelled().
        if (OnFinish)
            Synchronize([this] { OnFinish(this); });
    } catch (const std::exception& e) {
        // Shown with the other lines, and the run counts as failed.
        const QString text = QString::fromUtf8(e.what());
        AddMessage(Tr(QStringLiteral("rsErrorInThread=Hiba történt a művelet végzése közben (%s)"))
                       .replace(QStringLiteral("%s"), text));
        failed_ = true;
    }
}

void TXThread::run()
{
    Work();
    // The done handler is queued before the finished signal, so it runs
    // before the thread object is freed.
    if (OnDone)
        QMetaObject::invokeMethod(QCoreApplication::instance(), [this] { OnDone(this); }, Qt::QueuedConnection);
}

// No thread is started, so finished isn't emitted and the object isn't deleted by it; OnDone runs
// before this returns.
void TXThread::RunHere()
{
    Work();
    if (OnDone)
        OnDone(this);
}
