// Loads the system parameters (Sysr) from the SYSTEM parameter file of the
// data folder: presets first, then every key the file holds.
#pragma once

class TSysr;

// Does nothing without a data folder. A missing SYSTEM file raises
// EBorvikaException "Az állomány nem található (2) <file>".
void LoadSystemParameters(TSysr& sysr);
