/*
 * Ties menu code RENV03 to the factory that creates the settlement window.
 */
#include "app/orders/settlement/SettlementFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/orders/settlement/TAgKonyvel.h"

void RegisterSettlementFunctions()
{
    RegisterFunctionFactory(QStringLiteral("RENV03"), settlement::CreateAgKonyvel);
}
