/*
 * Links the function code BIZKAP to the factory that builds its window.
 */
#include "app/orders/costlinks/CostLinksFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/orders/costlinks/TBizKap.h"

void RegisterCostLinksFunctions()
{
    RegisterFunctionFactory(QStringLiteral("BIZKAP"), costlinks::CreateBizKap);
}
