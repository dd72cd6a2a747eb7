// The menu codes of the checks and corrections of the posted vouchers. Apart
// from the ledger's own registration: these windows build on the ledger
// library.
#pragma once

void RegisterCheckFunctions();
