#include "app/assets/AssetFunctions.h"

#include "app/assets/TEszkTree.h"
#include "app/assets/TTAE.h"
#include "app/assets/TTAEBiz.h"
#include "app/assets/TTAELeiras.h"
#include "app/frames/functions/FunctionTable.h"

void RegisterAssetFunctions()
{
    RegisterFunctionFactory(QStringLiteral("ESZK01"), assets::CreateEszkTree);
    RegisterFunctionFactory(QStringLiteral("ESZK02"), assets::CreateTAE);
    RegisterFunctionFactory(QStringLiteral("ESZK03"), assets::CreateTAEBiz);
    RegisterFunctionFactory(QStringLiteral("ESZK05"), assets::CreateTAELeiras);
}
