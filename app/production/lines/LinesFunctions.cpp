#include "app/production/lines/LinesFunctions.h"

#include "app/frames/functions/FunctionTable.h"
#include "app/production/lines/TTermKapacitasMainForm.h"

void RegisterProductionLineFunctions()
{
    RegisterFunctionFactory(QStringLiteral("TERMKAP"), CreateTermKapacitas);
}
