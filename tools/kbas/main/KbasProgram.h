// The program KBAS01: the folder rule of its command line and its run.
#pragma once

#include <QDate>
#include <QStringList>

namespace kbas {

// Fills the program settings from the machine's "RootDir" (when no root is
// known yet) and the switches "/P:", "/S:", "/D:" and "/U:"; raises
// EBorvikaException for a year that is none. today: the system date when
// invalid.
void ApplyKbasFolders(const QStringList& arguments, QDate today = {});

// The program's window services: the hot keys and the form inspector's
// layout in the knowledge base's own store.
void InstallKbasWindowServices();

// The whole run: folders, the main window (login included), the event loop.
int RunKbas01(int argc, char** argv);

} // namespace kbas
