// The main program's start: the settings and parameter records, the splash
// picture, the main window and the manager window, and the event loop.
#pragma once

#include <QString>

#include <memory>

class TFoForm;
class TManagerForm;
class TProgramServices;

// The first start-up of the settings; false after the error box that shows
// what went wrong.
bool StartProgramSettings();

// Qt's own texts (the edit menus of the fields, the standard buttons) in
// Hungarian, from the translations installed with Qt; false without them.
bool InstallQtTranslations();

// What the program sets up right after the application object: Qt's texts in
// Hungarian, numbers and dates in the display locale, Qt's own file dialogs,
// menu bars reached by Alt alone.
void PrepareApplication();

// The program's windows: its services, the main window over them and the
// manager window over that, freed in the reverse order, so that the services
// outlive every window that calls them.
class TProgramWindows {
public:
    // Registers the program's functions and makes the windows; the manager
    // window only when the main window started.
    TProgramWindows();
    ~TProgramWindows();
    TProgramWindows(const TProgramWindows&) = delete;
    TProgramWindows& operator=(const TProgramWindows&) = delete;

    TFoForm& MainForm() const { return *mainForm_; }

private:
    std::unique_ptr<TProgramServices> services_;
    std::unique_ptr<TFoForm> mainForm_;
    std::unique_ptr<TManagerForm> manager_;
};

// The program's entry; its result is the process's exit code. An error of
// the start-up is shown in an error box and ends the program.
int RunMainProgram(int argc, char** argv);
