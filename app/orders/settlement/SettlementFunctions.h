// The delivery-note settlement's menu code RENV03.
#pragma once

void RegisterSettlementFunctions();
