// The stock valuation windows for their menu codes.
#pragma once

void RegisterStockValuationFunctions();
