/*
 * Binds the sales table's menu code to the function creating its dialog.
 */
#include "app/orders/sales/SalesFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/orders/sales/TErtTableForm.h"

void RegisterSalesFunctions()
{
    RegisterFunctionFactory(QStringLiteral("ERTTABLE"), orders::CreateErtTableForm);
}
