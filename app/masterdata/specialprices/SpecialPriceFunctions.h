// The menu code of the special-price window and its factory.
#pragma once

// Registers ERT01 with the menu-code dispatcher.
void RegisterSpecialPriceFunctions();
