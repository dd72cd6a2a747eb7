// "ugyvitel --seal-password": the sealed form of a password for command
// files. Scripts never hold a password in the clear; their "login" takes the
// text this prints, sealed under the key file of the user who runs it
// (ParamSecret.h), so it serves only where that key file is.
#pragma once

// Reads one line, the password, from standard input (without echo on a
// terminal) and prints its sealed text on standard output. The exit code of
// the program: 0, or 1 after the message that says why not.
int SealPasswordFromInput();
