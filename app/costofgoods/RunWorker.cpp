/*
 * Runs a worker under its progress form and keeps serving window events until the thread has
 * ended.
 */
#include "app/costofgoods/RunWorker.h"

#include "base/containers/TXThread.h"
#include "base/containers/TfrmThread.h"

#include <QCoreApplication>
#include <QPointer>

namespace costofgoods {

bool RunWorker(TfrmThread& progress, TXThread* worker)
{
    // The worker frees itself once it has finished.
    QPointer<TXThread> running = worker;
    const bool completed = progress.Execute(worker);
    // The QPointer turns null when the worker deletes itself, so either condition ends the wait.
    while (running && !running->isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return completed;
}

} // namespace costofgoods
