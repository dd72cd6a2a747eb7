#include "app/stocktaking/StockTakingFunctions.h"

#include "app/frames/functions/FunctionTable.h"
#include "app/stocktaking/TLeltarBiz.h"

void RegisterStockTakingFunctions()
{
    RegisterFunctionFactory(QStringLiteral("LBIZ"), stocktaking::CreateLeltarBiz);
}
