// The demo installation that ./run.sh starts the program on: one company
// with the current business year, made by the new-company code.
#pragma once

// Arguments: root folder, data dictionary file, templates folder. Makes
// what is missing and prints the folders; the exit code of the program.
int MakeDemoInstallation(int argc, char** argv);
