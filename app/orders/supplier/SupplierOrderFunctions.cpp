/*
 * Ties the menu code RENV02 to the function that creates the supplier-order window.
 */
#include "app/orders/supplier/SupplierOrderFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/orders/supplier/TREN02.h"

void RegisterSupplierOrderFunctions()
{
    RegisterFunctionFactory(QStringLiteral("RENV02"), supplierorders::CreateRen02);
}
