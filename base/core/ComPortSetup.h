// The bar-code reader's serial line from the SYSTEM settings.
#pragma once

class TCommPortDriver;

// "vonalread" (port 1-4), "vonaldata" (7 or 8), "vonalpar" (E, M, N, O or
// S) and "vonalstop" ("1", "1.5" or "1,5", "2") set the driver, a value out
// of range leaving its own; then the polling delay of 500 ms and the port
// opened: false when it cannot be. Port n is the device the machine's
// registry names under "HARDWARE\DEVICEMAP\SERIALCOMM" as "COMn", else
// the n-th serial device.
bool SetupComPort(TCommPortDriver& driver);
