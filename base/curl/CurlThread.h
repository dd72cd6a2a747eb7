// The worker thread a network connection over libcurl holds: its requests
// run there one after the other, so the owner's thread never waits on the
// network. libcurl's process-wide set-up is made once, before the first
// thread starts.
#pragma once

#include <functional>

class QObject;
class QThread;

class TCurlThread {
public:
    TCurlThread();
    // Stops without a last job when Stop was not called.
    ~TCurlThread();
    TCurlThread(const TCurlThread&) = delete;
    TCurlThread& operator=(const TCurlThread&) = delete;

    // Queues a job; the jobs run in the order posted.
    void Post(std::function<void()> job);
    // Runs `last` on the thread after the jobs posted before it (the session
    // closed, its password wiped there, where the session lives), then ends
    // the thread and waits for it.
    void Stop(std::function<void()> last);

private:
    QThread* thread_;
    QObject* context_;  // lives on thread_
};
