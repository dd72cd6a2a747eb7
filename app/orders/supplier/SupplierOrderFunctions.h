// The menu code of the supplier-order window.
#pragma once

void RegisterSupplierOrderFunctions();
