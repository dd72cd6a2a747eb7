/*
 * Binds the single menu code LTOTAL to its window creator, without calling it.
 */
#include "app/stocktaking/StocktakingFunctions.h"

#include "app/frames/functions/FunctionTable.h"
#include "app/stocktaking/TTeljesLeltarForm.h"

void RegisterStocktakingFunctions()
{
    RegisterFunctionFactory(QStringLiteral("LTOTAL"), stocktaking::CreateTeljesLeltarForm);
}
