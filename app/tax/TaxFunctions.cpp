/*
 * Ties each of the four menu codes to the function that creates its window; a code must match the
 * text under which the menu looks it up.
 */
#include "app/tax/TaxFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/tax/TAfabevallasEU.h"
#include "app/tax/TKafa.h"
#include "app/tax/TZarNyit.h"
#include "app/tax/TfrmINTRASTAT.h"

void RegisterTaxFunctions()
{
    RegisterFunctionFactory(QStringLiteral("FKV19"), tax::CreateAfabevallasEU);
    RegisterFunctionFactory(QStringLiteral("FKV24"), tax::CreateKafa);
    RegisterFunctionFactory(QStringLiteral("INTRASTA"), tax::CreateINTRASTAT);
    RegisterFunctionFactory(QStringLiteral("ZARNYIT"), tax::CreateZarNyit);
}
