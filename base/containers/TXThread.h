// The worker thread of long single operations (postings, imports, exports,
// recalculations). A descendant overrides DoWork; the progress form polls
// Position, the action text and the title, and "&Pardon" asks the worker to
// stop (it looks at Terminated() and returns). Whatever touches windows runs
// on the window thread through Synchronize; run on the window thread itself,
// the same code makes direct calls.
#pragma once

#include <QMutex>
#include <QPointer>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>

class TfrmThread;

class TXThread : public QThread {
    Q_OBJECT
public:
    using TThreadEvent = std::function<void(TXThread* sender)>;

    // The done handler runs on the window thread when the work has ended.
    explicit TXThread(TThreadEvent onDone = {}, QObject* parent = nullptr);
    // Attached to the form: its ThreadDone is the done handler.
    static TXThread* CreateWithProgress(TfrmThread* form, TXThread* thread);
    ~TXThread() override;

    std::atomic<int> Position{0};
    QString ActionText() const;
    void SetActionText(const QString& text);
    QString Title() const;
    void SetTitle(const QString& text);
    bool Cancelled() const { return cancelled_; }
    // True when DoWork ended with an exception (its text is the last message).
    bool Failed() const { return failed_; }
    // Asks the worker to stop and marks it cancelled.
    void Cancel();
    bool Terminated() const { return isInterruptionRequested(); }

    void AddMessage(const QString& text);
    QStringList Messages() const;

    // Runs fn on the window thread and waits for it (a direct call there).
    static void Synchronize(const std::function<void()>& fn);
    // The whole run on the calling thread (the window thread's own variant).
    void RunHere();
    // True while a worker has been started and its done handler has not run
    // yet (its object not freed): a run of the program is under way.
    static bool AnyAtWork();

    TThreadEvent OnDone;
    // Runs on the window thread after the work ended without an exception.
    TThreadEvent OnFinish;
    QPointer<TfrmThread> ProgressForm;

protected:
    virtual void DoWork() = 0;
    void run() override;

private:
    void Work();

    mutable QMutex mutex_;
    QString actionText_;
    QString title_;
    QStringList messages_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> failed_{false};
};
