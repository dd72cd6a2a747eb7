/*
 * Loads the article list from a zero-interval timer: each tick reads and adds a batch of articles,
 * then shows the rows. A failed read or Terminate ends the run through Finish.
 */
#include "app/picklists/articleinfo/TCikkInfoThread.h"

#include "app/picklists/articleinfo/TCikkInfo.h"

TCikkInfoThread::TCikkInfoThread(TCikkInfo& window, TDoneEvent onDone)
    : window_(window), onDone_(std::move(onDone))
{
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &TCikkInfoThread::Tick);
}

void TCikkInfoThread::Start()
{
    started_ = false;
    timer_.start();
}

void TCikkInfoThread::Terminate()
{
    if (Running())
        Finish(true);
}

void TCikkInfoThread::Tick()
{
    for (int n = 0; n < ArticlesPerTick; ++n) {
        const bool read = started_ ? window_.GetCikkNext() : window_.GetFirst();
        started_ = true;
        if (!read) {
            window_.ShowLoadedRows();
            Finish(false);
            return;
        }
        window_.LoadArticle();
    }
    window_.ShowLoadedRows();
}

void TCikkInfoThread::Finish(bool terminated)
{
    // Stopping first makes Running false inside the handler and turns a later Terminate into a
    // no-op.
    timer_.stop();
    if (onDone_)
        onDone_(terminated);
}
