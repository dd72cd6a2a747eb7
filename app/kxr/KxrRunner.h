// The program's runner of command files: the dispatcher's script runner
// (AUTOEXEC.INI sections, "EXECUTE" entries) and the main window's command
// file of the command line go through RunScript. Sections of AUTOEXEC.INI
// run on a private interpreter; every other file on the global one, which
// the program's dialogs and messages cooperate with while it runs.
#pragma once

#include "app/kxr/TKxr.h"

#include <QObject>
#include <QPointer>

class TKxrRunner {
public:
    // owner owns the interpreters (the main window).
    TKxrRunner(TKxrServices services, QObject* owner);
    ~TKxrRunner();
    TKxrRunner(const TKxrRunner&) = delete;
    TKxrRunner& operator=(const TKxrRunner&) = delete;

    // Runs the file, or its section named by a menu code. An error of the
    // run is shown; with closeMainWhenStopped (the command line) the main
    // window then closes, as it does when the script stops by "abort" or "close".
    void RunScript(const QString& file, const QString& section, const QString& parameters, QWidget* context,
                   bool closeMainWhenStopped);
    // The global interpreter, made on first use.
    TKxr& Global();
    // After a company or year change: the interpreters' record files open
    // again in the new company and year.
    void ReleaseFiles();

private:
    TKxr& Interpreter(QPointer<TKxr>& slot);
    // autoexec: the private interpreter of AUTOEXEC.INI, with which the
    // program's dialogs and messages do not cooperate.
    void Run(TKxr& kxr, bool autoexec, const QString& file, const QString& section, const QString& parameters,
             QWidget* context, bool closeMainWhenStopped);

    TKxrServices services_;
    QObject* owner_;
    QPointer<TKxr> global_;
    QPointer<TKxr> autoexec_;
};
