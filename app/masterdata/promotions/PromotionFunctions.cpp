#include "app/masterdata/promotions/PromotionFunctions.h"

#include "app/frames/functions/FunctionTable.h"
#include "app/masterdata/promotions/TAkcioForm.h"

void RegisterPromotionFunctions()
{
    RegisterFunctionFactory(QStringLiteral("ERT02"), CreateAkcioForm);
}
