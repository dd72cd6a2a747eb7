// What every pick list and the window that opens it agree on: how the list
// was left (the exit code) and when the code is set. The list form installs
// a TPickListProtocol over the list's exit code; the calling window, when it
// is activated again, takes the choice with TakePickListChoice.
#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>

class QWidget;

enum TPickListExitCode : uint8_t {
    plNone = 0,           // not left yet
    plChosen = 1,         // chosen with the OK button
    plClosed = 2,         // closed without a choice
    plLeft = 3,           // left for another window without a choice
    plChosenByClick = 4,  // chosen by double-click
};

// True when the code tells of a choice (1 or 4); the code is then reset to
// 0, so that the choice is taken once.
bool TakePickListChoice(uint8_t& exitCode);

class TPickListProtocol : public QObject {
    Q_OBJECT
public:
    // exitCode reaches the list's code; focusTarget (the list's grid) gets
    // the focus on activation when it is shown (a list on a page of a page
    // control only while its page is up). With keepEditingFlag the shared
    // flag of the data-entry controls is saved and cleared while the form is
    // active and put back afterwards, so the calling window's state stays.
    // The form's class declares Q_OBJECT: once its destructor has run, the
    // protocol leaves the exit code alone.
    TPickListProtocol(QWidget* form, std::function<uint8_t&()> exitCode, QWidget* focusTarget,
                      bool keepEditingFlag = false);
    // A form destroyed while active puts the shared flag back as well.
    ~TPickListProtocol() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* form_;
    std::function<uint8_t&()> exitCode_;
    QPointer<QWidget> focusTarget_;
    bool keepEditingFlag_;
    bool savedEditing_ = false;
    bool active_ = false;
    // The class of the form that made the protocol: the form is that class
    // (or one below it) until its destructor runs.
    const QMetaObject* formClass_;
};
