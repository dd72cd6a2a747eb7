/*
 * Ties each price sheet menu code to the function that creates its window for a given owner.
 */
#include "app/masterdata/pricesheets/PriceSheetFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/masterdata/pricesheets/TArForm3.h"
#include "app/masterdata/pricesheets/TArInForm.h"

void RegisterPriceSheetFunctions()
{
    RegisterFunctionFactory(QStringLiteral("ARLIS"), CreateArForm3);
    RegisterFunctionFactory(QStringLiteral("ARIN"), CreateArInForm);
}
