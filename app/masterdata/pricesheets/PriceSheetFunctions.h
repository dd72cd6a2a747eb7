// The menu codes of the price sheets.
#pragma once

// Registers ARIN with the menu-code dispatcher.
void RegisterPriceSheetFunctions();
