/*
 * Registers the order window's factory under its menu code, with no other setup.
 */
#include "app/orders/customer/CustomerOrderFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/orders/customer/TVevoRend.h"

void RegisterCustomerOrderFunctions()
{
    RegisterFunctionFactory(QStringLiteral("ERTV04"), orders::CreateVevoRend);
}
