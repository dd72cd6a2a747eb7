// The menu codes of the tax windows.
#pragma once

void RegisterTaxFunctions();
