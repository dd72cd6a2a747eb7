#include "app/masterdata/specialprices/SpecialPriceFunctions.h"

#include "app/masterdata/specialprices/TSpecarParamForm.h"
#include "app/menu/FunctionTable.h"

void RegisterSpecialPriceFunctions()
{
    RegisterFunctionFactory(QStringLiteral("ERT01"), CreateSpecarParamForm);
}
