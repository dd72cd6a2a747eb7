#include "app/stocklists/StockListFunctions.h"

#include "app/frames/functions/FunctionTable.h"
#include "app/stocklists/TKeszAllapot.h"
#include "app/stocklists/TKeszKarton.h"

void RegisterStockListFunctions()
{
    RegisterFunctionFactory(QStringLiteral("KESZ2"), stocklists::CreateKeszKarton);
    RegisterFunctionFactory(QStringLiteral("KESZ15"), stocklists::CreateKeszAllapot);
}
