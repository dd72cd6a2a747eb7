// The supplier-order scheduling KESZ17 and the supplier orders list SZALKLIS.
#pragma once

void RegisterOrderFollowUpFunctions();
