#include "app/masterdata/pricesheets/PriceSheetFunctions.h"

#include "app/frames/functions/FunctionTable.h"
#include "app/masterdata/pricesheets/TArInForm.h"

void RegisterPriceSheetFunctions()
{
    RegisterFunctionFactory(QStringLiteral("ARIN"), CreateArInForm);
}
