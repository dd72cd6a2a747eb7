/*
 * Ties the menu codes TERMKAP and GYARTSOR to the factories of the capacities and the production
 * line windows.
 */
#include "app/production/lines/LinesFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/production/lines/TTermKapacitasMainForm.h"
#include "app/production/lines/TfrmGyartosor01.h"

void RegisterProductionLineFunctions()
{
    RegisterFunctionFactory(QStringLiteral("TERMKAP"), CreateTermKapacitas);
    RegisterFunctionFactory(QStringLiteral("GYARTSOR"), CreateGyartosor);
}
