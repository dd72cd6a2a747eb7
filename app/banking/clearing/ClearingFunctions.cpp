#include "app/banking/clearing/ClearingFunctions.h"

#include "app/banking/clearing/TKomp.h"
#include "app/frames/functions/FunctionTable.h"

void RegisterClearingFunctions()
{
    RegisterFunctionFactory(QStringLiteral("KOMP"), clearing::CreateKomp);
}
