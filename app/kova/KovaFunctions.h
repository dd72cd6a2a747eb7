// The menu code of KOVA's main window.
#pragma once

// "KOVA01": KOVA's main window for the session's user and business year.
// While KOVA's program has registered no services the code tells so and
// opens nothing; a connection that fails is told and the window opens
// empty.
void RegisterKovaFunctions();
