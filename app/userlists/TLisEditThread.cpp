/*
 * Runs one user-list target on a worker thread and turns its outcome into the return value.
 */
#include "app/userlists/TLisEditThread.h"

TLisEditThread::TLisEditThread(userlists::TUserListRun& run, const userlists::TRunTarget& target,
                               std::atomic<int>& stopReason)
    : run_(run), target_(target), stopReason_(stopReason)
{
}

void TLisEditThread::DoWork()
{
    const bool finished = run_.Run(target_.CompanyDir, target_.Year, [this] { return stopReason_ != 0 || Terminated(); });
    // A stop through Terminated() alone leaves the reason at 0; max lifts it to 1, so 0 keeps
    // meaning finished.
    returnValue_ = finished ? 0 : std::max(1, stopReason_.load());
}
