/*
 * Runs the work of an exchange in a worker thread under a progress window and brings its messages
 * back. The work sees the thread only through the hooks; what it told passes from the thread to
 * the window and from there to the caller of RunExchange.
 */
#include "app/designedlists/DesignExchangeRun.h"

#include "base/containers/TXThread.h"
#include "base/containers/TfrmThread.h"


namespace designedlists {

namespace {

class TExchangeThread : public TXThread {
public:
    explicit TExchangeThread(TExchangeWork work) : work_(std::move(work)) {}

protected:
    void DoWork() override
    {
        TExchangeHooks hooks;
        hooks.OnWindowThread = [](const std::function<void()>& fn) { Synchronize(fn); };
        hooks.Stopped = [this] { return Terminated(); };
        hooks.Progress = [this](int percent, const QString& action) {
            Position = percent;
            // An empty action moves the percentage and leaves the last text standing.
            if (!action.isEmpty())
                SetActionText(action);
        };
        QStringList messages;
        try {
            work_(hooks, messages);
        } catch (...) {
            // Handed over before the exception goes on, so what the work told up to its failure is
            // kept.
            for (const QString& message : messages)
                AddMessage(message);
            throw;
        }
        for (const QString& message : messages)
            AddMessage(message);
    }

private:
    TExchangeWork work_;
};

} // namespace

void OnWindowThread(const std::function<void()>& fn)
{
    TXThread::Synchronize(fn);
}

bool RunExchange(const QString& title, const TExchangeWork& work, QStringList& messages)
{
    TfrmThread progress;
    progress.SetTitle(title);
    progress.SetMax(100);
    // A cancelled worker may still be between two lists.
    const bool completed = progress.ExecuteToEnd(new TExchangeThread(work));
    messages = progress.CollectedMessages();
    return completed;
}

} // namespace designedlists
