// The modal progress form of a worker thread: a title, an action text, a
// progress bar and "&Pardon" to stop. When the worker ends normally the form
// closes with OK and shows the collected lines in the message window; a
// failed worker's error is shown the same way and Execute answers false.
// Release it with deleteLater(): while its worker still runs it stays alive,
// hidden, until the worker ends.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <functional>

class QLabel;
class QTimer;
class TBorvikaHeader;
class TBtnPardon;
class TProcessBar;
class TXThread;

class TfrmThread : public QDialog {
    Q_OBJECT
public:
    explicit TfrmThread(QWidget* parent = nullptr);
    ~TfrmThread() override;

    // Runs the thread under the form; true when it ended normally.
    bool Execute(TXThread* thread);
    // Execute, returning only once the worker has ended: one stopped by
    // "&Pardon" may still be finishing its step and hand a call to the window
    // thread, which keeps serving it (a plain wait() there would hang both).
    bool ExecuteToEnd(TXThread* thread);
    // The done handler: the worker ended (window thread).
    void ThreadDone(TXThread* thread);
    void Finish();
    void CancelThread();
    void SetTitle(const QString& text);
    void SetActionText(const QString& text);
    void SetPosition(int position);
    void SetMax(int max);
    void SetStepping(bool stepping);
    void StepIt();
    // Presses "&Pardon" by itself after this many seconds (the first call counts).
    void SetAutoTimer(int seconds);
    void SetPollOnShow(bool value) { pollOnShow_ = value; }

    std::function<void(TfrmThread*)> OnCancel;
    std::function<void(TfrmThread*)> OnPoll;

    TBorvikaHeader* szh;
    QLabel* lbActionText;
    TProcessBar* Bar;
    TBtnPardon* btnCancel;
    QTimer* Timer;

    QStringList CollectedMessages() const { return messages_; }
    bool WorkerRunning() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void TimerTimer();
    void btnCancelClick();
    void StopTimers();

    QPointer<TXThread> thread_;
    QPointer<TXThread> running_;
    QStringList messages_;
    QString shownAction_;
    int shownPosition_ = -1;
    bool pollOnShow_ = true;
    bool failed_ = false;
    QTimer* autoTimer_ = nullptr;
};
