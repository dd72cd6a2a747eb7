// Answers the standard message boxes in tests: records every box shown
// (caption, text, buttons) and answers from a queue of modal results, or with
// the box's default button when the queue is empty. It also stands in for
// the program's end in service mode and records every event-log entry, so a
// test sees what service mode logged without a syslog or an ended process.
// Installed while it lives.
#pragma once

#include "base/core/TPrfStdDialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

class TMessageBoxAnswerer : public TMessagePresenter {
public:
    struct TShownBox {
        QString Caption;
        QString Text;
        TMsgDlgType Type = mtCustom;
        QStringList ButtonCaptions;  // in the box's order
        QString DefaultButtonCaption;  // empty when no button has the focus
    };

    struct TLogEntry {
        QString Source;
        QString Text;
    };

    TMessageBoxAnswerer();
    ~TMessageBoxAnswerer() override;
    TMessageBoxAnswerer(const TMessageBoxAnswerer&) = delete;
    TMessageBoxAnswerer& operator=(const TMessageBoxAnswerer&) = delete;

    // The next box gets this modal result (mrYes, mrNo, mrOk, ...).
    void Answer(int modalResult);
    // The next folder choice gets this folder; without one the choice is cancelled.
    void AnswerFolder(const QString& folder);
    // A box that arrives while no answer is queued fails the test.
    void FailOnUnexpectedBoxes(bool fail = true) { failOnUnexpected_ = fail; }

    const std::vector<TShownBox>& Boxes() const { return boxes_; }
    const TShownBox& LastBox() const;
    const std::vector<TLogEntry>& LogEntries() const { return logEntries_; }
    int TerminateRequests() const { return terminateRequests_; }
    int Beeps() const { return beeps_; }

    int Show(const TMessageBoxRequest& request) override;
    bool SelectFolder(const QString& caption, const QString& root, QString& folder) override;
    void Beep() override { ++beeps_; }

private:
    std::vector<TShownBox> boxes_;
    std::deque<int> answers_;
    std::deque<QString> folders_;
    std::vector<TLogEntry> logEntries_;
    int terminateRequests_ = 0;
    int beeps_ = 0;
    bool failOnUnexpected_ = false;
};
