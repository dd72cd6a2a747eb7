// "Feldolgozás": the modal progress window of KOVA's worker threads. Every
// 300 ms, while the program is the active application, it shows the job's
// caption, step and position (or, in step mode, moves the bar one step);
// "&Mégse", Esc and the close box stop the job. The window is hidden when
// it closes and reused for the next run by its owner.
//
// Execute returns only once the worker has ended, so that a caller may free
// what the job works on; a job that raised answers false and its lines show
// in one message window. A window freed with its owner while a job still
// runs stops the job and waits for its end first.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace kova {

class TXThread;

class TfrmKovaThread : public QDialog {
    Q_OBJECT
public:
    explicit TfrmKovaThread(QWidget* owner = nullptr);
    ~TfrmKovaThread() override;

    // Runs the thread (made with this window as its progress) under the
    // window; true when it ended by itself without an error.
    bool Execute(TXThread* thread);
    void SetStepMode(bool on) { stepMode_ = on; }
    bool StepMode() const { return stepMode_; }
    // Each changes its control only when the value differs from the shown one.
    void SetCaptionText(const QString& text);
    void SetActionText(const QString& text);
    void SetPosition(int value);
    // "Befejezés...", and the held job is asked to stop and forgotten.
    void CancelThread();
    // The done handler of the threads it runs (window thread).
    void ThreadDone(TXThread* thread);

    QLabel* lblCaption;
    QLabel* lblAction;
    QProgressBar* ProgressBar;
    QPushButton* btnCancel;
    QTimer* Timer;

public slots:
    // "&Mégse", Esc and the close box.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void TimerTimer();
    void StepIt();
    // Serves the window thread until the job last run has ended.
    void WaitForWorker();

    QPointer<TXThread> thread_;
    QPointer<TXThread> running_;
    QStringList messages_;
    bool aborted_ = false;
    bool stepMode_ = false;
};

} // namespace kova
