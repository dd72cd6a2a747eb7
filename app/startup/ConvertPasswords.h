// "ugyvitel --convert-passwords <root folder>": the passwords that the users
// file of an older version still holds as text, converted to hashes from the
// command line, for an installation whose supervisor cannot log in to reach
// the users editor. It asks for no login: on the embedded store whoever may
// write the installation's files is its supervisor.
#pragma once

// Converts the users file of the installation at rootFolder (its program
// folder "Program/") as the users editor does, and prints one line for each
// user converted and each user left without a password. The exit code of
// the program: 0, or 1 after the message that says why not (no users file,
// a file this user may not write), nothing changed.
int ConvertClearPasswordsOfInstallation(const char* rootFolder);
