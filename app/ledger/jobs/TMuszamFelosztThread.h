// The cost split's run as a worker: it opens its own tables on its thread
// and only reads them, and hands its figures to the window at the end (the
// window writes the sheet). With "Listázás háttérben" off it does nothing
// and leaves the code 255: the window runs the same work on its own thread.
#pragma once

#include "app/ledger/jobs/CostSplit.h"
#include "base/containers/TXThread.h"

#include <atomic>
#include <optional>

namespace ledger::jobs {

enum TCostSplitRunCode : int { RunEnded = 0, RunClosing = 2, RunOnWindowThread = 255 };

class TMuszamFelosztThread : public TXThread {
    Q_OBJECT
public:
    TMuszamFelosztThread(TCostSplitPlan plan, bool background, TThreadEvent onDone);

    // Read after the done handler is called; empty when stopped.
    std::optional<TCostSplitResult> Result;
    std::atomic<int> Code{RunEnded};
    std::atomic<bool> StopAsked{false};

protected:
    void DoWork() override;

private:
    TCostSplitPlan plan_;
    bool background_;
};

} // namespace ledger::jobs
