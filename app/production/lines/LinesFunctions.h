// The menu codes of the production lines and capacities.
#pragma once

void RegisterProductionLineFunctions();
