// The menu codes of the ledger's master-data windows and their factories.
#pragma once

// Registers FKV1, FKV2, FKV101 and FKV42 with the menu-code dispatcher.
void RegisterLedgerFunctions();
