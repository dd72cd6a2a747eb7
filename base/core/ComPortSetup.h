// The bar-code reader's serial line from the system settings.
#pragma once

class TCommPortDriver;

// Sets the line from "vonalread" (the COM number, 1-4), "vonaldata" (7 or
// 8), "vonalpar" (E, M, N, O or S) and "vonalstop" ("1", "1.5" or "1,5",
// "2"); other values leave the driver's own. Then opens it: false with the
// driver's error when it does not open. The device of COM<n> is the user's
// value "COM<n>" under UserRegKey\Ports, else /dev/ttyS<n-1>.
bool SetupComPort(TCommPortDriver& port);
// The same settings, the line left closed.
void ConfigureComPort(TCommPortDriver& port);
