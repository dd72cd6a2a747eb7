// The minimum-stock window's menu code MINKESZL.
#pragma once

void RegisterMinStockFunctions();
