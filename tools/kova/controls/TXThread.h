// KOVA's own worker base: the statistics and list runs, the leaving-user
// transfer, the work-time lists and printing run on it under the progress
// window "Feldolgozás" (TfrmKovaThread). It stands on the program's worker
// (position, action text and caption exchanged under its lock, Cancelled,
// Synchronize to the window thread, the object freed when the work ended)
// and differs in what a raised error leaves: the line "Error in thread. (%s)
// Aborted.". A descendant overrides Work and watches Terminated() there.
#pragma once

#include "base/containers/TXThread.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace kova {

class TfrmKovaThread;

class TXThread : public ::TXThread {
    Q_OBJECT
public:
    using TDoneEvent = std::function<void(TXThread* sender)>;

    // The done handler runs on the window thread once the work has ended;
    // the thread runs from start().
    explicit TXThread(TDoneEvent onDone = {});
    // Run under the progress window: its ThreadDone is the done handler and
    // its Execute starts the thread.
    explicit TXThread(TfrmKovaThread* progress);

    // The job's title: the progress window's caption and its bold line.
    QString Caption() const { return Title(); }
    void SetCaption(const QString& text);
    // Appends the format with each "%s" or "%d" in turn filled by the next
    // argument ("%%" is a "%").
    void AddMessageFmt(const QString& format, const QStringList& arguments = {});
    // True when Work ended by an exception; its line is the last message.
    bool Aborted() const { return raised_ || Failed(); }

protected:
    virtual void Work() = 0;

private:
    void DoWork() final;

    std::atomic<bool> raised_{false};
};

} // namespace kova
