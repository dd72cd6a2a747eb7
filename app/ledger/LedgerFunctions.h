// The menu codes of the ledger's windows and their factories.
#pragma once

// Registers FKV1, FKV2, FKV101, FKV42 (master data), FKV6, FKV18 and
// FKV26 (listings) with the menu-code dispatcher.
void RegisterLedgerFunctions();
