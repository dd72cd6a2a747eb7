/*
 * Registers CreateTM as the factory that serves the function code FKV504.
 */
#include "app/managers/itemmanager/ItemManagerFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/managers/itemmanager/TTM.h"

void RegisterItemManagerFunctions()
{
    RegisterFunctionFactory(QStringLiteral("FKV504"), CreateTM);
}
