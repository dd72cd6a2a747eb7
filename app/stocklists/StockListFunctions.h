// The stock windows' menu codes.
#pragma once

void RegisterStockListFunctions();
