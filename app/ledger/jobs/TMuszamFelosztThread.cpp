/*
 * Runs the cost split on a worker thread with tables of its own, or, without the background
 * option, only sets a code that passes the work to the window.
 */
#include "app/ledger/jobs/TMuszamFelosztThread.h"

#include "base/tables/TTopMan.h"

namespace ledger::jobs {

TMuszamFelosztThread::TMuszamFelosztThread(TCostSplitPlan plan, bool background, TThreadEvent onDone)
    : TXThread(std::move(onDone)), plan_(std::move(plan)), background_(background)
{
}

void TMuszamFelosztThread::DoWork()
{
    if (!background_) {
        int expected = RunEnded;
        // Changes the code only from RunEnded, so a different one set earlier is kept.
        Code.compare_exchange_strong(expected, RunOnWindowThread);
        return;
    }
    TTopMan man; // this thread's own handles
    Result = RunCostSplit(man, plan_, [this] { return StopAsked.load(std::memory_order_relaxed); });
}

} // namespace ledger::jobs
