// The menu codes of the delivery-note listings: ELIS03 and SZLMLIS.
#pragma once

void RegisterDeliveryNoteFunctions();
