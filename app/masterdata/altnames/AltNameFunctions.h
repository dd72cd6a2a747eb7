// The menu code of the names window and its factory.
#pragma once

// Registers FORDIT with the menu-code dispatcher.
void RegisterAltNameFunctions();
