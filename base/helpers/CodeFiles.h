// Whether a file may run code in this program: a plug-in library, a command
// file run on its own (AUTOEXEC.INI) or a program started from the menu.
// Workstation users must write parts of a shared installation, so a file one
// of them could have planted or changed would run under everyone's account.
// A file passes when it and every folder above it up to the installation
// root are no links, belong to the owner of the root (or to the system's
// root user) and can be written by nobody else. The folders above the root
// do not count: a temporary folder open to all may hold an installation.
#pragma once

#include <QString>

// The message that refuses the file, naming it and why; empty when it may run.
QString CodeFileRefusal(const QString& path);

// The system program of that name (pdftoppm, soffice) that the program
// starts: the file the account's setting UGYVITEL_<NAME> names (UGYVITEL_SOFFICE),
// else the first of the system's program folders (/usr/local/bin, /usr/bin,
// /bin), as a menu's programs are kept to Program/. Never one found through
// PATH, which may name the working folder or one others write. Empty when
// there is none.
QString SystemProgram(const QString& name);
