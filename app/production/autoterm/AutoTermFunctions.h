// Registers "AUTOTERM" with the menu.
#pragma once

void RegisterAutoTermFunctions();
