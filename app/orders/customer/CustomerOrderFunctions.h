// The customer order window's menu code ERTV04.
#pragma once

void RegisterCustomerOrderFunctions();
