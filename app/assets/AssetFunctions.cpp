#include "app/assets/AssetFunctions.h"

#include "app/assets/TEszkTree.h"
#include "app/assets/TTAELeiras.h"
#include "app/frames/functions/FunctionTable.h"

void RegisterAssetFunctions()
{
    RegisterFunctionFactory(QStringLiteral("ESZK01"), assets::CreateEszkTree);
    RegisterFunctionFactory(QStringLiteral("ESZK05"), assets::CreateTAELeiras);
}
