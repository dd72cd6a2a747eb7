// The menu codes of the price-agreement windows and their factories.
#pragma once

// Registers FKV12 (partner discounts) and FKV27 (article discounts) with
// the menu-code dispatcher.
void RegisterDiscountFunctions();
