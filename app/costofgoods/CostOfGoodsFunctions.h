// The stock's cost-of-goods windows for their menu codes.
#pragma once

void RegisterCostOfGoodsFunctions();
