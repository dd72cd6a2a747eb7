// The modal show of the program's dialogs that lets a running command file
// drive them: while the program's script interpreter runs, a dialog is shown
// without a modal loop of its own and the script goes on line by line, so
// the lines after the one that opened the dialog fill and confirm it.
#pragma once

class QDialog;
class QString;
class QWidget;

// What the running interpreter offers the dialogs; the interpreter installs
// itself for the time of a run (only the program's global interpreter does).
class TScriptStepper {
public:
    virtual ~TScriptStepper() = default;
    // True while the run has lines left to step.
    virtual bool CanStep() const = 0;
    // True while a program message or an error of a stepped line waits to
    // reach the statement that opened the dialog: stepping stops.
    virtual bool Interrupted() const = 0;
    // True once the run was told to end ("abort", "close"): the dialogs it
    // steps end without a result, and none waits for the user until it has.
    virtual bool Stopping() const = 0;
    // Runs the next line of the run.
    virtual void StepLine() = 0;
    // True while a program message would reach the script instead of the user.
    virtual bool TakesMessages() const = 0;
    // The text of a program message: the script reports it as its error.
    virtual void PostMessageText(const QString& text) = 0;
};

// Installs the stepper (not owned); nullptr removes it.
void SetScriptStepper(TScriptStepper* stepper);
TScriptStepper* ScriptStepper();

// The dialog's exec() when no script runs. While one runs: the dialog is
// shown and the script is stepped while the dialog is visible, has no
// result and the run is not interrupted; a dialog the script leaves open
// when its lines run out waits for the user as a modal one. An interrupted
// or stopping run, or an end asked by EndSteppedModals, closes the dialog
// without a result. Returns the dialog's result.
int ShowModalScripted(QDialog* dialog);
// The same for a window that is no dialog (a dialog goes to the one above):
// shown application-modal, it holds the caller until it hides or goes.
// While a script runs, the script steps while the window is visible; an
// interrupted or stopping run closes it; a window the script leaves open
// waits for the user.
void ShowModalScripted(QWidget* window);

// The modals being stepped now, counted from the outermost: the line that
// opened the modal at position n ran at stepping depth n.
int SteppedModalCount();
// The position of the outermost stepped modal that is the window or lies
// in it; -1 when none does.
int OutermostSteppedModalIn(const QWidget* window);
// Ends the stepped modals from that position on, innermost first, each as
// soon as the line stepped in it returns; the code that opened them goes on
// as after a dialog closed without a result.
void EndSteppedModals(int from);
