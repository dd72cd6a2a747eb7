// The menu codes of the price sheets.
#pragma once

// Registers ARLIS and ARIN with the menu-code dispatcher.
void RegisterPriceSheetFunctions();
