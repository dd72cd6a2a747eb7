// The main program's start: the settings and parameter records, the splash
// picture, the main window and the manager window, and the event loop.
#pragma once

#include <QString>

// The first start-up of the settings; false after the error box that shows
// what went wrong.
bool StartProgramSettings();

// The program's entry; its result is the process's exit code. An error of
// the start-up is shown in an error box and ends the program.
int RunMainProgram(int argc, char** argv);
