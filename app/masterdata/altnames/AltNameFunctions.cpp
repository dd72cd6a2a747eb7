#include "app/masterdata/altnames/AltNameFunctions.h"

#include "app/masterdata/altnames/Tfordito.h"
#include "app/menu/FunctionTable.h"

void RegisterAltNameFunctions()
{
    RegisterFunctionFactory(QStringLiteral("FORDIT"), CreateFordito);
}
