// The installation's number: a 32-bit number the stores made here carry in
// their header, so that a store tells which installation made it. Made once,
// the first time it is asked for, and kept with the machine's start settings
// (StartupMachineStoreFile); every later call gives the same number.
#pragma once

#include <cstdint>

int32_t InstallationNo();
