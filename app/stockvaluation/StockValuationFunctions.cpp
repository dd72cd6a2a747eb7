#include "app/stockvaluation/StockValuationFunctions.h"

#include "app/frames/functions/FunctionTable.h"
#include "app/stockvaluation/TReElabe.h"

void RegisterStockValuationFunctions()
{
    RegisterFunctionFactory(QStringLiteral("RELABE"), stockvaluation::CreateReElabe);
}
