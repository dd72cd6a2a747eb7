#include "app/orders/costlinks/CostLinksFunctions.h"

#include "app/frames/functions/FunctionTable.h"
#include "app/orders/costlinks/TBizKap.h"

void RegisterCostLinksFunctions()
{
    RegisterFunctionFactory(QStringLiteral("BIZKAP"), costlinks::CreateBizKap);
}
