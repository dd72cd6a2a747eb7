// Registers the stock-taking windows for their menu codes.
#pragma once

void RegisterStockTakingFunctions();
