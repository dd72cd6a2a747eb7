/*
 * Ties the menu code FORDIT to the factory of its window.
 */
#include "app/masterdata/altnames/AltNameFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/masterdata/altnames/Tfordito.h"

void RegisterAltNameFunctions()
{
    RegisterFunctionFactory(QStringLiteral("FORDIT"), CreateFordito);
}
