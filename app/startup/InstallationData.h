// The installation data a new program folder gets beside its empty tables:
// the currency ISO codes (DEVIZA.DAT), the tax parameters of the
// account-assignment codes (Ado.HUN) and the seed files of the shared
// tables (a few banks in BANKXX.BDT). The data lies in the source tree's
// data/installation folder; no part of the program writes it otherwise.
#pragma once

#include <QString>

struct TNewCompany;

// The folder the build names, ending in "/".
QString InstallationDataFolder();

// Copies the text files that the program folder lacks and, while BANKXX.BDT
// is empty, stores the folder's seed records (see DemoSeed.h). A missing
// source file is skipped; a table that cannot be written raises
// EBorvikaException.
void InstallLedgerData(const QString& dataFolder, const TNewCompany& request);
