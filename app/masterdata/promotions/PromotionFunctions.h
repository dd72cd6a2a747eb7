// The menu code of the promotions window.
#pragma once

// Registers ERT02 with the menu-code dispatcher.
void RegisterPromotionFunctions();
