// Registers "KESZ18" and "NORMGRID" with the menu.
#pragma once

void RegisterNormFunctions();
