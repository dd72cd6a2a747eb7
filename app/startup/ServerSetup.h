// "ugyvitel --setup-server <administrator's connection> <database> <owner
// role> <workstation role>": makes an installation's database on the
// server with its two roles (engine/PgRoles.h) and says what it made.
#pragma once

// The exit code of the program: 0, or 1 after the message that says why
// not, 2 after the usage.
int SetUpServerFromArguments(int argc, char** argv);
