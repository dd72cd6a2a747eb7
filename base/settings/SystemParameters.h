// Loads the system parameters (Sysr) from the SYSTEM parameter file of the
// data folder: presets first, then every key the file holds.
#pragma once

#include <QString>

class TSysr;

// Does nothing without a data folder. A missing SYSTEM file raises
// EBorvikaException "Az állomány nem található (2) <file>".
void LoadSystemParameters(TSysr& sysr);

// The decimals to which VAT amounts in the currency are rounded, from the
// [AFAKEREK] section of the PARAM file; 0 without the file or a line for it.
int VatRoundingOfCurrency(const QString& currency);
