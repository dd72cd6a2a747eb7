#include "app/masterdata/discounts/DiscountFunctions.h"

#include "app/masterdata/discounts/TArForm1.h"
#include "app/menu/FunctionTable.h"

void RegisterDiscountFunctions()
{
    RegisterFunctionFactory(QStringLiteral("FKV12"), CreateArForm1);
}
