/*
 * Ties the menu code MINKESZL to the factory that creates its window.
 */
#include "app/orders/minstock/MinStockFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/orders/minstock/TfrmMinKeszlet03.h"

void RegisterMinStockFunctions()
{
    RegisterFunctionFactory(QStringLiteral("MINKESZL"), minstock::CreateMinKeszlet03);
}
