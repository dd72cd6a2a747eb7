// The two small windows of the document store: "Fájl megnyitás" waits for a
// file another workstation holds, "Másolás" shows a copy's progress while
// its worker thread runs. Neither can be closed by the user while it works.
#pragma once

#include "base/sfs/SFSCopy.h"
#include "base/sfs/SFSOpen.h"

#include <QDialog>

class QLabel;
class QTimer;
class TllProcessBar;

class TfrmSFSOpen : public QDialog {
    Q_OBJECT
public:
    TfrmSFSOpen(const QString& fileName, TSFSRetryAttempt attempt, QWidget* parent = nullptr);
    ~TfrmSFSOpen() override;

    // Escape and the close box do nothing while the window still tries.
    void reject() override;
    TSFSFile TakeFile() { return std::move(file_); }
    int Attempts() const { return counter_; }

    QTimer* OpenTimer;
    TllProcessBar* Bar;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OpenTimerTimer();
    bool MayClose() const;

    TSFSRetryAttempt attempt_;
    TSFSFile file_;
    int counter_ = 0;
};

class TfrmSFSCopy : public QDialog {
    Q_OBJECT
public:
    TfrmSFSCopy(TSFSCopyThread& thread, const QString& caption, QWidget* parent = nullptr);
    // Nothing while the copy runs.
    void reject() override;

    QLabel* lbFirst;
    QLabel* lbSecond;
    TllProcessBar* Bar;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ThreadTerminate();

    TSFSCopyThread& thread_;
};

// Makes the store's opens and copies use the two windows.
void InstallSFSDialogs();
