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
