#pragma once

// Registers the day closing's function code (CLOSE).
void RegisterDayCloseFunctions();
