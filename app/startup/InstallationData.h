// The installation data a new program folder gets beside its empty tables:
// the currency ISO codes (DEVIZA.DAT), the tax parameters of the
// account-assignment codes (Ado.HUN) and a few banks in BANKXX.BDT. The data
// lies in the source tree's data/installation folder; no part of the program
// writes it otherwise.
#pragma once

#include <QString>

// The folder the build names, ending in "/".
QString InstallationDataFolder();

// Copies the text files that the program folder lacks and fills an empty
// BANKXX.BDT from BANKXX.txt ("code|name" lines). A missing source file is
// skipped; a table that cannot be written raises EBorvikaException.
void InstallLedgerData(const QString& dataFolder, const QString& programDir);
